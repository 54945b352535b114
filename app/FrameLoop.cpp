/*
 * Runs one frame in a fixed order: pointer, events, activations, view, update, then a draw if
 * mustDraw asks for one.
 */
#include "app/FrameLoop.h"

#include "app/App.h"
#include "app/LoopWindow.h"

FrameLoop::FrameLoop(App& app, LoopWindow& window) : app(app), window(window) {}

void FrameLoop::frame() {
    isResting = false;
    // Read before the polling, because clicks are tested against this position.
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
        // Only an undrawn frame can rest, so the last change is already displayed.
        isResting = app.atRest();
    }
    window.frameEnded(app);
}

bool FrameLoop::mustDraw(bool eventsCame) {
    PictureValues picture;
    app.describePicture(picture);
    bool draw = !drewOnce || eventsCame || app.fading() || picture != lastDrawn;
    if (draw) {
        lastDrawn = std::move(picture);
        drewOnce = true;
    }
    return draw;
}
