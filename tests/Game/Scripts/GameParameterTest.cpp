/*
 * Sizes the simulated screen and checks the reference height derived from it, then walks the album
 * tables to prove that song ids 0 to 56 each appear once and in order.
 */
#include "Game/Scripts/GameParameter.h"

#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

TEST(GameParameter, ReferenceHeightFollowsScreensTallerThanSixteenByNine)
{
    struct Case {
        char const* name;
        int width;
        int height;
        // 2208 belongs to 16:9 and grows with extra height but does not shrink: 1080x2400 is 1.25
        // times as tall, so 2760, and 200 converts to 250.
        float referenceHeight;
        float converted200;
    };
    Case const cases[] = {
        { "exactly 16:9 keeps the design height", 1080, 1920, 2208, 200 },
        { "a taller screen keeps the width", 1080, 2400, 2760, 250 },
        { "landscape", 1920, 1080, 2208, 200 },
        { "square", 1000, 1000, 2208, 200 },
    };
    support::EngineHarness harness;
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        harness.backend().setScreenSize(c.width, c.height);
        harness.stepFrames(1); // The backend reports the new size with the next frame.
        EXPECT_FLOAT_EQ(GameParameter::GetScreeHeight(), c.referenceHeight);
        EXPECT_FLOAT_EQ(GameParameter::ConvertHeightWithCurrentScreen(200), c.converted200);
    }
}

TEST(GameParameter, AlbumsAreConsecutiveRunsCoveringEverySong)
{
    ASSERT_EQ(GameParameter::listSongAlbum.size(), 17u);
    ASSERT_EQ(GameParameter::listAlbum.size(), 17u);
    ASSERT_EQ(GameParameter::listEnemyChar.size(), 36u);
    // Running id across all albums: a gap, a repeat or a swapped id fails at its place, and 57 at
    // the end confirms the total.
    int next = 0;
    for (auto const& album : GameParameter::listSongAlbum) {
        for (int id : album)
            EXPECT_EQ(id, next++);
    }
    EXPECT_EQ(next, 57);
    EXPECT_EQ(GameParameter::listSongAlbum[15], std::vector<int> { 55 });
    EXPECT_EQ(GameParameter::listSongAlbum[16], std::vector<int> { 56 });
    EXPECT_EQ(GameParameter::listSongAlbum[9], std::vector<int> { 33 });
}
