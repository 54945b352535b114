#ifndef SFML_INPUTIMPLEMSCRIPTEN_HPP
#define SFML_INPUTIMPLEMSCRIPTEN_HPP

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

namespace sf
{
class Window;

namespace priv
{
// The keyboard and the mouse as the page's events have left them: a page
// can ask the browser neither, and cannot move the pointer. Fingers are the
// mouse's (WindowImplEmscripten) and no touch of their own.
class InputImpl
{
public:
    static bool isKeyPressed(Keyboard::Key key);
    static void setVirtualKeyboardVisible(bool visible);
    static bool isMouseButtonPressed(Mouse::Button button);
    static Vector2i getMousePosition();
    static Vector2i getMousePosition(const Window& relativeTo);
    static void setMousePosition(const Vector2i& position);
    static void setMousePosition(const Vector2i& position, const Window& relativeTo);
    static bool isTouchDown(unsigned int finger);
    static Vector2i getTouchPosition(unsigned int finger);
    static Vector2i getTouchPosition(unsigned int finger, const Window& relativeTo);
};

} // namespace priv
} // namespace sf

#endif
