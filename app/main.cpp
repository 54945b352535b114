#include "app/App.h"
#include "app/Startup.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdlib>
#include <ctime>

int main() {
    std::srand(unsigned(std::time(nullptr)));
    // Checks the fonts while the graphics driver opens the window.
    FontCheck fontCheck(fontPaths);
    sf::RenderWindow window(sf::VideoMode(950, 750), "Plavorin", sf::Style::Default,
                            sf::ContextSettings());
    window.setFramerateLimit(60);
    window.setKeyRepeatEnabled(false);

    Resources resources;
    if (!loadAssets(resources, fontCheck))
        return 1;

    App app(resources);
    while (window.isOpen())
        app.frame(window);
    return 0;
}
