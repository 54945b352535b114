// Draws the three base-ten block pictures (hundred flat, ten rod, unit cube)
// that the place-value columns show, and writes them as PNG files into the
// directory given on the command line:
//
//     drawBlocks resources
//
// The pictures are generated rather than hand-painted so that all three are
// drawn in one style, with every little cube outlined: a child should be able
// to count that a rod holds ten cubes and a flat ten rows of ten. Change the
// constants below and run the tool again instead of retouching the PNGs.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>

#include <iostream>
#include <string>

namespace {

// How a block is cut into little cubes. cube is the distance in pixels from
// one grid line to the next; depth is how far the top and right faces recede
// (about half a cube edge, a cabinet projection, reads as one cube's
// thickness). The flat uses 9, the largest edge for which ten rows plus the
// depth fit the 100 pixel high hundreds cell. The rod and the loose cube are
// drawn with larger cubes: at the flat's scale a unit is a 15 pixel speck and
// a rod a thin stick, too small to count from the back of a classroom.
struct Shape {
    int cols;
    int rows;
    int cube;
    int depth;
};

constexpr Shape flat{10, 10, 9, 5};
constexpr Shape rod{1, 10, 11, 6};
constexpr Shape unit{1, 1, 32, 10};

// Size of a block: grid lines on both sides of every cube, plus the
// receding faces.
constexpr int pictureWidth(const Shape& shape) {
    return shape.cols * shape.cube + 1 + shape.depth;
}
constexpr int pictureHeight(const Shape& shape) {
    return shape.rows * shape.cube + 1 + shape.depth;
}

// The board lays the pictures out on fixed cells; a picture larger than its
// cell would overlap its neighbours, so refuse to build one.
static_assert(pictureWidth(flat) <= 120 && pictureHeight(flat) <= 100,
              "the hundred flat must fit a 120x100 cell");
static_assert(pictureWidth(rod) <= 75 && pictureHeight(rod) <= 125,
              "the ten rod must fit a 75x125 cell");
static_assert(pictureWidth(unit) <= 75 && pictureHeight(unit) <= 75,
              "the unit cube must fit a 75x75 cell");

// One saturated blue for every block. The columns behind them are pale pink,
// green and yellow, and a strong dark blue stands out against all three; a
// single colour also says that the three blocks are made of the same cubes,
// while the column they sit in already tells hundreds, tens and units apart.
const sf::Color kOutline(8, 18, 50);      // silhouette and edges between faces
const sf::Color kGrid(18, 45, 115);       // lines between cubes on one face
const sf::Color kFront(35, 95, 205);
const sf::Color kFrontLight(100, 155, 240);  // bevel where the light falls
const sf::Color kFrontShade(25, 70, 165);    // bevel on the far side
const sf::Color kTop(115, 165, 245);      // lit from above
const sf::Color kSide(22, 62, 150);       // facing away from the light

// Draws a slab cols cubes wide, rows cubes tall and one cube deep, seen from
// the front, slightly from above and from the right. Every pixel is decided
// by integer arithmetic, with no antialiasing, so the grid stays crisp when
// the picture is shown at its own size; the 45 degree receding edges come out
// as clean single-pixel staircases because the depth is the same along x and y.
sf::Image drawBlock(const Shape& shape)
{
    const int cols = shape.cols;
    const int rows = shape.rows;
    const int kCube = shape.cube;
    const int kDepth = shape.depth;
    const int width = pictureWidth(shape);
    const int height = pictureHeight(shape);
    const int frontRight = cols * kCube;   // x of the front face's right edge
    const int frontBottom = rows * kCube;  // front face y, measured from its top

    sf::Image image;
    image.create(static_cast<unsigned>(width), static_cast<unsigned>(height),
                 sf::Color::Transparent);

    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            sf::Color colour = sf::Color::Transparent;

            if (y >= kDepth && x <= frontRight) {
                // Front face: the grid of cube faces a child counts.
                const int fx = x;
                const int fy = y - kDepth;
                const int lx = fx % kCube;
                const int ly = fy % kCube;
                if (fx == 0 || fx == frontRight || fy == 0 || fy == frontBottom)
                    colour = kOutline;
                else if (lx == 0 || ly == 0)
                    colour = kGrid;
                else if (lx == 1 || ly == 1)
                    colour = kFrontLight;
                else if (lx == kCube - 1 || ly == kCube - 1)
                    colour = kFrontShade;
                else
                    colour = kFront;
            } else if (y < kDepth) {
                // Top face: a strip sheared to the right by its height above
                // the front face.
                const int rise = kDepth - y;
                const int u = x - rise;
                if (u >= 0 && u <= frontRight) {
                    if (u == 0 || u == frontRight || y == 0)
                        colour = kOutline;
                    else if (u % kCube == 0)
                        colour = kGrid;
                    else
                        colour = kTop;
                }
            }

            if (x > frontRight) {
                // Right face: a strip sheared upwards by its distance from
                // the front face. It meets the top face on the shared
                // diagonal, where both agree on the outline colour.
                const int run = x - frontRight;
                const int v = y - (kDepth - run);
                if (v >= 0 && v <= frontBottom) {
                    if (v == 0 || v == frontBottom || x == width - 1)
                        colour = kOutline;
                    else if (v % kCube == 0)
                        colour = kGrid;
                    else
                        colour = kSide;
                }
            }

            image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), colour);
        }
    }
    return image;
}

struct Block {
    const char* fileName;
    Shape shape;
};

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::cerr << "usage: " << (argc > 0 ? argv[0] : "drawBlocks") << " OUTPUT_DIRECTORY\n";
        return 2;
    }
    const std::string directory = argv[1];

    const Block blocks[] = {
        {"centaines.png", flat},
        {"dizaines.png", rod},
        {"unite.png", unit},
    };

    for (const Block& block : blocks) {
        const std::string path = directory + "/" + block.fileName;
        // saveToFile reports the reason itself on SFML's error stream.
        if (!drawBlock(block.shape).saveToFile(path)) {
            std::cerr << "drawBlocks: could not write " << path << "\n";
            return 1;
        }
        std::cout << path << "\n";
    }
    return 0;
}
