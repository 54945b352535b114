/*
 * Loads the fonts and textures into one Resources, then shares them out to the column, button and
 * block modules.
 */
#include "app/Startup.h"

#include "board/Block.h"
#include "board/Column.h"
#include "widgets/Button.h"

const std::vector<std::string> fontPaths = {
    "resources/Square.ttf", "resources/Inversionz.ttf", "resources/cour.ttf"};
const std::vector<std::string> texturePaths = {
    "resources/centaines.png", "resources/dizaines.png", "resources/unite.png"};

bool loadAssets(Resources& resources) {
    if (!resources.loadResources(fontPaths, texturePaths))
        return false;
    // Reached only once everything has loaded, so a failure leaves these holders untouched.
    columnResources.copyFrom(resources, 1, 0);
    buttonResources.copyFrom(resources, 2, 0);
    blockResources.copyFrom(resources, 0, 3);
    return true;
}

std::string assetNotLoaded(const Resources& resources) {
    // The count loaded is the index of the file that failed: three fonts and one texture give
    // "resources/dizaines.png".
    if (resources.fonts.size() < fontPaths.size())
        return fontPaths[resources.fonts.size()];
    if (resources.textures.size() < texturePaths.size())
        return texturePaths[resources.textures.size()];
    return {};
}
