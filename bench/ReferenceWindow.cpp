// The floor of the platform, for the process benchmark to measure the
// program against: a bare window of the program's size and title at 60 frames
// a second. Built twice: the empty window only clears and displays; the
// drawing window also draws one small rectangle and one glyph of a font each
// frame, and so pays what the driver charges any program that draws at all
// (its first textured draw compiles shaders). Closes on a close request.
// Run from the build folder: the glyph's font is read from resources/.

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>

int main() {
    sf::RenderWindow window(sf::VideoMode(950, 750), "Plavorin", sf::Style::Default,
                            sf::ContextSettings());
    window.setFramerateLimit(60);
#if REFERENCE_DRAWS
    sf::Font font;
    if (!font.loadFromFile("resources/Square.ttf"))
        return 1;
    sf::Text glyph("P", font, 32);
    glyph.setFillColor(sf::Color::Black);
    glyph.setPosition(20, 20);
    sf::RectangleShape rectangle(sf::Vector2f(20, 10));
    rectangle.setFillColor(sf::Color(60, 60, 60));
    rectangle.setPosition(60, 30);
#endif
    while (window.isOpen()) {
        sf::Event event;
        while (window.pollEvent(event))
            if (event.type == sf::Event::Closed)
                window.close();
        window.clear(sf::Color(220, 220, 220));
#if REFERENCE_DRAWS
        window.draw(rectangle);
        window.draw(glyph);
#endif
        window.display();
    }
    return 0;
}
