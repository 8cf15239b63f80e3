/*
 * Exercises sliders, toggles, scroll views and images as components of an engine on the headless
 * backend. Each test creates its EngineHarness before any object. Tests of layout or input build a
 * canvas with the uitest helpers, and pointer tests send screen positions to an EventSystem, as a
 * touch would arrive. Listeners collect what the widgets report, so the tests check the state
 * reached and also how often a change was announced.
 */
#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRect.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::GameObject;

TEST(Slider, ClampsAndReportsOnlyChanges)
{
    support::EngineHarness harness;
    auto& slider = GameObject::create("Health")->addComponent<platform::Slider>();
    slider.setMaxValue(4);
    std::vector<float> reported;
    // Added after the maximum is set, so the setup cannot leave a report in the list.
    slider.onValueChanged().addListener([&](float value) { reported.push_back(value); });
    struct Case {
        char const* name;
        float set;
        float value;
        bool reports;
    } const cases[] = {
        { "inside the range", 2, 2, true },
        { "the same value again", 2, 2, false },
        { "below the minimum", -0.05f, 0, true },
        { "below again, already at the minimum", -1, 0, false },
        { "above the maximum", 9, 4, true },
        { "not a number keeps the value", std::nanf(""), 4, false },
    };
    // The cases share one slider and depend on their order, each starting from the value the last
    // one left. From 2, -0.05 clamps to 0 and reports; -1 then clamps to 0 again and stays silent.
    // NaN follows 9, which is why the value kept is 4.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        reported.clear();
        slider.setValue(c.set);
        EXPECT_EQ(slider.value(), c.value);
        // A report carries the clamped value, not the one passed in: setting 9 gives a single 4.
        EXPECT_EQ(reported, c.reports ? std::vector<float> { c.value } : std::vector<float> {});
    }

    // Narrowing the range pulls the value in, and says so; whole numbers round.
    reported.clear();
    // The value is still 4 from the table, so a maximum of 3 forces a change.
    slider.setMaxValue(3);
    EXPECT_EQ(reported, (std::vector<float> { 3 }));
    slider.setWholeNumbers(true);
    slider.setValue(1.6f);
    EXPECT_EQ(slider.value(), 2);
    slider.setValueWithoutNotify(1);
    // 1.6 was rounded and reported as 2. The silent 1 must leave that as the last report, while
    // the normalized value below proves that it was stored.
    EXPECT_EQ(reported.back(), 2);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1.0f / 3);
}

TEST(Slider, ItsFillShowsTheValueFromTheLeft)
{
    support::EngineHarness harness;
    auto canvas = uitest::canvas(harness);
    auto& bar = uitest::image(*canvas, "Health", { 800, 40 });
    auto& slider = bar.addComponent<platform::Slider>();
    slider.setMaxValue(4);
    // Starts as a 10 by 10 square in the middle of the bar, so it can match the bar's left edge
    // and height only if the slider lays it out.
    auto& fill = *uitest::image(bar, "Fill", { 10, 10 }).getComponent<platform::UiRect>();
    slider.setFillRect(fill);
    auto const barRect = *platform::UiRect::screenRectOf(bar);
    struct Case {
        float value;
        // The clamped value divided by the maximum of 4: 0.5 gives 0.125, and 9 clamps to 4 and
        // gives 1.
        float share;
    } const cases[] = { { 2, 0.5f }, { 4, 1 }, { 0.5f, 0.125f }, { 0, 0 }, { 9, 1 } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.value);
        slider.setValue(c.value);
        auto const rect = *platform::UiRect::screenRectOf(fill.gameObject());
        EXPECT_FLOAT_EQ(rect.min.x, barRect.min.x);
        EXPECT_FLOAT_EQ(rect.min.y, barRect.min.y);
        EXPECT_NEAR(rect.size.x, barRect.size.x * c.share, 1e-3);
        EXPECT_FLOAT_EQ(rect.size.y, barRect.size.y);
    }
    // A wider range, a smaller share; the value moved without a report shows too.
    slider.setValue(2);
    // The value stays 2, now 2 / 8 of the bar. No value is set here, so the change of range must
    // resize the fill by itself.
    slider.setMaxValue(8);
    EXPECT_NEAR(platform::UiRect::screenRectOf(fill.gameObject())->size.x, barRect.size.x / 4, 1e-3);
    slider.setValueWithoutNotify(8);
    EXPECT_NEAR(platform::UiRect::screenRectOf(fill.gameObject())->size.x, barRect.size.x, 1e-3);
}

TEST(Toggle, FlipsOnClickAndReportsEachChange)
{
    support::EngineHarness harness;
    auto canvas = uitest::canvas(harness);
    auto& events = GameObject::create("EventSystem")->addComponent<platform::EventSystem>();
    auto& object = uitest::image(*canvas, "Shuffle");
    auto& toggle = object.addComponent<platform::Toggle>();
    auto& check = uitest::image(object, "Check", { 50, 50 }).addComponent<platform::Image>();
    check.setRaycastTarget(false);
    toggle.setCheckmark(platform::Ref<platform::Graphic>(check));
    std::vector<bool> reported;
    toggle.onValueChanged().addListener([&](bool on) { reported.push_back(on); });
    // The checkmark takes on the toggle's initial off state as soon as it is attached, before any
    // click.
    EXPECT_FALSE(check.enabled());

    // The image is centred on the canvas, so at() without an offset lands on it; down and up at
    // one point make a click.
    events.pointerDown(uitest::at());
    events.pointerUp(uitest::at());
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    toggle.setIsOn(true); // No change, no report.
    toggle.setInteractable(false);
    events.pointerDown(uitest::at());
    events.pointerUp(uitest::at());
    toggle.setIsOn(false);
    // Had setIsOn(true) reported on a toggle already on, a second true would appear here.
    EXPECT_EQ(reported, (std::vector<bool> { true, false }));
}

TEST(ScrollView, PositionsContentFromTopToBottom)
{
    support::EngineHarness harness;
    auto canvas = uitest::canvas(harness);
    auto& viewport = uitest::node(*canvas, "Viewport", { 600, 1000 });
    auto& content = uitest::node(viewport, "Content", { 600, 3000 });
    auto& contentRect = *content.getComponent<platform::UiRect>();
    // With anchor and pivot both at the middle of the top edge, y = 0 aligns the tops of content
    // and viewport, and a larger y moves the content up.
    contentRect.setAnchor({ 0.5f, 1 });
    contentRect.setPivot({ 0.5f, 1 });
    auto& scroll = viewport.addComponent<platform::ScrollView>();
    scroll.setViewport(platform::Ref<platform::UiRect>(*viewport.getComponent<platform::UiRect>()));
    scroll.setContent(platform::Ref<platform::UiRect>(contentRect));
    EXPECT_EQ(contentRect.localPosition().y, 0);
    // The content overflows by 3000 - 1000 = 2000, and y is (1 - position) * 2000: 0 gives 2000,
    // and 0.75 gives 500.
    scroll.setVerticalNormalizedPosition(0);
    EXPECT_EQ(contentRect.localPosition().y, 2000);
    scroll.setVerticalNormalizedPosition(0.75f);
    EXPECT_EQ(contentRect.localPosition().y, 500);
    // Positions outside 0 to 1 are clamped, so -2 reads back as 0.
    scroll.setVerticalNormalizedPosition(-2);
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 0);
}

TEST(ScrollView, FollowsADragAndADragIsNoClick)
{
    support::EngineHarness harness;
    auto canvas = uitest::canvas(harness);
    auto& events = GameObject::create("EventSystem")->addComponent<platform::EventSystem>();
    auto& viewport = uitest::image(*canvas, "Viewport", { 600, 1000 });
    auto& content = uitest::node(viewport, "Content", { 600, 3000 });
    auto& contentRect = *content.getComponent<platform::UiRect>();
    contentRect.setAnchor({ 0.5f, 1 });
    contentRect.setPivot({ 0.5f, 1 });
    // The row covers the whole content and carries the button, so presses land on it, and a drag
    // has to reach the scroll view on its ancestor.
    auto& row = uitest::image(content, "Row", { 600, 3000 });
    int clicks = 0;
    row.addComponent<platform::Button>().onClick().addListener([&] { ++clicks; });
    auto& scroll = viewport.addComponent<platform::ScrollView>();
    scroll.setViewport(platform::Ref<platform::UiRect>(*viewport.getComponent<platform::UiRect>()));
    scroll.setContent(platform::Ref<platform::UiRect>(contentRect));

    // A small wobble is still a click.
    events.pointerDown(uitest::at());
    events.pointerUp(uitest::at({ 0, 5 }));
    EXPECT_EQ(clicks, 1);
    // The wobble must not scroll at all: 5 of 2000 pixels would already give 0.9975.
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 1);

    // Pushing the rows up by 500 of the 2000 pixels they overflow by scrolls a quarter down.
    events.pointerDown(uitest::at());
    events.pointerMove(uitest::at({ 0, 200 }));
    // The release lies 300 pixels past the last move, and that distance must count too; with the
    // move alone the position would be 0.9.
    events.pointerUp(uitest::at({ 0, 500 }));
    // Still the one click from the wobble: a press that became a drag must not fire the button on
    // release.
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.75f);
    EXPECT_FLOAT_EQ(contentRect.localPosition().y, 500);
}

TEST(Image, NativeSizeIsTheSpritesPixelSize)
{
    support::EngineHarness harness;
    auto object = GameObject::create("Icon");
    auto& image = object->addComponent<platform::Image>();
    image.setNativeSize(); // No sprite: nothing to take.
    // Neither adding the Image nor sizing it without a sprite may create a UiRect.
    EXPECT_EQ(object->getComponent<platform::UiRect>(), nullptr);
    image.setSprite(std::make_shared<platform::Sprite>("icon", platform::Vector2 { 128, 96 }));
    image.setNativeSize();
    // The test never adds a UiRect, so it must exist by now through the image's own calls.
    EXPECT_EQ(object->getComponent<platform::UiRect>()->size(), (platform::Vector2 { 128, 96 }));
}
