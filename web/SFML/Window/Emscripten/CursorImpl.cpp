/*
 * Refuses each cursor, from pixels or from the system, by returning false.
 */
#include <SFML/Window/CursorImpl.hpp>

namespace sf
{
namespace priv
{
bool CursorImpl::loadFromPixels(const Uint8*, Vector2u, Vector2u)
{
    return false;
}


bool CursorImpl::loadFromSystem(Cursor::Type)
{
    return false;
}

} // namespace priv
} // namespace sf
