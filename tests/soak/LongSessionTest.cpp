#include "app/App.h"
#include "board/NbBlock.h"
#include "board/generateBoard.h"
#include "Digits.h"
#include "Events.h"
#include "EventQueue.h"
#include "Frames.h"
#include "ProgramResources.h"
#include "Random.h"
#include "ScreenLayout.h"
#include "SfmlPrinting.h"
#include "widgets/Widget.h"

#include "StressSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

// A classroom machine runs the program all day: ten thousand boards, asked
// for as a learner asks for them, and their digits revealed, must leave
// nothing behind, neither in the shell's state nor in memory. LeakSanitizer
// checks the memory in the sanitizer build; in every build a tracer widget
// rides along with each board and must go with it. (The heap in use is no
// measure: the graphics stack's caches keep growing for thousands of boards
// before they level off.)
// A failure prints its seed; set PLAVORIN_SESSION_SEED to it to replay.

namespace {

using namespace testing_support;
using namespace stress_support;

const int boardRequests = 10000;
// Drawing every frame would take most of the session's time. A fade steps
// only in drawn frames, so a mode switch fades longer here: harmless.
const int drawEvery = 16;
const sf::Vector2f generateCentre = layout::generateButton.centre;
const sf::Vector2f modeCentre = layout::mode100Button.centre;

// Counts the live ones. One joins each board in widgets: whatever replaces
// or ends the board must take it along with the board's own widgets.
class Tracer : public Widget {
public:
    Tracer() { ++alive; }
    ~Tracer() override { --alive; }
    Tracer(const Tracer&) = delete;
    Tracer& operator=(const Tracer&) = delete;

    void update() override {}
    void draw(sf::RenderTarget&) override {}
    bool moving() const override { return false; }
    void describePicture(PictureValues&) const override {}

    static int alive;
};

int Tracer::alive = 0;

// The learner at the keyboard and the mouse, one frame at a time.
class Session {
public:
    Session(App& app, sf::RenderTarget& target) : app(app), target(target) {}

    void frame(const std::vector<sf::Event>& events = {}) {
        EventQueue queue;
        queue.events.assign(events.begin(), events.end());
        app.pollEvents(queue);
        app.update();
        if (++frames % drawEvery == 0)
            app.draw(target);
    }

    // The pointer is read once per frame, before the events.
    void clickAt(sf::Vector2f point) {
        app.mousePosition = point;
        frame({mousePressed()});
    }

    void waitOutCooldown() {
        while (app.generateCooldown > 0)
            frame();
    }

    App& app;
    sf::RenderTarget& target;
    int frames = 0;
};

std::string replay(std::uint64_t seed, int request) {
    return "request " + std::to_string(request) + "; replay with PLAVORIN_SESSION_SEED=" +
           std::to_string(seed);
}

TEST(LongSession, TenThousandBoardsAndRevealsLeaveNothingBehind) {
    const std::uint64_t seed = seedFrom("PLAVORIN_SESSION_SEED");
    Random random(seed);
    std::srand(unsigned(seed));
    sf::RenderTexture& target = shrunkWindow();
    auto app = std::make_unique<App>(programResources());
    finishIntro(*app, target);
    BoardLines boardLines;
    Session session(*app, target);

    int reveals = 0;
    int modeSwitches = 0;
    for (int request = 0; request < boardRequests; ++request) {
        SCOPED_TRACE(replay(seed, request));
        session.waitOutCooldown();
        if (chance(random, 0.05)) {
            session.clickAt(modeCentre);
            ++modeSwitches;
            ASSERT_EQ(Tracer::alive, 0) << "a mode switch kept the old board";
        }

        const int digitCount = between(random, 0, 3);
        int typed = 0;
        std::vector<sf::Event> typing;
        for (int i = 0; i < digitCount; ++i) {
            const int digit = between(random, 0, 9);
            typed = typed * 10 + digit;
            typing.push_back(textEntered(sf::Uint32('0' + digit)));
        }
        session.frame(typing);

        const int boardsBefore = boardLines.count();
        const bool wasTwoColumns = app->twoColumnMode;
        if (chance(random, 0.5))
            session.frame({keyPressed(sf::Keyboard::Enter), textEntered(13)});
        else
            session.clickAt({generateCentre.x + float(between(random, -15, 15)),
                             generateCentre.y + float(between(random, -8, 8))});

        ASSERT_EQ(boardLines.count(), boardsBefore + 1);
        if (digitCount > 0) {
            ASSERT_EQ(app->currentValue, typed);
            ASSERT_EQ(app->twoColumnMode, wasTwoColumns && typed <= 99);
        } else {
            ASSERT_EQ(app->twoColumnMode, wasTwoColumns);
            ASSERT_GE(app->currentValue, wasTwoColumns ? 1 : 10);
        }
        ASSERT_EQ(app->inputZone.digitCount, 0);
        ASSERT_EQ(stateFault(*app), "");
        ASSERT_EQ(Tracer::alive, 0) << "the previous board outlived its replacement";
        app->widgets.push_back(std::make_unique<Tracer>());

        for (int reveal = between(random, 0, 3); reveal > 0; --reveal, ++reveals) {
            Button& button = *app->columnButtons[std::size_t(
                between(random, 0, int(app->columnButtons.size()) - 1))];
            session.clickAt(button.position);
            auto label = dynamic_cast<const NbBlock*>(app->widgets.back().get());
            ASSERT_NE(label, nullptr);
            ASSERT_EQ(label->text.getString().toAnsiString(),
                      std::to_string(testing_support::digitOf(app->currentValue, button.place)));
            ASSERT_TRUE(button.hidden);
        }
    }
    session.waitOutCooldown();

    std::cerr << "long session: " << boardRequests << " requests, " << boardLines.count()
              << " boards, " << modeSwitches << " mode switches, " << reveals << " reveals, "
              << session.frames << " frames\n";
    EXPECT_EQ(Tracer::alive, 1);
    app.reset();
    EXPECT_EQ(Tracer::alive, 0) << "the last board outlived the shell";
}

} // namespace
