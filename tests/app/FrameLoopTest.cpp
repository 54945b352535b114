#include "app/App.h"
#include "app/FrameLoop.h"
#include "Events.h"
#include "EventQueue.h"
#include "ProgramResources.h"
#include "Screen.h"
#include "ScreenLayout.h"
#include "SfmlPrinting.h"
#include "StreamCapture.h"
#include "TestWindow.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The frame loop skips a frame whose picture would be exactly the last one
// drawn, and at rest stops until the next event. Nothing a person sees may change for it, now or later. A
// whole session runs twice side by side: once stepped and drawn every frame,
// as the frame is defined (poll, update, clear, draw), and once in the
// program's own frame loop, in a test window whose frames run only when the
// loop would run them: a resting loop runs no frame until an event comes.
// After every frame both targets must hold the same picture, and at the end
// both Apps the same state. A counter that ran on while nothing moved (a
// cooldown with no board growing) would stop in the resting loop, and the
// next key would be answered otherwise.

namespace {

using namespace testing_support;

const sf::Vector2f nowhere(10, 740);
const sf::Vector2f generateCentre = layout::generateButton.centre;
const sf::Vector2f modeCentre = layout::mode100Button.centre;
// Wider than the picture's shape: bands of the background on either side.
const sf::Vector2u resizedSize(800, 500);

// The target's pixels, bottom row first, read straight from its framebuffer
// into a buffer kept from frame to frame: sf::Texture::copyToImage takes
// about 50 ms a picture on the software renderer, and the session compares
// two pictures after each of its frames.
struct Picture {
    sf::Vector2u size;
    std::vector<sf::Uint8> rgba;
};

void capture(sf::RenderTexture& target, Picture& picture) {
    picture.size = target.getSize();
    picture.rgba.resize(std::size_t(picture.size.x) * picture.size.y * 4);
    if (!target.setActive(true))
        ADD_FAILURE() << "the offscreen target cannot be read";
    glReadPixels(0, 0, GLsizei(picture.size.x), GLsizei(picture.size.y), GL_RGBA,
                 GL_UNSIGNED_BYTE, picture.rgba.data());
}

sf::Color pixelAt(const Picture& picture, std::size_t index) {
    const sf::Uint8* p = &picture.rgba[index * 4];
    return sf::Color(p[0], p[1], p[2], p[3]);
}

// Where two pictures differ, in words; empty when they are the same.
std::string difference(const Picture& stepped, const Picture& looped) {
    if (stepped.size != looped.size)
        return "sizes differ";
    if (stepped.rgba == looped.rgba)
        return "";
    int count = 0;
    std::string first;
    for (std::size_t i = 0; i < std::size_t(stepped.size.x) * stepped.size.y; ++i) {
        if (pixelAt(stepped, i) == pixelAt(looped, i) || count++ > 0)
            continue;
        std::size_t x = i % stepped.size.x, y = stepped.size.y - 1 - i / stepped.size.x;
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): " +
                testing::PrintToString(pixelAt(stepped, i)) + " stepped every frame, " +
                testing::PrintToString(pixelAt(looped, i)) + " in the frame loop";
    }
    return std::to_string(count) + " pixels differ, first at " + first;
}

// A window's two sizes: the picture's own, and the size after a resize.
struct Targets {
    Targets() {
        if (!resized.create(resizedSize.x, resizedSize.y)) {
            std::cerr << "no offscreen target: is DISPLAY set?\n";
            std::abort();
        }
    }
    sf::RenderTexture& current() { return isResized ? resized : screen.target; }

    Screen screen;
    sf::RenderTexture resized;
    bool isResized = false;
};

sf::Event pointerMoved(sf::Vector2f point) {
    sf::Event event;
    event.type = sf::Event::MouseMoved;
    event.mouseMove.x = int(point.x);
    event.mouseMove.y = int(point.y);
    return event;
}

sf::Event resizedTo(sf::Vector2u size) {
    sf::Event event;
    event.type = sf::Event::Resized;
    event.size.width = size.x;
    event.size.height = size.y;
    return event;
}

// Two Apps driven by the same script, frame by frame: one stepped and drawn
// every frame, one in the frame loop.
class SideBySide {
public:
    SideBySide()
        : stepped(programResources()), looped(programResources()),
          window(loopEvents, loopTargets.current()), loop(looped, window) {}

    // One frame's time. The random generator is seeded alike before each
    // frame that runs, so that random boards come out the same.
    void frame(const std::vector<sf::Event>& events = {}) {
        ++frameNumber;
        std::srand(unsigned(frameNumber));
        EventQueue queue;
        queue.events.assign(events.begin(), events.end());
        stepped.mousePosition = pointer;
        stepped.pollEvents(queue);
        if (steppedTargets.isResized)
            stepped.fitView(steppedTargets.current());
        stepped.update();
        stepped.draw(steppedTargets.current());

        loopEvents.events.assign(events.begin(), events.end());
        window.pointer = pointer;
        if (loop.resting() && events.empty()) {
            ++framesRested;
        } else {
            std::srand(unsigned(frameNumber));
            loop.frame();
        }

        capture(steppedTargets.current(), steppedPicture);
        capture(loopTargets.current(), loopPicture);
        std::string differs = difference(steppedPicture, loopPicture);
        if (!differs.empty())
            ADD_FAILURE() << "frame " << frameNumber << " (" << step << "): " << differs;
    }

    void frames(int count) {
        for (int i = 0; i < count && !testing::Test::HasFailure(); ++i)
            frame();
    }

    // A real window tells of every move of the pointer over it.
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
            if (key == '\b')
                frame({keyPressed(sf::Keyboard::BackSpace), textEntered(8)});
            else if (key == '\n')
                frame({keyPressed(sf::Keyboard::Enter), textEntered(13)});
            else
                frame({textEntered(sf::Uint32(key))});
            frames(3);
        }
    }

    // Clicks the "?" buttons in turn, while the digits before them still
    // fade in.
    void revealAll() {
        std::vector<sf::Vector2f> places;
        for (const Button* button : stepped.columnButtons)
            places.push_back(button->position);
        for (sf::Vector2f place : places) {
            click(place);
            frames(12);
        }
    }

    void hoverOver(const std::vector<sf::Vector2f>& points) {
        for (sf::Vector2f point : points) {
            movePointer(point);
            frames(20);
        }
        movePointer(nowhere);
    }

    // A window laid over the loop's and taken away: the system leaves its
    // pixels behind and tells the program so.
    void uncover() {
        loopTargets.current().clear(sf::Color::Black);
        frame({exposed()});
    }

    void resize() {
        steppedTargets.isResized = loopTargets.isResized = true;
        window.useTarget(loopTargets.current());
        frame({resizedTo(resizedSize)});
    }

    // Both Apps' boards get a widget each, made by make.
    void addWidget(const std::function<std::unique_ptr<Widget>()>& make) {
        stepped.widgets.push_back(make());
        looped.widgets.push_back(make());
    }

    App stepped;
    App looped;
    Targets steppedTargets;
    Targets loopTargets;
    EventQueue loopEvents;
    TestWindow window;
    FrameLoop loop;
    Picture steppedPicture;
    Picture loopPicture;
    sf::Vector2f pointer = nowhere;
    std::string step;
    int frameNumber = 0;
    int framesRested = 0;
};

// A kind of widget that the program does not have: a bar that slides right
// for 40 frames, then stops. All that the loop knows of it is what it
// answers for itself.
class SlidingBar : public Widget {
public:
    SlidingBar() {
        bar.setSize(sf::Vector2f(40, 10));
        bar.setPosition(60, 40);
        bar.setFillColor(sf::Color::Blue);
    }
    void update() override {
        if (stepsLeft <= 0)
            return;
        --stepsLeft;
        bar.move(5, 0);
    }
    void draw(sf::RenderTarget& target) override { target.draw(bar); }
    bool moving() const override { return stepsLeft > 0; }
    void describePicture(PictureValues& picture) const override {
        picture.add(bar.getPosition());
    }

private:
    sf::RectangleShape bar;
    int stepsLeft = 40;
};

struct Step {
    const char* name;
    std::function<void(SideBySide&)> run;
};

const Step session[] = {
    {"intro, a key dropped on the way", [](SideBySide& s) {
         s.frames(100);
         s.frame({textEntered('5')});
         s.frames(139);
     }},
    {"fade after the intro, then rest", [](SideBySide& s) { s.frames(60); }},
    {"uncovered at rest", [](SideBySide& s) {
         s.uncover();
         s.frames(20);
     }},
    {"hovers over the controls and a column button", [](SideBySide& s) {
         s.hoverOver({generateCentre, modeCentre, layout::hundredsQuestion.centre});
     }},
    {"dots typed and erased", [](SideBySide& s) { s.type("47\b\b2"); }},
    // The board of 2 grows; then only the cooldown counts. Enter is refused
    // 20 frames after the first and taken 30 frames after it.
    {"typed board, growing, then a cooldown on a still board", [](SideBySide& s) {
         s.type("\n");
         s.frames(16);
         s.frame({keyPressed(sf::Keyboard::Enter), textEntered(13)});
         s.frames(10);
         s.frame({keyPressed(sf::Keyboard::Enter), textEntered(13)});
         s.frames(80);
     }},
    {"reveals", [](SideBySide& s) {
         s.revealAll();
         s.frames(60);
     }},
    {"random boards from Generer, its flash, clicks during its cooldown", [](SideBySide& s) {
         s.click(generateCentre);
         s.movePointer(nowhere);
         s.frames(90);
         s.click(generateCentre);
         s.frames(10);
         s.click(generateCentre);
         s.hoverOver({generateCentre, modeCentre});
         s.frames(40);
     }},
    {"mode switch and its fade", [](SideBySide& s) {
         s.click(modeCentre);
         s.movePointer(nowhere);
         s.frames(50);
     }},
    {"random board in two columns, revealed while growing", [](SideBySide& s) {
         s.type("\n");
         s.revealAll();
         s.frames(60);
     }},
    {"a moving widget of a kind the program does not have", [](SideBySide& s) {
         s.addWidget([] { return std::make_unique<SlidingBar>(); });
         s.frame({pointerMoved(nowhere)});
         s.frames(60);
     }},
    {"resize, then a full board", [](SideBySide& s) {
         s.resize();
         s.frames(30);
         s.type("999\n");
         s.hoverOver({layout::hundredsQuestion.centre, generateCentre});
         s.frames(120);
     }},
    {"long rest, uncovered in the middle", [](SideBySide& s) {
         s.frames(100);
         s.uncover();
         s.frames(100);
     }},
};

TEST(FrameLoop, ShowsAndAnswersExactlyWhatSteppingEveryFrameDoes) {
    StreamCapture boardLines(std::cout);
    auto both = std::make_unique<SideBySide>();
    for (const Step& step : session) {
        both->step = step.name;
        step.run(*both);
        ASSERT_FALSE(testing::Test::HasFailure()) << "in " << step.name;
    }
    EXPECT_EQ(both->stepped.currentValue, both->looped.currentValue);
    EXPECT_EQ(both->stepped.currentValue, 999);
    EXPECT_EQ(both->stepped.generateCooldown, both->looped.generateCooldown);
    EXPECT_EQ(both->stepped.transitionTimer, both->looped.transitionTimer);
    // Else the comparison proves nothing: most frames at rest are neither
    // drawn nor run.
    const TestWindow& window = both->window;
    EXPECT_LT(window.displays, both->frameNumber / 2)
        << window.displays << " of " << both->frameNumber << " frames drawn";
    EXPECT_GT(both->framesRested, both->frameNumber / 3)
        << both->framesRested << " of " << both->frameNumber << " frames rested";
    std::cerr << window.displays << " of " << both->frameNumber << " frames drawn, "
              << both->framesRested << " rested\n";
}

// The program's loop as main runs it, in a window whose waits play a
// learner's script: each wait for the next frame is one frame's time, and a
// wait for an event skips the time until the script's next step, as the
// system would hold the program until then.
class ScriptedWindow : public TestWindow {
public:
    struct Step {
        int frame;
        std::vector<sf::Event> events;
    };

    ScriptedWindow(EventQueue& queue, sf::RenderTexture& target, std::vector<Step> script)
        : TestWindow(queue, target), queue(queue), script(std::move(script)) {}

    void waitForFrame() {
        TestWindow::waitForFrame();
        ++time;
        deliverDueSteps();
    }
    void waitForEvent() {
        TestWindow::waitForEvent();
        if (next < script.size())
            time = std::max(time, script[next].frame);
        deliverDueSteps();
    }

    int time = 0;

private:
    void deliverDueSteps() {
        for (; next < script.size() && script[next].frame <= time; ++next)
            queue.events.insert(queue.events.end(), script[next].events.begin(),
                                script[next].events.end());
    }

    EventQueue& queue;
    std::vector<Step> script;
    std::size_t next = 0;
};

TEST(FrameLoop, RunsUntilTheWindowClosesRestingBetweenTheLearnersSteps) {
    StreamCapture boardLines(std::cout);
    App app(programResources());
    Screen screen;
    EventQueue queue;
    // The intro and its fade take 260 frames; a board of 347 grows in 45.
    ScriptedWindow window(queue, screen.target,
                          {{400, {textEntered('3')}},
                           {420, {textEntered('4')}},
                           {440, {textEntered('7')}},
                           {460, {keyPressed(sf::Keyboard::Enter), textEntered(13)}},
                           {2000, {closed()}}});
    runFrameLoop(app, window);

    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(app.currentValue, 347);
    const std::string boards = "Generation : 0\nGeneration : 347\n";
    const std::string output = boardLines.text();
    EXPECT_EQ(output.substr(output.size() - std::min(output.size(), boards.size())), boards);
    // Awake through the intro and the growth, asleep until each step.
    EXPECT_GE(window.framesWaited, 260 + 45);
    EXPECT_LT(window.framesWaited, 600) << "the loop did not rest";
    EXPECT_GE(window.eventsWaited, 5);
    EXPECT_GE(window.time, 2000);
}

// Each counter on its own keeps the App awake.
TEST(FrameLoop, NoRestWhileAnyCounterRuns) {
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
