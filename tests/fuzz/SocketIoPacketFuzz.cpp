// Socket.IO packets as they arrive in a WebSocket text frame, and the JSON they carry.
#include "platform/data/Json.h"
#include "platform/net/SocketIoPacket.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    auto packet = platform::SocketIoPacket::decode(fuzz::text(data, size));
    if (packet && !packet->data.empty())
        (void)platform::Json::parse(packet->data);
    return 0;
}
