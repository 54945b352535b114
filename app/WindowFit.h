#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf {
class Window;
}

// A rectangle of the screen, in pixels, y downwards.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// What the window manager or Windows adds around the window's picture:
// borders and title bar, in pixels.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// Where a window stands on its screen and what it wants.
struct WindowOnScreen {
    // The picture's size at the display's scale: 950 x 750 at 100 %.
    sf::Vector2u wantedSize;
    // Its size now, which a window manager may have changed.
    sf::Vector2u size;
    // The frame's top left corner, where the system put it.
    sf::Vector2i framePosition;
    FrameExtents frame;
    // The screen it opens on, less the taskbar or the panels.
    ScreenRect workArea;
};

// The picture's size and the frame's position.
struct WindowPlacement {
    sf::Vector2u size;
    sf::Vector2i framePosition;

    bool operator==(const WindowPlacement& other) const {
        return size == other.size && framePosition == other.framePosition;
    }
};

// The wanted size where the window with its frame fits in the work area,
// or else the largest size of the same shape that does; resized about its
// centre, the frame moved just as far as it takes to lie inside the work
// area.
WindowPlacement fitWindow(const WindowOnScreen& window);

// Whether the window, as it is, lies inside the work area and is no
// smaller than fitWindow would make it: then it is best left alone, even
// where a window manager has made it fit in a shape of its own.
bool fitsAlready(const WindowOnScreen& window);

// Gives the window just opened its picture's size at the display's scale,
// made smaller where the screen is too small for it, and places it inside
// the screen's work area. A window that already fits is left alone.
void fitWindowToScreen(sf::Window& window, sf::Vector2u pictureSize);

// Where a picture of pictureSize lands in a window of windowSize: as large as
// fits in its own shape, centred, in fractions of the window's size, as
// sf::View::setViewport takes them. The bands left on either side show the
// window's clear colour. A window with no pixels gets an empty viewport.
sf::FloatRect pictureViewport(sf::Vector2u windowSize, sf::Vector2f pictureSize);

// The view of the whole picture, placed in the window by pictureViewport.
sf::View pictureView(sf::Vector2u windowSize, sf::Vector2f pictureSize);
