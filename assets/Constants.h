#pragma once

#include <SFML/Graphics/Color.hpp>
#include <string>

// Written in the working directory when an asset fails to load.
inline const std::string crashReportFile = "Rapport de crash.txt";

// The window's clear colour, also used to hide the intro title.
inline const sf::Color backgroundColor(220, 220, 220, 255);
