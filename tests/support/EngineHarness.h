// EngineHarness.h: an engine on the headless backend with a temporary data folder and a log capture, stepped
// by tests.
#pragma once

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Key.h"
#include "platform/core/Log.h"
#include "platform/core/TypeLabel.h"
#include "platform/core/Vector2.h"

#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>

namespace support {

class EngineHarness {
public:
    struct Options {
        int targetFrameRate { 60 };
        // Empty: a fresh temporary folder, removed with the harness.
        std::filesystem::path dataFolder;
        std::string contentFolder;
    };

    EngineHarness();
    explicit EngineHarness(Options options);
    ~EngineHarness();
    EngineHarness(EngineHarness const&) = delete;
    EngineHarness& operator=(EngineHarness const&) = delete;

    platform::Engine& engine() { return *m_engine; }
    platform::FrameTime& time() { return m_engine->time(); }
    platform::HeadlessBackend& backend() { return *m_backend; }
    platform::LogCapture& log() { return m_log; }
    std::filesystem::path const& dataFolder() const { return m_dataFolder; }

    // A new active top-level object named after T (or name) carrying a T, which wakes and
    // enables inside the call.
    template <class T, class... Args> T& spawn(Args&&... args)
    {
        auto object = platform::GameObject::create(platform::typeLabel(typeid(T)));
        return object->template addComponent<T>(std::forward<Args>(args)...);
    }
    template <class T, class... Args> T& spawnNamed(std::string name, Args&&... args)
    {
        auto object = platform::GameObject::create(std::move(name));
        return object->template addComponent<T>(std::forward<Args>(args)...);
    }

    void stepFrames(int frames = 1);
    // As many frames of the target rate as cover the seconds of unscaled time (0 for 0).
    void stepSeconds(double seconds);

    // Input arrives with the next frame's events.
    void keyDown(platform::Key key);
    void keyUp(platform::Key key);
    void pointerDown(platform::Vector2 position);
    void pointerUp(platform::Vector2 position);
    void pointerMove(platform::Vector2 position);

    // Application events, delivered at once (as between two frames).
    void pause(bool paused) { m_engine->sendApplicationPause(paused); }
    void focus(bool focused) { m_engine->sendApplicationFocus(focused); }
    void quit() { m_engine->quit(); }

    // Tears the engine down (quit, teardown, preferences saved) and starts a new one on the same
    // data folder, like a second launch of the program.
    void restart();

private:
    void start();

    Options m_options;
    std::filesystem::path m_dataFolder;
    bool m_ownsFolder { false };
    platform::LogCapture m_log;
    platform::HeadlessBackend* m_backend { nullptr };
    std::unique_ptr<platform::Engine> m_engine;
};

} // namespace support
