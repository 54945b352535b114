#pragma once

#include <SFML/Window/Event.hpp>

// Events as the window hands them to the program.
namespace testing_support {

sf::Event keyPressed(sf::Keyboard::Key key);
sf::Event textEntered(sf::Uint32 code);
sf::Event mousePressed(sf::Mouse::Button button = sf::Mouse::Left);
sf::Event closed();
// Part of the window uncovered: its picture must be drawn again.
sf::Event exposed();

} // namespace testing_support
