/*
 * Steps simulated time over popups from a SpawnPool and checks their picture, height, opacity and
 * return to the pool. A second test stops the time scale midway to show that both the movement and
 * the return wait for it.
 */
#include "Game/Sprites/PlayGame/EatEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/media/Sprite.h"
#include "platform/motion/SpawnPool.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/Game/Sprites/PlayGame/PopupPool.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

using popuptest::PopupPool;

} // namespace

TEST(EatEffect, ShowsTheGradePictureRisesAndReturnsToItsPool)
{
    support::EngineHarness harness;
    PopupPool popups;
    EatEffect* last = nullptr;
    for (int grade = 0; grade < 4; ++grade) {
        SCOPED_TRACE(grade);
        // Nothing is returned between rounds, so four popups are out at once.
        last = &popups.show(grade);
        EXPECT_EQ(last->img->sprite(), popups.sprites[grade]);
    }
    EXPECT_EQ(popups.pool->spawnedCount(), 4u);
    harness.stepSeconds(0.27);
    // Popups start at y = 100, so this one has risen by about 70.
    EXPECT_NEAR(last->transform().localPosition().y, 170, 1);
    EXPECT_NEAR(last->getComponent<platform::CanvasGroup>()->alpha(), 1, 1e-4);
    harness.stepSeconds(1.3);
    EXPECT_EQ(popups.pool->spawnedCount(), 0u);
    EXPECT_EQ(popups.pool->waitingCount(), 4u);
}

TEST(EatEffect, StandsStillWhilePaused)
{
    support::EngineHarness harness;
    PopupPool popups;
    auto& effect = popups.show(1);
    harness.stepSeconds(0.1);
    float const y = effect.transform().localPosition().y;
    platform::Time::setTimeScale(0);
    harness.stepSeconds(5);
    EXPECT_FLOAT_EQ(effect.transform().localPosition().y, y);
    EXPECT_EQ(popups.pool->spawnedCount(), 1u);
    platform::Time::setTimeScale(1);
    harness.stepSeconds(1.5);
    EXPECT_EQ(popups.pool->spawnedCount(), 0u);
    // The popup is back in the pool but can still be read; it ends 30 above its start, lower than
    // its height at 0.27 seconds.
    EXPECT_NEAR(effect.transform().localPosition().y, 130, 1);
}
