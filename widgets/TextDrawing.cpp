#include "widgets/TextDrawing.h"

#include <cmath>

namespace {

// Pixels of the target for one unit of its view, upwards. The picture keeps
// its shape, so the two directions agree but for the viewport's rounding.
float pixelsPerUnit(const sf::RenderTarget& target) {
    const sf::View& view = target.getView();
    return float(target.getViewport(view).height) / view.getSize().y;
}

} // namespace

void drawText(sf::RenderTarget& target, const sf::Text& text) {
    float scale = pixelsPerUnit(target);
    unsigned size = text.getCharacterSize();
    unsigned scaledSize = unsigned(std::lround(float(size) * scale));
    if (scaledSize == size || scaledSize == 0 || !std::isfinite(scale)) {
        target.draw(text);
        return;
    }
    // A character size is whole: the letters shrink back by the size's own
    // ratio, which rounding leaves within half a pixel of the view's.
    float ratio = float(scaledSize) / float(size);
    sf::Text sharp(text);
    sharp.setCharacterSize(scaledSize);
    sharp.setOutlineThickness(text.getOutlineThickness() * ratio);
    sharp.setScale(text.getScale() / ratio);
    target.draw(sharp);
}
