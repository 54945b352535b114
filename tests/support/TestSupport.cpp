#include "support/TestSupport.h"

#include "app/Startup.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <stdexcept>

namespace sf {

void PrintTo(const Color& color, std::ostream* out) {
    *out << '(' << int(color.r) << ", " << int(color.g) << ", " << int(color.b) << ", "
         << int(color.a) << ')';
}

void PrintTo(const Vector2<float>& vector, std::ostream* out) {
    *out << '(' << vector.x << ", " << vector.y << ')';
}

} // namespace sf

namespace testing_support {

const Resources& programResources() {
    static Resources resources;
    static bool loaded = false;
    if (!loaded) {
        if (!loadAssets(resources)) {
            std::cerr << "the program's assets did not load from resources/\n";
            std::abort();
        }
        loaded = true;
    }
    return resources;
}

sf::Event keyPressed(sf::Keyboard::Key key) {
    sf::Event event;
    event.type = sf::Event::KeyPressed;
    event.key = sf::Event::KeyEvent();
    event.key.code = key;
    return event;
}

sf::Event textEntered(sf::Uint32 code) {
    sf::Event event;
    event.type = sf::Event::TextEntered;
    event.text.unicode = code;
    return event;
}

sf::Event mousePressed(sf::Mouse::Button button) {
    sf::Event event;
    event.type = sf::Event::MouseButtonPressed;
    // The program reads the pointer once per frame, not from the event.
    event.mouseButton = {button, -1, -1};
    return event;
}

sf::Event closed() {
    sf::Event event;
    event.type = sf::Event::Closed;
    return event;
}

std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool EventQueue::pollEvent(sf::Event& event) {
    if (events.empty())
        return false;
    event = events.front();
    events.pop_front();
    return true;
}

Screen::Screen() {
    if (!target.create(950, 750)) {
        std::cerr << "no offscreen target: is DISPLAY set?\n";
        std::abort();
    }
}

sf::Image Screen::capture() {
    target.display();
    return target.getTexture().copyToImage();
}

void runFrame(App& app, EventQueue& events, sf::RenderTarget& target) {
    app.pollEvents(events);
    app.update();
    app.draw(target);
}

void runFrame(App& app, sf::RenderTarget& target) {
    EventQueue none;
    runFrame(app, none, target);
}

// Drawing an intro frame changes nothing but the picture, as a frame the
// window skips: only the frame that ends the intro is drawn, since it starts
// the fade, and the fade's frames, which step it.
void finishIntro(App& app, sf::RenderTarget& target) {
    while (!app.introFinished && app.transitionTimer > 1)
        app.update();
    while (!app.introFinished || app.transitionTimer != 1)
        runFrame(app, target);
}

// std::filesystem rather than mkdtemp, which Windows lacks: a name nobody
// has taken is one that create_directory makes.
std::filesystem::path makeFreshFolder(const std::string& prefix) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path folder =
            std::filesystem::temp_directory_path() / (prefix + std::to_string(entropy()));
        if (std::filesystem::create_directory(folder))
            return folder;
    }
    throw std::runtime_error("no fresh folder in " +
                             std::filesystem::temp_directory_path().string());
}

} // namespace testing_support
