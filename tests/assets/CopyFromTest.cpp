#include "app/Startup.h"
#include "assets/Resources.h"
#include "board/Block.h"
#include "board/Column.h"
#include "widgets/Button.h"

#include "ProgramResources.h"
#include "SfmlPrinting.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using testing_support::programResources;

// The family of each program font, read straight from its file.
const std::vector<std::string>& fileFamilies() {
    static const std::vector<std::string> families = [] {
        std::vector<std::string> read;
        for (const std::string& path : fontPaths) {
            sf::Font font;
            if (font.loadFromFile(path))
                read.push_back(font.getInfo().family);
        }
        return read;
    }();
    return families;
}

const std::vector<sf::Image>& filePictures() {
    static const std::vector<sf::Image> pictures = [] {
        std::vector<sf::Image> read;
        for (const std::string& path : texturePaths) {
            read.emplace_back();
            read.back().loadFromFile(path);
        }
        return read;
    }();
    return pictures;
}

// Comparing families in order only says something if no two are alike.
void assertFilesTellApart() {
    const std::vector<std::string>& families = fileFamilies();
    ASSERT_EQ(families.size(), 3u);
    ASSERT_NE(families[0], families[1]);
    ASSERT_NE(families[1], families[2]);
    ASSERT_NE(families[0], families[2]);
    ASSERT_NE(filePictures()[0].getSize(), filePictures()[1].getSize());
    ASSERT_NE(filePictures()[1].getSize(), filePictures()[2].getSize());
}

bool samePixels(const sf::Texture& texture, const sf::Image& picture) {
    sf::Image drawn = texture.copyToImage();
    if (drawn.getSize() != picture.getSize())
        return false;
    std::size_t bytes = std::size_t(picture.getSize().x) * picture.getSize().y * 4;
    return std::memcmp(drawn.getPixelsPtr(), picture.getPixelsPtr(), bytes) == 0;
}

// fileIndexes: which file each element of the holder must come from, in order.
void expectFonts(const Resources& holder, const std::vector<int>& fileIndexes) {
    ASSERT_EQ(holder.fonts.size(), fileIndexes.size());
    for (std::size_t i = 0; i < fileIndexes.size(); ++i) {
        SCOPED_TRACE("font " + std::to_string(i));
        EXPECT_EQ(holder.fonts[i].getInfo().family, fileFamilies()[fileIndexes[i]]);
    }
}

void expectTextures(const Resources& holder, const std::vector<int>& fileIndexes) {
    ASSERT_EQ(holder.textures.size(), fileIndexes.size());
    for (std::size_t i = 0; i < fileIndexes.size(); ++i) {
        SCOPED_TRACE("texture " + std::to_string(i));
        EXPECT_TRUE(samePixels(holder.textures[i], filePictures()[fileIndexes[i]]));
    }
}

std::vector<int> firstIndexes(std::size_t count) {
    std::vector<int> indexes;
    for (std::size_t i = 0; i < count; ++i)
        indexes.push_back(int(i));
    return indexes;
}

class CopyFromTest : public ::testing::Test {
protected:
    void SetUp() override {
        programResources();
        assertFilesTellApart();
    }
};

TEST_F(CopyFromTest, CopiesTheFirstElementsOfEachListInLoadOrder) {
    struct Counts {
        std::size_t fonts;
        std::size_t textures;
    };
    const Counts cases[] = {{0, 0}, {1, 0}, {2, 0}, {0, 3}, {3, 3}, {2, 1}};
    for (const Counts& c : cases) {
        SCOPED_TRACE("copyFrom(" + std::to_string(c.fonts) + ", " + std::to_string(c.textures) +
                     ")");
        Resources holder;
        holder.copyFrom(programResources(), c.fonts, c.textures);
        expectFonts(holder, firstIndexes(c.fonts));
        expectTextures(holder, firstIndexes(c.textures));
    }
}

TEST_F(CopyFromTest, AppendsAfterWhatTheHolderAlreadyHas) {
    const Resources& source = programResources();
    Resources holder;
    holder.fonts.push_back(source.fonts[2]);
    holder.addPicture(source.pictures[2]);

    holder.copyFrom(source, 2, 2);

    expectFonts(holder, {2, 0, 1});
    expectTextures(holder, {2, 0, 1});
}

TEST_F(CopyFromTest, StartupFillsEachModuleHolderWithWhatItDrawsWith) {
    expectFonts(columnResources, {0});
    expectTextures(columnResources, {});
    expectFonts(buttonResources, {0, 1});
    expectTextures(buttonResources, {});
    expectFonts(blockResources, {});
    expectTextures(blockResources, {0, 1, 2});
}

TEST_F(CopyFromTest, GettersCopyAnElementOrGiveAnEmptyOnePastTheEnd) {
    const Resources empty;
    struct Case {
        const char* name;
        const Resources& holder;
        unsigned index;
        int fileIndex; // -1: an empty default object
    };
    const Case cases[] = {
        {"first", programResources(), 0, 0},
        {"last", programResources(), 2, 2},
        {"just past the end", programResources(), 3, -1},
        {"far past the end", programResources(), UINT_MAX, -1},
        {"empty holder", empty, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sf::Font font = c.holder.getFont(c.index);
        sf::Texture texture = c.holder.getTexture(c.index);
        if (c.fileIndex < 0) {
            EXPECT_EQ(font.getInfo().family, "");
            EXPECT_EQ(texture.getSize(), sf::Vector2u(0, 0));
        } else {
            EXPECT_EQ(font.getInfo().family, fileFamilies()[c.fileIndex]);
            EXPECT_TRUE(samePixels(texture, filePictures()[c.fileIndex]));
        }
    }
}

} // namespace
