#include "assets/Resources.h"

#include "assets/Constants.h"
#include "assets/FontCheck.h"

#include <fstream>
#include <iostream>

namespace {

// Latin-1 bytes: the report is read by Windows-era editors in the classroom.
const char* const crashMessage =
    "Une erreur est survenue lors du lancement du programme :\n"
    "Des donn\xE9" "es n'ont pas p\xFB \xEA" "tre charg\xE9" "es, v\xE9" "rifiez que le dossier "
    "'resources' soit dans le m\xEA" "me r\xE9" "pertoire que l'ex\xE9" "cutable et que ses "
    "fichiers sont complets\n"
    "Source de l'erreur : ";

bool reportFailure(const char* consoleLine, const std::string& path) {
    std::cout << consoleLine;
    std::ofstream report(crashReportFile, std::ios::out | std::ios::trunc);
    report << crashMessage << path;
    return false;
}

} // namespace

bool Resources::loadResources(std::vector<std::string> fontPaths,
                              std::vector<std::string> texturePaths) {
    FontCheck checkedWhileLoading({});
    return loadResources(std::move(fontPaths), std::move(texturePaths), checkedWhileLoading);
}

bool Resources::loadResources(std::vector<std::string> fontPaths,
                              std::vector<std::string> texturePaths, FontCheck& fontCheck) {
    sf::Font font;
    sf::Texture texture;
    // A texture has no move constructor: each time a list grew, every picture
    // already in it would be copied again, through a framebuffer.
    fonts.reserve(fonts.size() + fontPaths.size());
    textures.reserve(textures.size() + texturePaths.size());
    for (const std::string& path : fontPaths) {
        if (!font.loadFromFile(path) || !fontCheck.drawsTheProgramsText(path))
            return reportFailure("Erreur Font\n", path);
        fonts.push_back(font);
        std::cout << path << " charge\n";
    }
    for (const std::string& path : texturePaths) {
        if (!texture.loadFromFile(path, sf::IntRect()))
            return reportFailure("Erreur Texture\n", path);
        textures.push_back(texture);
        std::cout << path << " charge\n";
    }
    return true;
}

void Resources::copyFrom(const Resources& source, std::size_t fontCount,
                         std::size_t textureCount) {
    fonts.insert(fonts.end(), source.fonts.begin(), source.fonts.begin() + fontCount);
    textures.insert(textures.end(), source.textures.begin(),
                    source.textures.begin() + textureCount);
}

sf::Font Resources::getFont(unsigned index) const {
    return index < fonts.size() ? fonts[index] : sf::Font();
}

sf::Texture Resources::getTexture(unsigned index) const {
    // Uploaded from an image rather than with sf::Texture's copy constructor,
    // which copies through a framebuffer: on Mesa's software renderer a block
    // whose texture was made that way took three to four times as long to
    // draw (27 blocks: 2.7 to 4.2 ms a frame against 1.1 ms).
    sf::Texture copy;
    if (index < textures.size())
        copy.loadFromImage(textures[index].copyToImage());
    return copy;
}
