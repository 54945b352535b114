/*
 * Shows a digit whose opacity update raises frame by frame until fade reaches 0.
 */
#include "board/NbBlock.h"

#include "widgets/Button.h"
#include "widgets/TextDrawing.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <string>

namespace {
// Must match the starting value of fade, or alpha would not run from near 0 up to 255.
const int fadeFrames = 40;
}

NbBlock::NbBlock(sf::Vector2f position, int digit) : font(buttonResources.getFont(1)) {
    text.setFont(font);
    text.setString(std::to_string(digit));
    text.setPosition(position.x - 25, position.y - 55);
    text.setCharacterSize(100);
    text.setFillColor(sf::Color::Black);
}

void NbBlock::update() {
    if (fade <= 0)
        return;
    --fade;
    // The first update leaves fade at 39, giving alpha 6; the last gives 255.
    sf::Uint8 alpha = sf::Uint8((1 - float(fade) / fadeFrames) * 255);
    text.setFillColor(sf::Color(0, 0, 0, alpha));
}

void NbBlock::draw(sf::RenderTarget& target) {
    drawText(target, text);
}

bool NbBlock::moving() const {
    return fade > 0;
}

void NbBlock::describePicture(PictureValues& picture) const {
    picture.add(text.getPosition());
    const sf::String& digit = text.getString();
    picture.add(digit.isEmpty() ? 0 : digit[0]);
    picture.add(text.getFillColor().a);
}
