#include "app/WindowFit.h"

#include "app/ScreenFacts.h"

#include <SFML/Window/Window.hpp>
#include <algorithm>
#include <optional>

namespace {

// Keeps the frame's far edge inside [start, start + length) where it can,
// and its near edge there in any case.
int clampInto(int position, int extent, int start, int length) {
    return std::max(start, std::min(position, start + length - extent));
}

} // namespace

WindowPlacement fitWindow(const WindowOnScreen& window) {
    const FrameExtents& frame = window.frame;
    const ScreenRect& area = window.workArea;
    int frameWidth = frame.left + frame.right;
    int frameHeight = frame.top + frame.bottom;
    long roomWidth = std::max(1, area.width - frameWidth);
    long roomHeight = std::max(1, area.height - frameHeight);

    long wantedWidth = long(window.wantedSize.x);
    long wantedHeight = long(window.wantedSize.y);
    long width = wantedWidth;
    long height = wantedHeight;
    if (width > roomWidth || height > roomHeight) {
        // The shape of the wanted size, to the pixel: the width that the
        // room's height allows, rounded down, and the height that goes
        // with it.
        width = std::min(roomWidth, roomHeight * wantedWidth / wantedHeight);
        height = std::max(1L, width * wantedHeight / wantedWidth);
        width = std::max(1L, width);
    }

    // Resized about its centre, where the system put it (SFML centres it on
    // the screen), then moved just as far as it takes to lie inside.
    WindowPlacement placement;
    placement.size = sf::Vector2u(unsigned(width), unsigned(height));
    int left = window.framePosition.x + (int(window.size.x) - int(width)) / 2;
    int top = window.framePosition.y + (int(window.size.y) - int(height)) / 2;
    placement.framePosition.x = clampInto(left, int(width) + frameWidth, area.left, area.width);
    placement.framePosition.y = clampInto(top, int(height) + frameHeight, area.top, area.height);
    return placement;
}

bool fitsAlready(const WindowOnScreen& window) {
    const FrameExtents& frame = window.frame;
    const ScreenRect& area = window.workArea;
    int left = window.framePosition.x;
    int top = window.framePosition.y;
    int right = left + int(window.size.x) + frame.left + frame.right;
    int bottom = top + int(window.size.y) + frame.top + frame.bottom;
    bool inside = left >= area.left && top >= area.top && right <= area.left + area.width &&
                  bottom <= area.top + area.height;
    sf::Vector2u fittedSize = fitWindow(window).size;
    return inside && window.size.x >= fittedSize.x && window.size.y >= fittedSize.y;
}

void fitWindowToScreen(sf::Window& window, sf::Vector2u pictureSize) {
    std::optional<WindowOnScreen> onScreen = readScreenFacts(window, pictureSize);
    if (!onScreen || fitsAlready(*onScreen))
        return;
    WindowPlacement fitted = fitWindow(*onScreen);
    if (fitted.size != onScreen->size)
        window.setSize(fitted.size);
    if (fitted.framePosition != onScreen->framePosition)
        window.setPosition(fitted.framePosition);
}

sf::FloatRect pictureViewport(sf::Vector2u windowSize, sf::Vector2f pictureSize) {
    if (windowSize.x == 0 || windowSize.y == 0 || pictureSize.x <= 0 || pictureSize.y <= 0)
        return {};
    float windowWidth = float(windowSize.x);
    float windowHeight = float(windowSize.y);
    float scale = std::min(windowWidth / pictureSize.x, windowHeight / pictureSize.y);
    // Divided by the window's size as products, so that a window of the
    // picture's own size gets exactly 1: its frames stay the same pixels.
    float width = std::min(1.f, pictureSize.x * scale / windowWidth);
    float height = std::min(1.f, pictureSize.y * scale / windowHeight);
    return {(1 - width) / 2, (1 - height) / 2, width, height};
}

sf::View pictureView(sf::Vector2u windowSize, sf::Vector2f pictureSize) {
    sf::View view(sf::FloatRect(0, 0, pictureSize.x, pictureSize.y));
    view.setViewport(pictureViewport(windowSize, pictureSize));
    return view;
}
