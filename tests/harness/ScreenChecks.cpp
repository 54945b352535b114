/*
 * Builds checks that look at a capture and say in words what is still missing, with an empty
 * string for a pass. Simple checks compare single pixels and allOf joins them into whole screens;
 * others count pixels over an area. Positions are mostly given in the picture's own coordinates
 * and turned into window pixels through the capture's placement, so those checks also work on a
 * resized window. The lambdas hold copies of their arguments, because a wait calls them after the
 * function that built them has returned.
 */
#include "ScreenChecks.h"

#include <algorithm>
#include <sstream>

namespace {

using layout::ButtonPlace;

std::string at(sf::Vector2f point) {
    std::ostringstream text;
    text << '(' << point.x << ", " << point.y << ')';
    return text.str();
}

// All three channels must be below 100: a grey of 99 is dark, while a strong red is not.
bool isDark(sf::Color colour) {
    return colour.r < 100 && colour.g < 100 && colour.b < 100;
}

// Where the "?" button's body and a revealed digit lie: the digit is drawn
// from 25 pixels left of the button's centre and overlaps the column above,
// whose black bottom edge ends 16 pixels above the centre.
struct Area {
    int left, top, right, bottom;
};

// Both ends count, so at scale 1 the area is 29 pixels wide and 37 high, 1,073 in all.
Area bodyOf(const ButtonPlace& question) {
    int x = int(question.centre.x), y = int(question.centre.y);
    return {x - 14, y - 8, x + 14, y + 28};
}

// Starts 14 pixels above the centre, below the column's black edge, which would otherwise be
// counted as part of the digit.
Area digitAreaOf(const ButtonPlace& question) {
    int x = int(question.centre.x), y = int(question.centre.y);
    return {x - 40, y - 14, x + 60, y + 48};
}

// Each pixel of the window that shows a part of an area of the picture.
template <class Visit> void forEachPixelOf(const Screenshot& shot, Area area, Visit visit) {
    // Both corners are included and nothing is clipped to the capture, so a visitor whose area
    // touches the picture's border has to test the bounds itself.
    PicturePlacement placement = shot.placement();
    sf::Vector2i from(placement.windowPoint({float(area.left), float(area.top)}));
    sf::Vector2i to(placement.windowPoint({float(area.right), float(area.bottom)}));
    for (int y = from.y; y <= to.y; ++y)
        for (int x = from.x; x <= to.x; ++x)
            visit(sf::Vector2i(x, y));
}

} // namespace

ScreenCheck allOf(std::vector<ScreenCheck> checks) {
    return [checks](const Screenshot& shot) {
        // The checks run in the order given and the first reason wins, so put the most telling one
        // first. An empty list passes.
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
        // The match is exact, so a colour that is still fading, or blended at an edge, does not
        // pass.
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

// Keeps a whole copy of the earlier capture, so the caller's own may change or go away meanwhile.
ScreenCheck samePictureAs(std::string what, Screenshot earlier) {
    return [what, earlier](const Screenshot& shot) {
        if (shot == earlier)
            return std::string();
        return "the picture is not " + what;
    };
}

// The spaces are probed as well as the bodies. The one at x = 475 lies between the two tens probes
// of the three-column layout, 345 and 610, which helps to tell the layouts apart.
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

ScreenCheck dotsShown(int count) {
    std::vector<ScreenCheck> dots;
    for (int i = 0; i < 3; ++i) {
        // Unlit dots are checked too, so the number must be exact: for a count of 2, dots 1 and 2
        // must be white and dot 3 black.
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

ScreenCheck exerciseScreenShown() {
    using namespace layout;
    // This is the screen at rest: the buttons must have their normal colours and the entry field
    // must be empty, so a typed digit makes the check fail.
    return allOf({columnsShown(false), buttonShows(hundredsQuestion, hundredsQuestion.normal),
                  buttonShows(tensQuestion, tensQuestion.normal),
                  buttonShows(unitsQuestion, unitsQuestion.normal),
                  buttonShows(generateButton, generateButton.normal),
                  buttonShows(mode100Button, mode100Button.normal), dotsShown(0)});
}

ScreenCheck introShown() {
    return [](const Screenshot& shot) {
        // These are points where columnsShown expects the hundreds and units bodies, so finding
        // background there rules out the three-column board.
        for (sf::Vector2f probe : {sf::Vector2f(44, 300), sf::Vector2f(645, 300)})
            if (shot.pixelAtViewPoint(probe.x, probe.y) != layout::background)
                return "the intro's background at " + at(probe) + " is " +
                       describe(shot.pixelAtViewPoint(probe.x, probe.y));
        // The title stands from y = 300 and the author line from y = 440.
        int dark = 0;
        // Rows and columns here are window pixels, while the two probes above are points of the
        // view; each dark pixel adds 1.
        for (int y = 290; y < 540; ++y)
            for (int x = 0; x < int(shot.width()); ++x)
                dark += isDark(shot.pixelAt(x, y));
        // Background alone is not enough, since a blank screen has it too. At a width of 950 the
        // band holds 237,500 pixels, so about 1.3 % of them must be dark.
        if (dark < 3000)
            return "only " + std::to_string(dark) + " dark pixels of title and author line";
        return std::string();
    };
}

ScreenCheck digitRevealedUnder(const ButtonPlace& question) {
    return [question](const Screenshot& shot) {
        // A button still there, even fading, covers much of its body in its
        // colours; a few pixels of them are the digit's smoothed edges over
        // the background, which a scaled window can give.
        std::size_t buttonPixels = 0, bodyPixels = 0;
        forEachPixelOf(shot, bodyOf(question), [&](sf::Vector2i pixel) {
            sf::Color colour = shot.pixelAt(pixel.x, pixel.y);
            ++bodyPixels;
            if (colour == question.normal || colour == question.hover ||
                colour == sf::Color(150, 150, 150))
                ++buttonPixels;
        });
        // More than a tenth in button colours counts as a button: of 1,073 pixels, 107 still pass
        // and 108 do not. Multiplying avoids the rounding of a division.
        if (buttonPixels * 10 > bodyPixels)
            return std::string(question.name) + " is still drawn";
        // Only pure black counts, so a digit that is still partly transparent over the background
        // gives too few pixels.
        std::size_t black = digitPixelsUnder(shot, question).size();
        float scale = shot.placement().scale;
        // The digit's area grows with the square of the scale: 100 pixels at scale 1, 400 at scale
        // 2 and 25 at one half.
        std::size_t enough = std::size_t(100.f * scale * scale);
        if (black < enough)
            return "only " + std::to_string(black) + " opaque black pixels under " +
                   question.name + ": no digit, or one still fading in";
        return std::string();
    };
}

ScreenCheck contactLineInPlace() {
    return [](const Screenshot& shot) {
        // The strip right of the entry field, down to the picture's bottom
        // edge, holds nothing else.
        const Area strip{760, 712, 950, 750};
        const float lineEnd = 950 - 6;
        // Stays at -1 if the strip holds no dark pixel, which sets a missing line apart from one
        // that ends too far right.
        int lastDark = -1;
        forEachPixelOf(shot, strip, [&](sf::Vector2i pixel) {
            // The strip's right and bottom ends lie just past the picture: at scale 1, x = 950 is
            // beyond the last column, 949, and must not be read.
            if (pixel.x < int(shot.width()) && pixel.y < int(shot.height()) &&
                isDark(shot.pixelAt(pixel.x, pixel.y)))
                lastDark = std::max(lastDark, pixel.x);
        });
        if (lastDark < 0)
            return std::string("no contact line at the bottom right");
        // Only running too far right fails, with 1.5 pixels allowed for rounding and smoothing. At
        // scale 1 the place ends at 944: a last dark pixel at 944 ends at 945 and passes, one at
        // 945 ends at 946 and fails.
        float end = shot.placement().windowPoint({lineEnd, 730}).x;
        // The ink's right edge is the last dark pixel's right side.
        if (float(lastDark + 1) > end + 1.5f)
            return "the contact line ends at x = " + std::to_string(lastDark + 1) +
                   ", past its place's end at " + std::to_string(end);
        return std::string();
    };
}

// Returns positions relative to the button's centre, row by row, so that digits under different
// buttons can be compared: a black pixel 3 right of the centre and 5 below it is (3, 5).
std::vector<sf::Vector2i> digitPixelsUnder(const Screenshot& shot, const ButtonPlace& question) {
    sf::Vector2i centre(shot.placement().windowPoint(question.centre));
    std::vector<sf::Vector2i> pixels;
    forEachPixelOf(shot, digitAreaOf(question), [&](sf::Vector2i pixel) {
        if (shot.pixelAt(pixel.x, pixel.y) == layout::black)
            pixels.push_back(pixel - centre);
    });
    return pixels;
}

// Finds the outline from its black edges: it scans the middle row inwards from both sides, then
// follows the left edge up and down from there. The rectangle is in window pixels.
std::optional<sf::IntRect> columnsOutline(const Screenshot& shot) {
    auto isBlack = [&](int x, int y) { return shot.pixelAt(x, y) == layout::black; };
    int width = int(shot.width()), height = int(shot.height());
    int middle = height / 2;
    int left = 0, right = width - 1;
    while (left < width && !isBlack(left, middle))
        ++left;
    // Stops at left at the latest. If the row has no black, left equals width by now and this loop
    // does not run.
    while (right > left && !isBlack(right, middle))
        --right;
    if (left >= width)
        return std::nullopt;
    // Inside the left edge, which runs the whole height of the columns.
    int edge = left + 1;
    // Both start at the middle row and move only while the next pixel is black, so a gap in the
    // edge would end the outline there.
    int top = middle, bottom = middle;
    while (top > 0 && isBlack(edge, top - 1))
        --top;
    while (bottom < height - 1 && isBlack(edge, bottom + 1))
        ++bottom;
    // The end pixels belong to the outline, hence the + 1: a left of 41 and a right of 912 give a
    // width of 872.
    return sf::IntRect(left, top, right - left + 1, bottom - top + 1);
}
