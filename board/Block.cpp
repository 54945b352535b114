/*
 * Animates one block with a single countdown: update lowers delay, which first holds the block
 * invisible and then sets its scale.
 */
#include "board/Block.h"

#include <SFML/Graphics/RenderTarget.hpp>

// Never destroyed, as every module holder (assets/Resources.h).
Resources& blockResources = *new Resources();

Block::Block(unsigned kind, sf::Vector2f target, int index)
    : texture(blockResources.getTexture(kind)), delay(5 * index + 15), target(target) {
    // The sprite keeps a pointer to this object's own texture, so a copied Block would still draw
    // from the original's.
    sprite.setTexture(texture, true);
    sprite.setPosition(target);
    sprite.setScale(0, 0);
}

void Block::update() {
    if (delay <= 0)
        return;
    --delay;
    if (delay >= 10)
        return;
    // Index 0 starts at delay 15: five updates show nothing, the sixth gives scale 0.1 and the
    // fifteenth 1.
    float scale = 1 - float(delay) / 10;
    sprite.setScale(scale, scale);
    sf::FloatRect size = sprite.getLocalBounds();
    float shrink = 1 - scale;
    // At scale 0.1 a 40 wide picture shifts by 18, leaving its 4 pixels centred.
    sprite.setPosition(target.x + size.width * shrink * 0.5f,
                       target.y + size.height * shrink * 0.5f);
}

bool Block::moving() const {
    return delay > 0;
}

// Grows about its centre: the scale fixes the position too.
void Block::describePicture(PictureValues& picture) const {
    picture.add(target);
    picture.add(sprite.getScale().x);
}

void Block::draw(sf::RenderTarget& renderTarget) {
    renderTarget.draw(sprite);
}
