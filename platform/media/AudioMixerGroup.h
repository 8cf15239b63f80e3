// AudioMixerGroup.h: a named bus that sources send to; its volume scales everything routed through it.
#pragma once

#include <string>

namespace platform {

class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name, float volume = 1)
        : m_name(std::move(name))
        , m_volume(volume)
    {
    }

    std::string const& name() const { return m_name; }
    float volume() const { return m_volume; } // Linear gain, 0 and up.
    void setVolume(float volume) { m_volume = volume < 0 ? 0 : volume; }

private:
    std::string m_name;
    float m_volume { 1 };
};

} // namespace platform
