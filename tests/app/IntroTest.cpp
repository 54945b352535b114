#include "app/App.h"

#include "Events.h"
#include "EventQueue.h"
#include "Frames.h"
#include "ProgramResources.h"
#include "Screen.h"
#include "ScreenLayout.h"
#include "SfmlPrinting.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace testing_support;

const sf::Color background(220, 220, 220, 255);
const sf::Color hundredsColumn(255, 200, 200, 255);
const sf::Color tensColumn(200, 255, 200, 255);
// Inside the leftmost column's body in both modes, away from its heading.
const sf::Vector2u columnProbe(200, 300);
const sf::Vector2f modeButtonCentre = layout::mode100Button.centre;
// Over no control, so the pointer lights nothing up.
const sf::Vector2f nowhere(5, 740);

// Overlay alphas of a fade, frame by frame, from a timer of 0 down to -19.
const int fadeAlphas[] = {255, 242, 229, 216, 204, 191, 178, 165, 153, 140,
                          127, 114, 102, 89,  76,  63,  51,  38,  25,  12};

std::string timerTrace(int t) {
    return "transitionTimer " + std::to_string(t);
}

// How many pixels of the picture differ from colour; the first one is kept
// for the failure message.
struct Mismatches {
    int count = 0;
    sf::Vector2u first;
    sf::Color found;
};

Mismatches pixelsOtherThan(const sf::Image& picture, sf::Color colour) {
    Mismatches mismatches;
    for (unsigned y = 0; y < picture.getSize().y; ++y) {
        for (unsigned x = 0; x < picture.getSize().x; ++x) {
            sf::Color pixel = picture.getPixel(x, y);
            if (pixel == colour)
                continue;
            if (mismatches.count++ == 0) {
                mismatches.first = {x, y};
                mismatches.found = pixel;
            }
        }
    }
    return mismatches;
}

void expectEntirely(const sf::Image& picture, sf::Color colour) {
    ASSERT_EQ(picture.getSize(), sf::Vector2u(950, 750));
    Mismatches mismatches = pixelsOtherThan(picture, colour);
    EXPECT_EQ(mismatches.count, 0)
        << "first at (" << mismatches.first.x << ", " << mismatches.first.y << "): "
        << testing::PrintToString(mismatches.found);
}

class IntroTest : public ::testing::Test {
protected:
    IntroTest() : app(programResources()) {}

    void frame() { runFrame(app, screen.target); }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // Steps without drawing: drawing an intro frame changes nothing else.
    void steps(int count) {
        for (int i = 0; i < count; ++i)
            app.update();
    }
    // Every intro frame but the one whose step ends the intro.
    void runIntroUpToItsLastFrame() { steps(239); }
    sf::Color pixel(sf::Vector2u point) { return screen.capture().getPixel(point.x, point.y); }

    App app;
    Screen screen;
};

TEST_F(IntroTest, AuthorLineFadesInButNeverBecomesOpaque) {
    struct Anchor {
        int t;
        int alpha;
    };
    // Alpha after the step that started with transitionTimer t.
    const Anchor anchors[] = {{240, 0},   {230, 0},   {229, 5},   {219, 56},
                              {205, 127}, {200, 153}, {190, 204}, {181, 249},
                              {180, 249}, {45, 249},  {1, 249}};
    std::vector<int> alphaAfterStep(241, -1);
    int previous = 0;
    while (!app.introFinished) {
        int t = app.transitionTimer;
        SCOPED_TRACE(timerTrace(t));
        frame();
        sf::Color colour = app.authorText.getFillColor();
        EXPECT_EQ(colour.r, 0);
        EXPECT_EQ(colour.g, 0);
        EXPECT_EQ(colour.b, 0);
        EXPECT_GE(colour.a, previous);
        EXPECT_LT(colour.a, 255);
        if (t >= 230) {
            EXPECT_EQ(colour.a, 0);
        }
        previous = colour.a;
        alphaAfterStep[t] = colour.a;
    }
    for (const Anchor& anchor : anchors) {
        SCOPED_TRACE(timerTrace(anchor.t));
        EXPECT_EQ(alphaAfterStep[anchor.t], anchor.alpha);
    }
}

// The box around every pixel of area that is not the background; empty
// (width 0) when there is none.
sf::IntRect shownWithin(const sf::Image& picture, const sf::IntRect& area) {
    int left = area.left + area.width, top = area.top + area.height, right = -1, bottom = -1;
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            if (picture.getPixel(unsigned(x), unsigned(y)) == background)
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

const sf::IntRect wholePicture(0, 0, 950, 750);

sf::Image pictureOf(const sf::Text& text, Screen& screen) {
    screen.target.clear(background);
    screen.target.draw(text);
    return screen.capture();
}

// Where one of the intro's texts is drawn, alone on the background.
sf::IntRect drawnAlone(const sf::Text& text, Screen& screen) {
    return shownWithin(pictureOf(text, screen), wholePicture);
}

int pixelsDrawnInBoth(const sf::Image& one, const sf::Image& other) {
    int both = 0;
    for (unsigned y = 0; y < one.getSize().y; ++y)
        for (unsigned x = 0; x < one.getSize().x; ++x)
            both += one.getPixel(x, y) != background && other.getPixel(x, y) != background;
    return both;
}

int centreX(const sf::IntRect& rect) { return rect.left + rect.width / 2; }

// Once the title is uncovered, and until they leave: the title and the
// author line stand centred in the picture, the title above the author line.
TEST_F(IntroTest, TitleStandsAboveTheAuthorLineBothCentredInThePicture) {
    steps(app.transitionTimer - 100);
    const sf::IntRect title = drawnAlone(app.titleText, screen);
    const sf::IntRect author = drawnAlone(app.authorText, screen);
    ASSERT_GT(title.width, 0);
    ASSERT_GT(author.width, 0) << "the author line is not shown";

    for (const sf::IntRect& text : {title, author}) {
        EXPECT_NEAR(centreX(text), 475, 10) << "at " << text.left << " wide " << text.width;
        EXPECT_GT(text.left, 0);
        EXPECT_LT(text.left + text.width, 950);
        EXPECT_GT(text.top, 0);
        EXPECT_LT(text.top + text.height, 750);
    }
    // The title's descender may reach down beside the author line, never into it.
    EXPECT_LT(title.top + title.height / 2, author.top) << "the title does not stand above";
    EXPECT_EQ(pixelsDrawnInBoth(pictureOf(app.titleText, screen),
                                pictureOf(app.authorText, screen)), 0)
        << "the texts overlap";
    EXPECT_GT(title.width, author.width) << "the title is not the larger text";

    // What the intro draws is the two texts, nothing of the cover in sight.
    frame();
    const sf::Image picture = screen.capture();
    const sf::IntRect both = shownWithin(picture, wholePicture);
    EXPECT_EQ(both.top, title.top);
    EXPECT_EQ(both.top + both.height, std::max(title.top + title.height, author.top + author.height));
    EXPECT_EQ(both.left, std::min(title.left, author.left));
    EXPECT_EQ(both.left + both.width,
              std::max(title.left + title.width, author.left + author.width));
}

// The cover slides off the title from its left edge; then the title rises
// and the author line sinks out of the picture, which ends empty.
TEST_F(IntroTest, TitleUncoveredFromItsLeftThenTheTextsLeaveThePicture) {
    // The title above the rows of the author line, which fades in meanwhile.
    sf::Text opaqueAuthor = app.authorText;
    opaqueAuthor.setFillColor(sf::Color::Black);
    const sf::IntRect author = drawnAlone(opaqueAuthor, screen);
    const sf::IntRect wholeTitle = drawnAlone(app.titleText, screen);
    ASSERT_GT(wholeTitle.width, 0);
    ASSERT_GT(author.top, wholeTitle.top);
    const sf::IntRect title = shownWithin(
        pictureOf(app.titleText, screen),
        sf::IntRect(wholeTitle.left, wholeTitle.top, wholeTitle.width, author.top - wholeTitle.top));
    int uncoveredUpTo = title.left;
    bool whollyUncovered = false;
    while (app.transitionTimer > 45) {
        const int t = app.transitionTimer;
        // Reading a picture back is slow: every fourth frame is looked at,
        // and none once the title is whole.
        if (whollyUncovered || t % 4 != 0) {
            steps(1);
            continue;
        }
        SCOPED_TRACE(timerTrace(t));
        frame();
        const sf::IntRect shown = shownWithin(screen.capture(), title);
        if (shown.width == 0) {
            EXPECT_FALSE(whollyUncovered || uncoveredUpTo > title.left) << "covered again";
            continue;
        }
        EXPECT_EQ(shown.left, title.left) << "not uncovered from its left edge";
        EXPECT_GE(shown.left + shown.width, uncoveredUpTo) << "covered again";
        uncoveredUpTo = shown.left + shown.width;
        whollyUncovered = shown == title;
    }
    EXPECT_TRUE(whollyUncovered) << "the title is not wholly shown before it leaves";

    frames(15);
    const sf::IntRect titleLeaving = drawnAlone(app.titleText, screen);
    const sf::IntRect authorLeaving = drawnAlone(app.authorText, screen);
    EXPECT_LT(titleLeaving.top, wholeTitle.top) << "the title does not rise";
    EXPECT_GT(authorLeaving.top, author.top) << "the author line does not sink";

    steps(app.transitionTimer - 2);
    frame();
    SCOPED_TRACE("the intro's last frame before the exercise");
    expectEntirely(screen.capture(), background);
}

TEST_F(IntroTest, ScreenStaysEmptyUntilTheCoverMoves) {
    // The title is drawn from the first frame on, hidden under the cover.
    for (int t = 240; t >= 230; --t) {
        SCOPED_TRACE(timerTrace(t));
        frame();
        expectEntirely(screen.capture(), background);
    }
    frames(30);
    EXPECT_GT(pixelsOtherThan(screen.capture(), background).count, 0);
}

TEST_F(IntroTest, StepWithTimerOneEndsTheIntroAndItsFrameIsAllBackground) {
    runIntroUpToItsLastFrame();
    EXPECT_FALSE(app.introFinished);
    EXPECT_EQ(app.transitionTimer, 1);

    // The last intro frame, split where the timer can be read.
    EventQueue none;
    app.pollEvents(none);
    app.update();
    EXPECT_TRUE(app.introFinished);
    EXPECT_EQ(app.transitionTimer, 0);
    app.draw(screen.target);
    EXPECT_EQ(app.fadeOverlay.getFillColor(), sf::Color(220, 220, 220, 255));
    EXPECT_EQ(app.transitionTimer, -1);

    // The exercise screen is drawn already, but under a fully opaque overlay.
    expectEntirely(screen.capture(), background);

    frame();
    sf::Color seen = pixel(columnProbe);
    EXPECT_NE(seen, background);
    EXPECT_NE(seen, hundredsColumn);
}

TEST_F(IntroTest, FadeAfterTheIntroCoversTheWholeWindowForTwentyFrames) {
    runIntroUpToItsLastFrame();
    for (int i = 0; i < 20; ++i) {
        int c = -i;
        SCOPED_TRACE(timerTrace(c));
        // The overlay keeps its full size through the frame that resizes it.
        EXPECT_EQ(app.fadeOverlay.getSize(), sf::Vector2f(950, 750));
        EXPECT_EQ(app.fadeOverlay.getPosition(), sf::Vector2f(0, 0));
        frame();
        EXPECT_EQ(app.fadeOverlay.getFillColor(), sf::Color(220, 220, 220, fadeAlphas[i]));
        EXPECT_EQ(app.transitionTimer, c == -19 ? 1 : c - 1);
    }
    EXPECT_EQ(app.fadeOverlay.getSize(), sf::Vector2f(950, 665));

    // The timer rests at 1 and the board shows in its own colours.
    frame();
    EXPECT_EQ(app.transitionTimer, 1);
    EXPECT_EQ(app.fadeOverlay.getFillColor(), sf::Color(220, 220, 220, 12));
    EXPECT_EQ(pixel(columnProbe), hundredsColumn);
    EXPECT_EQ(app.widgets.size(), 6u);
}

// A click on the mode button, handled in the polling step of a frame.
void clickModeButton(App& app) {
    app.mousePosition = modeButtonCentre;
    EventQueue click;
    click.events.push_back(mousePressed());
    app.pollEvents(click);
    app.mousePosition = nowhere;
}

TEST_F(IntroTest, ModeSwitchFadesOnlyTheBoardForEighteenFrames) {
    finishIntro(app, screen.target);
    const sf::Vector2f buttonCorner = app.generateButton.box.getPosition();
    // Inside the button's fill, left of and above its label.
    const sf::Vector2u controlProbe(unsigned(buttonCorner.x) + 3, unsigned(buttonCorner.y) + 3);
    ASSERT_GT(controlProbe.y, 665u);

    clickModeButton(app);
    ASSERT_TRUE(app.twoColumnMode);
    EXPECT_EQ(app.transitionTimer, -2);
    app.update();
    app.draw(screen.target);

    for (int i = 2; i < 20; ++i) {
        SCOPED_TRACE(timerTrace(-i));
        if (i > 2)
            frame();
        EXPECT_EQ(app.fadeOverlay.getFillColor(), sf::Color(220, 220, 220, fadeAlphas[i]));
        EXPECT_EQ(app.fadeOverlay.getSize(), sf::Vector2f(950, 665));
        EXPECT_EQ(app.transitionTimer, i == 19 ? 1 : -i - 1);
        sf::Image picture = screen.capture();
        EXPECT_EQ(picture.getPixel(controlProbe.x, controlProbe.y), sf::Color(60, 60, 60));
        EXPECT_NE(picture.getPixel(columnProbe.x, columnProbe.y), tensColumn);
    }
    frame();
    EXPECT_EQ(app.transitionTimer, 1);
    EXPECT_EQ(pixel(columnProbe), tensColumn);
}

TEST_F(IntroTest, ModeSwitchDuringTheFirstFadeKeepsTheFullOverlayUntilItEnds) {
    runIntroUpToItsLastFrame();
    while (app.transitionTimer != -5)
        frame();
    clickModeButton(app);
    EXPECT_EQ(app.transitionTimer, -2);
    int overlaidFrames = 0;
    while (app.transitionTimer != 1) {
        EXPECT_EQ(app.fadeOverlay.getSize(), sf::Vector2f(950, 750));
        app.update();
        app.draw(screen.target);
        ++overlaidFrames;
    }
    EXPECT_EQ(overlaidFrames, 18);
    EXPECT_EQ(app.fadeOverlay.getSize(), sf::Vector2f(950, 665));
}

struct PollCase {
    const char* name;
    bool afterIntro;
    std::vector<sf::Event> queued;
    std::size_t stillQueued;
    bool closed;
    std::vector<int> typed;
};

TEST_F(IntroTest, PollingDuringAndAfterTheIntro) {
    const sf::Event one = textEntered('1');
    const sf::Event two = textEntered('2');
    const PollCase cases[] = {
        {"intro drops the first event and stops", false, {one, two, closed()}, 2, false, {}},
        {"intro closes and polls on", false, {closed(), one, two}, 1, true, {}},
        {"intro closes on every close request", false, {closed(), closed()}, 0, true, {}},
        {"intro drops a click too",
         false,
         {mousePressed(), keyPressed(sf::Keyboard::Enter), one},
         2,
         false,
         {}},
        {"exercise handles everything", true, {one, two, closed()}, 0, true, {1, 2}},
        {"exercise takes a digit", true, {textEntered('7')}, 0, false, {7}},
    };
    for (const PollCase& c : cases) {
        SCOPED_TRACE(c.name);
        App fresh(programResources());
        if (c.afterIntro)
            finishIntro(fresh, screen.target);
        int timerBefore = fresh.transitionTimer;
        EventQueue queue;
        queue.events.assign(c.queued.begin(), c.queued.end());

        runFrame(fresh, queue, screen.target);

        EXPECT_EQ(queue.events.size(), c.stillQueued);
        EXPECT_EQ(queue.closeRequested, c.closed);
        ASSERT_EQ(fresh.inputZone.digitCount, int(c.typed.size()));
        for (std::size_t i = 0; i < c.typed.size(); ++i)
            EXPECT_EQ(fresh.inputZone.digits[i], c.typed[i]);
        // Dropping events never cuts the intro short: the frame still steps.
        if (!c.afterIntro) {
            EXPECT_EQ(fresh.transitionTimer, timerBefore - 1);
        }
    }
}

TEST_F(IntroTest, EventsStillQueuedWhenTheIntroEndsAreHandled) {
    steps(238);
    ASSERT_EQ(app.transitionTimer, 2);
    EventQueue queue;
    for (char digit : {'1', '2', '3', '4'})
        queue.events.push_back(textEntered(sf::Uint32(digit)));

    // The last two intro frames poll before their step, so each drops one.
    runFrame(app, queue, screen.target);
    runFrame(app, queue, screen.target);
    ASSERT_TRUE(app.introFinished);
    EXPECT_EQ(queue.events.size(), 2u);
    EXPECT_EQ(app.inputZone.digitCount, 0);

    runFrame(app, queue, screen.target);
    EXPECT_TRUE(queue.events.empty());
    ASSERT_EQ(app.inputZone.digitCount, 2);
    EXPECT_EQ(app.inputZone.digits[0], 3);
    EXPECT_EQ(app.inputZone.digits[1], 4);
}

} // namespace
