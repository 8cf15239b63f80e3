/*
 * Checks that a template works as a sleeping original: its build callback fills an object whose
 * components do not wake, and instantiate() makes copies of it that wake unless the template asks
 * for inactive ones. The tests read this off a component that counts its wakes, on the original
 * and on a copy. The harness comes first in each test, before any object or scene. The last test
 * loads scenes to show that copies end with their scene while the original can still be copied.
 */
#include "platform/media/Template.h"
#include "platform/core/GameObject.h"
#include "platform/media/Animator.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

using platform::GameObject;
using platform::Template;

namespace {

class WakeCounter final : public platform::ComponentOf<WakeCounter> {
public:
    int wakes { 0 };

protected:
    void onWake() override { ++wakes; }
};

std::shared_ptr<Template> opponent()
{
    return Template::build("Opponent", [](GameObject& root) {
        root.addComponent<WakeCounter>();
        auto body = GameObject::create("Body");
        // The child joins the root before it gets its component, so the animator is added to
        // something already inside the template.
        body->transform().setParent(&root.transform(), platform::KeepWorld::No);
        body->addComponent<platform::Animator>();
    });
}

} // namespace

TEST(Template, StaysAsleepWhileItsCopiesRun)
{
    support::EngineHarness harness;
    auto made = opponent();
    ASSERT_TRUE(made->object().alive());
    EXPECT_EQ(made->object()->getComponent<WakeCounter>()->wakes, 0);

    auto parent = GameObject::create("Background");
    auto copy = made->instantiate(parent->transform());
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->getComponent<WakeCounter>()->wakes, 1);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_NE(copy->transform().child(0).gameObject().getComponent<platform::Animator>(), nullptr);
    EXPECT_EQ(copy->hideFlags(), platform::HideFlags::None);
    EXPECT_EQ(made->object()->getComponent<WakeCounter>()->wakes, 0);
}

TEST(Template, InactiveTemplatesGiveInactiveCopies)
{
    support::EngineHarness harness;
    auto made = Template::build(
        "Hidden", [](GameObject& root) { root.addComponent<WakeCounter>(); },
        platform::CopiesStart::Inactive);
    auto copy = made->instantiate();
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->getComponent<WakeCounter>()->wakes, 0);
}

TEST(Template, OutlivesSceneLoadsWhileItsCopiesEndWithTheirScene)
{
    support::EngineHarness harness;
    harness.engine().sceneRegistry().add("Boot", [] {});
    harness.engine().sceneRegistry().add("Game", [] {});
    harness.engine().loadScene("Boot");
    // Boot has to be running before the copy is made, so that the copy belongs to the scene that
    // the next load ends.
    harness.stepFrames(1);
    auto made = opponent();
    auto copy = made->instantiate();
    harness.engine().loadScene("Game");
    harness.stepFrames(2);
    EXPECT_TRUE(made->object().alive());
    EXPECT_FALSE(copy.alive());
    EXPECT_TRUE(made->instantiate().alive());
}
