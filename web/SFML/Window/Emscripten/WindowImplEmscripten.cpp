#include <SFML/Window/Emscripten/WindowImplEmscripten.hpp>

#include <SFML/System/Utf.hpp>
#include <SFML/Window/Event.hpp>

#include <SFML/OpenGL.hpp>

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstring>
#include <string>

// web/pageWaits.js
extern "C" void sfml_page_wait_for_event();
extern "C" void sfml_page_show_frame();

namespace
{
const char* const canvas = "#canvas";

// The page's one window, for sf::Keyboard and sf::Mouse.
sf::priv::WindowImplEmscripten* pageWindow = nullptr;
bool keysDown[sf::Keyboard::KeyCount] = {};
bool buttonsDown[sf::Mouse::ButtonCount] = {};
sf::Vector2i pointer;

struct NamedKey
{
    const char* name;
    sf::Keyboard::Key key;
};

// By KeyboardEvent.code, where the key's place matters more than its
// label: the numeric keypad, the modifiers on either side, the keys that
// type nothing. "NumpadEnter" is Enter, as on the desktop.
const NamedKey keysByCode[] = {
    {"Numpad0", sf::Keyboard::Numpad0}, {"Numpad1", sf::Keyboard::Numpad1},
    {"Numpad2", sf::Keyboard::Numpad2}, {"Numpad3", sf::Keyboard::Numpad3},
    {"Numpad4", sf::Keyboard::Numpad4}, {"Numpad5", sf::Keyboard::Numpad5},
    {"Numpad6", sf::Keyboard::Numpad6}, {"Numpad7", sf::Keyboard::Numpad7},
    {"Numpad8", sf::Keyboard::Numpad8}, {"Numpad9", sf::Keyboard::Numpad9},
    {"NumpadAdd", sf::Keyboard::Add}, {"NumpadSubtract", sf::Keyboard::Subtract},
    {"NumpadMultiply", sf::Keyboard::Multiply}, {"NumpadDivide", sf::Keyboard::Divide},
    {"NumpadEnter", sf::Keyboard::Enter}, {"Enter", sf::Keyboard::Enter},
    {"Backspace", sf::Keyboard::BackSpace}, {"Tab", sf::Keyboard::Tab},
    {"Escape", sf::Keyboard::Escape}, {"Space", sf::Keyboard::Space},
    {"Delete", sf::Keyboard::Delete}, {"Insert", sf::Keyboard::Insert},
    {"Home", sf::Keyboard::Home}, {"End", sf::Keyboard::End},
    {"PageUp", sf::Keyboard::PageUp}, {"PageDown", sf::Keyboard::PageDown},
    {"ArrowLeft", sf::Keyboard::Left}, {"ArrowRight", sf::Keyboard::Right},
    {"ArrowUp", sf::Keyboard::Up}, {"ArrowDown", sf::Keyboard::Down},
    {"ShiftLeft", sf::Keyboard::LShift}, {"ShiftRight", sf::Keyboard::RShift},
    {"ControlLeft", sf::Keyboard::LControl}, {"ControlRight", sf::Keyboard::RControl},
    {"AltLeft", sf::Keyboard::LAlt}, {"AltRight", sf::Keyboard::RAlt},
    {"MetaLeft", sf::Keyboard::LSystem}, {"MetaRight", sf::Keyboard::RSystem},
    {"ContextMenu", sf::Keyboard::Menu}, {"Pause", sf::Keyboard::Pause},
    {"F1", sf::Keyboard::F1}, {"F2", sf::Keyboard::F2}, {"F3", sf::Keyboard::F3},
    {"F4", sf::Keyboard::F4}, {"F5", sf::Keyboard::F5}, {"F6", sf::Keyboard::F6},
    {"F7", sf::Keyboard::F7}, {"F8", sf::Keyboard::F8}, {"F9", sf::Keyboard::F9},
    {"F10", sf::Keyboard::F10}, {"F11", sf::Keyboard::F11}, {"F12", sf::Keyboard::F12},
};

// By the character it types, as SFML names keys on X11 after the layout:
// "a" is A on any keyboard, wherever it sits.
const NamedKey keysByCharacter[] = {
    {"[", sf::Keyboard::LBracket}, {"]", sf::Keyboard::RBracket},
    {";", sf::Keyboard::SemiColon}, {",", sf::Keyboard::Comma},
    {".", sf::Keyboard::Period}, {"'", sf::Keyboard::Quote},
    {"/", sf::Keyboard::Slash}, {"\\", sf::Keyboard::BackSlash},
    {"`", sf::Keyboard::Tilde}, {"=", sf::Keyboard::Equal},
    {"-", sf::Keyboard::Dash},
};

sf::Keyboard::Key keyOf(const EmscriptenKeyboardEvent& event)
{
    for (const NamedKey& named : keysByCode)
        if (std::strcmp(event.code, named.name) == 0)
            return named.key;
    const char* key = event.key;
    if (key[0] != '\0' && key[1] == '\0')
    {
        char c = key[0];
        if (c >= 'a' && c <= 'z')
            return static_cast<sf::Keyboard::Key>(sf::Keyboard::A + (c - 'a'));
        if (c >= 'A' && c <= 'Z')
            return static_cast<sf::Keyboard::Key>(sf::Keyboard::A + (c - 'A'));
        if (c >= '0' && c <= '9')
            return static_cast<sf::Keyboard::Key>(sf::Keyboard::Num0 + (c - '0'));
        for (const NamedKey& named : keysByCharacter)
            if (std::strcmp(key, named.name) == 0)
                return named.key;
    }
    return sf::Keyboard::Unknown;
}

// The character a key press types, as SFML's TextEntered gives it on the
// desktop (control keys included: Enter 13, Backspace 8), or 0 for none.
sf::Uint32 characterOf(const EmscriptenKeyboardEvent& event)
{
    if (event.ctrlKey || event.metaKey)
        return 0;
    const std::string key = event.key;
    if (key == "Enter")
        return 13;
    if (key == "Backspace")
        return 8;
    if (key == "Tab")
        return 9;
    if (key == "Escape")
        return 27;
    if (key == "Delete")
        return 127;
    // One character, or a name such as "Shift" or "Dead".
    sf::Uint32 character = 0;
    std::string::const_iterator end = sf::Utf8::decode(key.begin(), key.end(), character, 0);
    if (key.empty() || end != key.end())
        return 0;
    return character;
}

sf::Mouse::Button buttonOf(unsigned short button)
{
    switch (button)
    {
        case 1:  return sf::Mouse::Middle;
        case 2:  return sf::Mouse::Right;
        case 3:  return sf::Mouse::XButton1;
        case 4:  return sf::Mouse::XButton2;
        default: return sf::Mouse::Left;
    }
}

sf::Event keyEvent(sf::Event::EventType type, const EmscriptenKeyboardEvent& source, sf::Keyboard::Key key)
{
    sf::Event event;
    event.type        = type;
    event.key.code    = key;
    event.key.alt     = source.altKey;
    event.key.control = source.ctrlKey;
    event.key.shift   = source.shiftKey;
    event.key.system  = source.metaKey;
    return event;
}

} // namespace

namespace sf
{
namespace priv
{
WindowImplEmscripten::WindowImplEmscripten(VideoMode mode, const String& title, Uint32, const ContextSettings&) :
m_keyRepeatEnabled(true),
m_pointingFinger(-1)
{
    // The size asked for first, as a desktop window opens, so that SFML's
    // default view is the program's picture; the page's size comes as a
    // resize at the first poll, as a window manager's would.
    setSize(Vector2u(mode.width, mode.height));
    setTitle(title);
    listen();
    showOpened();
}


WindowImplEmscripten::WindowImplEmscripten(WindowHandle) :
m_keyRepeatEnabled(true),
m_pointingFinger(-1)
{
    listen();
}


WindowImplEmscripten::~WindowImplEmscripten()
{
    forget();
}


void WindowImplEmscripten::listen()
{
    pageWindow = this;
    // Keys on the whole page: typing works before any click on the canvas.
    const char* page = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(page, this, true, &WindowImplEmscripten::onKey);
    emscripten_set_keyup_callback(page, this, true, &WindowImplEmscripten::onKey);
    emscripten_set_mousedown_callback(canvas, this, true, &WindowImplEmscripten::onMouse);
    // A button let go or a move outside the canvas still counts.
    emscripten_set_mouseup_callback(page, this, true, &WindowImplEmscripten::onMouse);
    emscripten_set_mousemove_callback(page, this, true, &WindowImplEmscripten::onMouse);
    emscripten_set_mouseenter_callback(canvas, this, true, &WindowImplEmscripten::onMouse);
    emscripten_set_mouseleave_callback(canvas, this, true, &WindowImplEmscripten::onMouse);
    emscripten_set_wheel_callback(canvas, this, true, &WindowImplEmscripten::onWheel);
    emscripten_set_touchstart_callback(canvas, this, true, &WindowImplEmscripten::onTouch);
    emscripten_set_touchmove_callback(canvas, this, true, &WindowImplEmscripten::onTouch);
    emscripten_set_touchend_callback(canvas, this, true, &WindowImplEmscripten::onTouch);
    emscripten_set_touchcancel_callback(canvas, this, true, &WindowImplEmscripten::onTouch);
    emscripten_set_focus_callback(page, this, true, &WindowImplEmscripten::onFocus);
    emscripten_set_blur_callback(page, this, true, &WindowImplEmscripten::onFocus);
}


void WindowImplEmscripten::forget()
{
    if (pageWindow != this)
        return;
    emscripten_html5_remove_all_event_listeners();
    pageWindow = nullptr;
}


// A window opens on a desktop in a colour of its own before its program
// draws anything in it; the canvas opens in the colour of the page around
// it, and the browser shows it so at once, while the program starts.
void WindowImplEmscripten::showOpened()
{
    int rgb = EM_ASM_INT({
        for (var node = document.querySelector(UTF8ToString($0)); node; node = node.parentElement) {
            var colour = (getComputedStyle(node).backgroundColor.match(/[0-9.]+/g) || []).map(Number);
            if (colour.length === 3 || (colour.length === 4 && colour[3] > 0))
                return (colour[0] << 16) | (colour[1] << 8) | colour[2];
        }
        return 0xFFFFFF;
    }, canvas);
    glClearColor(static_cast<GLclampf>((rgb >> 16) & 0xFF) / 255.f,
                 static_cast<GLclampf>((rgb >> 8) & 0xFF) / 255.f,
                 static_cast<GLclampf>(rgb & 0xFF) / 255.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    sfml_page_show_frame();
}


void WindowImplEmscripten::fitCanvasToPage()
{
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
    // A canvas that the page does not show keeps its size.
    if (cssWidth < 1 || cssHeight < 1)
        return;
    double ratio = emscripten_get_device_pixel_ratio();
    Vector2u size(static_cast<unsigned int>(std::lround(cssWidth * ratio)),
                  static_cast<unsigned int>(std::lround(cssHeight * ratio)));
    if (size == getSize())
        return;
    emscripten_set_canvas_element_size(canvas, static_cast<int>(size.x), static_cast<int>(size.y));
    Event event;
    event.type        = Event::Resized;
    event.size.width  = size.x;
    event.size.height = size.y;
    pushEvent(event);
}


Vector2i WindowImplEmscripten::canvasPoint(long x, long y) const
{
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight);
    Vector2u size = getSize();
    if (cssWidth < 1 || cssHeight < 1)
        return Vector2i(static_cast<int>(x), static_cast<int>(y));
    return Vector2i(static_cast<int>(std::floor(x * size.x / cssWidth)),
                    static_cast<int>(std::floor(y * size.y / cssHeight)));
}


void WindowImplEmscripten::pointerMoved(Vector2i position)
{
    pointer = position;
    Event event;
    event.type        = Event::MouseMoved;
    event.mouseMove.x = position.x;
    event.mouseMove.y = position.y;
    pushEvent(event);
}


void WindowImplEmscripten::buttonChanged(Mouse::Button button, bool down, Vector2i position)
{
    buttonsDown[button] = down;
    Event event;
    event.type               = down ? Event::MouseButtonPressed : Event::MouseButtonReleased;
    event.mouseButton.button = button;
    event.mouseButton.x      = position.x;
    event.mouseButton.y      = position.y;
    pushEvent(event);
}


EM_BOOL WindowImplEmscripten::onKey(int type, const EmscriptenKeyboardEvent* source, void* data)
{
    WindowImplEmscripten& window = *static_cast<WindowImplEmscripten*>(data);
    Keyboard::Key key = keyOf(*source);
    bool down = (type == EMSCRIPTEN_EVENT_KEYDOWN);
    if (key != Keyboard::Unknown)
        keysDown[key] = down;
    Uint32 character = down ? characterOf(*source) : 0;
    // The page's own shortcuts (reload, zoom, developer tools) still work,
    // and Tab stays the browser's: it moves the focus through the page and
    // out of it, never kept inside.
    bool handled = !source->ctrlKey && !source->metaKey && !source->altKey &&
                   key != Keyboard::Tab &&
                   (character != 0 || key == Keyboard::Enter || key == Keyboard::BackSpace ||
                    key == Keyboard::Space || (key >= Keyboard::Left && key <= Keyboard::Down));
    if (down && source->repeat && !window.m_keyRepeatEnabled)
        return handled;
    if (key != Keyboard::Unknown)
        window.pushEvent(keyEvent(down ? Event::KeyPressed : Event::KeyReleased, *source, key));
    if (character != 0)
    {
        Event event;
        event.type         = Event::TextEntered;
        event.text.unicode = character;
        window.pushEvent(event);
    }
    return handled;
}


EM_BOOL WindowImplEmscripten::onMouse(int type, const EmscriptenMouseEvent* source, void* data)
{
    WindowImplEmscripten& window = *static_cast<WindowImplEmscripten*>(data);
    Event event;
    switch (type)
    {
        case EMSCRIPTEN_EVENT_MOUSEENTER:
            event.type = Event::MouseEntered;
            window.pushEvent(event);
            return false;
        case EMSCRIPTEN_EVENT_MOUSELEAVE:
            event.type = Event::MouseLeft;
            window.pushEvent(event);
            return false;
        default:
            break;
    }
    // The listeners of the whole page report points on the page: take them
    // back onto the canvas.
    double left = 0;
    double top = 0;
    EM_ASM({
        var box = document.querySelector(UTF8ToString($0)).getBoundingClientRect();
        setValue($1, box.left, 'double');
        setValue($2, box.top, 'double');
    }, canvas, &left, &top);
    Vector2i position = window.canvasPoint(source->clientX - std::lround(left), source->clientY - std::lround(top));
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE)
    {
        if (position != pointer)
            window.pointerMoved(position);
        return false;
    }
    Mouse::Button button = buttonOf(source->button);
    bool down = (type == EMSCRIPTEN_EVENT_MOUSEDOWN);
    // A release outside the canvas of a press outside it is the page's.
    if (!down && !buttonsDown[button])
        return false;
    pointer = position;
    window.buttonChanged(button, down, position);
    return down;
}


EM_BOOL WindowImplEmscripten::onWheel(int, const EmscriptenWheelEvent* source, void* data)
{
    WindowImplEmscripten& window = *static_cast<WindowImplEmscripten*>(data);
    Event event;
    event.type                   = Event::MouseWheelScrolled;
    event.mouseWheelScroll.wheel = Mouse::VerticalWheel;
    event.mouseWheelScroll.delta = source->deltaY < 0 ? 1.f : (source->deltaY > 0 ? -1.f : 0.f);
    event.mouseWheelScroll.x     = pointer.x;
    event.mouseWheelScroll.y     = pointer.y;
    window.pushEvent(event);
    return false;
}


// One finger is the mouse: it moves the pointer and holds the left button
// down while it touches, so that a tap is a click. Handled touches make no
// mouse events of the browser's own, which would click a second time.
EM_BOOL WindowImplEmscripten::onTouch(int type, const EmscriptenTouchEvent* source, void* data)
{
    WindowImplEmscripten& window = *static_cast<WindowImplEmscripten*>(data);
    for (int i = 0; i < source->numTouches; ++i)
    {
        const EmscriptenTouchPoint& touch = source->touches[i];
        if (!touch.isChanged)
            continue;
        Vector2i position = window.canvasPoint(touch.targetX, touch.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && window.m_pointingFinger < 0)
        {
            window.m_pointingFinger = touch.identifier;
            window.pointerMoved(position);
            window.buttonChanged(Mouse::Left, true, position);
        }
        else if (touch.identifier == window.m_pointingFinger)
        {
            if (position != pointer)
                window.pointerMoved(position);
            if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
            {
                window.m_pointingFinger = -1;
                window.buttonChanged(Mouse::Left, false, position);
            }
        }
    }
    return true;
}


EM_BOOL WindowImplEmscripten::onFocus(int type, const EmscriptenFocusEvent*, void* data)
{
    WindowImplEmscripten& window = *static_cast<WindowImplEmscripten*>(data);
    Event event;
    event.type = (type == EMSCRIPTEN_EVENT_FOCUS) ? Event::GainedFocus : Event::LostFocus;
    if (event.type == Event::LostFocus)
    {
        // Keys let go while the page was away would stay down for ever.
        for (bool& down : keysDown)
            down = false;
    }
    window.pushEvent(event);
    return false;
}


void WindowImplEmscripten::processEvents()
{
    // The events themselves came while the program slept. The screen's
    // pixel ratio changes with the page's zoom, and the canvas's size on the
    // page with the page's layout, neither always with a resize of the
    // browser's window: both are looked at again at every poll.
    fitCanvasToPage();
}


WindowHandle WindowImplEmscripten::getSystemHandle() const
{
    return canvas;
}


Vector2i WindowImplEmscripten::getPosition() const
{
    return Vector2i(0, 0);
}


void WindowImplEmscripten::setPosition(const Vector2i&)
{
    // The page's layout places the canvas.
}


Vector2u WindowImplEmscripten::getSize() const
{
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size(canvas, &width, &height);
    return Vector2u(static_cast<unsigned int>(width), static_cast<unsigned int>(height));
}


void WindowImplEmscripten::setSize(const Vector2u& size)
{
    emscripten_set_canvas_element_size(canvas, static_cast<int>(size.x), static_cast<int>(size.y));
}


void WindowImplEmscripten::setTitle(const String& title)
{
    std::basic_string<Uint8> utf8 = title.toUtf8();
    emscripten_set_window_title(std::string(utf8.begin(), utf8.end()).c_str());
}


void WindowImplEmscripten::setIcon(unsigned int, unsigned int, const Uint8*)
{
    // The page's own icon, if it has one.
}


void WindowImplEmscripten::setVisible(bool)
{
}


void WindowImplEmscripten::setMouseCursorVisible(bool visible)
{
    EM_ASM({ document.querySelector(UTF8ToString($0)).style.cursor = $1 ? "auto" : "none"; }, canvas, visible);
}


void WindowImplEmscripten::setMouseCursorGrabbed(bool)
{
    // A page may grab the pointer only on a click of its own.
}


void WindowImplEmscripten::setMouseCursor(const CursorImpl&)
{
}


void WindowImplEmscripten::setKeyRepeatEnabled(bool enabled)
{
    m_keyRepeatEnabled = enabled;
}


void WindowImplEmscripten::requestFocus()
{
    EM_ASM({ window.focus(); });
}


bool WindowImplEmscripten::hasFocus() const
{
    return EM_ASM_INT({ return document.hasFocus() ? 1 : 0; }) != 0;
}


bool WindowImplEmscripten::isKeyDown(Keyboard::Key key)
{
    return key >= 0 && key < Keyboard::KeyCount && keysDown[key];
}


bool WindowImplEmscripten::isButtonDown(Mouse::Button button)
{
    return button >= 0 && button < Mouse::ButtonCount && buttonsDown[button];
}


Vector2i WindowImplEmscripten::mousePosition()
{
    return pointer;
}


void WindowImplEmscripten::waitForEvents()
{
    sfml_page_wait_for_event();
}

} // namespace priv
} // namespace sf
