#include <SFML/Window/ClipboardImpl.hpp>

namespace sf
{
namespace priv
{
String ClipboardImpl::getString()
{
    return String();
}


void ClipboardImpl::setString(const String&)
{
}

} // namespace priv
} // namespace sf
