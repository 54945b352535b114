/*
 * Loads the three block pictures once, keeps their opaque pixels, and builds checks that compare a
 * capture with the board a number should give. A check returns an empty string when it passes and
 * the reason for the first mismatch otherwise. The checks point back to the object that made them,
 * which must therefore outlive them.
 */
#include "BoardPictures.h"

#include "Digits.h"
#include "ScreenChecks.h"
#include "ScreenLayout.h"

#include <SFML/Graphics/Image.hpp>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace {

using layout::columnsOf;
using layout::firstRowY;
using testing_support::digitOf;

std::string cellName(const char* column, int cell, sf::Vector2f place) {
    std::ostringstream text;
    text << "cell " << cell + 1 << " of " << column << " at (" << place.x << ", " << place.y
         << ")";
    return text.str();
}

} // namespace

BoardPictures::BoardPictures(const std::string& resourcesFolder) {
    const char* files[3] = {"centaines.png", "dizaines.png", "unite.png"};
    // The index is the column's kind, by which the checks later pick the picture, so the order of
    // the file names matters.
    for (int kind = 0; kind < 3; ++kind) {
        sf::Image image;
        if (!image.loadFromFile(resourcesFolder + "/" + files[kind]))
            throw std::runtime_error(std::string("cannot read the picture ") + files[kind]);
        Picture& picture = pictures[kind];
        sf::Vector2u size = image.getSize();
        picture.size = sf::Vector2f(float(size.x), float(size.y));
        float nearest = INFINITY;
        for (unsigned y = 0; y < size.y; ++y) {
            for (unsigned x = 0; x < size.x; ++x) {
                sf::Color colour = image.getPixel(x, y);
                // A pixel that is even slightly transparent is blended with the column behind it,
                // so its colour in the file is not the one on the screen.
                if (colour.a != 255)
                    continue;
                picture.opaquePixels.push_back({sf::Vector2i(int(x), int(y)), colour});
                // The half pixel measures from the pixel's centre. In a 4 x 4 picture the middle
                // is (2, 2), and pixel (1, 1) lies at (1.5, 1.5), about 0.71 away. Pixels (2, 1),
                // (1, 2) and (2, 2) are as near, but the strict comparison keeps the first one
                // met.
                float distance = std::hypot(float(x) + 0.5f - picture.size.x / 2,
                                            float(y) + 0.5f - picture.size.y / 2);
                if (distance < nearest) {
                    nearest = distance;
                    picture.middle = sf::Vector2i(int(x), int(y));
                }
            }
        }
        // Without an opaque pixel the full-size check would have nothing to compare and would pass
        // on any capture.
        if (picture.opaquePixels.empty())
            throw std::runtime_error(std::string("the picture ") + files[kind] +
                                     " has no opaque pixel to look for");
    }
}

std::string BoardPictures::missingBlock(const Screenshot& shot, const Picture& picture,
                                        sf::Vector2f place, sf::Color fill) const {
    if (shot.width() == 950 && shot.height() == 750) {
        for (const auto& [offset, colour] : picture.opaquePixels) {
            // The conversion to integers drops any fraction of the place, so 10.5 becomes 10
            // before the offset is added.
            sf::Vector2i pixel = sf::Vector2i(place) + offset;
            sf::Color found = shot.pixelAt(pixel.x, pixel.y);
            if (found != colour) {
                std::ostringstream text;
                text << "pixel (" << pixel.x << ", " << pixel.y << ") is " << describe(found)
                     << " where the picture has " << describe(colour);
                return text.str();
            }
        }
        return std::string();
    }
    // In a window of another size the picture's pixels no longer match the screen's one to one, so
    // a single point is tested, and only for not being the column's colour. The half pixel aims at
    // the centre of the chosen pixel.
    sf::Vector2f middle = place + sf::Vector2f(picture.middle) + sf::Vector2f(0.5f, 0.5f);
    if (shot.pixelAtViewPoint(middle.x, middle.y) == fill)
        return "the middle of the picture shows the column";
    return std::string();
}

ScreenCheck BoardPictures::boardOf(int value, bool twoColumns) const {
    ScreenCheck columns = columnsShown(twoColumns);
    return [this, value, twoColumns, columns](const Screenshot& shot) {
        // The columns come first: the cell checks rely on their fill colours being in place.
        std::string reason = columns(shot);
        if (!reason.empty())
            return reason;
        for (const layout::ColumnPlace& column : columnsOf(twoColumns)) {
            const Picture& picture = pictures[column.kind];
            int blocks = digitOf(value, column.place);
            int perRow = int(column.cellXs.size());
            // All nine cells are visited, so a block too many fails as well as one too few: for a
            // digit of 4, cells 0 to 3 need a block and cells 4 to 8 must be bare.
            for (int cell = 0; cell < 9; ++cell) {
                // Cells fill row by row. With three places across, cell 7 takes the second place
                // (7 % 3 = 1) of the third row (7 / 3 = 2).
                sf::Vector2f place(column.cellXs[std::size_t(cell % perRow)],
                                   firstRowY + float(cell / perRow) * column.rowStep);
                if (cell < blocks) {
                    reason = missingBlock(shot, picture, place, column.fill);
                    if (!reason.empty())
                        return "no whole block in " + cellName(column.heading, cell, place) + ": " +
                               reason;
                    continue;
                }
                sf::Vector2f middle = place + picture.size / 2.f;
                sf::Color found = shot.pixelAtViewPoint(middle.x, middle.y);
                if (found != column.fill)
                    return "something in the empty " + cellName(column.heading, cell, place) +
                           ": its middle is " + describe(found);
            }
        }
        return std::string();
    };
}

ScreenCheck BoardPictures::anyBoard() const {
    return [this](const Screenshot& shot) {
        for (const layout::ColumnPlace& column : columnsOf(false)) {
            sf::Vector2f place(column.cellXs[0], firstRowY);
            // An empty reason means that the block is there, so one column is enough; a digit of
            // zero leaves its own column without any.
            if (missingBlock(shot, pictures[column.kind], place, column.fill).empty())
                return std::string();
        }
        return std::string("no block in the first cell of any column");
    };
}
