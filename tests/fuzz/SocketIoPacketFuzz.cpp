// Socket.IO packets as they arrive in a WebSocket text frame, the JSON they carry, and the memory
// the client's inbox reckons that JSON holds.
#include "platform/data/Json.h"
#include "platform/net/SocketIoInbox.h"
#include "platform/net/SocketIoPacket.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    auto packet = platform::SocketIoPacket::decode(fuzz::text(data, size));
    if (!packet || packet->data.empty())
        return 0;
    if (auto value = platform::Json::parse(packet->data))
        (void)platform::SocketIoInbox::footprint({ .data = std::move(*value) });
    return 0;
}
