// The harness's window search and captures on a display where other
// windows keep appearing and vanishing, as Wine's and other tests' do: a
// window destroyed while xdotool walks the tree must not end the search.
#include "ProgramWindow.h"
#include "VirtualDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

using std::chrono::seconds;

// Another client of the display that creates, maps and destroys windows
// without a pause for a number of rounds, or until it is stopped, and maps
// one window titled "Plavorin" after a number of rounds, if asked to.
class WindowChurn {
public:
    static constexpr int never = -1;

    WindowChurn(const std::string& display, int roundsBeforeTitled, int roundCount)
        : connection(XOpenDisplay(display.c_str())), roundsBeforeTitled(roundsBeforeTitled),
          lastRound(roundCount) {
        if (connection == nullptr)
            throw std::runtime_error("cannot connect to " + display);
        worker = std::thread([this] { churn(); });
    }
    ~WindowChurn() {
        stopping = true;
        worker.join();
        XCloseDisplay(connection);
    }
    WindowChurn(const WindowChurn&) = delete;
    WindowChurn& operator=(const WindowChurn&) = delete;

    int rounds() const { return roundsDone; }

private:
    Window makeWindow(unsigned width, unsigned height, unsigned long colour) {
        Window root = DefaultRootWindow(connection);
        Window window = XCreateSimpleWindow(connection, root, 0, 0, width, height, 0, 0, colour);
        // Children too: xdotool queries each window it meets, then its
        // children, so a parent that goes in between fails its next request.
        for (int i = 0; i < 8; ++i)
            XMapWindow(connection, XCreateSimpleWindow(connection, window, i, i, 4, 4, 0, 0, 0));
        return window;
    }

    void churn() {
        const int windowsPerRound = 40;
        while (!stopping && roundsDone != lastRound) {
            Window windows[windowsPerRound];
            for (Window& window : windows) {
                window = makeWindow(20, 20, 0);
                XStoreName(connection, window, "Plavorinette");
                XMapWindow(connection, window);
            }
            XSync(connection, False);
            for (Window window : windows)
                XDestroyWindow(connection, window);
            XSync(connection, False);
            if (++roundsDone == roundsBeforeTitled) {
                Window titled = makeWindow(950, 750, 0xdcdcdc);
                XStoreName(connection, titled, "Plavorin");
                XMapWindow(connection, titled);
                XSync(connection, False);
            }
        }
    }

    Display* connection;
    const int roundsBeforeTitled;
    const int lastRound;
    std::atomic<bool> stopping{false};
    std::atomic<int> roundsDone{0};
    std::thread worker;
};

class WindowSearch : public testing::Test {
protected:
    void SetUp() override { XInitThreads(); }

    VirtualDisplay display;
};

TEST_F(WindowSearch, FindsTheWindowWhileOthersComeAndGo) {
    WindowChurn churn(display.name(), 300, 600);
    ProgramWindow window = ProgramWindow::find(display.name());
    EXPECT_GE(churn.rounds(), 300);

    ASSERT_TRUE(window.waitUntil("its grey fill", [](const Screenshot& shot) {
        return shot.pixelAt(475, 375) == sf::Color(220, 220, 220) ? "" : "not yet grey";
    }));
    EXPECT_NO_THROW(window.close());
}

TEST_F(WindowSearch, FindsNoWindowOnlyAtItsDeadline) {
    WindowChurn churn(display.name(), WindowChurn::never, WindowChurn::never);
    const seconds timeout(5);
    auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(ProgramWindow::find(display.name(), timeout), std::runtime_error);
    EXPECT_GE(std::chrono::steady_clock::now() - start, timeout);
    EXPECT_FALSE(ProgramWindow::findNow(display.name()));
}

} // namespace
