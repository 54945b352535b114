// Base-ten blocks drawn pixel by pixel: shared by drawBlocks, which draws the
// pictures the program shows, and drawIcon, which puts the same blocks on the
// program's icon, so that both always show the same cubes.
//
// Header only, so that each tool still builds from its one .cpp file with a
// plain compiler call.

#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>

// How a block is cut into little cubes. cube is the distance in pixels from
// one grid line to the next; depth is how far the top and right faces recede
// (about half a cube edge, a cabinet projection, reads as one cube's
// thickness).
struct Shape {
    int cols;
    int rows;
    int cube;
    int depth;
};

// Size of a block: grid lines on both sides of every cube, plus the
// receding faces.
constexpr int pictureWidth(const Shape& shape) {
    return shape.cols * shape.cube + 1 + shape.depth;
}
constexpr int pictureHeight(const Shape& shape) {
    return shape.rows * shape.cube + 1 + shape.depth;
}

// One saturated blue for every block. The columns behind them are pale pink,
// green and yellow, and a strong dark blue stands out against all three; a
// single colour also says that the three blocks are made of the same cubes,
// while the column they sit in already tells hundreds, tens and units apart.
inline const sf::Color kOutline(8, 18, 50);      // silhouette and edges between faces
inline const sf::Color kGrid(18, 45, 115);       // lines between cubes on one face
inline const sf::Color kFront(35, 95, 205);
inline const sf::Color kFrontLight(100, 155, 240);  // bevel where the light falls
inline const sf::Color kFrontShade(25, 70, 165);    // bevel on the far side
inline const sf::Color kTop(115, 165, 245);      // lit from above
inline const sf::Color kSide(22, 62, 150);       // facing away from the light

// Draws a slab cols cubes wide, rows cubes tall and one cube deep, seen from
// the front, slightly from above and from the right. Every pixel is decided
// by integer arithmetic, with no antialiasing, so the grid stays crisp when
// the picture is shown at its own size; the 45 degree receding edges come out
// as clean single-pixel staircases because the depth is the same along x and y.
// Pixels outside the block are transparent, every other one is opaque.
inline sf::Image drawBlock(const Shape& shape)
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
