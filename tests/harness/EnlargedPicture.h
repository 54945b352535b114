#pragma once

#include "ProgramWindow.h"

#include <SFML/Graphics/Rect.hpp>

// What a window made wider than the picture's shape must show of a grown
// board: the columns' outline in the shape it has at 950 x 750
// (unscaledOutline) and as large as the window allows, bands of the
// background on either side, and clicks that land where the picture shows
// the buttons: none in a band, and the tens' "?" revealing its digit. The
// window has just been captured.
void expectThePictureInItsShapeAndClickable(ProgramWindow& window,
                                            const sf::IntRect& unscaledOutline);
