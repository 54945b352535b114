#ifndef SFML_CURSORIMPLEMSCRIPTEN_HPP
#define SFML_CURSORIMPLEMSCRIPTEN_HPP

#include <SFML/System/NonCopyable.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Cursor.hpp>

namespace sf
{
namespace priv
{
// The page's own pointer; no cursors of SFML's.
class CursorImpl : NonCopyable
{
public:
    bool loadFromPixels(const Uint8* pixels, Vector2u size, Vector2u hotspot);
    bool loadFromSystem(Cursor::Type type);
};

} // namespace priv
} // namespace sf

#endif
