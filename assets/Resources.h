#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <string>
#include <vector>

// Fonts and pictures, indexed by load order. Every widget copies what it draws
// with out of its module's holder, so nothing on screen points into this one.
//
// The module holders are allocated once and never destroyed: SFML, linked in
// statically, destroys its own globals before a global of the program's, and
// a texture's or font's destructor needs SFML's OpenGL context, so a global
// holder would crash every program at exit.
struct Resources {
    std::vector<sf::Font> fonts;
    std::vector<sf::Texture> textures;
    // The pixels of each texture, kept: a copy of a texture is uploaded from
    // them. Reading a texture back (sf::Texture's copy constructor,
    // copyToImage) waits for the GPU, and in a browser's WebGL each read
    // costs tens of milliseconds.
    std::vector<sf::Image> pictures;

    // Loads every font, then every picture, stopping at the first failure,
    // which is reported on standard output and in the crash report file.
    bool loadResources(std::vector<std::string> fontPaths,
                       std::vector<std::string> texturePaths);

    // Appends a picture and its texture, made from it; false, with nothing
    // appended, if the texture cannot be made.
    bool addPicture(const sf::Image& picture);

    // Appends copies of the first fontCount fonts and textureCount pictures.
    void copyFrom(const Resources& source, std::size_t fontCount,
                  std::size_t textureCount);

    // A copy of the element, or an empty one past the end of the list.
    sf::Font getFont(unsigned index) const;
    sf::Texture getTexture(unsigned index) const;
};

// The text of the crash report that names the file that failed to load.
std::string crashReport(const std::string& failedPath);
