#include "widgets/TextDrawing.h"

#include "app/WindowFit.h"
#include "ProgramResources.h"
#include "SfmlPrinting.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

// Text in a window larger than its view is drawn with the window's own
// pixels, not magnified: in a window of twice the size, a heading drawn
// through the view is the heading of twice the character size drawn one to
// one, and at the view's own size nothing changes.

namespace {

using namespace testing_support;

const sf::Vector2f viewSize(950, 750);

sf::Text heading(unsigned size, sf::Vector2f position) {
    sf::Text text("Dizaines", programResources().fonts[0], size);
    text.setFillColor(sf::Color::Black);
    text.setOutlineColor(sf::Color::White);
    text.setOutlineThickness(float(size) / 16);
    text.setPosition(position);
    return text;
}

sf::Image drawn(sf::Vector2u targetSize, const sf::View& view, const sf::Text& text,
                bool throughDrawText) {
    sf::RenderTexture target;
    if (!target.create(targetSize.x, targetSize.y))
        ADD_FAILURE() << "no offscreen target";
    target.setView(view);
    target.clear(sf::Color(220, 220, 220));
    if (throughDrawText)
        drawText(target, text);
    else
        target.draw(text);
    target.display();
    return target.getTexture().copyToImage();
}

TEST(DrawText, InAWindowOfTwiceTheViewsSizeDrawsTheLettersAtTwiceTheirSize) {
    sf::Vector2u doubled(1900, 1500);
    sf::Image throughTheView =
        drawn(doubled, pictureView(doubled, viewSize), heading(32, {700, 10}), true);
    sf::Image oneToOne = drawn(doubled, sf::View(sf::FloatRect(0, 0, 1900, 1500)),
                               heading(64, {1400, 20}), false);
    int differing = 0;
    for (unsigned y = 0; y < doubled.y; ++y)
        for (unsigned x = 0; x < doubled.x; ++x)
            differing += throughTheView.getPixel(x, y) != oneToOne.getPixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST(DrawText, AtTheViewsOwnSizeDrawsTheTextAsItIs) {
    sf::Vector2u size(950, 750);
    sf::Text text = heading(32, {700.5f, 10.25f});
    sf::Image throughDrawText = drawn(size, pictureView(size, viewSize), text, true);
    sf::Image plain = drawn(size, sf::View(sf::FloatRect(0, 0, 950, 750)), text, false);
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            ASSERT_EQ(throughDrawText.getPixel(x, y), plain.getPixel(x, y))
                << "at (" << x << ", " << y << ")";
}

} // namespace
