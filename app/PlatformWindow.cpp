#include "app/PlatformWindow.h"

#include "app/App.h"

#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Mouse.hpp>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// web/pageWaits.js
extern "C" void sfml_page_wait_for_frame();
// web/pageState.js
extern "C" void plavorin_page_keep_state(const char* text);
extern "C" int plavorin_page_kept_state(char* buffer, int size);
extern "C" void sfml_page_wait_for_event();

// The page's layer (web/page/layer.js, Module.pageLayer) learns the
// exercise screen through these, one call per part of a description, and
// hands back the controls used.
EM_JS(void, plavorin_layer_begin, (int exerciseShown, int dotsShown), {
    if (Module.pageLayer)
        Module.pageLayer.begin(!!exerciseShown, dotsShown);
});
EM_JS(void, plavorin_layer_control,
      (int action, const char* name, float left, float top, float width, float height), {
    if (Module.pageLayer)
        Module.pageLayer.control(action, UTF8ToString(name), [left, top, width, height]);
});
EM_JS(void, plavorin_layer_column,
      (const char* words, float left, float top, float width, float height), {
    if (Module.pageLayer)
        Module.pageLayer.column(UTF8ToString(words), [left, top, width, height]);
});
EM_JS(void, plavorin_layer_end, (const char* announcement, int announcementCount), {
    if (Module.pageLayer)
        Module.pageLayer.end(UTF8ToString(announcement), announcementCount);
});
EM_JS(int, plavorin_layer_next_activation, (), {
    return Module.pageLayer ? Module.pageLayer.nextActivation() : -1;
});

// The picture's size, which the page's styles give the canvas before the
// program opens its window in it.
extern "C" EMSCRIPTEN_KEEPALIVE int plavorin_picture_width() {
    return int(App::pictureSize.x);
}
extern "C" EMSCRIPTEN_KEEPALIVE int plavorin_picture_height() {
    return int(App::pictureSize.y);
}
#endif

namespace {
const sf::Time frameTime = sf::seconds(1.f / 60);
}

#ifdef __EMSCRIPTEN__
// In a page the first frame runs in an animation frame of the browser, as
// every later one does, so that it shows in that very animation frame.
PlatformWindow::PlatformWindow(sf::RenderWindow& window) : window(window) {
    sfml_page_wait_for_frame();
}
#else
PlatformWindow::PlatformWindow(sf::RenderWindow& window) : window(window) {}
#endif

bool PlatformWindow::isOpen() const {
    return window.isOpen();
}

bool PlatformWindow::pollEvent(sf::Event& event) {
    if (wakingEvent) {
        event = *wakingEvent;
        wakingEvent.reset();
        return true;
    }
    return window.pollEvent(event);
}

void PlatformWindow::close() {
    window.close();
}

sf::Vector2f PlatformWindow::pointerInView() {
    return window.mapPixelToCoords(sf::Mouse::getPosition(window));
}

sf::RenderTarget& PlatformWindow::target() {
    return window;
}

void PlatformWindow::display() {
    window.display();
}

#ifdef __EMSCRIPTEN__

// The page counts frames on the clock of the browser's animation frames,
// whatever the screen's rate.
void PlatformWindow::waitForFrame() {
    sfml_page_wait_for_frame();
}

// The intro is no state to take up: a page started again during it plays
// it again.
void PlatformWindow::handStateToThePage(const App& app) {
    if (!app.introFinished)
        return;
    ExerciseState state = app.exerciseState();
    if (handedState == state)
        return;
    plavorin_page_keep_state(state.toText().c_str());
    handedState = state;
}

std::optional<ExerciseState> PlatformWindow::stateToRestore() {
    char text[64];
    if (!plavorin_page_kept_state(text, int(sizeof text)))
        return std::nullopt;
    return ExerciseState::fromText(text);
}

namespace {

void tellThePage(const ScreenDescription& screen) {
    plavorin_layer_begin(screen.exerciseShown, screen.dotsShown);
    for (const DescribedControl& control : screen.controls)
        plavorin_layer_control(int(control.action), control.name.c_str(), control.place.left,
                               control.place.top, control.place.width, control.place.height);
    for (const DescribedColumn& column : screen.columns)
        plavorin_layer_column(column.words.c_str(), column.place.left, column.place.top,
                              column.place.width, column.place.height);
    plavorin_layer_end(screen.announcement.c_str(), screen.announcementCount);
}

} // namespace

void PlatformWindow::describeToThePage(const App& app) {
    ScreenDescription screen = describeScreen(app);
    if (described && *described == screen)
        return;
    tellThePage(screen);
    described = std::move(screen);
}

void PlatformWindow::frameEnded(const App& app) {
    handStateToThePage(app);
    describeToThePage(app);
}

bool PlatformWindow::nextActivation(std::size_t& index) {
    int next = plavorin_layer_next_activation();
    if (next < 0)
        return false;
    index = std::size_t(next);
    return true;
}

#else

// A displayed frame has already slept in display, up to the window's
// frame-rate limit; a frame that was not displayed sleeps out its time here.
// Either way frames start 1/60 s apart.
void PlatformWindow::waitForFrame() {
    sf::sleep(frameTime - sinceFrameDue.getElapsedTime());
    sinceFrameDue.restart();
}

// A desktop window has nothing around it to describe the screen to (SFML
// gives no way to the system's accessibility interfaces), and a program
// started again starts afresh.
void PlatformWindow::frameEnded(const App&) {}

std::optional<ExerciseState> PlatformWindow::stateToRestore() {
    return std::nullopt;
}

bool PlatformWindow::nextActivation(std::size_t&) {
    return false;
}

#endif

#ifdef __EMSCRIPTEN__

// The page's own wait, not the window's: a button of the page's layer used
// wakes the program too, and makes no event of the window's. The next
// frame polls whatever came.
void PlatformWindow::waitForEvent() {
    sfml_page_wait_for_event();
    sinceFrameDue.restart();
}

#else

void PlatformWindow::waitForEvent() {
    sf::Event event;
    if (window.waitEvent(event))
        wakingEvent = event;
    // The frames of the rest never ran: the next one is timed from now.
    sinceFrameDue.restart();
}

#endif
