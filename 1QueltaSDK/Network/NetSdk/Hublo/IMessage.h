// IMessage.h: what every server message names, client or server side: its event.
#pragma once

#include <string>

namespace Hublo {

class IMessage {
public:
    virtual ~IMessage() = default;

    virtual std::string GetEvent() const = 0;
};

} // namespace Hublo
