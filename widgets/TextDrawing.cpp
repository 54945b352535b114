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
    float exactSize = float(size) * pixelsPerUnit;
    sf::FloatRect place = text.getGlobalBounds();
    // Hinting moves edges by a pixel or two of the larger size: within a unit
    // of the picture, the text's margins stay those of the picture.
    const float slack = 1;
    // The nearest size first, then the one below, whose letters are no wider.
    for (long candidate : {std::lround(exactSize), long(std::floor(exactSize))}) {
        if (candidate <= 0)
            continue;
        if (unsigned(candidate) == size)
            return text;
        sf::Text sized = atCharacterSize(text, unsigned(candidate));
        if (liesWithin(sized.getGlobalBounds(), place, slack))
            return sized;
    }
    return text;
}

void drawText(sf::RenderTarget& target, const sf::Text& text) {
    target.draw(textAtResolution(text, pixelsPerUnit(target)));
}
