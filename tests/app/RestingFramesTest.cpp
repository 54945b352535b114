#include "app/App.h"
#include "Events.h"
#include "EventQueue.h"
#include "ProgramResources.h"
#include "Screen.h"
#include "ScreenLayout.h"
#include "StreamCapture.h"

#include <SFML/OpenGL.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// In a page, whose canvas keeps its picture, a frame that finds the App at
// rest is the last one until the next event: the frames in between are not
// run at all. Nothing may change for it, now or later. A session runs
// twice side by side, once stepping every frame and once resting whenever
// the App says it is at rest, with every pointer move an event as in a
// page; after every frame both must show the same picture, and at the end
// hold the same state. A counter that ran on while nothing moved (a
// cooldown with no board growing) would stop in the resting App, and the
// next key would be answered otherwise.

namespace {

using namespace testing_support;

const sf::Vector2f nowhere(10, 740);
const sf::Vector2f generateCentre = layout::generateButton.centre;
const sf::Vector2f modeCentre = layout::mode100Button.centre;

sf::Event pointerMoved(sf::Vector2f point) {
    sf::Event event;
    event.type = sf::Event::MouseMoved;
    event.mouseMove.x = int(point.x);
    event.mouseMove.y = int(point.y);
    return event;
}

class SteppedAndResting {
public:
    SteppedAndResting() : stepped(programResources()), resting(programResources()) {}

    void frame(const std::vector<sf::Event>& events = {}) {
        ++frameNumber;
        std::srand(unsigned(frameNumber));
        EventQueue first;
        first.events.assign(events.begin(), events.end());
        stepped.mousePosition = pointer;
        bool eventsCame = stepped.pollEvents(first);
        stepped.update();
        if (stepped.mustDraw(eventsCame))
            stepped.draw(steppedScreen.target);

        if (isResting && events.empty()) {
            ++framesRested;
        } else {
            std::srand(unsigned(frameNumber));
            EventQueue second;
            second.events.assign(events.begin(), events.end());
            resting.mousePosition = pointer;
            eventsCame = resting.pollEvents(second);
            resting.update();
            bool drew = resting.mustDraw(eventsCame);
            if (drew)
                resting.draw(restingScreen.target);
            isResting = !drew && resting.atRest();
        }

        capture(steppedScreen, steppedPixels);
        capture(restingScreen, restingPixels);
        if (steppedPixels != restingPixels)
            ADD_FAILURE() << "frame " << frameNumber << " (" << step
                          << "): the resting App shows another picture";
    }

    void frames(int count) {
        for (int i = 0; i < count && !testing::Test::HasFailure(); ++i)
            frame();
    }

    void movePointer(sf::Vector2f point) {
        pointer = point;
        frame({pointerMoved(point)});
    }

    void click(sf::Vector2f point) {
        movePointer(point);
        frame({mousePressed()});
    }

    void type(const std::string& keys) {
        for (char key : keys) {
            if (key == '\n')
                frame({keyPressed(sf::Keyboard::Enter), textEntered(13)});
            else
                frame({textEntered(sf::Uint32(key))});
            frames(3);
        }
    }

    App stepped;
    App resting;
    Screen steppedScreen;
    Screen restingScreen;
    sf::Vector2f pointer = nowhere;
    bool isResting = false;
    int frameNumber = 0;
    int framesRested = 0;
    std::string step;

private:
    // Straight from the framebuffer: sf::Texture::copyToImage takes about
    // 50 ms a picture on the software renderer.
    static void capture(Screen& screen, std::vector<sf::Uint8>& pixels) {
        sf::Vector2u size = screen.target.getSize();
        pixels.resize(std::size_t(size.x) * size.y * 4);
        if (!screen.target.setActive(true))
            ADD_FAILURE() << "the offscreen target cannot be read";
        glReadPixels(0, 0, GLsizei(size.x), GLsizei(size.y), GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
    }

    std::vector<sf::Uint8> steppedPixels;
    std::vector<sf::Uint8> restingPixels;
};

TEST(RestingFrames, ShowAndAnswerExactlyWhatSteppingEveryFrameDoes) {
    StreamCapture boardLines(std::cout);
    auto both = std::make_unique<SteppedAndResting>();
    struct Step {
        const char* name;
        void (*run)(SteppedAndResting&);
    };
    const Step session[] = {
        {"intro and its fade, then rest", [](SteppedAndResting& s) { s.frames(300); }},
        {"hover over Generer and the mode button", [](SteppedAndResting& s) {
             s.movePointer(generateCentre);
             s.frames(20);
             s.movePointer(modeCentre);
             s.frames(20);
             s.movePointer(nowhere);
             s.frames(20);
         }},
        // The board of 0 has no blocks: only the cooldown counts. Enter is
        // refused 20 frames later and taken 30 frames later.
        {"a still board during Enter's cooldown", [](SteppedAndResting& s) {
             s.type("0\n");
             s.frames(16);
             s.frame({keyPressed(sf::Keyboard::Enter), textEntered(13)});
             s.frames(10);
             s.frame({keyPressed(sf::Keyboard::Enter), textEntered(13)});
             s.frames(100);
         }},
        {"Generer's flash and cooldown, the board growing", [](SteppedAndResting& s) {
             s.click(generateCentre);
             s.movePointer(nowhere);
             s.frames(40);
             s.click(generateCentre);
             s.frames(10);
             s.click(generateCentre);
             s.movePointer(nowhere);
             s.frames(100);
         }},
        {"three digits revealed", [](SteppedAndResting& s) {
             std::vector<sf::Vector2f> places;
             for (const Button* button : s.stepped.columnButtons)
                 places.push_back(button->position);
             for (sf::Vector2f place : places) {
                 s.click(place);
                 s.frames(30);
             }
             s.frames(60);
         }},
        {"mode switch and its fade", [](SteppedAndResting& s) {
             s.click(modeCentre);
             s.movePointer(nowhere);
             s.frames(60);
         }},
        {"a typed board, then a long rest", [](SteppedAndResting& s) {
             s.type("999\n");
             s.frames(200);
         }},
    };
    for (const Step& step : session) {
        both->step = step.name;
        step.run(*both);
        ASSERT_FALSE(testing::Test::HasFailure()) << "in " << step.name;
    }
    EXPECT_EQ(both->stepped.currentValue, both->resting.currentValue);
    EXPECT_EQ(both->stepped.currentValue, 999);
    EXPECT_EQ(both->stepped.generateCooldown, both->resting.generateCooldown);
    EXPECT_EQ(both->stepped.transitionTimer, both->resting.transitionTimer);
    // Else the comparison proves nothing.
    EXPECT_GT(both->framesRested, both->frameNumber / 3)
        << both->framesRested << " of " << both->frameNumber << " frames rested";
    std::cerr << both->framesRested << " of " << both->frameNumber << " frames rested\n";
}

// Each counter on its own keeps the App awake.
TEST(RestingFrames, NoRestWhileAnyCounterRuns) {
    App app(programResources());
    EXPECT_FALSE(app.atRest()) << "during the intro";
    for (int i = 0; i < 240; ++i)
        app.update();
    EXPECT_FALSE(app.atRest()) << "before the fade";
    app.transitionTimer = 1;
    EXPECT_TRUE(app.atRest()) << "the empty board, nothing counting";

    app.generateCooldown = 1;
    EXPECT_FALSE(app.atRest()) << "during a cooldown";
    app.generateCooldown = 0;
    app.generateButton.flash = 1;
    EXPECT_FALSE(app.atRest()) << "while Generer flashes";
    app.generateButton.flash = 0;
    app.transitionTimer = -5;
    EXPECT_FALSE(app.atRest()) << "during a fade";
    app.transitionTimer = 1;
    // A mode button is never stepped: its flash stays as a click left it.
    app.mode100Button.flash = 30;
    EXPECT_TRUE(app.atRest()) << "with a clicked mode button";
    app.columnButtons.front()->flash = 3;
    EXPECT_FALSE(app.atRest()) << "while a column's button flashes";
    app.columnButtons.front()->flash = 0;

    // Five cubes wait 15, 20, 25, 30 and 35 frames, growing in the last 10.
    app.handleEvent(textEntered('5'));
    app.handleEvent(keyPressed(sf::Keyboard::Enter));
    for (int frame = 1; frame <= 35; ++frame) {
        app.update();
        app.generateCooldown = 0;
        EXPECT_EQ(app.atRest(), frame == 35) << "frame " << frame << " of the growth";
    }
    app.mousePosition = app.columnButtons.front()->position;
    app.handleEvent(mousePressed());
    for (int frame = 1; frame <= 40; ++frame) {
        app.update();
        app.columnButtons.front()->flash = 0;
        EXPECT_EQ(app.atRest(), frame == 40) << "frame " << frame << " of the digit's fade";
    }
}

} // namespace
