#include "Frames.h"

#include "TestWindow.h"
#include "app/FrameLoop.h"

namespace testing_support {

void runFrame(App& app, EventQueue& events, sf::RenderTexture& target) {
    TestWindow window(events, target);
    window.pointer = app.mousePosition;
    FrameLoop(app, window).frame();
}

void runFrame(App& app, sf::RenderTexture& target) {
    EventQueue none;
    runFrame(app, none, target);
}

// Drawing an intro frame changes nothing but the picture, as a frame the
// window skips: only the frame that ends the intro is drawn, since it starts
// the fade, and the fade's frames, which step it.
void finishIntro(App& app, sf::RenderTexture& target) {
    while (!app.introFinished && app.transitionTimer > 1)
        app.update();
    while (!app.introFinished || app.transitionTimer != 1)
        runFrame(app, target);
}

} // namespace testing_support
