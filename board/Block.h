#pragma once

#include "assets/Resources.h"
#include "widgets/PictureValues.h"
#include "widgets/Widget.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

// The block pictures, indexed by kind: 0 flat, 1 rod, 2 unit cube.
extern Resources& blockResources;

// One base-ten block picture. It waits its turn in its column, then grows
// from nothing to full size about the centre of its place in ten frames.
class Block : public Widget {
public:
    // index is the block's position among the blocks of its column.
    Block(unsigned kind, sf::Vector2f target, int index);

    void update() override;
    void draw(sf::RenderTarget& target) override;
    // Until grown.
    bool moving() const override;
    void describePicture(PictureValues& picture) const override;

    sf::Texture texture;
    sf::Sprite sprite;
    int delay;
    // Top-left corner of the grown picture.
    sf::Vector2f target;
};
