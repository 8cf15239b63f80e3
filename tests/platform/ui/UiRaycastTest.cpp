/*
 * Pins down which UI objects a screen point hits, and in what order. Each test builds a canvas
 * with the uitest builders, then compares the names from hitNames, front first, with the expected
 * list. Draw order, canvas sort order, groups, masks and per-object switches are each varied while
 * the point stays at or near the canvas centre.
 */
#include "UiTestScene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

using platform::GameObject;
using Names = std::vector<std::string>;

TEST(UiRaycast, ReturnsHitsFrontToBackInDrawOrder)
{
    support::EngineHarness harness;
    auto canvas = uitest::canvas(harness);
    auto& panel = uitest::image(*canvas, "Panel", { 600, 600 });
    uitest::image(panel, "A");
    auto& b = uitest::image(panel, "B");
    uitest::image(b, "B child", { 50, 50 });
    // Children lie in front of their parent and later siblings in front of earlier ones, so B and
    // its child precede A, and the panel comes last.
    EXPECT_EQ(uitest::hitNames(uitest::at()), (Names { "B child", "B", "A", "Panel" }));

    // The last sibling is drawn last, so it comes to the front.
    panel.transform().child(0).setAsLastSibling();
    EXPECT_EQ(uitest::hitNames(uitest::at()), (Names { "A", "B child", "B", "Panel" }));
    // 200 to the right is past the edge of A and B (half of 200 is 100) but still on the panel
    // (half of 600 is 300). 400 is past that too.
    EXPECT_EQ(uitest::hitNames(uitest::at({ 200, 0 })), (Names { "Panel" }));
    EXPECT_EQ(uitest::hitNames(uitest::at({ 400, 0 })), (Names {}));
}

TEST(UiRaycast, LaterSortOrdersLieInFront)
{
    support::EngineHarness harness;
    // The canvas with the higher order is created first, so creation order alone would give the
    // opposite result.
    auto front = uitest::canvas(harness, 5);
    uitest::image(*front, "Front");
    auto back = uitest::canvas(harness, 0);
    uitest::image(*back, "Back");
    EXPECT_EQ(uitest::hitNames(uitest::at()), (Names { "Front", "Back" }));
}

TEST(UiRaycast, SkipsWhatCannotTakeThePointer)
{
    struct Case {
        char const* name;
        void (*change)(GameObject& target);
    } const cases[] = {
        { "inactive object", [](GameObject& target) { target.setActive(false); } },
        { "disabled graphic",
            [](GameObject& target) { target.getComponent<platform::Image>()->setEnabled(false); } },
        { "not a raycast target",
            [](GameObject& target) { target.getComponent<platform::Image>()->setRaycastTarget(false); } },
        { "group lets the pointer through",
            [](GameObject& target) {
                // The group goes on the parent, so this case also shows that a group acts on its
                // descendants.
                target.transform()
                    .parent()
                    ->gameObject()
                    .addComponent<platform::CanvasGroup>()
                    .setBlocksRaycasts(false);
            } },
        { "moved away",
            [](GameObject& target) {
                // Measured from the parent at -500, this puts the target's centre 400 right of the
                // tested point, far beyond its half width of 50.
                target.transform().setLocalPosition({ 900, 0, 0 });
            } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        support::EngineHarness harness;
        auto canvas = uitest::canvas(harness);
        // The two offsets cancel out, so the target sits at the canvas centre while its parent
        // stays 500 to the left and never joins the hits.
        auto& group = uitest::image(*canvas, "Group", { 100, 100 }, { -500, 0 });
        auto& target = uitest::image(group, "Target", { 100, 100 }, { 500, 0 });
        // The target must be hit before the change; otherwise an empty list afterwards would prove
        // nothing.
        ASSERT_EQ(uitest::hitNames(uitest::at()), (Names { "Target" }));
        c.change(target);
        EXPECT_EQ(uitest::hitNames(uitest::at()), (Names {}));
    }
}

TEST(UiRaycast, BlockingGroupCutsEveryControlBelowIt)
{
    support::EngineHarness harness;
    auto canvas = uitest::canvas(harness);
    auto& screen = uitest::image(*canvas, "Screen", { 1242, 2208 });
    auto& group = screen.addComponent<platform::CanvasGroup>();
    auto& button = uitest::image(screen, "Button");
    uitest::node(button, "Label", { 100, 50 }).addComponent<platform::Text>();
    // A sibling of the screen and not a child, so the group has no say over it.
    uitest::image(*canvas, "Beside", { 10, 10 }, { 300, 0 });

    group.setBlocksRaycasts(false);
    EXPECT_EQ(uitest::hitNames(uitest::at()), (Names {}));
    EXPECT_EQ(uitest::hitNames(uitest::at({ 300, 0 })), (Names { "Beside" }));
    // A disabled group no longer counts.
    group.setEnabled(false);
    EXPECT_EQ(uitest::hitNames(uitest::at()), (Names { "Label", "Button", "Screen" }));

    group.setEnabled(true);
    group.setAlpha(2);
    EXPECT_EQ(group.alpha(), 1);
    group.setAlpha(0.5f);
    button.getComponent<platform::Image>()->setAlpha(0.5f);
    // The group's alpha multiplies the graphic's own: 0.5 × 0.5 = 0.25.
    EXPECT_FLOAT_EQ(button.getComponent<platform::Image>()->visibleAlpha(), 0.25f);
}

TEST(UiRaycast, MaskedContentIsHitOnlyInsideItsMask)
{
    support::EngineHarness harness;
    auto canvas = uitest::canvas(harness);
    auto& viewport = uitest::node(*canvas, "Viewport", { 400, 400 });
    viewport.addComponent<platform::RectMask>();
    // The tile overflows the viewport: it reaches 500 above the centre, the viewport only 200. The
    // viewport carries no graphic, so it is never a hit itself.
    uitest::image(viewport, "Tile", { 400, 1000 });
    EXPECT_EQ(uitest::hitNames(uitest::at({ 0, 150 })), (Names { "Tile" }));
    EXPECT_EQ(uitest::hitNames(uitest::at({ 0, 300 })), (Names {})); // On the tile, outside the viewport.
    viewport.getComponent<platform::RectMask>()->setEnabled(false);
    EXPECT_EQ(uitest::hitNames(uitest::at({ 0, 300 })), (Names { "Tile" }));
}
