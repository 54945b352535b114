/*
 * Answers key, button and pointer queries from the state that WindowImplEmscripten's event
 * callbacks last stored, so an answer changes only once the browser has run them. Touch queries
 * report no finger, and moving the pointer does nothing.
 */
#include <SFML/Window/Emscripten/InputImpl.hpp>

#include <SFML/Window/Emscripten/WindowImplEmscripten.hpp>

namespace sf
{
namespace priv
{
bool InputImpl::isKeyPressed(Keyboard::Key key)
{
    return WindowImplEmscripten::isKeyDown(key);
}


void InputImpl::setVirtualKeyboardVisible(bool)
{
    // Only a focused field of the page brings up a keyboard, on a touch.
}


bool InputImpl::isMouseButtonPressed(Mouse::Button button)
{
    return WindowImplEmscripten::isButtonDown(button);
}


// Relative to the canvas, not to the screen: the same point as the overload below gives.
Vector2i InputImpl::getMousePosition()
{
    return WindowImplEmscripten::mousePosition();
}


Vector2i InputImpl::getMousePosition(const Window&)
{
    return WindowImplEmscripten::mousePosition();
}


void InputImpl::setMousePosition(const Vector2i&)
{
}


void InputImpl::setMousePosition(const Vector2i&, const Window&)
{
}


bool InputImpl::isTouchDown(unsigned int)
{
    return false;
}


Vector2i InputImpl::getTouchPosition(unsigned int)
{
    return Vector2i();
}


Vector2i InputImpl::getTouchPosition(unsigned int, const Window&)
{
    return Vector2i();
}

} // namespace priv
} // namespace sf
