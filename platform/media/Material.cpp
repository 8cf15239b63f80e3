/*
 * Looks float properties up without inserting, so reading an unknown name leaves hasFloat false
 * for it.
 */
#include "platform/media/Material.h"

namespace platform {

Material::Material(std::string name)
    : m_name(std::move(name))
{
}

float Material::getFloat(std::string const& property) const
{
    auto found = m_floats.find(property);
    return found == m_floats.end() ? 0.0f : found->second;
}

} // namespace platform
