// ActionScript.h: `rhythm run SCRIPT`: timed actions (pointer clicks on objects named by their scene
// path, keys, waits, application pause, focus and quit, frame shots) replayed from the boot scene on.
#pragma once

#include "platform/core/Key.h"
#include "platform/core/Result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
struct BackendEvent;
class Engine;
class GameObject;
} // namespace platform

namespace app {

class ActionScript {
public:
    struct Action {
        enum class Kind {
            Wait,
            Frames,
            Click,
            Press,
            Release,
            KeyDown,
            KeyUp,
            KeyTap,
            Pause,
            Focus,
            Quit,
            Shot
        };
        Kind kind { Kind::Wait };
        double seconds { 0 }; // Wait.
        long frames { 0 }; // Frames.
        std::string path; // Click, Press, Release; Shot: the PNG file.
        platform::Key key { platform::Key::Unknown };
        bool flag { false }; // Pause, Focus.
        int line { 0 };
    };

    // rhythm run gives a script a day of game time at most: a longer wait could never end. A day
    // of frames at the engine's 60 frames a second bounds the frames action likewise.
    static constexpr double longestSeconds = 24 * 3600.0;
    static constexpr double mostFrames = longestSeconds * 60;

    // One action per line; see the README. Errors name the line.
    [[nodiscard]] static platform::Result<ActionScript> parse(std::string const& text);

    // Called after every frame: sends what is due for the next frame. True once every action has
    // been sent.
    bool step(platform::Engine& engine);
    bool finished() const { return m_next >= m_actions.size() && m_pendingRelease.empty(); }
    std::vector<Action> const& actions() const { return m_actions; }
    int failures() const { return m_failures; }

    // The object at a path of names from a top-level object ("Canvas/PlayScreen/BtnPause"), or
    // null. Inactive objects count: a script may name a control before it shows.
    static platform::GameObject* find(std::string const& path);
    // A key by its name ("A", "Left", "Space"), or none.
    static std::optional<platform::Key> keyNamed(std::string const& name);
    // The lines of a script or key file that say something, numbered from 1, comments ('#' on)
    // cut off.
    static std::vector<std::pair<int, std::string>> meaningfulLines(std::string const& text);
    // Hands an event to the engine's backend (headless or a window), for the next frame.
    static void push(platform::Engine& engine, platform::BackendEvent event);
    // Whether this build can take frame shots (it has the desktop renderer).
    static bool canShoot();

private:
    bool pointAt(platform::Engine& engine, Action const& action, bool down);
    void shoot(Action const& action);

    std::vector<Action> m_actions;
    std::size_t m_next { 0 };
    double m_waitUntil { -1 };
    long m_framesLeft { 0 };
    std::string m_pendingRelease; // A click's release goes out with the next frame.
    int m_failures { 0 };
};

} // namespace app
