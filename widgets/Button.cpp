#include "widgets/Button.h"

#include "widgets/TextDrawing.h"

#include <SFML/Graphics/RenderTarget.hpp>

// Never destroyed, as every module holder (assets/Resources.h).
Resources& buttonResources = *new Resources();

namespace {
const int flashFrames = 30;
const sf::Color flashFill(150, 150, 150, 255);
} // namespace

Button::Button(sf::Vector2f position, std::string label, sf::Color normalColor,
               sf::Color hoverColor, int place)
    : font(buttonResources.getFont(0)), normalColor(normalColor),
      hoverColor(hoverColor), position(position), place(place) {
    text.setFont(font);
    text.setCharacterSize(32);
    text.setString(sf::String::fromUtf8(label.begin(), label.end()));

    // Only the size of the bounds centres the text, not their offsets, so the
    // letters sit a little right of and below the centre point.
    sf::FloatRect unplaced = text.getGlobalBounds();
    text.setPosition(position.x - unplaced.width * 0.5f,
                     position.y - unplaced.height * 0.5f);

    sf::FloatRect bounds = text.getGlobalBounds();
    box.setSize(sf::Vector2f(float(int(bounds.width) + 16), float(int(bounds.height) + 16)));
    box.setPosition(float(int(bounds.left) - 8), float(int(bounds.top) - 6));
    box.setOutlineThickness(4);
    box.setFillColor(normalColor);
    box.setOutlineColor(sf::Color::Black);
    text.setFillColor(sf::Color::White);
}

void Button::update() {
    if (flash <= 0)
        return;
    --flash;
    sf::Uint8 grey = sf::Uint8(float(flash) / flashFrames * 255);
    box.setOutlineColor(sf::Color(grey, grey, grey, 255));
    box.setFillColor(flashFill);
    box.setOutlineThickness(float(flash / 2 + 4));
}

void Button::draw(sf::RenderTarget& target) {
    if (hidden)
        return;
    target.draw(box);
    drawText(target, text);
}

bool Button::moving() const {
    return flash > 0;
}

// A hidden button draws nothing. Hover sets the fill; a flash the fill, the
// outline's grey and its thickness. The label never changes: the centre
// tells the buttons apart.
void Button::describePicture(PictureValues& picture) const {
    picture.add(hidden);
    if (hidden)
        return;
    picture.add(box.getFillColor());
    picture.add(box.getOutlineColor());
    picture.add(box.getOutlineThickness());
    picture.add(position);
}

bool Button::hover(sf::Vector2f point) {
    float px = point.x + 2;
    float py = point.y + 2;
    sf::Vector2f corner = box.getPosition();
    sf::FloatRect bounds = box.getGlobalBounds();
    bool inside = corner.x < px && px <= corner.x + bounds.width &&
                  corner.y < py && py <= corner.y + bounds.height;
    box.setFillColor(inside ? hoverColor : normalColor);
    return inside;
}

bool Button::click(sf::Vector2f point) {
    if (!hover(point))
        return false;
    startFlash();
    return true;
}

void Button::startFlash() {
    flash = flashFrames;
}
