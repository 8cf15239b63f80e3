// Material.h: how a renderer draws: a main texture, a colour and float properties by name.
#pragma once

#include "platform/core/Color.h"
#include "platform/media/Texture.h"

#include <map>
#include <memory>
#include <string>

namespace platform {

class Material {
public:
    explicit Material(std::string name = "Default");

    std::string const& name() const { return m_name; }

    // A property never set reads as 0, as the shaders' defaults do.
    float getFloat(std::string const& property) const;
    void setFloat(std::string const& property, float value) { m_floats[property] = value; }
    bool hasFloat(std::string const& property) const { return m_floats.contains(property); }

    // May be null: the renderer then draws the sprite's own texture.
    std::shared_ptr<Texture> const& mainTexture() const { return m_mainTexture; }
    void setMainTexture(std::shared_ptr<Texture> texture) { m_mainTexture = std::move(texture); }

    Color color() const { return m_color; }
    void setColor(Color color) { m_color = color; }

private:
    std::string m_name;
    std::map<std::string, float, std::less<>> m_floats;
    std::shared_ptr<Texture> m_mainTexture;
    Color m_color { Color::white() };
};

} // namespace platform
