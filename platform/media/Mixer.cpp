#include "platform/media/Mixer.h"

#include "platform/core/Engine.h"
#include "platform/core/EngineLocal.h"
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// The source whose clip sounds now, if any.
AudioSource const* sounding(Ref<AudioSource> const& ref)
{
    AudioSource const* source = ref.get();
    if (!source || !source->isActiveAndEnabled() || !source->playback().isPlaying() || !source->clip())
        return nullptr;
    return source;
}

} // namespace

Mixer& Mixer::current()
{
    return EngineLocal<Mixer>::ensure(
        Engine::Hook::Frame, [](Mixer& mixer) { mixer.step(Engine::current()->time().unscaledDelta()); });
}

void Mixer::add(AudioSource& source)
{
    Ref<AudioSource> ref(source);
    auto const same = [&](Channel const& channel) { return channel.source == ref; };
    if (std::find_if(m_channels.begin(), m_channels.end(), same) == m_channels.end())
        m_channels.push_back({ ref, std::nullopt, {} });
}

std::vector<AudioSource*> Mixer::sources() const
{
    std::vector<AudioSource*> live;
    for (auto const& channel : m_channels) {
        if (AudioSource* source = channel.source.get())
            live.push_back(source);
    }
    return live;
}

void Mixer::Voice::advance(double seconds)
{
    position += seconds * pitch;
    double const length = clip->length();
    if (looping && length > 0)
        position -= std::floor(position / length) * length;
    gain.advance(seconds);
}

void Mixer::follow(Channel& channel)
{
    AudioSource const* source = sounding(channel.source);
    auto& playing = channel.playing;
    if (playing && source && playing->clip == source->clip()
        && playing->position == source->playback().position()) {
        playing->pitch = source->pitch();
        playing->looping = source->loop();
        playing->gain.retarget(source->gain());
        return;
    }
    if (playing) {
        playing->gain.retarget({});
        if (!playing->gain.silent())
            channel.fading.push_back(std::move(*playing));
        playing.reset();
    }
    if (!source)
        return;
    double wait = 0;
    for (Voice const& voice : channel.fading)
        wait = std::max(wait, voice.gain.remaining());
    playing = Voice { source->clip(), source->playback().position(), source->pitch(), source->loop(), {} };
    playing->gain.retarget(source->gain());
    playing->gain.delay(wait);
}

void Mixer::mix(Channel const& channel, std::span<float> stereo, double sampleRate, double behind)
{
    auto const sound = [&](Voice const& voice) {
        mixClip(stereo, sampleRate, *voice.clip, voice.position - behind * voice.pitch, voice.pitch,
            voice.looping, voice.gain, -behind);
    };
    // The ramps' clocks stand at the positions; the buffer starts `behind` them.
    if (channel.playing)
        sound(*channel.playing);
    for (Voice const& voice : channel.fading)
        sound(voice);
    if (AudioSource const* source = channel.source.get(); source && source->isActiveAndEnabled())
        source->renderOneShots(stereo, sampleRate, behind);
}

void Mixer::advance(Channel& channel, double seconds)
{
    AudioSource* source = channel.source.get();
    if (source && source->isActiveAndEnabled())
        source->advance(seconds);
    if (auto& playing = channel.playing) {
        // Where the source goes on with the same clip, its own position is the one to follow
        // exactly; a clip that has just ended goes on past its end here, in silence.
        if (sounding(channel.source) && source->clip() == playing->clip) {
            playing->gain.advance(seconds);
            playing->position = source->playback().position();
        } else {
            playing->advance(seconds);
        }
    }
    for (Voice& voice : channel.fading)
        voice.advance(seconds);
    std::erase_if(channel.fading, [](Voice const& voice) { return voice.gain.silent(); });
}

void Mixer::step(double seconds)
{
    for (Channel& channel : m_channels)
        follow(channel);
    std::erase_if(m_channels,
        [](Channel const& channel) { return !channel.source.alive() && channel.fading.empty(); });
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
        render(m_channels, m_buffer, rate, behind);
        m_output(m_buffer);
    }
    for (Channel& channel : m_channels)
        advance(channel, seconds);
}

void Mixer::render(std::span<float> stereo, int sampleRate) const
{
    // What the next step would find, without moving anything.
    auto channels = m_channels;
    for (Channel& channel : channels)
        follow(channel);
    render(channels, stereo, sampleRate, 0);
}

void Mixer::render(
    std::vector<Channel> const& channels, std::span<float> stereo, double sampleRate, double behind)
{
    for (Channel const& channel : channels)
        mix(channel, stereo, sampleRate, behind);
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
