// ExtConfigData.h: a data holder of the server client, kept for the SDK's interface; nothing fills it.
#pragma once

class ExtConfigData { };
