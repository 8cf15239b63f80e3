// The desktop backend on SDL's dummy video and sound drivers: a few real frames of a small scene.
#include "platform/backends/desktop/AudioLead.h"
#include "platform/backends/desktop/DesktopBackend.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/Mixer.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/support/DiskRecording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

std::filesystem::path temporaryFolder()
{
    // mkdtemp overwrites the six X in place, so the pattern has to be a writable string of its
    // own; afterwards it holds the name of the folder that was made.
    auto pattern = (std::filesystem::temp_directory_path() / "rhythm-desktop-XXXXXX").string();
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path {};
}

// No display or sound card is needed: SDL's dummy drivers stand in for them.
class DummyDrivers {
public:
    // SDL takes its drivers from the process environment, so an object of this class has to exist
    // before DesktopBackend::open() is called. The destructor removes the folder only: both
    // variables stay set for later tests until something overwrites them.
    explicit DummyDrivers(char const* audioDriver = "dummy")
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", audioDriver, 1);
    }
    ~DummyDrivers() { std::filesystem::remove_all(m_folder); }

    // Takes over the backend and gives the engine this object's folder for its data, so the object
    // should outlive the engine.
    std::unique_ptr<platform::Engine> engine(std::unique_ptr<platform::DesktopBackend> backend)
    {
        platform::EngineOptions options;
        options.persistentDataPath = m_folder.string();
        options.backend = std::move(backend);
        return std::make_unique<platform::Engine>(std::move(options));
    }

private:
    std::filesystem::path m_folder { temporaryFolder() };
};

// Other tests lean on these parts: the blue panel is the colour looked for around an advertisement
// and after a resize, and the one Image and the one AudioSource are found by type. A second of
// either would make those lookups ambiguous.
void buildScene()
{
    auto camera = platform::GameObject::create("Main Camera");
    camera->addComponent<platform::Camera>().setMain(true);
    auto body = platform::GameObject::create("Body");
    body->addComponent<platform::SpriteRenderer>().setSprite(
        platform::Sprite::fromPixels("dot", 1, 1, { 255, 255, 255, 255 }));

    auto canvas = platform::GameObject::create("Canvas");
    canvas->addComponent<platform::Canvas>();
    auto panel = platform::GameObject::create("Panel");
    panel->transform().setParent(&canvas->transform(), platform::KeepWorld::No);
    panel->addComponent<platform::UiRect>().setSize({ 600, 300 });
    panel->addComponent<platform::Image>().setColor(platform::Color::blue());
    auto label = platform::GameObject::create("Label");
    label->transform().setParent(&panel->transform(), platform::KeepWorld::No);
    label->addComponent<platform::UiRect>().setSize({ 600, 100 });
    label->addComponent<platform::Text>().setText("Tap to start");

    auto music = platform::GameObject::create("Music");
    auto& source = music->addComponent<platform::AudioSource>();
    // One second of a mono square wave that changes sign every 50 samples: 0 to 49 are -0.2, 50 to
    // 99 are 0.2, which makes 220.5 periods a second. No sample is zero, so a run of silence in
    // recorded output does not come from the tone.
    std::vector<float> tone(22050);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = (i / 50) % 2 ? 0.2f : -0.2f;
    source.setClip(std::make_shared<platform::AudioClip>("tone", 22050, 1, std::move(tone)));
    source.play();
}

} // namespace

TEST(DesktopBackend, RunsFramesOfAScenePacedWithSoundAndKeys)
{
    // Declared ahead of the engine and therefore destroyed after it, so the data folder is not
    // deleted while the engine still exists.
    DummyDrivers drivers;
    platform::LogCapture log;
    auto opened = platform::DesktopBackend::open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    // Moving the unique_ptr into the engine below hands over the pointer and leaves the object
    // where it is, so this reference stays good until the engine is reset. From the move on,
    // opened.value() is null and must not be used.
    auto& backend = *opened.value();
    EXPECT_TRUE(backend.hasSound());
    auto engine = drivers.engine(std::move(opened.value()));

    EXPECT_EQ(backend.screenWidth(), 414);
    EXPECT_EQ(backend.screenHeight(), 736);
    buildScene();
    for (int i = 0; i < 6; ++i)
        engine->runFrame();
    EXPECT_TRUE(platform::Mixer::current().hasOutput());
    // Paced to 60 frames a second by the steady clock: six frames take at least five frame times.
    EXPECT_GE(engine->time().realtimeSinceStartup(), 5.0 / 60);
    // Only the body's sprite brings pixels of its own; the plain panel and the label add nothing
    // to this count.
    EXPECT_EQ(backend.renderer().cachedTextureCount(), 1u);

    SDL_Event press {};
    press.type = SDL_KEYDOWN;
    press.key.keysym.scancode = SDL_SCANCODE_SPACE;
    // Pushed on SDL's own queue, the event reaches the input by the same path as a real key press.
    // It takes effect in the next runFrame, so the check has to follow that frame.
    SDL_PushEvent(&press);
    engine->runFrame();
    EXPECT_TRUE(engine->input().keyDown(platform::Key::Space));

    SDL_Event close {};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    engine->runFrame();
    EXPECT_TRUE(engine->quitRequested());
    // Reset before the log is counted, so that a warning or error raised while shutting down is
    // counted too.
    engine.reset();
    EXPECT_EQ(log.count(platform::LogLevel::Warning), 0u);
    EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);
}

TEST(DesktopBackend, TheDeviceHearsTheMixerWithoutGaps)
{
    // The disk driver takes its chunks on a clock of its own, 1.6% fast: the queue's lead has to
    // follow it. Three seconds is far more than a lead of fixed length lasts against that drift.
    DummyDrivers drivers("disk");
    // The process id keeps test runs that share a temporary folder from writing to one another's
    // recording.
    auto file
        = std::filesystem::temp_directory_path() / ("rhythm-sound-" + std::to_string(getpid()) + ".raw");
    // The disk driver looks this name up when the device opens, so it has to be set before open().
    setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
    platform::LogCapture log;
    auto opened = platform::DesktopBackend::open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    auto& backend = *opened.value();
    ASSERT_TRUE(backend.hasSound());
    // Copied out now because the checks need it after engine.reset(), when the backend reference
    // no longer holds.
    int const rate = backend.audio().sampleRate();
    auto engine = drivers.engine(std::move(opened.value()));
    engine->time().setTargetFrameRate(30);
    buildScene();
    // The tone lasts one second and the run three; without the loop, the silence after the tone's
    // end would count as a gap.
    platform::Component::findObjectOfType<platform::AudioSource>()->setLoop(true);
    while (engine->time().realtimeSinceStartup() < 3)
        engine->runFrame();
    // The recording is read only once the engine and its backend are gone, so the driver is no
    // longer writing to it.
    engine.reset();
    auto heard = support::diskRecording(file);
    std::filesystem::remove(file);

    // The samples are interleaved stereo, so half their number is the number of frames. At 48000
    // Hz, for instance, more than 120000 frames must have arrived, with no silence of 240 frames
    // or longer among them.
    EXPECT_GT(heard.size() / 2, std::size_t(2.5 * rate));
    EXPECT_LT(support::longestSilence(heard.data(), heard.size() / 2, 2), std::size_t(0.005 * rate))
        << "frames at " << rate << " Hz";
    EXPECT_EQ(log.count(platform::LogLevel::Warning), 0u);
}

TEST(DesktopBackend, TheDeviceHearsMusicStartAndStopWithoutAClick)
{
    // What a player does to the music, in the order the game does it, on a smooth tone: each
    // would jump by up to the tone's full swing without a ramp. The device's pace may stretch the
    // sound by up to the lead's correction, which makes the tone's steps that much larger.
    DummyDrivers drivers("disk");
    auto file
        = std::filesystem::temp_directory_path() / ("rhythm-ramps-" + std::to_string(getpid()) + ".raw");
    setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
    auto opened = platform::DesktopBackend::open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    ASSERT_TRUE(opened.value()->hasSound());
    int const rate = opened.value()->audio().sampleRate();
    auto engine = drivers.engine(std::move(opened.value()));
    engine->time().setTargetFrameRate(30);
    // The clip is made at the device's own rate, so its largest step can be compared with the
    // recording's without a rate conversion in between.
    auto song = [&](double phase) {
        return std::make_shared<platform::AudioClip>(
            "tone", rate, 1, support::sineWave(rate, 30, 437.77, 0.5f, phase));
    };
    auto const first = song(0);
    auto object = platform::GameObject::create("Music");
    auto& music = object->addComponent<platform::AudioSource>();
    // Nothing sounds until the step at 0.2 s, which sets the time before it plays.
    music.setPlayOnAwake(false);
    music.setClip(first);

    // The actions are plain function pointers, so their lambdas can capture nothing and the next
    // clip is passed in as an argument. Steps must be listed by rising time, because the loop
    // below only moves forward through them.
    struct Step {
        double at; // Seconds since the start.
        void (*act)(platform::AudioSource&, std::shared_ptr<platform::AudioClip> const&);
    };
    Step const steps[] = {
        { 0.2, [](auto& s, auto&) { s.setTime(12.3f), s.play(); } }, // The round's music, started late.
        { 0.5, [](auto& s, auto const& next) { s.setClip(next), s.play(); } }, // The next song.
        { 0.8, [](auto& s, auto&) { s.pause(); } },
        { 1.0, [](auto& s, auto&) { s.play(); } }, // Resumed.
        { 1.3, [](auto& s, auto&) { s.setTime(s.time() + 10); } },
        { 1.6, [](auto& s, auto&) { s.setTime(s.time() - 10); } },
        { 1.9, [](auto& s, auto&) { s.stop(); } }, // A lost round.
        { 2.1, [](auto& s, auto&) { s.play(); } },
        { 2.4, [](auto& s, auto&) { s.gameObject().setActive(false); } }, // Exit from the pause panel.
    };
    // This tone starts at a different phase from the first, so the two clips do not begin with the
    // same samples.
    auto const next = song(1.3);
    std::size_t done = 0;
    while (engine->time().realtimeSinceStartup() < 2.7) {
        // A late frame can pass the times of two steps at once; both then run, in order, before
        // the next frame. A step's time is thus the earliest it can happen, not the exact moment.
        for (; done < std::size(steps) && engine->time().realtimeSinceStartup() >= steps[done].at; ++done)
            steps[done].act(music, next);
        engine->runFrame();
    }
    EXPECT_EQ(done, std::size(steps));
    engine.reset();
    auto heard = support::diskRecording(file);
    std::filesystem::remove(file);

    float const own = support::largestStep(first->samples().data(), first->frameCount(), 1);
    // Dividing by one minus the limit gives slightly more room than multiplying by one plus it.
    // With a limit of 0.05, say, an own step of 0.0285 may grow to 0.03, while multiplying would
    // allow only 0.0299.
    float const paced = own / float(1 - platform::AudioLead::maximumCorrection);
    EXPECT_GT(heard.size() / 2, std::size_t(2 * rate));
    EXPECT_GT(*std::max_element(heard.begin(), heard.end()), 0.45f); // The tone was heard.
    EXPECT_LE(support::largestStep(heard.data(), heard.size() / 2, 2), paced + 1e-6f)
        << "the tone's own largest step: " << own;
}

// The colour of one pixel of what the window shows, from the top left.
SDL_Color pixelAt(SDL_Window& window, int x, int y)
{
    Uint32 pixel = 0;
    SDL_Rect const one { x, y, 1, 1 };
    // RGBA32 fixes the order of the bytes in memory on any machine, so they can be picked out
    // below as red, green, blue and alpha. The pitch of 4 is one row of a single pixel.
    SDL_RenderReadPixels(SDL_GetRenderer(&window), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    auto const* bytes = reinterpret_cast<Uint8 const*>(&pixel);
    return { bytes[0], bytes[1], bytes[2], bytes[3] };
}

TEST(DesktopBackend, AnAdvertisementCoversTheGameWhileItIsUp)
{
    DummyDrivers drivers;
    // The services are shared by the whole process. Resetting them here and at the end keeps
    // earlier tests' state out of this one, and its shortened watch time out of later ones.
    platform::Services::reset();
    auto opened = platform::DesktopBackend::open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    auto& backend = *opened.value();
    auto engine = drivers.engine(std::move(opened.value()));
    buildScene();
    auto const blueAt = [&] { return pixelAt(backend.window(), 115, 330); }; // On the panel, beside any text.
    engine->runFrame();
    EXPECT_EQ(blueAt().b, 255);

    auto& ads = platform::Services::adMediation();
    ads.policy().watchSeconds = 0.2; // Up for half a second or so.
    ads.showRewardedVideo("SkinUnlock");
    engine->runFrame();
    auto const covered = blueAt();
    EXPECT_EQ(covered.r, platform::AdOverlay::background.r);
    EXPECT_EQ(covered.g, platform::AdOverlay::background.g);
    EXPECT_EQ(covered.b, platform::AdOverlay::background.b);

    // The five-second bound ends the loop even if the advertisement never closes; the colour check
    // below then fails instead of the test hanging.
    while (ads.adOnScreen() && engine->time().unscaledTime() < 5)
        engine->runFrame();
    // The loop stops as soon as the advertisement is gone, when the last picture drawn may still
    // show it; this frame draws the game again.
    engine->runFrame();
    EXPECT_EQ(blueAt().b, 255);
    engine.reset();
    platform::Services::reset();
}

TEST(DesktopBackend, AResizedWindowShowsTheSameScreenWholeAndClicksLandWhereItIsDrawn)
{
    DummyDrivers drivers;
    auto opened = platform::DesktopBackend::open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    auto& backend = *opened.value();
    auto engine = drivers.engine(std::move(opened.value()));
    buildScene();
    engine->runFrame();
    auto const& panelObject = platform::Component::findObjectOfType<platform::Image>()->gameObject();
    // Kept from before any resize, as the rectangle that each case below must find unchanged.
    auto const panel = platform::UiRect::screenRectOf(panelObject);
    ASSERT_TRUE(panel);
    // On the panel, beside its label.
    platform::Vector2 const spot { panel->min.x + 20, panel->min.y + 20 };

    struct Case {
        char const* name;
        int width;
        int height;
        SDL_Point bar; // A window point on a bar.
    };
    // At 360 by 780 the width decides: 360 / 414 scales the height of 736 to 640 and leaves 140
    // rows for bars. At 800 by 600 the height decides: the picture is about 337 wide and some 462
    // columns are left over.
    Case const cases[] = {
        { "taller", 360, 780, { 180, 10 } },
        { "wider", 800, 600, { 10, 300 } },
        { "smaller", 207, 368, { 0, 0 } },
        { "as it opened", 414, 736, { -1, -1 } },
    };
    // The cases share one window and run in order, so the last one also checks the way back to the
    // opening size.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_SetWindowSize(&backend.window(), c.width, c.height);
        engine->runFrame();
        // The game's screen keeps the size it was laid out for.
        EXPECT_EQ(backend.screenWidth(), 414);
        EXPECT_EQ(backend.screenHeight(), 736);
        EXPECT_EQ(platform::UiRect::screenRectOf(panelObject), panel);

        auto const& fit = backend.renderer().fit();
        SDL_Rect const area = fit.area();
        EXPECT_TRUE(area.w == c.width || area.h == c.height) << area.w << " × " << area.h;
        // The area is in whole pixels, so its proportions can be slightly off: 337 / 600 is 0.5617
        // where 414 / 736 is 0.5625.
        EXPECT_NEAR(double(area.w) / area.h, 414.0 / 736, 0.01);
        // A rectangle of no size is enough, since only the position of the point is wanted.
        SDL_FRect const drawn = fit.toOutput({ spot, { 0, 0 } });
        int const x = int(drawn.x);
        int const y = int(drawn.y);
        EXPECT_EQ(pixelAt(backend.window(), x, y).b, 255);
        // A negative x marks a case that has no bar to look at.
        if (c.bar.x >= 0) {
            SDL_Color const bar = pixelAt(backend.window(), c.bar.x, c.bar.y);
            EXPECT_EQ(bar.r + bar.g + bar.b, 0);
        }

        SDL_Event press {};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.x = x;
        press.button.y = y;
        SDL_PushEvent(&press);
        engine->runFrame();
        platform::Vector2 const clicked = engine->input().pointerPosition();
        // One window pixel in units of the game's screen. Cutting x and y to whole numbers loses
        // less than that: in the half-size window the scale is 0.5, so the click may be up to 2
        // units off.
        float const pixel = 1 / fit.scale();
        EXPECT_NEAR(clicked.x, spot.x, pixel);
        EXPECT_NEAR(clicked.y, spot.y, pixel);
        // The button is released and a frame run, so that the next case starts with it up and its
        // press is a new one.
        press.type = SDL_MOUSEBUTTONUP;
        SDL_PushEvent(&press);
        engine->runFrame();
    }
}

TEST(DesktopBackend, GoesOnSilentWithoutASoundDevice)
{
    // Only the sound driver's name is unknown; the video driver is still the dummy, so the window
    // opens and the missing sound is the one thing under test.
    DummyDrivers drivers("no-such-driver");
    // In place before open(), because the warning is looked for straight after it.
    platform::LogCapture log;
    auto opened = platform::DesktopBackend::open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    EXPECT_FALSE(opened.value()->hasSound());
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "running silent"));

    auto engine = drivers.engine(std::move(opened.value()));
    buildScene();
    for (int i = 0; i < 3; ++i)
        engine->runFrame();
    EXPECT_FALSE(platform::Mixer::current().hasOutput());
    EXPECT_EQ(log.count(platform::LogLevel::Error), 0u);
}

TEST(DesktopBackend, GoesOnSilentWhenTheSoundDeviceGoesAway)
{
    DummyDrivers drivers;
    platform::LogCapture log;
    auto opened = platform::DesktopBackend::open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    auto& backend = *opened.value();
    ASSERT_TRUE(backend.hasSound());
    auto engine = drivers.engine(std::move(opened.value()));
    buildScene();
    engine->runFrame();

    SDL_Event removed {};
    removed.type = SDL_AUDIODEVICEREMOVED;
    // The event names the very device the backend opened, so it reads as the loss of that one and
    // not of some other.
    removed.adevice.which = backend.audio().device();
    SDL_PushEvent(&removed);
    for (int i = 0; i < 3; ++i)
        engine->runFrame();
    EXPECT_FALSE(backend.hasSound());
    // Three frames pass after the removal, yet one warning is expected: the loss is reported once,
    // not on every frame.
    EXPECT_EQ(log.count(platform::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "running silent"));
}

TEST(DesktopBackend, FailsToOpenWithoutAVideoDriver)
{
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    auto opened = platform::DesktopBackend::open();
    // An assertion rather than an expectation, because the next line reads the error, which a
    // successful result does not have.
    ASSERT_FALSE(opened.ok());
    EXPECT_NE(opened.error().message.find("The window cannot open"), std::string::npos);
}

TEST(DesktopBackend, RefusesAWindowThatNobodyCouldSee)
{
    // No display, and no driver asked for: SDL falls back to one that draws nowhere.
    unsetenv("SDL_VIDEODRIVER");
    // X11 and Wayland find their displays through these two variables. They are cleared for the
    // whole process, so they stay unset for tests that run later.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    auto opened = platform::DesktopBackend::open();
    if (opened.ok()) {
        // A machine whose console SDL can draw on (KMSDRM) has a display after all.
        std::string const driver = SDL_GetCurrentVideoDriver();
        EXPECT_NE(driver, "offscreen");
        EXPECT_NE(driver, "dummy");
        return;
    }
    EXPECT_NE(opened.error().message.find("There is no display"), std::string::npos)
        << opened.error().message;
    EXPECT_NE(opened.error().message.find("SDL_VIDEODRIVER=dummy"), std::string::npos);

    // Asked for by name, the dummy driver opens.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The result is a temporary, so this backend is gone again at the end of the statement.
    EXPECT_TRUE(platform::DesktopBackend::open().ok());
}

TEST(DesktopBackend, HandsOnlyWebAddressesToTheBrowser)
{
    DummyDrivers drivers;
    auto opened = platform::DesktopBackend::open();
    ASSERT_TRUE(opened.ok()) << opened.error().message;
    platform::LogCapture log;
    for (char const* url : { "file:///etc/passwd", "javascript:alert(1)", "market://details?id=x" }) {
        SCOPED_TRACE(url);
        // Cleared for each address; otherwise the warning about the first would satisfy the check
        // for the two after it.
        log.clear();
        opened.value()->openUrl(url);
        EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "only web addresses are opened"));
    }
}
