#pragma once

#include "Screenshot.h"

#include <SFML/System/Vector2.hpp>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// What a capture still lacks, in words, or an empty string when it shows
// what the test waits for.
using ScreenCheck = std::function<std::string(const Screenshot&)>;

// The program's window as a user and a window manager reach it: xdotool types
// and clicks, ImageMagick reads the picture back, and a close request comes
// as the WM_DELETE_WINDOW message a window manager sends.
class ProgramWindow {
public:
    // Waits for the visible window titled "Plavorin" on the display, and
    // throws only once the timeout has passed without one.
    static ProgramWindow find(const std::string& display,
                              std::chrono::seconds timeout = std::chrono::seconds(60));
    // The visible window titled "Plavorin" if there is one at this moment,
    // for a program that may also end before it shows one. A search that
    // other windows coming and going cut short is made again.
    static std::optional<ProgramWindow> findNow(const std::string& display);
    // A window already found otherwise: the picture inside a frame that Wine
    // draws itself, on its virtual desktop.
    static ProgramWindow withId(const std::string& display, unsigned long id);

    void type(const std::string& text) const;
    // Key names as xdotool knows them: "Return", "BackSpace", "4".
    void pressKeys(const std::vector<std::string>& keys) const;
    // Puts the pointer over a point of the 950 x 750 view, wherever the
    // window's current size has placed it.
    void movePointer(sf::Vector2f viewPoint) const;
    // Puts the pointer over a pixel of the window, or beside it for a pixel
    // outside.
    void movePointerToPixel(sf::Vector2i pixel) const;
    // A left click wherever the pointer is.
    void click() const;
    void doubleClick() const;
    // Asks for a size; the window takes it a moment later.
    void resize(unsigned width, unsigned height) const;
    // The size of the window's picture at this moment.
    sf::Vector2u currentSize() const;
    unsigned long windowId() const { return id; }
    // Moves the window's top left corner to a point of the screen.
    void moveTo(int x, int y) const;
    // As the title bar's buttons and the task bar do, through the window
    // manager: the window is then no longer visible, then shown and raised
    // again.
    void minimize() const;
    void restore() const;
    void close() const;

    // import waits for as long as it is let when the window goes away under
    // it: a window that may be closing is captured with a short timeout.
    std::optional<Screenshot> capture(
        std::chrono::milliseconds timeout = std::chrono::seconds(30)) const;
    // Captures again and again until check passes; on a timeout the last
    // capture is saved as a PNG in the build folder and the result says where.
    testing::AssertionResult waitUntil(const std::string& what, const ScreenCheck& check,
                                       std::chrono::seconds timeout = std::chrono::seconds(30));
    // As waitUntil, and also until the picture has stopped changing for a
    // second: blocks have finished growing, fades and flashes are over.
    testing::AssertionResult waitUntilStill(const std::string& what, const ScreenCheck& check,
                                            std::chrono::seconds timeout = std::chrono::seconds(30));
    // The capture that the last wait ended on.
    const Screenshot& lastCapture() const { return latest; }
    // The waits leave at least this long from one capture to the next:
    // capturing takes processor time that an emulated program needs.
    void spaceCaptures(std::chrono::milliseconds interval) { captureInterval = interval; }

private:
    ProgramWindow(std::string display, unsigned long id);
    void runXdotool(std::vector<std::string> arguments) const;
    std::optional<Screenshot> nextCapture(std::chrono::steady_clock::time_point deadline);
    testing::AssertionResult timedOut(const std::string& what, const std::string& reason,
                                      std::chrono::seconds timeout) const;

    std::string display;
    unsigned long id;
    Screenshot latest;
    std::chrono::milliseconds captureInterval{0};
    std::chrono::steady_clock::time_point lastCaptureStart;
};
