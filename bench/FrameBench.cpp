#include "BenchAssets.h"

#include "app/App.h"
#include "board/Block.h"
#include "board/NbBlock.h"

#include <benchmark/benchmark.h>

namespace {

sf::Event typed(char digit) {
    sf::Event event;
    event.type = sf::Event::TextEntered;
    event.text.unicode = sf::Uint32(digit);
    return event;
}

sf::Event pressed(sf::Keyboard::Key key) {
    sf::Event event;
    event.type = sf::Event::KeyPressed;
    event.key = sf::Event::KeyEvent();
    event.key.code = key;
    return event;
}

sf::Event leftClick() {
    sf::Event event;
    event.type = sf::Event::MouseButtonPressed;
    event.mouseButton = {sf::Mouse::Left, 0, 0};
    return event;
}

// The board of 999 with its three digits revealed, on the exercise screen.
void showFullBoard(App& app) {
    app.introFinished = true;
    app.transitionTimer = 1;
    for (char digit : {'9', '9', '9'})
        app.handleEvent(typed(digit));
    app.handleEvent(pressed(sf::Keyboard::Enter));
    std::vector<Button*> buttons = app.columnButtons;
    for (Button* button : buttons) {
        app.mousePosition = button->position;
        app.handleEvent(leftClick());
    }
    app.mousePosition = {475, 700};
}

// Puts every block back near the end of its growth (drawn at nine tenths of
// its size), every label into its fade and the mode fade's overlay over the
// board, so each measured frame does all of it.
void rewindAnimations(App& app) {
    for (auto& widget : app.widgets) {
        if (auto* block = dynamic_cast<Block*>(widget.get()))
            block->delay = 2;
        else if (auto* label = dynamic_cast<NbBlock*>(widget.get()))
            label->fade = 39;
    }
    app.transitionTimer = -2;
}

} // namespace

// One whole frame of the heaviest screen: every update, the clear, every draw
// and the display, in a real 950 x 750 window.
static void worstFrame(benchmark::State& state) {
    const Resources& resources = benchResources();
    sf::RenderWindow window(sf::VideoMode(950, 750), "Plavorin", sf::Style::Default,
                            sf::ContextSettings());
    window.setVerticalSyncEnabled(false);
    QuietConsole quiet;
    App app(resources);
    showFullBoard(app);
    for (auto _ : state) {
        rewindAnimations(app);
        app.update();
        app.draw(window);
        window.display();
    }
    state.counters["widgets"] = double(app.widgets.size());
}
BENCHMARK(worstFrame)->Unit(benchmark::kMicrosecond);
