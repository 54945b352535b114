#include "Frames.h"

namespace testing_support {

void runFrame(App& app, EventQueue& events, sf::RenderTarget& target) {
    app.pollEvents(events);
    app.update();
    app.draw(target);
}

void runFrame(App& app, sf::RenderTarget& target) {
    EventQueue none;
    runFrame(app, none, target);
}

void finishIntro(App& app, sf::RenderTarget& target) {
    while (!app.introFinished || app.transitionTimer != 1)
        runFrame(app, target);
}

} // namespace testing_support
