/*
 * Builds checks that take a capture and answer with an empty string when it is as expected, or
 * else with the reason it is not, ready for a failure message. Single-pixel checks are combined
 * through allOf into whole screens, while the intro and the digits are judged by counting pixels
 * over an area. The checks hold copies of their arguments, so they can be kept and run on one
 * capture after another. Places are those of the 950 x 750 picture; pixelIs leaves their
 * conversion to the capture, and the digit checks scale them here.
 */
#include "ScreenChecks.h"

#include <sstream>

namespace {

using layout::ButtonPlace;

std::string at(sf::Vector2f point) {
    // A stream prints whole floats briefly, as (475, 300), where std::to_string would add six
    // decimals.
    std::ostringstream text;
    text << '(' << point.x << ", " << point.y << ')';
    return text.str();
}

// Below 100 rather than exactly black, so that the darker part of smoothed letter edges counts
// too.
bool isDark(sf::Color colour) {
    return colour.r < 100 && colour.g < 100 && colour.b < 100;
}

// Where the "?" button's body and a revealed digit lie: the digit is drawn
// from 25 pixels left of the button's centre and overlaps the column above,
// whose black bottom edge ends 16 pixels above the centre.
struct Area {
    // All four edges belong to the area: the loops over it run up to and including right and
    // bottom.
    int left, top, right, bottom;
};

Area bodyOf(const ButtonPlace& question) {
    int x = int(question.centre.x), y = int(question.centre.y);
    // Spans 29 x 37 pixels, or 1073, at 950 x 750.
    return {x - 14, y - 8, x + 14, y + 28};
}

Area digitAreaOf(const ButtonPlace& question) {
    int x = int(question.centre.x), y = int(question.centre.y);
    // Starts 14 pixels above the centre, just below the column's black edge, which would otherwise
    // be counted as part of the digit.
    return {x - 40, y - 14, x + 60, y + 48};
}

} // namespace

// Stops at the first check that fails, so the order decides which reason is reported; put the most
// telling check first. An empty list passes.
ScreenCheck allOf(std::vector<ScreenCheck> checks) {
    return [checks](const Screenshot& shot) {
        for (const ScreenCheck& check : checks) {
            std::string reason = check(shot);
            if (!reason.empty())
                return reason;
        }
        return std::string();
    };
}

ScreenCheck pixelIs(std::string what, sf::Vector2f viewPoint, sf::Color colour) {
    return [what, viewPoint, colour](const Screenshot& shot) {
        sf::Color found = shot.pixelAtViewPoint(viewPoint.x, viewPoint.y);
        // The match is exact: a colour still fading or blended at an edge fails, so probes must
        // lie well inside a plain surface.
        if (found == colour)
            return std::string();
        return what + " at " + at(viewPoint) + " is " + describe(found) + ", not " +
               describe(colour);
    };
}

ScreenCheck windowSizeIs(unsigned width, unsigned height) {
    return [width, height](const Screenshot& shot) {
        if (shot.width() == width && shot.height() == height)
            return std::string();
        return "the window measures " + std::to_string(shot.width()) + " x " +
               std::to_string(shot.height()) + ", not " + std::to_string(width) + " x " +
               std::to_string(height);
    };
}

// Probes each column near its left and right ends and the gaps between them, so a column that is
// missing, shifted or too narrow fails.
ScreenCheck columnsShown(bool twoColumns) {
    using namespace layout;
    // Points of each body that no block covers, whatever the digit.
    if (twoColumns)
        return allOf({pixelIs("the Dizaines column", {100, 300}, tensFill),
                      pixelIs("the Dizaines column", {440, 300}, tensFill),
                      pixelIs("the space between the columns", {475, 300}, background),
                      pixelIs("the Unit\xC3\xA9s column", {510, 300}, unitsFill),
                      pixelIs("the Unit\xC3\xA9s column", {900, 300}, unitsFill)});
    return allOf({pixelIs("the Centaines column", {44, 300}, hundredsFill),
                  pixelIs("the Centaines column", {310, 300}, hundredsFill),
                  pixelIs("the space between the columns", {328, 300}, background),
                  pixelIs("the Dizaines column", {345, 300}, tensFill),
                  pixelIs("the Dizaines column", {610, 300}, tensFill),
                  pixelIs("the space between the columns", {629, 300}, background),
                  pixelIs("the Unit\xC3\xA9s column", {645, 300}, unitsFill),
                  pixelIs("the Unit\xC3\xA9s column", {910, 300}, unitsFill)});
}

// Demands exactly this many dots: for 2, the first two must be white and the third black. A count
// above 3 checks the same as 3.
ScreenCheck dotsShown(int count) {
    std::vector<ScreenCheck> dots;
    for (int i = 0; i < 3; ++i) {
        bool lit = i < count;
        dots.push_back(pixelIs("dot " + std::to_string(i + 1) + " of the entry field",
                               {layout::dotXs[i], layout::dotY},
                               lit ? layout::white : layout::black));
    }
    return allOf(dots);
}

ScreenCheck buttonShows(const ButtonPlace& button, sf::Color fill) {
    return pixelIs(std::string("the body of ") + button.name, button.bodyProbe, fill);
}

// Buttons must have their normal colour and the entry field must be empty, so a button drawn in
// another colour or a typed digit keeps this from passing.
ScreenCheck exerciseScreenShown() {
    using namespace layout;
    return allOf({columnsShown(false), buttonShows(hundredsQuestion, hundredsQuestion.normal),
                  buttonShows(tensQuestion, tensQuestion.normal),
                  buttonShows(unitsQuestion, unitsQuestion.normal),
                  buttonShows(generateButton, generateButton.normal),
                  buttonShows(mode100Button, mode100Button.normal), dotsShown(0)});
}

ScreenCheck introShown() {
    return [](const Screenshot& shot) {
        // These are points that columnsShown expects inside the hundreds and units columns, so
        // background here means that those columns are not drawn.
        for (sf::Vector2f probe : {sf::Vector2f(44, 300), sf::Vector2f(645, 300)})
            if (shot.pixelAtViewPoint(probe.x, probe.y) != layout::background)
                return "the intro's background at " + at(probe) + " is " +
                       describe(shot.pixelAtViewPoint(probe.x, probe.y));
        // The title stands from y = 300 and the author line from y = 440.
        int dark = 0;
        // Rows and columns here are the capture's own pixels, unscaled, so the range and the
        // threshold of 3000 fit a window of 950 x 750, where 250 rows hold 237500 pixels.
        for (int y = 290; y < 540; ++y)
            for (int x = 0; x < int(shot.width()); ++x)
                dark += isDark(shot.pixelAt(x, y));
        if (dark < 3000)
            return "only " + std::to_string(dark) + " dark pixels of title and author line";
        return std::string();
    };
}

ScreenCheck digitRevealedUnder(const ButtonPlace& question) {
    return [question](const Screenshot& shot) {
        // The areas are the 950 x 750 picture's, stretched as the window is.
        float scaleX = float(shot.width()) / 950.f, scaleY = float(shot.height()) / 750.f;
        // A button still there, even fading, covers much of its body in its
        // colours; a few pixels of them are the digit's smoothed edges over
        // the background, which a scaled window can give.
        Area body = bodyOf(question);
        std::size_t buttonPixels = 0, bodyPixels = 0;
        for (int y = int(float(body.top) * scaleY); y <= int(float(body.bottom) * scaleY); ++y) {
            for (int x = int(float(body.left) * scaleX); x <= int(float(body.right) * scaleX);
                 ++x) {
                sf::Color colour = shot.pixelAt(x, y);
                ++bodyPixels;
                if (colour == question.normal || colour == question.hover ||
                    colour == sf::Color(150, 150, 150))
                    ++buttonPixels;
            }
        }
        // More than a tenth of the body in the button's colours means it is still there. Of 1073
        // pixels, 107 pass and 108 fail; multiplying avoids the rounding of a division.
        if (buttonPixels * 10 > bodyPixels)
            return std::string(question.name) + " is still drawn";
        std::size_t black = digitPixelsUnder(shot, question).size();
        // The threshold grows with the picture's area: 100 pixels at 950 x 750, 400 at 1900 x
        // 1500. Only pure black counts, so a digit still blended with the background stays below
        // it.
        std::size_t enough = std::size_t(100.f * scaleX * scaleY);
        if (black < enough)
            return "only " + std::to_string(black) + " opaque black pixels under " +
                   question.name + ": no digit, or one still fading in";
        return std::string();
    };
}

// Returns the digit's pixels as offsets from the button's centre, row by row from the top, so
// digits under different buttons can be compared in captures of the same size. The offsets are in
// capture pixels and negative to the left of or above the centre.
std::vector<sf::Vector2i> digitPixelsUnder(const Screenshot& shot, const ButtonPlace& question) {
    float scaleX = float(shot.width()) / 950.f, scaleY = float(shot.height()) / 750.f;
    Area area = digitAreaOf(question);
    int centreX = int(question.centre.x * scaleX), centreY = int(question.centre.y * scaleY);
    std::vector<sf::Vector2i> pixels;
    for (int y = int(float(area.top) * scaleY); y <= int(float(area.bottom) * scaleY); ++y)
        for (int x = int(float(area.left) * scaleX); x <= int(float(area.right) * scaleX); ++x)
            if (shot.pixelAt(x, y) == layout::black)
                pixels.push_back({x - centreX, y - centreY});
    return pixels;
}
