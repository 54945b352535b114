// Draws the program's icon at the sizes given on the command line and writes
// them as OUTPUT_DIRECTORY/plavorin-SIZE.png:
//
//     drawIcon icons 16 32 48 64 128 256
//
// With --maskable, it writes OUTPUT_DIRECTORY/plavorin-maskable-SIZE.png
// instead: the same tile, smaller, on a square of the exercise screen's
// background with no transparent pixel. Systems that cut icons to a shape of
// their own (Android's masks, the iPad's home screen) show that square cut to
// their shape, the tile whole inside it:
//
//     drawIcon --maskable icons 180 512
//
// The icon is a small board: a rounded tile cut into the pale pink, green and
// yellow columns of the exercise screen, with a flat, a rod and a cube standing
// in them. All three are built from the same little cube, so that even on the
// icon a hundred is ten tens and a ten ten units.
//
// Large icons are drawn pixel for pixel, like the block pictures. Below
// kSmallestDrawn pixels a cube of the grid would be a pixel or two, so the
// icon is drawn that large and shrunk, each pixel the average of the block of
// pixels it stands for: the grid then blends into the blue instead of
// breaking up into noise.

#include "BlockPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

constexpr int kSmallestDrawn = 128;
constexpr int kLargestIcon = 1024;

// The column fills of the exercise screen, hundreds to units.
const sf::Color kHundredsFill(255, 200, 200);
const sf::Color kTensFill(200, 255, 200);
const sf::Color kUnitsFill(255, 255, 200);
const sf::Color kTileEdge(40, 40, 40);
// The exercise screen's background, behind the maskable icon's tile.
const sf::Color kScreenBackground(220, 220, 220);

// Proportions of the tile, as pixels of the 256 pixel icon.
constexpr double kMargin = 8;       // transparent border, as icon themes leave
constexpr double kEdge = 4;         // dark rim of the tile
constexpr double kCorner = 40;      // corner radius
constexpr double kColumnLine = 2;   // line between two columns
// Grid step of the blocks, for every kFace pixels of the tile's face (its
// width inside the rim): the three blocks then fill three quarters of it.
constexpr double kCube = 13;
constexpr double kFace = 256 - 2 * (kMargin + kEdge);

// On the 16 pixel icon every pixel is needed for the blocks: the change of
// colour alone tells the columns apart there.
constexpr int kSmallestWithLines = 32;

// The tile's share of a maskable icon's width. A mask may keep no more than
// the centred circle of 80 % of the icon's width; the rounded tile's
// farthest points, 0.643 of its width from its centre, stay inside that
// circle up to 0.62 of the icon, with its transparent border 0.66.
constexpr double kMaskableShare = 0.64;

// A length of the 256 pixel icon on the icon of the given size, in whole
// pixels and at least one, so that the rim and the lines stay sharp and
// visible however small the icon.
int scaled(double length, int size) {
    return std::max(1, static_cast<int>(std::lround(length * size / 256.0)));
}

// Largest grid step for which the blocks keep their share of a face that
// many pixels wide.
int cubeFor(int faceWidth) {
    return static_cast<int>(faceWidth * kCube / kFace);
}

struct Box {
    double left, top, right, bottom, radius;
};

bool inside(const Box& box, double x, double y) {
    if (x < box.left || x >= box.right || y < box.top || y >= box.bottom)
        return false;
    // Distance into the nearest corner square, zero along the straight edges.
    const double dx = std::max({box.left + box.radius - x, x - (box.right - box.radius), 0.0});
    const double dy = std::max({box.top + box.radius - y, y - (box.bottom - box.radius), 0.0});
    return dx * dx + dy * dy <= box.radius * box.radius;
}

// Share of the pixel (x, y) that the box covers, from 4 x 4 samples: enough
// to smooth the rounded corners, which are the only curves.
double coverage(const Box& box, int x, int y) {
    int hits = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            hits += inside(box, x + (i + 0.5) / 4, y + (j + 0.5) / 4);
    return hits / 16.0;
}

sf::Color mix(const sf::Color& a, const sf::Color& b, double shareOfB) {
    auto channel = [shareOfB](sf::Uint8 from, sf::Uint8 to) {
        return static_cast<sf::Uint8>(std::lround(from + (to - from) * shareOfB));
    };
    return sf::Color(channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b));
}

// Draws the icon of the given size, factor times larger. Every length but the
// grid step is a whole number of the icon's pixels, so that shrinking leaves
// the tile's rim and lines sharp. The grid step too, once a cube is three
// pixels or more: an edge that falls between pixels would give the flat a
// beat pattern of light and dark lines.
sf::Image drawTile(int size, int factor) {
    // Truncated: the 16 pixel icon has no pixel to spare for a border.
    const int iconMargin = static_cast<int>(kMargin * size / 256);
    const int iconEdge = scaled(kEdge, size);
    const int iconCube = cubeFor(size - 2 * (iconMargin + iconEdge));

    const int margin = iconMargin * factor;
    const int edge = iconEdge * factor;
    const int line = size >= kSmallestWithLines ? scaled(kColumnLine, size) * factor : 0;
    const double corner = scaled(kCorner, size) * factor;
    size *= factor;
    const int cube = iconCube >= 3 ? iconCube * factor : cubeFor(size - 2 * (margin + edge));
    const Shape flat{10, 10, cube, (cube + 1) / 2};
    const Shape rod{1, 10, cube, (cube + 1) / 2};
    const Shape unit{1, 1, cube, (cube + 1) / 2};

    const Box tile{double(margin), double(margin), double(size - margin),
                   double(size - margin), corner};
    const Box face{tile.left + edge, tile.top + edge, tile.right - edge,
                   tile.bottom - edge, corner - edge};

    // Each column is as wide as its block plus the same padding on both
    // sides; the hundreds column takes what the division leaves over.
    const int faceLeft = margin + edge;
    const int faceRight = size - margin - edge;
    const int blocksWidth = pictureWidth(flat) + pictureWidth(rod) + pictureWidth(unit);
    const int padding = (faceRight - faceLeft - blocksWidth) / 6;
    auto onIconPixel = [factor](int x) { return x / factor * factor; };
    const int unitsLeft = onIconPixel(faceRight - 2 * padding - pictureWidth(unit));
    const int tensLeft = onIconPixel(unitsLeft - 2 * padding - pictureWidth(rod));
    auto onColumnLine = [line, &onIconPixel](int x, int columnLeft) {
        const int lineLeft = onIconPixel(columnLeft - line / 2);
        return x >= lineLeft && x < lineLeft + line;
    };

    sf::Image image;
    image.create(unsigned(size), unsigned(size), sf::Color::Transparent);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double onTile = coverage(tile, x, y);
            if (onTile == 0)
                continue;
            sf::Color fill = x < tensLeft ? kHundredsFill : x < unitsLeft ? kTensFill : kUnitsFill;
            if (onColumnLine(x, tensLeft) || onColumnLine(x, unitsLeft))
                fill = kTileEdge;
            sf::Color colour = mix(kTileEdge, fill, coverage(face, x, y) / onTile);
            colour.a = static_cast<sf::Uint8>(std::lround(255 * onTile));
            image.setPixel(unsigned(x), unsigned(y), colour);
        }
    }

    // The blocks stand on one floor, each centred in its column, the flat
    // centred on the tile's height.
    const int floor = onIconPixel((size + pictureHeight(flat)) / 2);
    auto place = [&](const Shape& shape, int columnLeft, int columnRight) {
        const int left =
            onIconPixel(columnLeft + (columnRight - columnLeft - pictureWidth(shape)) / 2);
        image.copy(drawBlock(shape), unsigned(left), unsigned(floor - pictureHeight(shape)),
                   sf::IntRect(), true);
    };
    place(flat, faceLeft, tensLeft);
    place(rod, tensLeft, unitsLeft);
    place(unit, unitsLeft, faceRight);
    return image;
}

// Shrinks the image by factor in both directions. Colours are averaged
// weighted by their opacity, so the transparent border does not darken the
// tile's rim.
sf::Image shrink(const sf::Image& large, int factor) {
    const sf::Vector2u largeSize = large.getSize();
    sf::Image small;
    small.create(largeSize.x / unsigned(factor), largeSize.y / unsigned(factor));
    for (unsigned y = 0; y < small.getSize().y; ++y) {
        for (unsigned x = 0; x < small.getSize().x; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (unsigned j = 0; j < unsigned(factor); ++j) {
                for (unsigned i = 0; i < unsigned(factor); ++i) {
                    const sf::Color c = large.getPixel(x * factor + i, y * factor + j);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            auto byte = [](double v) { return static_cast<sf::Uint8>(std::lround(v)); };
            const sf::Color colour = a == 0 ? sf::Color::Transparent
                : sf::Color(byte(r / a), byte(g / a), byte(b / a), byte(a / (factor * factor)));
            small.setPixel(x, y, colour);
        }
    }
    return small;
}

sf::Image drawIcon(int size) {
    const int factor = (kSmallestDrawn + size - 1) / size;
    const sf::Image large = drawTile(size, factor);
    return factor == 1 ? large : shrink(large, factor);
}

// The icon, smaller, in the middle of an opaque square of the screen's
// background.
sf::Image drawMaskableIcon(int size) {
    const int tileSize = static_cast<int>(std::lround(size * kMaskableShare));
    const int offset = (size - tileSize) / 2;
    sf::Image image;
    image.create(unsigned(size), unsigned(size), kScreenBackground);
    image.copy(drawIcon(tileSize), unsigned(offset), unsigned(offset), sf::IntRect(), true);
    return image;
}

}  // namespace

int main(int argc, char* argv[])
{
    const bool maskable = argc > 1 && std::string(argv[1]) == "--maskable";
    const int first = maskable ? 2 : 1;
    if (argc < first + 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "drawIcon")
                  << " [--maskable] OUTPUT_DIRECTORY SIZE...\n";
        return 2;
    }
    const std::string directory = argv[first];
    for (int i = first + 1; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*argv[i] == '\0' || *end != '\0' || size < 16 || size > kLargestIcon) {
            std::cerr << "drawIcon: size " << argv[i] << " is not a whole number from 16 to "
                      << kLargestIcon << "\n";
            return 2;
        }
        const std::string path = directory + (maskable ? "/plavorin-maskable-" : "/plavorin-") +
                                 std::to_string(size) + ".png";
        const sf::Image icon = maskable ? drawMaskableIcon(int(size)) : drawIcon(int(size));
        // saveToFile reports the reason itself on SFML's error stream.
        if (!icon.saveToFile(path)) {
            std::cerr << "drawIcon: could not write " << path << "\n";
            return 1;
        }
        std::cout << path << "\n";
    }
    return 0;
}
