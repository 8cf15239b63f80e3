#include "app/RoundBot.h"

#include "app/ActionScript.h"
#include "app/NumberRange.h"

#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/PlayGame/NoteItem.h"
#include "Game/Scripts/PlayGame/NoteSpawnMediator.h"
#include "Game/Scripts/PlayState.h"
#include "platform/core/BackendEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

#include <set>
#include <sstream>

namespace app {

namespace {

constexpr platform::Key laneKey[4] { platform::Key::A, platform::Key::S, platform::Key::W, platform::Key::D };

std::uint64_t keyOf(platform::ObjectId id)
{
    return (std::uint64_t(id.slot) << 32) | id.generation;
}

} // namespace

RoundBot::RoundBot(Options options)
    : m_options(std::move(options))
    , m_random(m_options.seed)
{
}

void RoundBot::step(platform::Engine& engine, PlayState& round, double roundSeconds)
{
    if (m_options.keys)
        replay(engine, roundSeconds);
    else
        play(engine, round, roundSeconds);
}

void RoundBot::replay(platform::Engine& engine, double roundSeconds)
{
    auto const& keys = *m_options.keys;
    // An event is sent one frame ahead, so it arrives with the frame that passes its time.
    double const ahead = platform::Time::delta();
    while (m_nextKey < keys.size() && keys[m_nextKey].seconds <= roundSeconds + ahead) {
        send(engine, keys[m_nextKey].key, keys[m_nextKey].down);
        ++m_nextKey;
    }
}

void RoundBot::play(platform::Engine& engine, PlayState& round, double roundSeconds)
{
    float const height = GameParameter::GetScreeHeight();
    float const speed = NoteSpawnMediator::ScrollSpeed(); // Units per ms.
    float const perFrame = speed * 1000 * platform::Time::delta();
    // Where the head should be when the press is judged: the hit line, shifted by the timing error.
    float const target = 200 - height - static_cast<float>(m_options.timingErrorMs) * speed;

    std::set<std::uint64_t> queued;
    for (std::size_t lane = 0; lane < round.listNodeItem.size() && lane < 4; ++lane) {
        auto const key = laneKey[lane];
        for (auto const& ref : round.listNodeItem[lane])
            if (ref.alive())
                queued.insert(keyOf(ref->objectId()));
        if (m_tapDown[lane]) {
            send(engine, key, false);
            m_tapDown[lane] = false;
            continue; // The key must be up for a frame before it goes down again.
        }
        if (auto& hold = m_holds[lane]) {
            if (roundSeconds + 1e-9 >= hold->releaseAt) {
                send(engine, hold->key, false);
                hold.reset();
            }
            continue;
        }
        auto const& queue = round.listNodeItem[lane];
        NoteItem* head = nullptr;
        for (auto const& ref : queue)
            if ((head = ref.get()))
                break;
        if (!head || head->status == Status::EATING)
            continue;
        float const y = head->transform().localPosition().y;
        auto& seen = m_seen[keyOf(head->objectId())];
        // Notes only move down: one higher up than when it was last seen is a pooled object
        // spawned again, a new note.
        if (y > seen.y + 1)
            seen = Seen { false, false, y };
        seen.y = y;
        if (seen.pressed || seen.skipped)
            continue;
        // The press is judged in the next frame, before or after the head moves on by a frame's
        // scroll: aim the middle of that step at the target.
        if (y - perFrame / 2 > target + perFrame / 2)
            continue;
        if (m_options.skipShare > 0
            && std::uniform_real_distribution<double>(0, 1)(m_random) < m_options.skipShare) {
            seen.skipped = true;
            continue;
        }
        seen.pressed = true;
        send(engine, key, true);
        if (head->type == NoteType::LONG)
            m_holds[lane] = Hold { roundSeconds + platform::Time::delta() + head->duration / 1000.0, key };
        else
            m_tapDown[lane] = true;
    }
    std::erase_if(m_seen, [&queued](auto const& entry) { return !queued.contains(entry.first); });
}

void RoundBot::send(platform::Engine& engine, platform::Key key, bool down)
{
    ActionScript::push(
        engine, down ? platform::BackendEvent::keyDown(key) : platform::BackendEvent::keyUp(key));
}

platform::Result<std::vector<TimedKey>> RoundBot::parseKeys(std::string const& text)
{
    std::vector<TimedKey> keys;
    for (auto const& [number, line] : ActionScript::meaningfulLines(text)) {
        std::istringstream words(line);
        std::string seconds;
        std::string action;
        std::string name;
        words >> seconds;
        // Keys are due within a day, like a script's actions.
        NumberRange const range { 0, ActionScript::longestSeconds };
        auto const at = range.read(seconds);
        if (!at || !(words >> action >> name) || (action != "down" && action != "up"))
            return platform::fail("key file line " + std::to_string(number)
                + ": expected \"SECONDS down|up KEY\" with SECONDS " + range.describe("") + ", got \"" + line
                + "\".");
        auto key = ActionScript::keyNamed(name);
        if (!key)
            return platform::fail(
                "key file line " + std::to_string(number) + ": unknown key \"" + name + "\".");
        keys.push_back({ *at, *key, action == "down" });
    }
    std::stable_sort(
        keys.begin(), keys.end(), [](TimedKey const& a, TimedKey const& b) { return a.seconds < b.seconds; });
    return keys;
}

} // namespace app
