/*
 * Checks how a UiRect turns its anchor, pivot, position, size and the scales above it into a
 * rectangle in screen pixels, and how the canvas fits itself to different screens. Expected
 * rectangles are given as their lower left corner and size, with y growing upwards. The screen
 * size is set and one frame run before a canvas is measured.
 */
#include "platform/ui/UiRect.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

using platform::Canvas;
using platform::GameObject;
using platform::Ref;
using platform::UiRect;
using platform::Vector2;
using platform::Vector3;

namespace {

Ref<GameObject> canvasObject()
{
    auto canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    return canvas;
}

UiRect& rectUnder(GameObject& parent, Vector2 size, Vector2 position)
{
    auto object = GameObject::create("Rect");
    object->transform().setParent(&parent.transform(), platform::KeepWorld::No);
    auto& rect = object->addComponent<UiRect>();
    rect.setSize(size);
    rect.setLocalPosition(position);
    return rect;
}

// A missing rectangle ends this helper before the optional is read, but the calling test carries
// on, as ASSERT_TRUE returns only from the function it stands in.
void expectRect(std::optional<platform::ScreenRect> rect, Vector2 min, Vector2 size)
{
    ASSERT_TRUE(rect.has_value());
    EXPECT_NEAR(rect->min.x, min.x, 1e-3);
    EXPECT_NEAR(rect->min.y, min.y, 1e-3);
    EXPECT_NEAR(rect->size.x, size.x, 1e-3);
    EXPECT_NEAR(rect->size.y, size.y, 1e-3);
}

} // namespace

TEST(UiRect, LaysOutFromAnchorPivotPositionAndScale)
{
    support::EngineHarness harness;
    harness.backend().setScreenSize(1242, 2208); // One pixel per canvas unit.
    harness.stepFrames(1);
    auto canvas = canvasObject();

    auto& centred = rectUnder(*canvas, { 200, 100 }, { 100, 50 });
    // Centre (621 + 100, 1104 + 50) less half the size gives (621, 1104).
    expectRect(centred.screenRect(), { 621, 1104 }, { 200, 100 });

    auto& top = rectUnder(*canvas, { 200, 100 }, { 0, -10 });
    top.setAnchor({ 0.5f, 1 });
    top.setPivot({ 0.5f, 1 });
    // The anchor is the middle of the top edge, (621, 2208). Ten units lower is 2198, and with the
    // pivot on its own top edge the rectangle hangs 100 further down, to 2098.
    expectRect(top.screenRect(), { 521, 2098 }, { 200, 100 });

    // A parent's scale scales its children's offsets and sizes; its own size too.
    auto& parent = rectUnder(*canvas, { 100, 100 }, { 0, 0 });
    parent.transform().setLocalScale({ 2, 2, 1 });
    auto& child = rectUnder(parent.gameObject(), { 10, 20 }, { 10, 0 });
    expectRect(parent.screenRect(), { 521, 1004 }, { 200, 200 });
    // The offset of 10 doubles to 20, so the centre is (641, 1104); half of the doubled size, (10,
    // 20), comes off that.
    expectRect(child.screenRect(), { 631, 1084 }, { 20, 40 });

    // Fill takes the parent's size plus its own size.
    auto& filled = rectUnder(*canvas, { 0, 360 }, { 0, -180 });
    filled.setStretch(platform::Stretch::Fill);
    EXPECT_EQ(filled.resolvedSize(), (Vector2 { 1242, 2568 }));
    // The centre is at 1104 - 180 = 924 and half the height is 1284, so the rectangle runs from
    // -360 to 2208: the extra 360 all lies below the screen.
    expectRect(filled.screenRect(), { 0, -360 }, { 1242, 2568 });
}

TEST(UiRect, FitsTheReferenceCanvasToTheScreen)
{
    struct Case {
        char const* name;
        int width;
        int height;
        float scale;
        Vector2 canvas;
    } const cases[] = {
        { "16:9 keeps the reference", 1080, 1920, 1080.0f / 1242, { 1242, 2208 } },
        { "taller keeps the width", 1080, 2400, 1080.0f / 1242, { 1242, 2760 } },
        { "wider keeps the height", 1536, 2048, 2048.0f / 2208, { 1536 * 2208.0f / 2048, 2208 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        support::EngineHarness harness;
        harness.backend().setScreenSize(c.width, c.height);
        harness.stepFrames(1);
        // The smaller of the width and height ratios wins, so the whole reference area fits. At
        // 1536 × 2048 the ratios are about 1.24 and 0.93; the height decides, and the canvas
        // widens to 1536 × 2208 / 2048 = 1656 units.
        EXPECT_FLOAT_EQ(Canvas::scale(), c.scale);
        EXPECT_NEAR(Canvas::size().x, c.canvas.x, 1e-2);
        EXPECT_NEAR(Canvas::size().y, c.canvas.y, 1e-2);
        // Something hung from the top edge stays at the top of every screen.
        auto canvas = canvasObject();
        auto& top = rectUnder(*canvas, { 100, 100 }, { 0, 0 });
        top.setAnchor({ 0.5f, 1 });
        top.setPivot({ 0.5f, 1 });
        // The result is in screen pixels and not in canvas units: on the taller screen 2760 units
        // × 1080 / 1242 is 2400.
        EXPECT_NEAR(top.screenRect()->max().y, float(c.height), 1e-2);
    }
}

TEST(UiRect, HasNoPlaceOutsideACanvas)
{
    support::EngineHarness harness;
    auto loose = GameObject::create("Loose");
    auto& rect = loose->addComponent<UiRect>();
    EXPECT_FALSE(rect.screenRect().has_value());
    EXPECT_EQ(UiRect::canvasOf(*loose), nullptr);
}
