#pragma once

namespace sf {
class RenderTarget;
}

// Anything the frame loop animates and draws: one step per frame, then a draw.
class Widget {
public:
    virtual void update() = 0;
    virtual void draw(sf::RenderTarget& target) = 0;
    virtual ~Widget();
};
