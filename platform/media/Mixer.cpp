#include "platform/media/Mixer.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineLocal.h"
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

Mixer& Mixer::current()
{
    return EngineLocal<Mixer>::ensure(
        Engine::Hook::Frame, [](Mixer& mixer) { mixer.step(Engine::current()->time().unscaledDelta()); });
}

void Mixer::add(AudioSource& source)
{
    Ref<AudioSource> ref(source);
    if (std::find(m_sources.begin(), m_sources.end(), ref) == m_sources.end())
        m_sources.push_back(ref);
}

std::vector<AudioSource*> Mixer::sources() const
{
    std::vector<AudioSource*> live;
    for (auto const& ref : m_sources) {
        if (AudioSource* source = ref.get())
            live.push_back(source);
    }
    return live;
}

void Mixer::step(double seconds)
{
    std::erase_if(m_sources, [](Ref<AudioSource> const& ref) { return !ref.alive(); });
    if (seconds <= 0)
        return;
    if (m_output) {
        // The device runs a fraction of a frame behind the positions; render from there so that
        // consecutive buffers join without a gap or a repeat.
        // A pace far from 1 is no clock's drift but a fault: it is held to a sane range.
        double const pace = m_pace ? std::clamp(m_pace(), 0.5, 2.0) : 1.0;
        double const rate = m_outputRate * (std::isfinite(pace) ? pace : 1.0);
        double const behind = m_owedSeconds;
        auto const frames = static_cast<std::size_t>((behind + seconds) * rate);
        m_owedSeconds = std::max(0.0, behind + seconds - double(frames) / rate);
        m_buffer.assign(frames * 2, 0.0f);
        render(m_buffer, rate, behind);
        m_output(m_buffer);
    }
    for (AudioSource* source : sources()) {
        if (source->isActiveAndEnabled())
            source->advance(seconds);
    }
}

void Mixer::render(std::span<float> stereo, double sampleRate, double behind) const
{
    for (AudioSource* source : sources()) {
        if (source->isActiveAndEnabled())
            source->render(stereo, sampleRate, behind);
    }
    for (float& sample : stereo)
        sample = std::clamp(sample, -1.0f, 1.0f);
}

void Mixer::setOutput(Output output, int sampleRate, Pace pace)
{
    m_output = std::move(output);
    m_pace = std::move(pace);
    m_outputRate = sampleRate > 0 ? sampleRate : 44100;
    m_owedSeconds = 0;
}

} // namespace platform
