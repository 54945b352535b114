#include "assets/FontCheck.h"

#include <SFML/Config.hpp>
#include <system_error>
#include <thread>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

namespace {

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

} // namespace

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

FontCheck::FontCheck(std::vector<std::string> paths) : paths(std::move(paths)) {
    if (this->paths.empty())
        return;
    // The thread alone writes the verdicts; they are read once it has ended.
    try {
        worker = std::thread([this] {
            for (const std::string& path : this->paths) {
                verdicts.push_back(fontDrawsTheProgramsText(path));
                if (!verdicts.back())
                    return;
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: each font is checked when it is loaded.
        this->paths.clear();
    }
}

FontCheck::~FontCheck() {
    finish();
}

void FontCheck::finish() {
    if (worker.joinable())
        worker.join();
}

bool FontCheck::drawsTheProgramsText(const std::string& path) {
    finish();
    for (std::size_t i = 0; i < verdicts.size(); ++i)
        if (paths[i] == path)
            return verdicts[i];
    return fontDrawsTheProgramsText(path);
}
