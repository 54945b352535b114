#pragma once

#include "Screenshot.h"

#include <optional>
#include <string>

// A PNG that the driver saved of the page, read as the harness reads a
// capture of the native window, so that the same checks apply to both.
std::optional<Screenshot> loadPagePicture(const std::string& pngPath);

// How many pixels of two pictures of one size differ by more than
// tolerance in some channel; every pixel when their sizes differ.
std::size_t pixelsDifferingBeyond(const Screenshot& one, const Screenshot& other, int tolerance);

// The same within the rectangle [left, right) x [top, bottom) of both.
std::size_t pixelsDifferingWithin(const Screenshot& one, const Screenshot& other, int left,
                                  int top, int right, int bottom, int tolerance);

// The same on the contact line at the bottom right of the exercise screen,
// in the 950 x 750 view, by more than 8 levels: the one thing that tells
// the site's two builds apart.
std::size_t contactLineDifference(const Screenshot& one, const Screenshot& other);
