#include "app/App.h"
#include "board/NbBlock.h"
#include "EventQueue.h"
#include "Frames.h"
#include "ProgramResources.h"
#include "Random.h"
#include "ScreenLayout.h"
#include "SfmlPrinting.h"

#include "StressSupport.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Joystick.hpp>
#include <SFML/Window/Sensor.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

// Children press every key and click everywhere: a long run of random events
// of every kind, with frames in between, must leave the shell consistent
// after every frame. A failure prints its seed; set PLAVORIN_STORM_SEED to it
// to replay the same run.

namespace {

using namespace testing_support;
using namespace stress_support;

const int stormEvents = 100000;
const int mostEventsPerFrame = 20;
const int junkEvents = 20000;

const sf::Vector2f viewSize(950, 750);
const sf::Vector2f generateCentre = layout::generateButton.centre;
const sf::Vector2f modeCentre = layout::mode100Button.centre;

template <class T> T oneOf(Random& random, const std::vector<T>& choices) {
    return choices[std::size_t(between(random, 0, int(choices.size()) - 1))];
}

// Whatever bytes a damaged event could carry: the program must read only the
// member that goes with the event's type.
sf::Event junkEvent(Random& random) {
    std::uint64_t bytes[(sizeof(sf::Event) + 7) / 8];
    for (std::uint64_t& word : bytes)
        word = random();
    sf::Event event;
    std::memcpy(&event, bytes, sizeof event);
    return event;
}

sf::Uint32 anyCode(Random& random) {
    return sf::Uint32(random());
}

sf::Uint32 randomCharacter(Random& random) {
    switch (between(random, 0, 5)) {
    case 0:
    case 1:
        return sf::Uint32('0' + between(random, 0, 9));
    case 2:
        // Low byte of a digit in a character that is none ("а" is U+0430).
        return sf::Uint32('0' + between(random, 0, 9)) +
               256u * sf::Uint32(between(random, 1, 0x10FFF));
    case 3:
        return oneOf<sf::Uint32>(random, {0, 8, 9, 10, 13, 27, 127, 0xFEFF, 0xFFFD});
    case 4:
        return sf::Uint32(between(random, 0, 0x10FFFF));
    default:
        return anyCode(random);
    }
}

// The enum of key codes can hold -128 to 127: beyond Unknown (-1) and
// KeyCount (101) are codes no keyboard names.
sf::Keyboard::Key randomKey(Random& random) {
    switch (between(random, 0, 3)) {
    case 0: return sf::Keyboard::Enter;
    case 1: return sf::Keyboard::BackSpace;
    case 2: return oneOf(random, std::vector<sf::Keyboard::Key>{
                                     sf::Keyboard::Unknown, sf::Keyboard::KeyCount,
                                     sf::Keyboard::Return, sf::Keyboard::Delete,
                                     sf::Keyboard::Escape, sf::Keyboard::Num1,
                                     sf::Keyboard::Numpad5, sf::Keyboard::Space});
    default: return sf::Keyboard::Key(between(random, -128, 127));
    }
}

// Left most of the time; then every other button, ButtonCount, and the
// unnamed values up to 7.
sf::Mouse::Button randomMouseButton(Random& random) {
    if (chance(random, 0.6))
        return sf::Mouse::Left;
    return sf::Mouse::Button(between(random, 0, 7));
}

unsigned randomWindowSide(Random& random) {
    return unsigned(chance(random, 0.5) ? between(random, 1, 10) : between(random, 1, 4000));
}

sf::Event::EventType randomType(Random& random) {
    int roll = between(random, 0, 99);
    if (roll < 30)
        return sf::Event::TextEntered;
    if (roll < 50)
        return sf::Event::KeyPressed;
    if (roll < 70)
        return sf::Event::MouseButtonPressed;
    // Every type, Count, and the unnamed values up to the enum's last bit.
    return sf::Event::EventType(between(random, 0, 31));
}

// windowSize follows the Resized events, as the window would.
sf::Event randomEvent(Random& random, sf::Vector2u& windowSize) {
    sf::Event event = junkEvent(random);
    event.type = randomType(random);
    const int anyInt = between(random, std::numeric_limits<int>::min(),
                               std::numeric_limits<int>::max());
    switch (event.type) {
    case sf::Event::Resized:
        event.size = {randomWindowSide(random), randomWindowSide(random)};
        windowSize = {event.size.width, event.size.height};
        break;
    case sf::Event::TextEntered:
        event.text.unicode = randomCharacter(random);
        break;
    case sf::Event::KeyPressed:
    case sf::Event::KeyReleased:
        event.key = sf::Event::KeyEvent();
        event.key.code = randomKey(random);
        event.key.alt = chance(random, 0.1);
        event.key.control = chance(random, 0.1);
        event.key.shift = chance(random, 0.1);
        event.key.system = chance(random, 0.1);
        break;
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased:
        event.mouseButton = {randomMouseButton(random), anyInt, -anyInt};
        break;
    case sf::Event::MouseWheelScrolled:
        event.mouseWheelScroll = {sf::Mouse::Wheel(between(random, 0, 1)),
                                  between(random, -1e6f, 1e6f), anyInt, anyInt};
        break;
    case sf::Event::JoystickMoved:
        event.joystickMove = {unsigned(anyInt), sf::Joystick::Axis(between(random, 0, 7)),
                              between(random, -100.f, 100.f)};
        break;
    case sf::Event::SensorChanged:
        event.sensor = {sf::Sensor::Type(between(random, 0, 7)), 0, 0, 0};
        break;
    default:
        // The junk in the other members stands in for their data.
        break;
    }
    return event;
}

sf::Vector2f nearAControl(Random& random, const App& app) {
    std::vector<sf::Vector2f> centres = {generateCentre, modeCentre};
    for (const Button* button : app.columnButtons)
        centres.push_back(button->position);
    sf::Vector2f centre = oneOf(random, centres);
    return {centre.x + between(random, -40.f, 40.f), centre.y + between(random, -40.f, 40.f)};
}

// A pixel of the window, inside or around it, mapped into the 950 x 750 view
// as the frame loop maps the pointer: a small window spreads it far out.
sf::Vector2f throughTheWindow(Random& random, sf::Vector2u windowSize) {
    int x = between(random, -50, int(windowSize.x) + 50);
    int y = between(random, -50, int(windowSize.y) + 50);
    return {float(x) / float(windowSize.x) * viewSize.x,
            float(y) / float(windowSize.y) * viewSize.y};
}

float extremeCoordinate(Random& random) {
    const float big = std::numeric_limits<float>::max();
    return oneOf<float>(random, {big, -big, 1e30f, -1e30f, 2147483648.f, -2147483648.f,
                                 std::numeric_limits<float>::denorm_min(), -0.f});
}

float nonFiniteCoordinate(Random& random) {
    const float infinity = std::numeric_limits<float>::infinity();
    return oneOf<float>(random, {std::numeric_limits<float>::quiet_NaN(), infinity,
                                 -infinity, 475.f, 700.f});
}

sf::Vector2f randomPointer(Random& random, const App& app, sf::Vector2u windowSize) {
    switch (between(random, 0, 9)) {
    case 0:
    case 1:
    case 2:
    case 3:
        return nearAControl(random, app);
    case 4:
        return {between(random, 0.f, viewSize.x), between(random, 0.f, viewSize.y)};
    case 5:
        return {between(random, -3000.f, 4000.f), between(random, -3000.f, 4000.f)};
    case 6:
    case 7:
        return throughTheWindow(random, windowSize);
    case 8:
        return {extremeCoordinate(random), extremeCoordinate(random)};
    default:
        return {nonFiniteCoordinate(random), nonFiniteCoordinate(random)};
    }
}

// What the storm got up to: a storm that never fills the field or switches
// the mode proves little.
struct Reached {
    int fullFields = 0;
    int twoColumnFrames = 0;
    int modeChanges = 0;
    int labelFrames = 0;

    void note(const App& app, bool wasTwoColumns) {
        fullFields += app.inputZone.digitCount == 3;
        twoColumnFrames += app.twoColumnMode;
        modeChanges += app.twoColumnMode != wasTwoColumns;
        labelFrames += dynamic_cast<const NbBlock*>(app.widgets.back().get()) != nullptr;
    }
};

// Nothing but the polling runs the exercise during the intro: the board of 0
// in three columns, an empty field, no cooldown.
std::string introFault(const App& app) {
    if (app.inputZone.digitCount != 0 || app.currentValue != 0 || app.twoColumnMode ||
        app.generateCooldown != 0 || app.widgets.size() != 6)
        return "an event reached the exercise during the intro";
    return "";
}

TEST(EventStorm, EveryFrameOfAHundredThousandRandomEventsLeavesTheShellConsistent) {
    const std::uint64_t seed = seedFrom("PLAVORIN_STORM_SEED");
    Random random(seed);
    std::srand(unsigned(seed));
    sf::RenderTexture& target = shrunkWindow();
    App app(programResources());
    BoardLines boardLines;

    EventQueue queue;
    sf::Vector2u windowSize(950, 750);
    Reached reached;
    int sent = 0;
    int frame = 0;
    // The storm starts with the first frame of the intro: the events that the
    // intro does not drop stay queued until it ends.
    while (sent < stormEvents || !queue.events.empty()) {
        const int burst = std::min(between(random, 1, mostEventsPerFrame), stormEvents - sent);
        for (int i = 0; i < burst; ++i)
            queue.events.push_back(randomEvent(random, windowSize));
        sent += burst;
        app.mousePosition = randomPointer(random, app, windowSize);
        const bool wasTwoColumns = app.twoColumnMode;
        runFrame(app, queue, target);
        ++frame;
        // A close request would end the loop of the window; here it only
        // marks the queue, and the storm goes on.
        queue.closeRequested = false;
        const std::string fault =
            app.introFinished ? stateFault(app) : introFault(app) + stateFault(app);
        ASSERT_EQ(fault, "") << "frame " << frame << ", " << sent
                             << " events sent; replay with PLAVORIN_STORM_SEED=" << seed;
        reached.note(app, wasTwoColumns);
    }

    const int boards = boardLines.count();
    std::cerr << "event storm: " << sent << " events in " << frame << " frames, " << boards
              << " boards, " << reached.modeChanges << " mode changes; frames with a full field "
              << reached.fullFields << ", in two columns " << reached.twoColumnFrames
              << ", with a digit label " << reached.labelFrames << "\n";
    EXPECT_GT(boards, 200);
    EXPECT_GT(reached.modeChanges, 50);
    EXPECT_GT(reached.fullFields, 100);
    EXPECT_GT(reached.twoColumnFrames, 1000);
    EXPECT_GT(reached.labelFrames, 1000);
}

// Every event that is not a digit, Enter, Backspace or a left click, with the
// pointer over the controls: junk that must never type, build or switch
// anything.
sf::Event junkInput(Random& random, sf::Vector2u& windowSize) {
    sf::Event event = randomEvent(random, windowSize);
    switch (event.type) {
    case sf::Event::TextEntered:
        while (event.text.unicode >= '0' && event.text.unicode <= '9')
            event.text.unicode = randomCharacter(random);
        break;
    case sf::Event::KeyPressed:
        while (event.key.code == sf::Keyboard::Enter ||
               event.key.code == sf::Keyboard::BackSpace)
            event.key.code = randomKey(random);
        break;
    case sf::Event::MouseButtonPressed:
        while (event.mouseButton.button == sf::Mouse::Left)
            event.mouseButton.button = randomMouseButton(random);
        break;
    default:
        break;
    }
    return event;
}

TEST(EventStorm, JunkEventsNeverTypeBuildOrSwitchAnything) {
    const std::uint64_t seed = seedFrom("PLAVORIN_STORM_SEED");
    SCOPED_TRACE("replay with PLAVORIN_STORM_SEED=" + std::to_string(seed));
    Random random(seed);
    sf::RenderTexture& target = shrunkWindow();
    App app(programResources());
    finishIntro(app, target);
    BoardLines boardLines;

    EventQueue queue;
    sf::Vector2u windowSize(950, 750);
    int sent = 0;
    while (sent < junkEvents) {
        const int burst = between(random, 1, mostEventsPerFrame);
        for (int i = 0; i < burst; ++i)
            queue.events.push_back(junkInput(random, windowSize));
        sent += burst;
        app.mousePosition = nearAControl(random, app);
        runFrame(app, queue, target);
        ASSERT_EQ(app.inputZone.digitCount, 0);
        ASSERT_EQ(boardLines.count(), 0);
        ASSERT_FALSE(app.twoColumnMode);
        ASSERT_EQ(app.widgets.size(), 6u);
        ASSERT_EQ(app.generateButton.flash, 0);
    }
}

} // namespace
