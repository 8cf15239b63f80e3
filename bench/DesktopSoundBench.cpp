// DesktopSoundBench: a minute of a song through the desktop backend at the game's 30 frames a second,
// recorded by SDL's disk driver in real time, as a player would hear it (goal: no gap of 5 ms or
// more in the sound once it has begun, beyond the song's own silences). Run by hand: it takes a
// minute. SDL_VIDEODRIVER is set to dummy unless given.
// Also the game booted in the window, its home music started and the song list opened for the
// first time, a few seconds after the boot's long frames (goal: the device never runs dry;
// lowestQueuedMs: the least sound left queued when a frame came, from the music's start on;
// longestGapMs counts the songs' own silences and the pause before the music too).
#include "app/ActionScript.h"
#include "app/GameBoot.h"
#include "content/ContentSetup.h"
#include "content/pack/Catalogue.h"
#include "content/pack/ContentPack.h"
#include "platform/backends/desktop/DesktopBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Resources.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "tests/support/DiskRecording.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

constexpr int song = 55;
constexpr double seconds = 60;

// A fresh folder whose heard.raw SDL's disk driver records into.
std::filesystem::path recordingFolder()
{
    auto const folder
        = std::filesystem::temp_directory_path() / ("rhythm-sound-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    setenv("SDL_VIDEODRIVER", std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "dummy", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder / "heard.raw").string().c_str(), 1);
    return folder;
}

void aMinuteOfASong(benchmark::State& state)
{
    auto const folder = recordingFolder();
    auto const file = folder / "heard.raw";
    double gapMs = 0;
    double ownMs = 0;
    double heardSeconds = 0;
    for (auto _ : state) {
        int rate = 0;
        {
            auto opened = platform::DesktopBackend::open();
            if (!opened || !opened.value()->hasSound()) {
                state.SkipWithError("no window or no disk sound device");
                return;
            }
            rate = opened.value()->audio().sampleRate();
            platform::EngineOptions options;
            options.persistentDataPath = folder.string();
            options.backend = std::move(opened.value());
            platform::Engine engine(std::move(options));
            engine.time().setTargetFrameRate(30);
            content::ContentSetup::configure(engine);
            auto const name = content::Catalogue::songs()[song].name;
            auto clip = engine.resources().load<platform::AudioClip>(content::ContentPack::musicPath(name));
            if (!clip) {
                state.SkipWithError("the song's music is missing");
                return;
            }
            ownMs = 1000.0
                * double(
                    support::longestSilence(clip->samples().data(), clip->frameCount(), clip->channels()))
                / clip->sampleRate();
            auto& source = platform::GameObject::create("Music")->addComponent<platform::AudioSource>();
            source.setClip(clip);
            source.play();
            while (engine.time().realtimeSinceStartup() < seconds)
                engine.runFrame();
        }
        auto const heard = support::diskRecording(file);
        heardSeconds = double(heard.size() / 2) / rate;
        gapMs = 1000.0 * double(support::longestSilence(heard.data(), heard.size() / 2, 2)) / rate;
        if (gapMs >= 5 && gapMs > ownMs + 1)
            state.SkipWithError("the sound has a gap");
    }
    std::filesystem::remove_all(folder);
    state.counters["heardSeconds"] = heardSeconds;
    state.counters["longestGapMs"] = gapMs;
    state.counters["songsOwnLongestSilenceMs"] = ownMs;
}

void theFirstSongListWhileMusicPlays(benchmark::State& state)
{
    auto const folder = recordingFolder();
    auto parsed = app::ActionScript::parse("wait 2\n"
                                           "click Canvas/MusicPlayer/btnPlayMusic\n"
                                           "wait 1\n"
                                           "click Canvas/MusicPlayer/btnSelectSong\n"
                                           "wait 3\n");
    double gapMs = 0;
    double lowestQueuedMs = 0;
    for (auto _ : state) {
        int rate = 0;
        {
            auto opened = platform::DesktopBackend::open();
            if (!opened || !opened.value()->hasSound() || !parsed) {
                state.SkipWithError("no window or no disk sound device");
                return;
            }
            auto& audio = opened.value()->audio();
            rate = audio.sampleRate();
            platform::EngineOptions options;
            options.persistentDataPath = folder.string();
            options.dataPath = folder.string();
            options.backend = std::move(opened.value());
            platform::Engine engine(std::move(options));
            app::GameBoot::start(engine);
            auto script = parsed.value();
            double lowest = 1;
            bool done = false;
            while (!done) {
                engine.runFrame();
                app::GameBoot::settleWorkers(engine);
                done = script.step(engine) && engine.time().unscaledTime() > 6;
                if (engine.time().unscaledTime() > 2)
                    lowest = std::min(lowest, audio.queuedSeconds());
            }
            lowestQueuedMs = 1000 * lowest;
        }
        auto const heard = support::diskRecording(folder / "heard.raw");
        gapMs = 1000.0 * double(support::longestSilence(heard.data(), heard.size() / 2, 2)) / rate;
        if (lowestQueuedMs <= 0)
            state.SkipWithError("the sound device ran dry");
    }
    std::filesystem::remove_all(folder);
    state.counters["longestGapMs"] = gapMs;
    state.counters["lowestQueuedMs"] = lowestQueuedMs;
}

} // namespace

BENCHMARK(aMinuteOfASong)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(theFirstSongListWhileMusicPlays)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
