/*
 * Counts initialisations beside the call record, so repeats stay visible until a reset.
 */
#include "platform/services/AudienceNetwork.h"

namespace platform {

void AudienceNetwork::initialize()
{
    m_calls.record("initialize");
    ++m_initializeCount;
}

void AudienceNetwork::reset()
{
    m_initializeCount = 0;
    m_calls.clear();
}

} // namespace platform
