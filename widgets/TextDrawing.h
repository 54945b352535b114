#pragma once

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

// Draws the text in the target as it stands in the target's view, but with
// its glyphs rendered at the target's own resolution: a window larger than
// its view magnifies pictures, and magnified letters are blurred. Where the
// view maps one unit to one pixel, the text is drawn as it is.
void drawText(sf::RenderTarget& target, const sf::Text& text);
