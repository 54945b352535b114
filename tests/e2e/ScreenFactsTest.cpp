// What the program reads of an X screen, on a display of the tests' own
// whose root window each test sets up as a window manager would, or would
// not: a 1024 x 768 projector with no window manager at all, one whose
// window manager announces itself but publishes no work area, one that
// never tells the frame it puts around windows, and several desktops.

#include "app/ScreenFacts.h"

#include "VirtualDisplay.h"

#include <SFML/System/Clock.hpp>
#include <SFML/Window/Window.hpp>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// After GoogleTest, whose names Xlib's macros (None) would take.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

const sf::Vector2u picture(950, 750);

// The root window's properties, as a window manager sets them.
class RootProperties {
public:
    // Starts from a root window that no window manager has touched.
    explicit RootProperties(const std::string& display)
        : connection(XOpenDisplay(display.c_str())) {
        if (connection == nullptr)
            throw std::runtime_error("cannot connect to " + display);
        for (const char* name :
             {"_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA", "_NET_CURRENT_DESKTOP"})
            XDeleteProperty(connection, root(), XInternAtom(connection, name, False));
        XSync(connection, False);
    }
    ~RootProperties() { XCloseDisplay(connection); }
    RootProperties(const RootProperties&) = delete;
    RootProperties& operator=(const RootProperties&) = delete;

    // _NET_SUPPORTING_WM_CHECK: a window manager is there.
    void announceWindowManager() {
        Window check = XCreateSimpleWindow(connection, root(), 0, 0, 1, 1, 0, 0, 0);
        long id = long(check);
        set(root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, {id});
        set(check, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, {id});
    }
    void setCardinals(const char* name, std::vector<long> values) {
        set(root(), name, XA_CARDINAL, values);
    }

private:
    Window root() const { return DefaultRootWindow(connection); }
    void set(Window window, const char* name, Atom type, std::vector<long> values) {
        XChangeProperty(connection, window, XInternAtom(connection, name, False), type, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(values.data()),
                        int(values.size()));
        XSync(connection, False);
    }

    Display* connection;
};

// One display for every case: SFML keeps its connection to the first
// display it opens for as long as the process lives.
class ScreenFacts : public testing::Test {
protected:
    static void SetUpTestSuite() {
        display = new VirtualDisplay(1024, 768);
        setenv("DISPLAY", display->name().c_str(), 1);
    }

    // Opens the program's window, as main does, and reads what the screen
    // tells; also how long the reading took.
    std::optional<WindowOnScreen> read() {
        sf::Window window(sf::VideoMode(picture.x, picture.y), "Plavorin");
        sf::Clock clock;
        std::optional<WindowOnScreen> facts = readScreenFacts(window, picture);
        readingTime = clock.getElapsedTime();
        return facts;
    }

    static VirtualDisplay* display;
    RootProperties root{display->name()};
    sf::Time readingTime;
};

// Lives as long as the process, as SFML's connection to it does; the server
// ends with the process.
VirtualDisplay* ScreenFacts::display = nullptr;

void expectWorkArea(const std::optional<WindowOnScreen>& facts, ScreenRect area) {
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->workArea.left, area.left);
    EXPECT_EQ(facts->workArea.top, area.top);
    EXPECT_EQ(facts->workArea.width, area.width);
    EXPECT_EQ(facts->workArea.height, area.height);
}

void expectNoFrame(const std::optional<WindowOnScreen>& facts) {
    ASSERT_TRUE(facts);
    EXPECT_EQ(facts->frame.left + facts->frame.right + facts->frame.top + facts->frame.bottom, 0);
}

TEST_F(ScreenFacts, WithoutAWindowManagerTheWholeProjectorIsTheWorkArea) {
    std::optional<WindowOnScreen> facts = read();
    expectWorkArea(facts, {0, 0, 1024, 768});
    expectNoFrame(facts);
    EXPECT_EQ(facts->size, picture);
    EXPECT_EQ(facts->wantedSize, picture);
}

TEST_F(ScreenFacts, AWindowManagerWithoutAWorkAreaLeavesTheWholeScreen) {
    root.announceWindowManager();
    std::optional<WindowOnScreen> facts = read();
    expectWorkArea(facts, {0, 0, 1024, 768});
}

TEST_F(ScreenFacts, FrameExtentsNeverPublishedAreNoFrameAfterAShortWait) {
    root.announceWindowManager();
    root.setCardinals("_NET_WORKAREA", {0, 0, 1024, 728});
    std::optional<WindowOnScreen> facts = read();
    expectWorkArea(facts, {0, 0, 1024, 728});
    expectNoFrame(facts);
    // It waits a moment for a frame that a window manager may still add,
    // and no longer: the window is shown before it.
    EXPECT_GE(readingTime.asSeconds(), 0.4f);
    EXPECT_LT(readingTime.asSeconds(), 10.f);
}

TEST_F(ScreenFacts, TheWorkAreaIsTheCurrentDesktops) {
    root.announceWindowManager();
    root.setCardinals("_NET_WORKAREA", {0, 0, 1024, 768, 48, 0, 976, 740});
    root.setCardinals("_NET_CURRENT_DESKTOP", {1});
    expectWorkArea(read(), {48, 0, 976, 740});
}

TEST_F(ScreenFacts, AWorkAreaListTooShortForTheCurrentDesktopGivesTheFirst) {
    root.announceWindowManager();
    root.setCardinals("_NET_WORKAREA", {0, 0, 1024, 728});
    root.setCardinals("_NET_CURRENT_DESKTOP", {3});
    expectWorkArea(read(), {0, 0, 1024, 728});
}

TEST_F(ScreenFacts, AnEmptyWorkAreaIsTheWholeScreen) {
    root.announceWindowManager();
    root.setCardinals("_NET_WORKAREA", {0, 0, 0, 0});
    expectWorkArea(read(), {0, 0, 1024, 768});
}

} // namespace
