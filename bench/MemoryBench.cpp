#include "BenchAssets.h"

#include "app/App.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

const int requests = 10000;

sf::Event event(sf::Event::EventType type) {
    sf::Event made;
    made.type = type;
    return made;
}

// A typed number, Enter, then a click on every "?" button, with a frame
// between the steps so the cooldown runs out as it does on screen.
void requestAndReveal(App& app, sf::RenderWindow& window, int number) {
    std::string digits = std::to_string(number);
    for (char digit : digits) {
        sf::Event typed = event(sf::Event::TextEntered);
        typed.text.unicode = sf::Uint32(digit);
        app.handleEvent(typed);
    }
    app.generateCooldown = 0;
    sf::Event enter = event(sf::Event::KeyPressed);
    enter.key = sf::Event::KeyEvent();
    enter.key.code = sf::Keyboard::Enter;
    app.handleEvent(enter);
    std::vector<Button*> buttons = app.columnButtons;
    for (Button* button : buttons) {
        app.mousePosition = button->position;
        sf::Event click = event(sf::Event::MouseButtonPressed);
        click.mouseButton = {sf::Mouse::Left, 0, 0};
        app.handleEvent(click);
    }
    app.update();
    app.draw(window);
    window.display();
}

} // namespace

// Resident memory before and after 10,000 board requests with their reveals.
static void residentAfterBoards(benchmark::State& state) {
    const Resources& resources = benchResources();
    // A window, displayed every frame as the program does. With an offscreen
    // target instead, llvmpipe's own memory grows with every fresh font that
    // draws, which says nothing about the program.
    sf::RenderWindow window(sf::VideoMode(950, 750), "Plavorin", sf::Style::Default,
                            sf::ContextSettings());
    QuietConsole quiet;
    App app(resources);
    app.introFinished = true;
    app.transitionTimer = 1;
    // Warm-up: the allocator and the driver reach their working size.
    for (int i = 0; i < 1000; ++i)
        requestAndReveal(app, window, i);
    // Freed memory the allocator still holds moves the figure by about a
    // megabyte either way from one reading to the next; give it back first.
    malloc_trim(0);
    long before = residentKilobytes();
    for (auto _ : state) {
        for (int i = 0; i < requests; ++i)
            requestAndReveal(app, window, (i * 37) % 1000);
    }
    malloc_trim(0);
    long after = residentKilobytes();
    state.counters["rss_before_kB"] = double(before);
    state.counters["rss_after_kB"] = double(after);
    state.counters["growth_kB"] = double(after - before);
}
BENCHMARK(residentAfterBoards)->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);
