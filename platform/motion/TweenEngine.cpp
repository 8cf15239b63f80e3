#include "platform/motion/TweenEngine.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/EngineLocal.h"
#include "platform/motion/TweenState.h"

#include <algorithm>
#include <exception>
#include <string>

namespace platform {

namespace {

// Float deltas summed over many frames fall a hair short of the duration they add up to.
constexpr double endTolerance = 1e-6;

} // namespace

TweenEngine& TweenEngine::current()
{
    return EngineLocal<TweenEngine>::ensure(
        Engine::Hook::Frame, [](TweenEngine& tweens) { tweens.step(engine().time().delta()); });
}

Tween TweenEngine::add(std::shared_ptr<TweenState> tween)
{
    Tween handle(tween);
    m_tweens.push_back(std::move(tween));
    return handle;
}

void TweenEngine::step(double seconds)
{
    if (seconds <= 0)
        return;
    // Over a snapshot: callbacks may make, kill or nest tweens.
    auto snapshot = m_tweens;
    for (auto const& tween : snapshot) {
        if (tween->nested || tween->done())
            continue;
        tween->elapsed += seconds;
        drive(*tween, tween->elapsed);
    }
    std::erase_if(m_tweens, [](auto const& tween) { return tween->nested || tween->done(); });
}

std::size_t TweenEngine::activeCount() const
{
    return static_cast<std::size_t>(std::count_if(m_tweens.begin(), m_tweens.end(),
        [](auto const& tween) { return !tween->nested && !tween->done(); }));
}

bool TweenEngine::drive(TweenState& tween, double time)
{
    if (tween.done())
        return true;
    // A tween starts once its time has come and gone: a step that ends right on the boundary
    // between two steps of a sequence belongs to the first.
    if (time <= tween.delay + endTolerance)
        return false;
    if (tween.target.isSet() && !tween.target.alive()) {
        tween.killed = true;
        return true;
    }
    double const active = time - tween.delay;
    if (!tween.started) {
        tween.started = true;
        if (tween.capture)
            tween.capture();
    }
    if (tween.isSequence) {
        // Delays set after insertion count too.
        for (auto const& child : tween.children)
            tween.duration = std::max(tween.duration, child.at + child.tween->span());
        // Index loop: a callback may add tweens to this sequence meanwhile.
        for (std::size_t i = 0; i < tween.children.size() && !tween.killed; ++i) {
            auto child = tween.children[i];
            drive(*child.tween, active - child.at);
        }
    } else if (tween.apply) {
        double const progress = tween.duration > 0 ? std::min(1.0, active / tween.duration) : 1.0;
        tween.apply(evaluateEase(tween.ease.value_or(m_defaultEase), static_cast<float>(progress)));
    }
    if (tween.killed)
        return true;
    call(tween.updated, "update");
    if (tween.killed)
        return true;
    if (active + endTolerance < tween.duration)
        return false;
    tween.finished = true;
    call(tween.completed, "completion");
    return true;
}

void TweenEngine::call(std::function<void()> const& callback, char const* what)
{
    if (!callback)
        return;
    // A copy: the callback may replace itself on its own tween.
    auto run = callback;
    try {
        run();
    } catch (std::exception const& error) {
        Log::error(std::string("A tween's ") + what + " callback failed: " + error.what());
    } catch (...) {
        Log::error(std::string("A tween's ") + what + " callback failed: unknown exception");
    }
}

} // namespace platform
