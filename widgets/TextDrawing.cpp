#include "widgets/TextDrawing.h"

#include <cmath>

namespace {

// Pixels of the target for one unit of its view, upwards. The picture keeps
// its shape, so the two directions agree but for the viewport's rounding.
float pixelsPerUnit(const sf::RenderTarget& target) {
    const sf::View& view = target.getView();
    return float(target.getViewport(view).height) / view.getSize().y;
}

// The text rendered at characterSize and scaled back to its own size in the
// view. A character size is whole: the letters shrink back by the size's own
// ratio, which leaves them within a pixel of the view's scale.
sf::Text atCharacterSize(const sf::Text& text, unsigned characterSize) {
    float ratio = float(characterSize) / float(text.getCharacterSize());
    sf::Text sized(text);
    sized.setCharacterSize(characterSize);
    sized.setOutlineThickness(text.getOutlineThickness() * ratio);
    sized.setScale(text.getScale() / ratio);
    return sized;
}

// The text moved so that its bounds share the centre of place: letters a
// little wider or narrower than the place's stick out, or fall short, by as
// much on either side.
sf::Text centredOn(sf::Text text, const sf::FloatRect& place) {
    sf::FloatRect bounds = text.getGlobalBounds();
    text.move(place.left + place.width / 2 - (bounds.left + bounds.width / 2),
              place.top + place.height / 2 - (bounds.top + bounds.height / 2));
    return text;
}

// Whether inner lies inside outer grown by margin on every side.
bool liesWithin(const sf::FloatRect& inner, const sf::FloatRect& outer, float margin) {
    return inner.left >= outer.left - margin && inner.top >= outer.top - margin &&
           inner.left + inner.width <= outer.left + outer.width + margin &&
           inner.top + inner.height <= outer.top + outer.height + margin;
}

} // namespace

sf::Text textAtResolution(const sf::Text& text, float pixelsPerUnit) {
    unsigned size = text.getCharacterSize();
    if (size == 0 || !std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0)
        return text;
    sf::FloatRect place = text.getGlobalBounds();
    // Hinting moves edges by a pixel or two of the larger size: centred on
    // its place and within a unit of the picture of it, the text keeps the
    // picture's margins.
    const float slack = 1;
    // The nearest size first, then smaller ones: letters rendered a little
    // below the window's resolution and magnified by a few hundredths are
    // still far sharper than the text magnified whole, and their advances,
    // whole pixels each, add up to a line of another width.
    const int sizesTried = 12;
    long candidate = std::lround(float(size) * pixelsPerUnit);
    for (int tried = 0; tried < sizesTried && candidate > 0; ++tried, --candidate) {
        if (unsigned(candidate) == size)
            return text;
        // Where it stands, then moved onto the place's centre.
        sf::Text sized = atCharacterSize(text, unsigned(candidate));
        if (liesWithin(sized.getGlobalBounds(), place, slack))
            return sized;
        sized = centredOn(sized, place);
        if (liesWithin(sized.getGlobalBounds(), place, slack))
            return sized;
    }
    return text;
}

void drawText(sf::RenderTarget& target, const sf::Text& text) {
    target.draw(textAtResolution(text, pixelsPerUnit(target)));
}
