#pragma once

#include "widgets/PictureValues.h"

struct App;
class LoopWindow;

// The program's frame loop, 60 frames a second: each frame reads the
// pointer, hands the window's events to the App, updates it and, when its
// picture changed, draws and shows it, then waits for the next frame.
//
// A frame whose picture would be exactly the last one drawn is stepped but
// not drawn: on the software renderer of a school machine, drawing a still
// board 60 times a second keeps a core busy. Drawn all the same: the frame
// after any event, among them the window's word that its picture was lost
// (uncovered, shown again after being minimized), and every frame of a fade
// (it steps in its draw).
//
// At rest (App::atRest) the frames stop until the window's next event: they
// would all be the same.
class FrameLoop {
public:
    FrameLoop(App& app, LoopWindow& window);

    // One frame, without the wait after it (runFrameLoop).
    void frame();
    // Whether the wait after the last frame is for an event rather than the
    // next frame.
    bool resting() const { return isResting; }

private:
    // After the frame's update: whether to draw it. A true answer counts the
    // frame as drawn.
    bool mustDraw(bool eventsCame);

    App& app;
    LoopWindow& window;
    PictureValues lastDrawn;
    bool drewOnce = false;
    bool isResting = false;
};

// Frames of the App until the window is closed, each followed by the
// window's wait: for the next frame, or at rest for the next event. Window
// is the LoopWindow's own type, whose waits are called directly, never
// through a function pointer: in a page they suspend the program, and the
// browser build has emscripten instrument direct calls alone (ASYNCIFY).
template <class Window> void runFrameLoop(App& app, Window& window) {
    FrameLoop loop(app, window);
    while (window.isOpen()) {
        loop.frame();
        if (loop.resting())
            window.waitForEvent();
        else
            window.waitForFrame();
    }
}
