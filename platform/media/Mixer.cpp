/*
 * Drives the sources with one step per frame: it drops dead refs, renders the coming stretch if an
 * output is set, then advances the sources. Rendering comes first because it needs the positions
 * at which the stretch begins.
 */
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
    // A source listed twice would be mixed at double level and moved on twice per step.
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
        double const behind = m_owedFrames / m_outputRate;
        // At 44100 Hz, 0.0167 s makes 736.47 frames: 736 are handed over and 0.47 stays owed, so
        // the next buffer starts 0.47 / 44100 s before the positions.
        m_owedFrames += seconds * m_outputRate;
        auto const frames = static_cast<std::size_t>(m_owedFrames);
        m_owedFrames -= double(frames);
        m_buffer.assign(frames * 2, 0.0f);
        render(m_buffer, m_outputRate, behind);
        m_output(m_buffer);
    }
    for (AudioSource* source : sources()) {
        if (source->isActiveAndEnabled())
            source->advance(seconds);
    }
}

void Mixer::render(std::span<float> stereo, int sampleRate, double behind) const
{
    for (AudioSource* source : sources()) {
        if (source->isActiveAndEnabled())
            source->render(stereo, sampleRate, behind);
    }
    // Clamping waits until all sources are added: 0.8 + 0.6 - 0.5 gives 0.9, but clamping after
    // each would give 0.5.
    for (float& sample : stereo)
        sample = std::clamp(sample, -1.0f, 1.0f);
}

void Mixer::setOutput(Output output, int sampleRate)
{
    m_output = std::move(output);
    m_outputRate = sampleRate > 0 ? sampleRate : 44100;
    // The owed fraction is counted in frames of the previous rate, so it cannot carry over.
    m_owedFrames = 0;
}

} // namespace platform
