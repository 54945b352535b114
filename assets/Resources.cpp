#include "assets/Resources.h"

#include "assets/Constants.h"

#include <fstream>
#include <iostream>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

namespace {

// Latin-1 bytes: the report is read by Windows-era editors in the classroom.
const char* const crashMessage =
    "Une erreur est survenue lors du lancement du programme :\n"
    "Des donn\xE9" "es n'ont pas p\xFB \xEA" "tre charg\xE9" "es, v\xE9" "rifiez que le dossier "
    "'resources' soit dans le m\xEA" "me r\xE9" "pertoire que l'ex\xE9" "cutable et que ses "
    "fichiers sont complets\n"
    "Source de l'erreur : ";

// A damaged glyph fails to render once its outline lands far from where it
// should, which the largest text size shows first. The column headings also
// draw their letters with an outline of 2 at size 32.
const unsigned largestSize = 130;
const unsigned outlinedSize = 32;
const float outlineThickness = 2;

// Everything the program writes is printable ASCII, but for the é of
// "Générer" and "Unités".
const std::vector<sf::Uint32>& shownCharacters() {
    static const std::vector<sf::Uint32> characters = [] {
        std::vector<sf::Uint32> list;
        for (sf::Uint32 c = 32; c < 127; ++c)
            list.push_back(c);
        list.push_back(0xE9);
        return list;
    }();
    return characters;
}

// The letters of "Centaines", "Dizaines" and "Unités". Stroking is dear, and
// checking every character with an outline would triple the loading time.
const std::vector<sf::Uint32>& outlinedCharacters() {
    static const std::vector<sf::Uint32> characters = {'C', 'D', 'U', 'a', 'e', 'i', 'n',
                                                       's', 't', 'z', 0xE9};
    return characters;
}

// As sf::Font::loadGlyph renders one: FreeType's error is what SFML 2.5.1
// ignores before reading a bitmap that was never made.
bool glyphRenders(FT_Face face, FT_Stroker stroker, sf::Uint32 character, bool outlined) {
    FT_Int32 flags = FT_LOAD_TARGET_NORMAL | FT_LOAD_FORCE_AUTOHINT;
    if (outlined)
        flags |= FT_LOAD_NO_BITMAP;
    FT_Glyph glyph;
    // SFML draws nothing for a glyph that does not load: harmless.
    if (FT_Load_Char(face, character, flags) != 0 || FT_Get_Glyph(face->glyph, &glyph) != 0)
        return true;
    if (outlined && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Stroker_Set(stroker, FT_Fixed(outlineThickness * 64), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_Stroke(&glyph, stroker, true);
    }
    bool rendered = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
    FT_Done_Glyph(glyph);
    return rendered;
}

bool allRender(FT_Face face, FT_Stroker stroker, const std::vector<sf::Uint32>& characters,
               unsigned size, bool outlined) {
    if (FT_Set_Pixel_Sizes(face, 0, size) != 0)
        return false;
    for (sf::Uint32 c : characters) {
        if (!glyphRenders(face, stroker, c, outlined))
            return false;
    }
    return true;
}

// A damaged font can open and still hold glyphs that crash SFML when first
// drawn: every character the program may show must render.
bool fontDrawsTheProgramsText(const std::string& path) {
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    bool fine = FT_New_Face(library, path.c_str(), 0, &face) == 0 &&
                FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0 &&
                FT_Stroker_New(library, &stroker) == 0;
    fine = fine && allRender(face, stroker, shownCharacters(), largestSize, false) &&
           allRender(face, stroker, outlinedCharacters(), outlinedSize, true);
    if (stroker)
        FT_Stroker_Done(stroker);
    FT_Done_FreeType(library);
    return fine;
}

// A texture has no move constructor: each time the list grew, every texture
// already in it would be copied again, through the GPU.
void reservePictures(Resources& resources, std::size_t more) {
    resources.textures.reserve(resources.textures.size() + more);
    resources.pictures.reserve(resources.pictures.size() + more);
}

bool reportFailure(const char* consoleLine, const std::string& path) {
    std::cout << consoleLine;
    std::ofstream report(crashReportFile, std::ios::out | std::ios::trunc);
    report << crashReport(path);
    return false;
}

} // namespace

std::string crashReport(const std::string& failedPath) {
    return crashMessage + failedPath;
}

bool Resources::loadResources(std::vector<std::string> fontPaths,
                              std::vector<std::string> texturePaths) {
    sf::Font font;
    sf::Image picture;
    fonts.reserve(fonts.size() + fontPaths.size());
    reservePictures(*this, texturePaths.size());
    for (const std::string& path : fontPaths) {
        if (!font.loadFromFile(path) || !fontDrawsTheProgramsText(path))
            return reportFailure("Erreur Font\n", path);
        fonts.push_back(font);
        std::cout << path << " charge\n";
    }
    for (const std::string& path : texturePaths) {
        if (!picture.loadFromFile(path) || !addPicture(picture))
            return reportFailure("Erreur Texture\n", path);
        std::cout << path << " charge\n";
    }
    return true;
}

bool Resources::addPicture(const sf::Image& picture) {
    textures.emplace_back();
    if (!textures.back().loadFromImage(picture)) {
        textures.pop_back();
        return false;
    }
    pictures.push_back(picture);
    return true;
}

void Resources::copyFrom(const Resources& source, std::size_t fontCount,
                         std::size_t textureCount) {
    fonts.insert(fonts.end(), source.fonts.begin(), source.fonts.begin() + fontCount);
    reservePictures(*this, textureCount);
    for (std::size_t i = 0; i < textureCount; ++i)
        addPicture(source.pictures[i]);
}

sf::Font Resources::getFont(unsigned index) const {
    return index < fonts.size() ? fonts[index] : sf::Font();
}

sf::Texture Resources::getTexture(unsigned index) const {
    // Uploaded from the picture rather than with sf::Texture's copy
    // constructor, which copies through a framebuffer: on Mesa's software
    // renderer a block whose texture was made that way took three to four
    // times as long to draw (27 blocks: 2.7 to 4.2 ms a frame against 1.1 ms).
    sf::Texture copy;
    if (index < pictures.size())
        copy.loadFromImage(pictures[index]);
    return copy;
}
