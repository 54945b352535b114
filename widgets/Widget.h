#pragma once

namespace sf {
class RenderTarget;
}
class PictureValues;

// Anything the frame loop animates and draws: one step per frame, then a
// draw. Each widget also answers for itself whether its steps still change
// anything and what its drawing depends on, so that the frame loop can tell
// a still picture from a moving one whatever widgets the board holds.
class Widget {
public:
    Widget() = default;
    // A widget's texts and sprites point at its own font and texture: a copy
    // would point at the original's. Widgets stay where they are made.
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    virtual void update() = 0;
    virtual void draw(sf::RenderTarget& target) = 0;
    virtual ~Widget();

    // Whether update changes anything still, now or in a later frame: an
    // animation or a countdown running.
    virtual bool moving() const = 0;
    // Adds every value that draw reads: widgets that add the same values
    // draw the same pixels.
    virtual void describePicture(PictureValues& picture) const = 0;
};
