// ExtServerData.h: a data holder of the server client, kept for the SDK's interface; nothing fills it.
#pragma once

class ExtServerData {
public:
    bool blacklist { false };
    bool whitelist { false };
    bool reset { false };
};
