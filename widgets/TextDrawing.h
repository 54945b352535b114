#pragma once

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

// Draws the text in the target as it stands in the target's view, but with
// its glyphs rendered at the target's own resolution: a window larger than
// its view magnifies pictures, and magnified letters are blurred. Where the
// view maps one unit to one pixel, the text is drawn as it is.
void drawText(sf::RenderTarget& target, const sf::Text& text);

// The text that drawText draws where one unit of the view is pixelsPerUnit
// pixels: the same text rendered at the character size of those pixels, or
// the nearest size below it whose letters still lie inside the text's own
// place (its bounds in the view, give or take one unit of the view), shrunk
// back into the view and centred on the place. Glyphs hinted at another size are wider or narrower
// than the place's by whole pixels, a line of them by many; where no nearby
// size fits, the text as it is, magnified but in its place.
sf::Text textAtResolution(const sf::Text& text, float pixelsPerUnit);
