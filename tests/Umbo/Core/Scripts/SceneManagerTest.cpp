// tests/Umbo/Core/Scripts/SceneManagerTest.cpp
#include "Umbo/Core/Scripts/SceneManager.h"

#include "platform/core/SceneRegistry.h"
#include "platform/core/Scenes.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Loads registered scenes by name and by index while callbacks and builders append to one shared
// list, so the order of its entries proves that the callback runs before the scene is built. An
// unknown name still runs its callback, then logs one error and leaves the active scene in place.
TEST(SceneManager, RunsTheCallbackFirstThenLoads)
{
    support::EngineHarness harness;
    std::vector<std::string> order;
    platform::Scenes::registry().add("Home", [&] { order.push_back("built Home"); });
    platform::Scenes::registry().add("GameScene", [&] { order.push_back("built GameScene"); });
    Umbo::SceneManagement::SceneManager::LoadScene("Home", [&] { order.push_back("start"); });
    // Scene indexes count from 0 in order of registration, so 1 is GameScene.
    Umbo::SceneManagement::SceneManager::LoadScene(1);
    EXPECT_EQ(order, (std::vector<std::string> { "start", "built Home", "built GameScene" }));
    EXPECT_EQ(platform::Scenes::activeSceneName(), "GameScene");

    harness.log().clear();
    Umbo::SceneManagement::SceneManager::LoadScene("Nowhere", [&] { order.push_back("start again"); });
    EXPECT_EQ(order.back(), "start again");
    EXPECT_EQ(platform::Scenes::activeSceneName(), "GameScene");
    EXPECT_EQ(harness.log().count(platform::LogLevel::Error), 1u);
}
