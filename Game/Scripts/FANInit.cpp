/*
 * Hands the wake of a scene object to the audience-network service.
 */
#include "Game/Scripts/FANInit.h"

#include "platform/services/Services.h"

void FANInit::onWake() { platform::Services::audienceNetwork().initialize(); }
