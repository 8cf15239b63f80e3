/*
 * Turns a text script into a list of timed input actions and plays them into a running engine, one
 * step() call at a time. parse() checks the whole text first and gives back either a complete
 * script or an error naming the line. step() then pushes pointer, key and application events to
 * the engine's backend until an action makes it stop, and keeps its place in m_next, m_waitUntil,
 * m_framesLeft and m_pendingRelease for the next call. Objects are looked up by path when their
 * action runs, so a script can name screens that do not exist yet at parse time. An object that is
 * missing then is logged and counted in m_failures, and the script goes on.
 */
#include "app/ActionScript.h"

#include "app/NumberRange.h"
#include "platform/core/BackendEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiRect.h"

#if RHYTHM_DESKTOP
#include "platform/backends/desktop/FrameShot.h"
#endif

#include <map>
#include <sstream>

namespace app {

namespace {

// Built on the first call and then shared. Index 0 is skipped, and if two keys had the same name,
// emplace would keep the lower index.
std::map<std::string, platform::Key> const& keyNames()
{
    static std::map<std::string, platform::Key> const names = [] {
        std::map<std::string, platform::Key> made;
        for (int index = 1; index < platform::keyCount; ++index) {
            auto key = static_cast<platform::Key>(index);
            made.emplace(std::string(platform::keyName(key)), key);
        }
        return made;
    }();
    return names;
}

} // namespace

// The first bad line ends parsing with its error, and the actions read before it are dropped with
// the local script.
platform::Result<ActionScript> ActionScript::parse(std::string const& text)
{
    using Kind = Action::Kind;
    ActionScript script;
    for (auto const& [number, line] : meaningfulLines(text)) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        // A copy: clang before 16 cannot capture a structured binding.
        auto bad = [at = number](std::string why) {
            return platform::fail("script line " + std::to_string(at) + ": " + why);
        };
        Action action;
        action.line = number;
        std::string argument;
        words >> argument;
        std::string rest;
        std::getline(words, rest);
        // The rest of the line joins the first word, so object names may contain spaces: "click
        // Canvas/Big Button" gives the path "Canvas/Big Button". A run of spaces after the first
        // word becomes one, and trailing spaces go.
        if (auto start = rest.find_first_not_of(' '); start != std::string::npos)
            argument += " " + rest.substr(start, rest.find_last_not_of(' ') - start + 1);
        if (verb == "wait") {
            NumberRange const range { 0, longestSeconds };
            auto seconds = range.read(argument);
            if (!seconds)
                return bad("wait needs " + range.describe("seconds") + ".");
            action.kind = Kind::Wait;
            action.seconds = *seconds;
        } else if (verb == "frames") {
            NumberRange const range { 0, mostFrames, true };
            auto frames = range.read(argument);
            if (!frames)
                return bad("frames needs " + range.describe("frames") + ".");
            action.kind = Kind::Frames;
            action.frames = static_cast<long>(*frames);
        } else if (verb == "click" || verb == "press" || verb == "release") {
            if (argument.empty())
                return bad(verb + " needs the path of an object, such as Canvas/PlayScreen/BtnPause.");
            action.kind = verb == "click" ? Kind::Click : verb == "press" ? Kind::Press : Kind::Release;
            action.path = argument;
        } else if (verb == "keydown" || verb == "keyup" || verb == "key") {
            auto key = keyNamed(argument);
            if (!key)
                return bad("unknown key \"" + argument + "\".");
            action.kind = verb == "keydown" ? Kind::KeyDown : verb == "keyup" ? Kind::KeyUp : Kind::KeyTap;
            action.key = *key;
        } else if (verb == "pause" || verb == "focus") {
            if (argument != "on" && argument != "off")
                return bad(verb + " needs on or off.");
            action.kind = verb == "pause" ? Kind::Pause : Kind::Focus;
            action.flag = argument == "on";
        } else if (verb == "quit") {
            action.kind = Kind::Quit;
        } else if (verb == "shot") {
            if (argument.empty())
                return bad("shot needs the name of a PNG file to write.");
            // Refused here, before anything runs, so step() never meets a shot in a build whose
            // shoot() does nothing.
            if (!canShoot())
                return bad("this build has no desktop renderer to take shots with.");
            action.kind = Kind::Shot;
            action.path = argument;
        } else {
            return bad("unknown action \"" + verb + "\".");
        }
        script.m_actions.push_back(std::move(action));
    }
    return script;
}

// Returns false while a wait, a frame count or the second half of a click or key tap is
// outstanding, otherwise what finished() says. A pending release is handled before anything else.
bool ActionScript::step(platform::Engine& engine)
{
    using Kind = Action::Kind;
    double const now = engine.time().unscaledTime();
    // The release has a step to itself: after a click in step 1, step 2 sends the release and step
    // 3 goes on with the next action.
    if (!m_pendingRelease.empty()) {
        Action release;
        release.path = m_pendingRelease;
        m_pendingRelease.clear();
        pointAt(engine, release, false);
        return finished();
    }
    // A negative m_waitUntil means no wait. The small tolerance keeps rounding in the sum of now
    // and seconds from costing an extra frame.
    if (m_waitUntil >= 0) {
        if (now + 1e-9 < m_waitUntil)
            return false;
        m_waitUntil = -1;
    }
    // With "frames 2" read in step 1, step 2 counts down to 1 and returns, and step 3 reaches 0
    // and carries on in the same call.
    if (m_framesLeft > 0 && --m_framesLeft > 0)
        return false;
    // Everything up to the next wait goes out with the next frame.
    while (m_next < m_actions.size()) {
        Action const& action = m_actions[m_next++];
        switch (action.kind) {
        case Kind::Wait:
            m_waitUntil = now + action.seconds;
            return false;
        case Kind::Frames:
            m_framesLeft = action.frames;
            // "frames 0" does not end the step, whereas "wait 0" does.
            if (m_framesLeft > 0)
                return false;
            break;
        case Kind::Click:
            // Down now, up with the next frame: a click is a press and release on one object.
            if (pointAt(engine, action, true))
                m_pendingRelease = action.path;
            // The step ends even if the press found no object; no release is queued then, so one
            // bad path counts as one failure, not two.
            return false;
        case Kind::Press:
            pointAt(engine, action, true);
            break;
        case Kind::Release:
            pointAt(engine, action, false);
            break;
        case Kind::KeyDown:
            push(engine, platform::BackendEvent::keyDown(action.key));
            break;
        case Kind::KeyUp:
            push(engine, platform::BackendEvent::keyUp(action.key));
            break;
        case Kind::KeyTap:
            push(engine, platform::BackendEvent::keyDown(action.key));
            // The key-up becomes the next action, so it opens the next step and the actions after
            // it follow in that same step. The insertion may move the vector's storage and leave
            // the reference action dangling, so nothing may use it after this statement.
            m_actions.insert(m_actions.begin() + static_cast<long>(m_next),
                Action { Kind::KeyUp, 0, 0, {}, action.key, false, action.line });
            return false;
        case Kind::Pause:
            push(engine, platform::BackendEvent::pause(action.flag));
            break;
        case Kind::Focus:
            push(engine, platform::BackendEvent::focus(action.flag));
            break;
        case Kind::Quit:
            push(engine, platform::BackendEvent::quit());
            break;
        case Kind::Shot:
            // The frame that has just been run, as drawn at its end.
            shoot(action);
            break;
        }
    }
    return finished();
}

// Looks the object up afresh, so a release follows an object that has moved since its press. On
// failure no event is pushed.
bool ActionScript::pointAt(platform::Engine& engine, Action const& action, bool down)
{
    auto* object = find(action.path);
    auto rect = object ? platform::UiRect::screenRectOf(*object) : std::nullopt;
    if (!rect) {
        ++m_failures;
        platform::Log::error("script line " + std::to_string(action.line) + ": no object on screen at \""
            + action.path + "\".");
        return false;
    }
    auto at = rect->center();
    // The move goes first so that the pointer is already at the rectangle's centre when the button
    // changes.
    push(engine, platform::BackendEvent::pointerMove(at));
    push(engine, down ? platform::BackendEvent::pointerDown(at) : platform::BackendEvent::pointerUp(at));
    return true;
}

void ActionScript::shoot(Action const& action)
{
#if RHYTHM_DESKTOP
    if (auto written = platform::FrameShot::write(action.path); !written) {
        ++m_failures;
        platform::Log::error("script line " + std::to_string(action.line) + ": " + written.error().message);
    }
#else
    (void)action;
#endif
}

bool ActionScript::canShoot()
{
#if RHYTHM_DESKTOP
    return true;
#else
    return false;
#endif
}

std::vector<std::pair<int, std::string>> ActionScript::meaningfulLines(std::string const& text)
{
    std::vector<std::pair<int, std::string>> out;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the numbers in messages match the script as
        // written.
        ++number;
        // A hash cuts the line wherever it stands, so no path or file name can contain one.
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.resize(hash);
        if (line.find_first_not_of(" \t\r") != std::string::npos)
            out.emplace_back(number, line);
    }
    return out;
}

void ActionScript::push(platform::Engine& engine, platform::BackendEvent event)
{
    engine.backend().push(event);
}

std::optional<platform::Key> ActionScript::keyNamed(std::string const& name)
{
    auto found = keyNames().find(name);
    if (found == keyNames().end())
        return std::nullopt;
    return found->second;
}

platform::GameObject* ActionScript::find(std::string const& path)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    // The bound includes path.size(), so "A/" yields "A" and an empty name, and an empty path
    // yields one empty name.
    while (start <= path.size()) {
        auto slash = path.find('/', start);
        if (slash == std::string::npos)
            slash = path.size();
        names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    if (names.empty())
        return nullptr;
    platform::GameObject* found = nullptr;
    platform::GameObject::forEachLoaded([&](platform::GameObject& object) {
        // The first name must belong to an object without a parent; a path cannot start in the
        // middle of a hierarchy.
        if (object.transform().parent() || object.name() != names.front())
            return false;
        platform::Transform* at = &object.transform();
        // Goes down one name at a time and stops at the first one missing. found then stays null,
        // so another root of the same name can still match.
        for (std::size_t i = 1; at && i < names.size(); ++i)
            at = at->find(names[i]);
        if (at)
            found = &at->gameObject();
        return found != nullptr;
    });
    return found;
}

} // namespace app
