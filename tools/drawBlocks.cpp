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

#include "BlockPicture.h"

#include <iostream>
#include <string>

namespace {

// The flat uses 9 pixels from grid line to grid line, the largest edge for
// which ten rows plus the depth fit the 100 pixel high hundreds cell. The rod
// and the loose cube are drawn with larger cubes: at the flat's scale a unit
// is a 15 pixel speck and a rod a thin stick, too small to count from the
// back of a classroom.
constexpr Shape flat{10, 10, 9, 5};
constexpr Shape rod{1, 10, 11, 6};
constexpr Shape unit{1, 1, 32, 10};

// The board lays the pictures out on fixed cells; a picture larger than its
// cell would overlap its neighbours, so refuse to build one.
static_assert(pictureWidth(flat) <= 120 && pictureHeight(flat) <= 100,
              "the hundred flat must fit a 120x100 cell");
static_assert(pictureWidth(rod) <= 75 && pictureHeight(rod) <= 125,
              "the ten rod must fit a 75x125 cell");
static_assert(pictureWidth(unit) <= 75 && pictureHeight(unit) <= 75,
              "the unit cube must fit a 75x75 cell");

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
