#pragma once

#include "ProgramWindow.h"
#include "ScreenLayout.h"

#include <SFML/Graphics/Rect.hpp>
#include <optional>
#include <string>
#include <vector>

// Checks of what the exercise screen shows, for ProgramWindow::waitUntil.
// Points are in the 950 x 750 view, so they hold in a resized window too.

ScreenCheck allOf(std::vector<ScreenCheck> checks);
ScreenCheck pixelIs(std::string what, sf::Vector2f viewPoint, sf::Color colour);
ScreenCheck windowSizeIs(unsigned width, unsigned height);
// Pixel for pixel an earlier capture of the window, which what names.
ScreenCheck samePictureAs(std::string what, Screenshot earlier);

// The column bodies of the mode, and the background between them.
ScreenCheck columnsShown(bool twoColumns);
// How many of the entry field's three dots are lit.
ScreenCheck dotsShown(int count);
ScreenCheck buttonShows(const layout::ButtonPlace& button, sf::Color fill);
// Once the intro and the fade after it are over: three empty columns, their
// "?" buttons, "Générer", the mode button 100 and an empty entry field.
ScreenCheck exerciseScreenShown();
// The intro's title and author line, before any column appears.
ScreenCheck introShown();
// The "?" button is gone and a digit in opaque black stands in its place.
ScreenCheck digitRevealedUnder(const layout::ButtonPlace& question);
// The contact line at the bottom right ends 6 units short of the picture's
// right edge, as at 950 x 750, give or take a pixel and a half of the
// window: its last letter is neither cut by the edge nor crowded against it.
ScreenCheck contactLineInPlace();

// The black outline around the board's columns, in the window's pixels:
// from the first to the last black pixel of the row through the window's
// middle, and along the outline's left edge from its first black pixel to
// its last. None where that row has no black pixel.
std::optional<sf::IntRect> columnsOutline(const Screenshot& shot);

// The opaque black pixels of a digit shown under a "?" button, relative to the
// button's centre, for telling digits apart in windows of one size.
std::vector<sf::Vector2i> digitPixelsUnder(const Screenshot& shot,
                                           const layout::ButtonPlace& question);
