// The floor of the platform, for the process benchmark to measure the
// program against: a bare window of the program's size and title. Built
// three times: the empty window only clears and displays, at 60 frames a
// second; the drawing window also draws one small rectangle and one glyph of
// a font each frame, and so pays what the driver charges any program that
// draws at all (its first textured draw compiles shaders); the waiting
// window clears and displays once, then only waits for events, drawing
// again when the system says its picture was lost: a program at rest can do
// no less. Closes on a close request. Run from the build folder: the glyph's
// font is read from resources/.

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>

namespace {

// What each frame draws.
struct Picture {
#if REFERENCE_DRAWS
    sf::Font font;
    sf::Text glyph;
    sf::RectangleShape rectangle;
#endif

    // False when the glyph's font cannot be read.
    bool load() {
#if REFERENCE_DRAWS
        if (!font.loadFromFile("resources/Square.ttf"))
            return false;
        glyph = sf::Text("P", font, 32);
        glyph.setFillColor(sf::Color::Black);
        glyph.setPosition(20, 20);
        rectangle.setSize(sf::Vector2f(20, 10));
        rectangle.setFillColor(sf::Color(60, 60, 60));
        rectangle.setPosition(60, 30);
#endif
        return true;
    }

    void drawFrame(sf::RenderWindow& window) {
        window.clear(sf::Color(220, 220, 220));
#if REFERENCE_DRAWS
        window.draw(rectangle);
        window.draw(glyph);
#endif
        window.display();
    }
};

// Whether the event asks for the picture again; closes the window on a
// close request.
bool handle(sf::RenderWindow& window, const sf::Event& event) {
    if (event.type == sf::Event::Closed)
        window.close();
    return event.type == sf::Event::Exposed || event.type == sf::Event::Resized;
}

} // namespace

int main() {
    sf::RenderWindow window(sf::VideoMode(950, 750), "Plavorin", sf::Style::Default,
                            sf::ContextSettings());
    window.setFramerateLimit(60);
    Picture picture;
    if (!picture.load())
        return 1;
#if REFERENCE_WAITS
    picture.drawFrame(window);
    sf::Event event;
    while (window.waitEvent(event))
        if (handle(window, event) && window.isOpen())
            picture.drawFrame(window);
#else
    while (window.isOpen()) {
        sf::Event event;
        while (window.pollEvent(event))
            handle(window, event);
        picture.drawFrame(window);
    }
#endif
    return 0;
}
