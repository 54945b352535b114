#pragma once

#include <string>

struct _XDisplay;

// A black window laid over the whole screen, as another program's window
// can be on a desktop without a compositor. Taking it away leaves its
// pixels in the windows under it until their programs draw again, which
// the X server asks them to do (an exposure).
class CoveringWindow {
public:
    // Mapped, raised and on the screen when the constructor returns.
    explicit CoveringWindow(const std::string& display);
    ~CoveringWindow();
    CoveringWindow(const CoveringWindow&) = delete;
    CoveringWindow& operator=(const CoveringWindow&) = delete;

    void takeAway();

private:
    _XDisplay* connection;
    unsigned long cover = 0;
};
