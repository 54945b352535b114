#include "app/App.h"
#include "app/Startup.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <cstdlib>
#include <ctime>

int main() {
    std::srand(unsigned(std::time(nullptr)));
    sf::RenderWindow window(sf::VideoMode(950, 750), "Plavorin", sf::Style::Default,
                            sf::ContextSettings());
    window.setFramerateLimit(60);
    window.setKeyRepeatEnabled(false);

    Resources resources;
    if (!loadAssets(resources))
        return 1;

    App app(resources);
    while (window.isOpen())
        app.frame(window);
    return 0;
}
