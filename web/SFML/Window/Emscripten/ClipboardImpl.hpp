#ifndef SFML_CLIPBOARDIMPLEMSCRIPTEN_HPP
#define SFML_CLIPBOARDIMPLEMSCRIPTEN_HPP

#include <SFML/System/String.hpp>

namespace sf
{
namespace priv
{
// A page reads the clipboard only in a paste event of its own: none here.
class ClipboardImpl
{
public:
    static String getString();
    static void setString(const String& text);
};

} // namespace priv
} // namespace sf

#endif
