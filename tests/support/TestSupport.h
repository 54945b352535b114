#pragma once

#include "app/App.h"
#include "assets/Resources.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <deque>
#include <filesystem>
#include <sstream>
#include <string>
#include <ostream>

// GoogleTest finds these by argument-dependent lookup, so a failing check
// shows "(220, 220, 220, 255)" rather than raw bytes.
namespace sf {
void PrintTo(const Color& color, std::ostream* out);
void PrintTo(const Vector2<float>& vector, std::ostream* out);
} // namespace sf

namespace testing_support {

// The program's six assets, loaded once per test process from the build
// folder's resources/, with the module holders filled as at start-up.
const Resources& programResources();

sf::Event keyPressed(sf::Keyboard::Key key);
sf::Event textEntered(sf::Uint32 code);
sf::Event mousePressed(sf::Mouse::Button button = sf::Mouse::Left);
sf::Event closed();

// Stands in for the window as the source of App::pollEvents.
struct EventQueue {
    std::deque<sf::Event> events;
    bool closeRequested = false;

    bool pollEvent(sf::Event& event);
    void close() { closeRequested = true; }
};

// An offscreen 950 x 750 target, as the window's default view.
struct Screen {
    Screen();
    sf::Image capture();
    sf::RenderTexture target;
};

// Collects what goes to a stream while it lives: the program's console
// lines, or the graphics library's complaints on sf::err().
class StreamCapture {
public:
    explicit StreamCapture(std::ostream& stream)
        : stream(stream), previous(stream.rdbuf(captured.rdbuf())) {}
    ~StreamCapture() { stream.rdbuf(previous); }
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;
    std::string text() const { return captured.str(); }

private:
    std::ostream& stream;
    std::ostringstream captured;
    std::streambuf* previous;
};

std::string readBytes(const std::filesystem::path& file);
// A new empty folder in the temporary folder, its name starting with prefix.
std::filesystem::path makeFreshFolder(const std::string& prefix);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);

// One frame as the window runs it, into an offscreen target.
void runFrame(App& app, EventQueue& events, sf::RenderTarget& target);
void runFrame(App& app, sf::RenderTarget& target);
// Runs frames until the intro and the fade after it are over, drawing only
// the frames whose drawing changes more than the picture.
void finishIntro(App& app, sf::RenderTarget& target);

} // namespace testing_support
