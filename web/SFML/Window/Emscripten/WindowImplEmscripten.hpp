#ifndef SFML_WINDOWIMPLEMSCRIPTEN_HPP
#define SFML_WINDOWIMPLEMSCRIPTEN_HPP

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/WindowImpl.hpp>

#include <emscripten/html5.h>

namespace sf
{
namespace priv
{
// The window of a web page: the page's canvas (#canvas). The browser hands
// its events to the callbacks below whenever the program gives it its turn
// (in sf::sleep, or waiting for an event); they wait in SFML's queue until
// the program polls. A page has one canvas and so one window: the last one
// made gets the events.
class WindowImplEmscripten : public WindowImpl
{
public:
    WindowImplEmscripten(VideoMode mode, const String& title, Uint32 style, const ContextSettings& settings);
    explicit WindowImplEmscripten(WindowHandle handle);
    ~WindowImplEmscripten();

    WindowHandle getSystemHandle() const override;
    Vector2i getPosition() const override;
    void setPosition(const Vector2i& position) override;
    Vector2u getSize() const override;
    void setSize(const Vector2u& size) override;
    void setTitle(const String& title) override;
    void setIcon(unsigned int width, unsigned int height, const Uint8* pixels) override;
    void setVisible(bool visible) override;
    void setMouseCursorVisible(bool visible) override;
    void setMouseCursorGrabbed(bool grabbed) override;
    void setMouseCursor(const CursorImpl& cursor) override;
    void setKeyRepeatEnabled(bool enabled) override;
    void requestFocus() override;
    bool hasFocus() const override;

    // What sf::Keyboard and sf::Mouse read: the state that the page's
    // events have left, in the canvas's pixels.
    static bool isKeyDown(Keyboard::Key key);
    static bool isButtonDown(Mouse::Button button);
    static Vector2i mousePosition();

    // Hands the browser its turn until the page's next input, resize or
    // return to the tab (waitEvent): nothing wakes the page meanwhile.
    static void waitForEvents();

protected:
    void processEvents() override;

private:
    void listen();
    void forget();
    // Fills the canvas as the page behind it and has the browser show it.
    void showOpened();
    // The canvas's drawing buffer follows its size on the page, at the
    // screen's pixel ratio, so that the picture is sharp on any screen.
    void fitCanvasToPage();
    // A point of the canvas on the page (CSS pixels) in the canvas's pixels.
    Vector2i canvasPoint(long x, long y) const;
    void pointerMoved(Vector2i position);
    void buttonChanged(Mouse::Button button, bool down, Vector2i position);

    static EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* window);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* window);
    static EM_BOOL onWheel(int type, const EmscriptenWheelEvent* event, void* window);
    static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* window);
    static EM_BOOL onFocus(int type, const EmscriptenFocusEvent* event, void* window);

    bool m_keyRepeatEnabled;
    // The finger that acts as the mouse, while one is down; -1 otherwise.
    long m_pointingFinger;
};

} // namespace priv
} // namespace sf

#endif
