#include "app/App.h"
#include "app/WindowFit.h"
#include "board/Column.h"
#include "board/NbBlock.h"
#include "board/generateBoard.h"
#include "widgets/TextDrawing.h"
#include "ProgramResources.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Every text of the program lies in its own place at every window size:
// letters rendered at the window's resolution are wider or narrower than at
// the picture's own size, and one that outgrows its place is cut by the
// picture's edge (the contact line's last letter) or crowds its neighbours.
// Each text is drawn alone, through the window's scale, and its ink must
// stay within its bounds in the 950 x 750 picture, give or take a pixel.

namespace {

using namespace testing_support;

const sf::Vector2f viewSize(950, 750);
// A text may outgrow its place by a unit of the picture, where its letters
// are hinted at another size; antialiased and smoothed edges add a pixel and
// a half of the window.
const float slackUnits = 1;
const float inkTolerancePixels = 1.5f;

struct WindowSize {
    const char* what;
    unsigned width;
    unsigned height;
};

void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.what << " " << size.width << " x " << size.height;
}

// Real screens, whole and less a title bar and a panel as a maximized window
// gets them, and sizes a user can drag a window to.
const WindowSize windowSizes[] = {
    {"projector", 1024, 768},       {"projector maximized", 1024, 715},
    {"HD", 1280, 720},              {"WXGA", 1280, 800},
    {"WXGA maximized", 1280, 747},  {"laptop", 1366, 768},
    {"laptop maximized", 1366, 715}, {"WXGA+", 1440, 900},
    {"HD+", 1600, 900},             {"full HD", 1920, 1080},
    {"full HD maximized", 1920, 1027}, {"WUXGA", 1920, 1200},
    {"QHD", 2560, 1440},            {"4K", 3840, 2160},
    {"dragged", 977, 771},          {"dragged", 1111, 999},
    {"dragged", 1500, 640},         {"dragged", 640, 480},
    {"dragged", 2003, 1555},        {"dragged", 1283, 803},
};

// Pixels per unit of the picture in a window of that size.
float scaleOf(const WindowSize& size) {
    sf::Vector2u window(size.width, size.height);
    return pictureViewport(window, viewSize).height * float(size.height) / viewSize.y;
}

struct Ink {
    bool any = false;
    sf::FloatRect bounds;
};

// Draws the text alone through drawText, into a target that shows the
// picture around the text's place at exactly scale pixels per unit, and
// returns where its pixels landed, in the picture's units.
Ink inkOf(const sf::Text& text, float scale) {
    sf::FloatRect place = text.getGlobalBounds();
    const float border = 8;
    sf::Vector2u pixels(unsigned(std::ceil((place.width + 2 * border) * scale)),
                        unsigned(std::ceil((place.height + 2 * border) * scale)));
    sf::RenderTexture target;
    if (!target.create(pixels.x, pixels.y)) {
        ADD_FAILURE() << "no offscreen target";
        return {};
    }
    sf::Vector2f seen(float(pixels.x) / scale, float(pixels.y) / scale);
    sf::Vector2f corner(place.left - border, place.top - border);
    target.setView(sf::View(sf::FloatRect(corner, seen)));
    const sf::Color clearColor(220, 220, 220);
    target.clear(clearColor);
    drawText(target, text);
    target.display();
    sf::Image image = target.getTexture().copyToImage();
    unsigned left = pixels.x, top = pixels.y, right = 0, bottom = 0;
    for (unsigned y = 0; y < pixels.y; ++y)
        for (unsigned x = 0; x < pixels.x; ++x)
            if (image.getPixel(x, y) != clearColor) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    if (right == 0)
        return {};
    return {true, sf::FloatRect(corner.x + float(left) / scale, corner.y + float(top) / scale,
                                float(right - left) / scale, float(bottom - top) / scale)};
}

struct NamedText {
    std::string name;
    const sf::Text* text;
};

// The ink of the text within its place, and the place within the picture.
void expectInPlace(const NamedText& named, float scale) {
    SCOPED_TRACE(named.name);
    // The author line fades in from transparent: its letters as they end up.
    sf::Text shown(*named.text);
    sf::Color fill = shown.getFillColor();
    fill.a = 255;
    shown.setFillColor(fill);
    sf::FloatRect place = shown.getGlobalBounds();
    Ink ink = inkOf(shown, scale);
    ASSERT_TRUE(ink.any) << "nothing drawn";
    float slack = slackUnits + inkTolerancePixels / scale;
    EXPECT_GE(ink.bounds.left, place.left - slack);
    EXPECT_GE(ink.bounds.top, place.top - slack);
    EXPECT_LE(ink.bounds.left + ink.bounds.width, place.left + place.width + slack);
    EXPECT_LE(ink.bounds.top + ink.bounds.height, place.top + place.height + slack);
    EXPECT_GE(ink.bounds.left, 0);
    EXPECT_LE(ink.bounds.left + ink.bounds.width, viewSize.x);
    EXPECT_LE(ink.bounds.top + ink.bounds.height, viewSize.y);
}

class TextPlace : public testing::TestWithParam<WindowSize> {
protected:
    TextPlace() { programResources(); }
};

TEST_P(TextPlace, EveryTextStaysInItsPlace) {
    App app(programResources());
    float scale = scaleOf(GetParam());
    std::vector<NamedText> texts = {
        {"author line", &app.authorText},
        {"contact line", &app.contactText},
        {"G\xC3\xA9n\xC3\xA9rer", &app.generateButton.text},
        {"mode 100", &app.mode100Button.text},
        {"mode 10", &app.mode10Button.text},
    };
    // The board's headings and "?" buttons in both modes.
    std::vector<std::unique_ptr<Widget>> threeColumns, twoColumns;
    std::vector<Button*> threeButtons, twoButtons;
    generateBoard(threeColumns, threeButtons, 999, false);
    generateBoard(twoColumns, twoButtons, 99, true);
    for (auto* board : {&threeColumns, &twoColumns})
        for (auto& widget : *board)
            if (auto column = dynamic_cast<Column*>(widget.get()))
                texts.push_back({"heading of place " + std::to_string(column->side),
                                 &column->text});
    std::vector<std::unique_ptr<NbBlock>> digits;
    for (auto* buttons : {&threeButtons, &twoButtons})
        for (Button* button : *buttons) {
            texts.push_back({"? at place " + std::to_string(button->place), &button->text});
            for (int digit = 0; digit <= 9; ++digit) {
                digits.push_back(std::make_unique<NbBlock>(button->position, digit));
                texts.push_back({"digit " + std::to_string(digit) + " at place " +
                                     std::to_string(button->place),
                                 &digits.back()->text});
            }
        }
    for (const NamedText& text : texts)
        expectInPlace(text, scale);
}

INSTANTIATE_TEST_SUITE_P(Windows, TextPlace, testing::ValuesIn(windowSizes),
                         [](const testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
