// The skin screen: counters on entry and on every unlock (stored), previews of the chosen skins.
#include "Game/Scripts/SelectSkinState.h"

#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "platform/core/Preferences.h"
#include "platform/core/SignalHub.h"
#include "platform/graph/StateGraph.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

// The skin screen on a state graph, with the previews and count labels it writes to. The graph
// rests in "Other" after construction, so a test can change GameParameter first and then enter
// "Skin" to see what entry does with it.
struct SkinScreen {
    support::EngineHarness harness;
    platform::StateGraph* graph { nullptr };
    SelectSkinState* screen { nullptr };
    std::vector<platform::GameObject*> chars;
    std::vector<platform::GameObject*> notes;

    SkinScreen()
    {
        // Hub and parameters are static and carry over between tests, so both are put back before
        // the screen component is created.
        platform::SignalHub::reset();
        GameParameter::CHAR_ID = GameParameter::NOTE_ID = 0;
        GameParameter::unlockedCharSkin = GameParameter::unlockedNoteSkin = GameParameter::unlockedEffectSkin
            = 1;
        auto& machine = *platform::GameObject::create("Graph");
        graph = &machine.addComponent<platform::StateGraph>();
        auto root = platform::GameObject::create("SkinRoot");
        root->setActive(false);
        root->addComponent<platform::CanvasGroup>();
        screen = &machine.addComponent<SelectSkinState>();
        screen->m_uiRoot = *root;
        // The numbers of previews, 33 and 15, are the totals expected after the slash in the
        // character and note counters. Effects have a counter but no previews here.
        for (int i = 0; i < 33; ++i)
            chars.push_back(&preview(*root, screen->listChar));
        for (int i = 0; i < 15; ++i)
            notes.push_back(&preview(*root, screen->listNote));
        // Iterates over the addresses of the reference fields, so that each assignment lands in
        // the screen itself and not in a copy.
        for (auto* label :
            { &screen->txtCharSkinCount, &screen->txtNoteSkinCount, &screen->txtEffectSkinCount })
            *label = platform::GameObject::create("Count")->addComponent<platform::Text>();
        graph->addState("Skin", screen);
        graph->addState("Other");
        graph->setFirstState("Other");
        harness.stepFrames(1);
    }

    // Adds the preview to the screen's own list and returns it for the test's list, so both hold
    // the same objects in the same order. It starts hidden, which means that a visible one was
    // switched on by the screen.
    static platform::GameObject& preview(
        platform::GameObject& root, std::vector<platform::Ref<platform::GameObject>>& list)
    {
        auto object = platform::GameObject::create("Preview");
        object->transform().setParent(&root.transform());
        object->setActive(false);
        list.emplace_back(*object);
        return *object;
    }

    std::vector<std::string> counters() const
    {
        return { screen->txtCharSkinCount->text(), screen->txtNoteSkinCount->text(),
            screen->txtEffectSkinCount->text() };
    }

    // Collects the positions of all previews that are switched on. activeSelf looks at the
    // object's own flag, so the result does not depend on whether the root is visible. Comparing
    // the whole list also catches an old preview left on beside the new one.
    static std::vector<int> shown(std::vector<platform::GameObject*> const& previews)
    {
        std::vector<int> indices;
        for (std::size_t i = 0; i < previews.size(); ++i) {
            if (previews[i]->activeSelf())
                indices.push_back(static_cast<int>(i));
        }
        return indices;
    }
};

} // namespace

TEST(SelectSkinState, EntryWritesTheCountersAndShowsTheChosenPreviews)
{
    SkinScreen skins;
    // Set before the transition, because entry is what reads it; character 0 is left as it was, so
    // the two lists must show different positions.
    GameParameter::NOTE_ID = 3;
    ASSERT_TRUE(skins.graph->transitionTo("Skin"));
    EXPECT_EQ(skins.counters(), (std::vector<std::string> { "1/33", "1/15", "1/9" }));
    EXPECT_EQ(SkinScreen::shown(skins.chars), std::vector<int> { 0 });
    EXPECT_EQ(SkinScreen::shown(skins.notes), std::vector<int> { 3 });
}

TEST(SelectSkinState, ChangesSwapThePreviewAndUnlocksRewriteAndStoreTheCounters)
{
    SkinScreen skins;
    ASSERT_TRUE(skins.graph->transitionTo("Skin"));
    GameParameter::CHAR_ID = 7;
    // The signal carries no index, so the screen takes the new one from GameParameter and the
    // value must be written before the dispatch.
    platform::SignalHub::get<OnChangeCharSkin>().dispatch();
    EXPECT_EQ(SkinScreen::shown(skins.chars), std::vector<int> { 7 });
    GameParameter::NOTE_ID = 14;
    platform::SignalHub::get<OnChangeNoteSkin>().dispatch();
    EXPECT_EQ(SkinScreen::shown(skins.notes), std::vector<int> { 14 });

    GameParameter::unlockedCharSkin = 2;
    GameParameter::unlockedEffectSkin = 3;
    platform::SignalHub::get<UpdateUnlockCount>().dispatch();
    // All three labels are rewritten by the one signal, including the note counter, which did not
    // change; the stored values below follow the same rule.
    EXPECT_EQ(skins.counters(), (std::vector<std::string> { "2/33", "1/15", "3/9" }));
    EXPECT_EQ(platform::Preferences::getInt("unlockedChar"), 2);
    EXPECT_EQ(platform::Preferences::getInt("unlockedNote"), 1);
    EXPECT_EQ(platform::Preferences::getInt("unlockedEffect"), 3);
}

TEST(SelectSkinState, ASelectionOutsideThePreviewsShowsNone)
{
    SkinScreen skins;
    // Valid positions run from 0 to 32, so 40 must match no preview, both on entry and on the
    // later change signal, and must not index past the list.
    GameParameter::CHAR_ID = 40; // A damaged store.
    ASSERT_TRUE(skins.graph->transitionTo("Skin"));
    EXPECT_TRUE(SkinScreen::shown(skins.chars).empty());
    platform::SignalHub::get<OnChangeCharSkin>().dispatch();
    EXPECT_TRUE(SkinScreen::shown(skins.chars).empty());
}
