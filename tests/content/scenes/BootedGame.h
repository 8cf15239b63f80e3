// BootedGame.h: the game booted into "GameScene" on a fresh data folder, as a player starts it, with
// the objects of its screens found by path and clicked as a finger would.
#pragma once

#include "1QueltaSDK/Network/NetSdk/Hublo/NetMonobehavior.h"
#include "1QueltaSDK/Scripts/GoogleForceUpdate.h"
#include "Game/Scripts/GameParameter.h"
#include "Umbo/Audio/Scripts/Audio.h"
#include "content/ContentSetup.h"
#include "platform/core/Scenes.h"
#include "platform/services/Services.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "tests/1QueltaSDK/SdkHarness.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace scenetest {

// The game booted into "GameScene" on a fresh data folder, the mediation on policy.
class Game {
public:
    // At the headless backend's screen (1080 × 1920) unless another size is given.
    explicit Game(std::string const& policy = "default", std::string serverUrl = {},
        platform::Vector2 screen = { 1080, 1920 })
    {
        if (screen != platform::Vector2 { 1080, 1920 }) {
            engine().backend().setScreenSize(int(screen.x), int(screen.y));
            engine().stepFrames(1); // The new size arrives with a frame.
        }
        GoogleForceUpdate::ready = false;
        NetMonobehavior::SetServerUrl(std::move(serverUrl));
        GameParameter::suffle = GameParameter::loopOne = GameParameter::loopAlbum = false;
        // The registry is process-wide: each engine's boot makes its sources again.
        Umbo::Audio::IsInitialized = false;
        auto chosen = platform::AdPolicy::named(policy);
        EXPECT_TRUE(chosen);
        platform::Services::adMediation().setPolicy(*chosen);
        content::ContentSetup::configure(engine().engine());
        platform::Scenes::load(0);
        for (int frame = 0; frame < 900 && platform::Scenes::activeSceneName() != "GameScene"; ++frame) {
            engine().stepFrames(1);
            platform::Services::analytics().joinWorkers();
        }
        EXPECT_EQ(platform::Scenes::activeSceneName(), "GameScene");
        engine().stepSeconds(1.5); // The screens have faded in and the interstitial has loaded.
    }

    ~Game()
    {
        GoogleForceUpdate::ready = false;
        NetMonobehavior::SetServerUrl({});
    }

    support::EngineHarness& engine() { return m_sdk.engine(); }
    sdktest::SdkHarness& sdk() { return m_sdk; }
    platform::LogCapture& log() { return m_sdk.log(); }

    // The object at a path of names from a top-level object, or null.
    static platform::GameObject* find(std::string const& path)
    {
        std::stringstream names(path);
        std::string name;
        std::getline(names, name, '/');
        platform::GameObject* found = nullptr;
        platform::GameObject::forEachLoaded([&](platform::GameObject& object) {
            if (object.transform().parent() == nullptr && object.name() == name)
                found = &object;
            return found != nullptr;
        });
        while (found && std::getline(names, name, '/')) {
            auto* child = found->transform().find(name);
            found = child ? &child->gameObject() : nullptr;
        }
        return found;
    }
    static platform::GameObject& at(std::string const& path)
    {
        auto* object = find(path);
        if (!object)
            throw std::runtime_error("nothing at " + path);
        return *object;
    }

    // A finger's tap on the object's centre, then a frame.
    void click(std::string const& path)
    {
        auto* events = platform::EventSystem::current();
        ASSERT_NE(events, nullptr);
        EXPECT_TRUE(events->clickObject(at(path))) << path << " is covered or off screen";
        engine().stepFrames(1);
    }

    // A tab of the home screen, and its screen faded in.
    void open(std::string const& tab)
    {
        click("Canvas/MusicPlayer/" + tab);
        engine().stepSeconds(0.6);
    }

    // An unlock button's tap, and the time the mediation takes to answer (about two seconds).
    void unlock(std::string const& path)
    {
        click(path);
        engine().stepSeconds(3);
    }

    // A page of the skin screen: "CharTiles", "NoteTiles" or "EffectTiles".
    void page(std::string const& tiles) { click("Canvas/SkinScreen/" + tiles + "Page"); }

    static std::string text(std::string const& path)
    {
        return at(path).getComponent<platform::Text>()->text();
    }
    static bool shown(std::string const& path) { return at(path).activeInHierarchy(); }

private:
    sdktest::SdkHarness m_sdk;
};

} // namespace scenetest
