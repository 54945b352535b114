#include "app/App.h"
#include "Events.h"
#include "EventQueue.h"
#include "ProgramResources.h"
#include "Screen.h"
#include "ScreenLayout.h"
#include "SfmlPrinting.h"
#include "StreamCapture.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The shell skips a frame whose picture would be exactly the last one drawn.
// Nothing a person sees may change for it: a whole session runs twice side by
// side, once drawing every frame and once skipping, and after every frame
// both targets must hold the same picture (a skipped frame leaves the last
// drawn one on show). The skipping shell also fits its view to its target,
// as the window's frames do, while the other keeps the view that a
// 950 x 750 window always had until the resize: at that size, fitting
// changes no pixel.

namespace {

using namespace testing_support;

const sf::Vector2f nowhere(10, 740);
const sf::Vector2f generateCentre = layout::generateButton.centre;
const sf::Vector2f modeCentre = layout::mode100Button.centre;
// Wider than the picture's shape: bands of the background on either side.
const sf::Vector2u resizedSize(800, 500);

// The window before and after the session's resize.
struct Window {
    Window() {
        if (!resizedTarget.create(resizedSize.x, resizedSize.y)) {
            std::cerr << "no offscreen target: is DISPLAY set?\n";
            std::abort();
        }
    }
    sf::RenderTexture& current() { return isResized ? resizedTarget : screen.target; }

    Screen screen;
    sf::RenderTexture resizedTarget;
    bool isResized = false;
};

// The target's pixels, bottom row first. Read straight from its framebuffer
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
std::string difference(const Picture& drawn, const Picture& skipping) {
    if (drawn.size != skipping.size)
        return "sizes differ";
    if (drawn.rgba == skipping.rgba)
        return "";
    int count = 0;
    std::string first;
    for (std::size_t i = 0; i < std::size_t(drawn.size.x) * drawn.size.y; ++i) {
        if (pixelAt(drawn, i) == pixelAt(skipping, i) || count++ > 0)
            continue;
        std::size_t x = i % drawn.size.x, y = drawn.size.y - 1 - i / drawn.size.x;
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): " +
                testing::PrintToString(pixelAt(drawn, i)) + " drawn every frame, " +
                testing::PrintToString(pixelAt(skipping, i)) + " skipping";
    }
    return std::to_string(count) + " pixels differ, first at " + first;
}

// Two shells driven by the same script, frame by frame.
class SideBySide {
public:
    SideBySide() : everyFrame(programResources()), skipping(programResources()) {}

    // One frame of both. The random generator is seeded alike before each,
    // so that random boards come out the same.
    void frame(const std::vector<sf::Event>& events = {}) {
        ++frameNumber;
        std::srand(unsigned(frameNumber));
        EventQueue first;
        first.events.assign(events.begin(), events.end());
        everyFrame.mousePosition = pointer;
        everyFrame.pollEvents(first);
        if (drawnWindow.isResized)
            everyFrame.fitView(drawnWindow.current());
        everyFrame.update();
        everyFrame.draw(drawnWindow.current());

        std::srand(unsigned(frameNumber));
        EventQueue second;
        second.events.assign(events.begin(), events.end());
        skipping.mousePosition = pointer;
        bool eventsCame = skipping.pollEvents(second);
        skipping.fitView(skippingWindow.current());
        skipping.update();
        ++framesSinceDrawn;
        if (skipping.mustDraw(eventsCame)) {
            skipping.draw(skippingWindow.current());
            ++drawnFrames;
            longestGap = std::max(longestGap, framesSinceDrawn);
            framesSinceDrawn = 0;
        }

        capture(drawnWindow.current(), drawnPicture);
        capture(skippingWindow.current(), skippingPicture);
        std::string differs = difference(drawnPicture, skippingPicture);
        if (!differs.empty())
            ADD_FAILURE() << "frame " << frameNumber << " (" << step << "): " << differs;
    }

    void frames(int count) {
        for (int i = 0; i < count && !testing::Test::HasFailure(); ++i)
            frame();
    }

    // With no event: the new size alone must have the frame drawn, as when
    // the window is made to fit the screen at start-up.
    void resize() {
        drawnWindow.isResized = skippingWindow.isResized = true;
        frame();
    }

    App everyFrame;
    App skipping;
    Window drawnWindow;
    Window skippingWindow;
    Picture drawnPicture;
    Picture skippingPicture;
    sf::Vector2f pointer = nowhere;
    std::string step;
    int frameNumber = 0;
    int drawnFrames = 0;
    int framesSinceDrawn = 0;
    int longestGap = 0;
};

struct Step {
    const char* name;
    std::function<void(SideBySide&)> run;
};

void click(SideBySide& both, sf::Vector2f point) {
    both.pointer = point;
    both.frame({mousePressed()});
}

void type(SideBySide& both, const std::string& keys) {
    for (char key : keys) {
        if (key == '\b')
            both.frame({keyPressed(sf::Keyboard::BackSpace), textEntered(8)});
        else if (key == '\n')
            both.frame({keyPressed(sf::Keyboard::Enter), textEntered(13)});
        else
            both.frame({textEntered(sf::Uint32(key))});
        both.frames(3);
    }
}

// Clicks the "?" buttons in turn, while the digits before them still fade in.
void revealAll(SideBySide& both) {
    std::vector<sf::Vector2f> places;
    for (const Button* button : both.everyFrame.columnButtons)
        places.push_back(button->position);
    for (sf::Vector2f place : places) {
        click(both, place);
        both.frames(12);
    }
}

// A pointer that moves with no event, as the shell reads it each frame.
void hoverOver(SideBySide& both, std::vector<sf::Vector2f> points) {
    for (sf::Vector2f point : points) {
        both.pointer = point;
        both.frames(20);
    }
    both.pointer = nowhere;
}

const Step session[] = {
    {"intro, a key dropped on the way", [](SideBySide& both) {
         both.frames(100);
         both.frame({textEntered('5')});
         both.frames(139);
     }},
    {"fade after the intro, then rest", [](SideBySide& both) { both.frames(60); }},
    {"hovers over the controls and a column button", [](SideBySide& both) {
         hoverOver(both, {generateCentre, modeCentre, layout::hundredsQuestion.centre});
     }},
    {"dots typed and erased", [](SideBySide& both) { type(both, "47\b\b2"); }},
    {"typed board, growing, then at rest", [](SideBySide& both) {
         type(both, "\n");
         both.frames(80);
     }},
    {"reveals", [](SideBySide& both) {
         revealAll(both);
         both.frames(60);
     }},
    {"random board from Generer, its flash and cooldown", [](SideBySide& both) {
         click(both, generateCentre);
         both.pointer = nowhere;
         both.frames(90);
     }},
    {"hover during a flash", [](SideBySide& both) {
         click(both, generateCentre);
         hoverOver(both, {generateCentre, modeCentre});
         both.frames(40);
     }},
    {"mode switch and its fade", [](SideBySide& both) {
         click(both, modeCentre);
         both.frames(50);
     }},
    {"random board in two columns, revealed while growing", [](SideBySide& both) {
         type(both, "\n");
         revealAll(both);
         both.frames(60);
     }},
    {"resize, then a full board", [](SideBySide& both) {
         both.resize();
         both.frames(30);
         type(both, "999\n");
         hoverOver(both, {layout::hundredsQuestion.centre, generateCentre});
         both.frames(120);
     }},
    {"long rest", [](SideBySide& both) { both.frames(120); }},
};

TEST(SkippedFrames, ShowExactlyWhatDrawingEveryFrameShows) {
    StreamCapture boardLines(std::cout);
    auto both = std::make_unique<SideBySide>();
    for (const Step& step : session) {
        both->step = step.name;
        step.run(*both);
        ASSERT_FALSE(testing::Test::HasFailure()) << "in " << step.name;
    }
    EXPECT_EQ(both->everyFrame.currentValue, both->skipping.currentValue);
    EXPECT_EQ(both->everyFrame.currentValue, 999);
    // Else the comparison proves nothing: most frames at rest are skipped.
    EXPECT_LT(both->drawnFrames, both->frameNumber * 3 / 4)
        << both->drawnFrames << " of " << both->frameNumber << " frames drawn";
    EXPECT_LE(both->longestGap, 15) << "a quarter of a second without a drawn frame";
    std::cerr << both->drawnFrames << " of " << both->frameNumber << " frames drawn\n";
}

} // namespace
