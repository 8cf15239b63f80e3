/*
 * Reduces the plugin's numeric state to a flag: only 1 means available, so 0, 2 and -1 all give an
 * unavailable record.
 */
#include "1QueltaSDK/MediationInfo/AdsInformation.h"

namespace QueltaSDK {

AdsInformation::AdsInformation(std::string name, std::int32_t state, std::string id, std::string detail)
    : m_name(std::move(name))
    , m_available(state == 1)
    , m_id(std::move(id))
    , m_detail(std::move(detail))
{
}

std::string AdsInformation::ToString() const
{
    return m_name + ";" + (m_available ? "True" : "False") + ";" + m_id;
}

} // namespace QueltaSDK
