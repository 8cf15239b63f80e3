// Shots of the current frame: the draw list through the desktop renderer, offscreen, as a PNG file.
#include "platform/backends/desktop/FrameShot.h"
#include "platform/backends/desktop/AdOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FrameShots.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

TEST(FrameShot, WritesTheScreenAsDrawnWithItsPlacesAndSize)
{
    support::EngineHarness harness;
    harness.backend().setScreenSize(414, 736);
    auto& canvas = *platform::GameObject::create("Canvas");
    canvas.addComponent<platform::Canvas>();
    // A red square in the bottom-left corner of the canvas and a blue one at its top right.
    auto square = [&](char const* name, platform::Vector2 anchor, platform::Color colour) {
        // Anchor and pivot get the same corner, so the square lies flush inside that corner of the
        // canvas; with different values it would be shifted, partly off the screen or away from
        // the edge.
        auto& object = *platform::GameObject::create(name);
        object.transform().setParent(&canvas.transform());
        auto& rect = object.addComponent<platform::UiRect>();
        rect.setAnchor(anchor);
        rect.setPivot(anchor);
        rect.setSize({ 300, 300 });
        object.addComponent<platform::Image>().setColor(colour);
    };
    square("Red", { 0, 0 }, platform::Color::red());
    square("Blue", { 1, 1 }, platform::Color::blue());
    harness.stepFrames(1);

    auto const path = (harness.dataFolder() / "frame.png").string();
    auto picture = support::shoot(path);
    ASSERT_TRUE(picture.ok()) << picture.error().message;
    EXPECT_EQ(picture->width, 414);
    EXPECT_EQ(picture->height, 736);
    // 300 canvas units are 100 pixels at 414 wide; rows are read from the top.
    float const side = 300 * platform::Canvas::scale();
    // Single pixels are read with y from the top, so row 735 - 5 = 730 is five pixels above the
    // bottom edge, inside the red square.
    EXPECT_TRUE(support::near(picture->at(5, 735 - 5), platform::Color::red()));
    EXPECT_TRUE(support::near(picture->at(413 - 5, 5), platform::Color::blue()));
    // Unlike the single-pixel reads, the bounds count from the bottom left: the red square at the
    // bottom starts at y = 0 here.
    auto red = picture->bounds([](auto pixel) { return support::near(pixel, platform::Color::red()); });
    ASSERT_TRUE(red);
    EXPECT_NEAR(red->min.x, 0, 1);
    EXPECT_NEAR(red->min.y, 0, 1);
    EXPECT_NEAR(red->size.x, side, 1);
    EXPECT_NEAR(red->size.y, side, 1);
    // The middle lies clear of both squares: red ends near x = 100 and blue starts near 414 - 100
    // = 314.
    EXPECT_TRUE(support::near(picture->at(207, 368), platform::Color::black()));
}

TEST(FrameShot, ShowsTheAdvertisementsScreenWhileAnAdIsUp)
{
    support::EngineHarness harness;
    harness.backend().setScreenSize(414, 736);
    auto& canvas = *platform::GameObject::create("Canvas");
    canvas.addComponent<platform::Canvas>();
    auto& game = *platform::GameObject::create("Game");
    game.transform().setParent(&canvas.transform());
    game.addComponent<platform::UiRect>().setStretch(platform::Stretch::Fill);
    game.addComponent<platform::Image>().setColor(platform::Color::red());
    harness.stepFrames(1);

    auto const path = (harness.dataFolder() / "frame.png").string();
    // Takes a new shot on each call, writing over the same file, so the answer is for the moment
    // of the call. A failed shot is reported with EXPECT and gives 0, because ASSERT returns
    // without a value and cannot stand in a lambda that returns one.
    auto share = [&](platform::Color colour) {
        auto picture = support::shoot(path);
        EXPECT_TRUE(picture.ok()) << picture.error().message;
        if (!picture.ok())
            return 0.0f;
        platform::ScreenRect const all { { 0, 0 }, { float(picture->width), float(picture->height) } };
        int const count = picture->count(all, [&](auto pixel) { return support::near(pixel, colour, 8); });
        return float(count) / all.size.x / all.size.y;
    };
    auto const background = platform::AdOverlay::background;
    // The overlay's colour has byte channels, while the comparison wants 0 to 1.
    platform::Color const adColour { background.r / 255.0f, background.g / 255.0f, background.b / 255.0f, 1 };

    platform::Services::adMediation().showRewardedVideo("unlock_char_3");
    harness.stepSeconds(0.5);
    ASSERT_TRUE(platform::Services::adMediation().adOnScreen());
    // The plain screen with its lines of text, none of the game.
    float const covered = share(adColour);
    EXPECT_GT(covered, 0.9f);
    EXPECT_LT(covered, 1.0f);
    EXPECT_EQ(share(platform::Color::red()), 0);

    harness.stepSeconds(5);
    ASSERT_FALSE(platform::Services::adMediation().adOnScreen());
    // Exact equality holds here: with every pixel red, 304704 / 414 / 736 comes to 1 without
    // rounding.
    EXPECT_EQ(share(platform::Color::red()), 1);
}

TEST(FrameShot, ReportsAFileThatCannotBeWritten)
{
    support::EngineHarness harness;
    // The missing folder is not created on the way; the failure comes back as an error in the
    // result.
    auto written = platform::FrameShot::write((harness.dataFolder() / "no-folder" / "frame.png").string());
    ASSERT_FALSE(written.ok());
    EXPECT_NE(written.error().message.find("cannot be written"), std::string::npos);
}
