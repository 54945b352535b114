#include "app/FrameLoop.h"

#include "app/App.h"
#include "app/LoopWindow.h"

namespace {
// A quarter of a second at 60 frames a second.
const int framesBetweenForcedDraws = 15;
} // namespace

FrameLoop::FrameLoop(App& app, LoopWindow& window) : app(app), window(window) {}

void FrameLoop::frame() {
    isResting = false;
    app.mousePosition = window.pointerInView();
    bool eventsCame = app.pollEvents(window);
    std::size_t control = 0;
    while (window.nextActivation(control)) {
        app.activate(control);
        eventsCame = true;
    }
    app.fitView(window.target());
    app.update();
    if (mustDraw(eventsCame)) {
        app.draw(window.target());
        window.display();
    } else {
        isResting = app.atRest() && window.keepsItsPicture();
    }
    window.frameEnded(app);
}

bool FrameLoop::mustDraw(bool eventsCame) {
    PictureValues picture;
    app.describePicture(picture);
    ++framesSinceDrawn;
    bool forced = framesSinceDrawn >= framesBetweenForcedDraws && !window.keepsItsPicture();
    bool draw = !drewOnce || eventsCame || app.fading() || forced || picture != lastDrawn;
    if (draw) {
        lastDrawn = std::move(picture);
        framesSinceDrawn = 0;
        drewOnce = true;
    }
    return draw;
}
