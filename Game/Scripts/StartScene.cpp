#include "Game/Scripts/StartScene.h"

#include "1QueltaSDK/Scripts/GoogleForceUpdate.h"
#include "Game/Scripts/GameParameter.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scenes.h"
#include "platform/core/Waits.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"

namespace {

constexpr char const* loadingText = "Loading";
constexpr char const* loadingOverflow = "Loading....";
constexpr float labelPeriod = 0.8f;

} // namespace

void StartScene::onFixedStep(float deltaSeconds)
{
    time += deltaSeconds;
    if (time < labelPeriod)
        return;
    if (loading.alive()) {
        std::string text = loading->text() + ".";
        loading->setText(text == loadingOverflow ? loadingText : text);
    }
    time = 0;
}

void StartScene::onFirstFrame()
{
    using platform::Preferences;
    time = 0;
    // Songs 55 and 56 are free on every start.
    Preferences::setInt("55", 1);
    Preferences::setInt("56", 1);
    Preferences::setInt("char_0", 1);
    GameParameter::CHAR_ID = Preferences::getInt("CHAR_ID", 0);
    Preferences::setInt("note_0", 1);
    GameParameter::NOTE_ID = Preferences::getInt("NOTE_ID", 0);
    Preferences::setInt("effect_-1", 1);
    GameParameter::EFFECT_ID = Preferences::getInt("EFFECT_ID", -1);
    GameParameter::unlockedCharSkin = Preferences::getInt("unlockedChar", 1);
    GameParameter::unlockedNoteSkin = Preferences::getInt("unlockedNote", 1);
    GameParameter::unlockedEffectSkin = Preferences::getInt("unlockedEffect", 1);
    if (txtVer.alive())
        txtVer->setText(platform::Services::deviceInfo().applicationVersion());
    startRoutine(LoadYourAsyncScene());
    // The current song is not persisted: every launch starts on song 55.
    GameParameter::songId = 55;
    FirebaseInit();
}

platform::Routine StartScene::LoadYourAsyncScene()
{
    // NOTE: a named wait: GCC 12 destroys a lambda temporary inside co_await twice.
    platform::Until const gatesOpen { [ready = firebaseReady] {
        return ready->load(std::memory_order_acquire) && GoogleForceUpdate::ready;
    } };
    co_await gatesOpen;
    co_await platform::Scenes::loadAsync("GameScene");
}

void StartScene::FirebaseInit()
{
    auto ready = firebaseReady;
    // Runs on a worker thread. The outcome is not looked at: a failed check never holds up the boot.
    platform::Services::analytics().checkAndFixDependencies().continueOnWorkerThread(
        [ready](platform::DependencyCheck const&) {
            platform::Services::analytics().setCollectionEnabled(true);
            ready->store(true, std::memory_order_release);
        });
}
