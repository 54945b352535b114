/*
 * Steps single blocks through their updates and checks the growth animation: a wait that depends
 * on the block's index, ten equal steps of scale, then rest. The position is checked along with
 * the scale, because the sprite must move as it grows for its centre to stay put. The blocks take
 * their textures from the shared blockResources, which the fixture has ready before any block is
 * built.
 */
#include "board/Block.h"

#include "ProgramResources.h"
#include "SfmlPrinting.h"

#include <gtest/gtest.h>

namespace {

class BlockTest : public ::testing::Test {
protected:
    BlockTest() { testing_support::programResources(); }
};

sf::Vector2f centreOf(const sf::FloatRect& rect) {
    return {rect.left + rect.width / 2, rect.top + rect.height / 2};
}

// Lends blockResources a 75 x 75 picture as an extra kind for one test.
struct SquarePictureKind {
    // Taken before the constructor body adds the picture, so it is the index the new entry
    // receives: with three textures present, kind becomes 3.
    unsigned kind = unsigned(blockResources.textures.size());
    SquarePictureKind() {
        sf::Image square;
        square.create(75, 75);
        blockResources.addPicture(square);
    }
    // Removes the last entry of both lists, so nothing else may be added while this object lives.
    ~SquarePictureKind() {
        blockResources.textures.pop_back();
        blockResources.pictures.pop_back();
    }
    // A copy would remove a second pair of entries when destroyed.
    SquarePictureKind(const SquarePictureKind&) = delete;
    SquarePictureKind& operator=(const SquarePictureKind&) = delete;
};

TEST_F(BlockTest, GrowsInTenStepsAboutItsCentreAfterItsDelay) {
    struct Case {
        unsigned kind;
        sf::Vector2f target;
        int index;
    };
    const Case cases[] = {
        {2, {651, 75}, 0},
        {1, {439, 210}, 4},
        {0, {54, 495}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", index " << c.index);
        Block block(c.kind, c.target, c.index);
        const sf::Vector2f size(block.texture.getSize());
        ASSERT_GT(size.x, 0.f);
        ASSERT_EQ(size, sf::Vector2f(blockResources.textures.at(c.kind).getSize()));
        const sf::Vector2f placeCentre = c.target + size / 2.f;
        EXPECT_EQ(block.sprite.getScale(), sf::Vector2f(0, 0));
        EXPECT_EQ(block.sprite.getPosition(), c.target);

        int updates = 0;
        // For index 4 the scale stays zero through 25 updates, the ten steps take updates 26 to
        // 35, and the block is then full size.
        for (; updates < 5 * c.index + 5; ++updates) {
            block.update();
            ASSERT_EQ(block.sprite.getScale(), sf::Vector2f(0, 0)) << "update " << updates + 1;
        }
        for (int step = 1; step <= 10; ++step) {
            block.update();
            ++updates;
            SCOPED_TRACE(::testing::Message() << "update " << updates);
            const float scale = 0.1f * float(step);
            EXPECT_NEAR(block.sprite.getScale().x, scale, 1e-6);
            EXPECT_NEAR(block.sprite.getScale().y, scale, 1e-6);
            // Half of the size still missing is added to the target: at scale 0.1 the sprite sits
            // 0.45 of its size to the right and below.
            const sf::Vector2f expected = c.target + size * (1 - scale) * 0.5f;
            EXPECT_NEAR(block.sprite.getPosition().x, expected.x, 1e-3);
            EXPECT_NEAR(block.sprite.getPosition().y, expected.y, 1e-3);
            const sf::Vector2f drawnCentre = centreOf(block.sprite.getGlobalBounds());
            EXPECT_NEAR(drawnCentre.x, placeCentre.x, 1e-3);
            EXPECT_NEAR(drawnCentre.y, placeCentre.y, 1e-3);
        }
        EXPECT_EQ(updates, 5 * c.index + 15);
        EXPECT_EQ(block.delay, 0);
        EXPECT_EQ(block.sprite.getScale(), sf::Vector2f(1, 1));
        EXPECT_EQ(block.sprite.getPosition(), c.target);

        for (int i = 0; i < 20; ++i)
            block.update();
        EXPECT_EQ(block.delay, 0);
        EXPECT_EQ(block.sprite.getScale(), sf::Vector2f(1, 1));
        EXPECT_EQ(block.sprite.getPosition(), c.target);
    }
}

TEST_F(BlockTest, HalfGrownSquarePictureKeepsItsCentre) {
    SquarePictureKind square;
    Block block(square.kind, {651, 75}, 0);
    for (int i = 0; i < 10; ++i)
        block.update();
    // Five updates of waiting and five of growth give scale 0.5. The offset is 75 x 0.5 x 0.5 =
    // 18.75, so 651 becomes 669.75 and 75 becomes 93.75.
    EXPECT_EQ(block.sprite.getScale(), sf::Vector2f(0.5f, 0.5f));
    EXPECT_EQ(block.sprite.getPosition(), sf::Vector2f(669.75f, 93.75f));
}

} // namespace
