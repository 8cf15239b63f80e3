// Server messages: one event argument read into every server message class.
#include "1QueltaSDK/Network/NetSdk/Hublo/SCMessage.h"
#include "platform/data/Json.h"
#include "platform/data/TypeInfo.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    auto value = platform::Json::parse(fuzz::text(data, size));
    if (!value)
        return 0;
    // Each subclass gets a new object fed the same value, so one message cannot affect the next.
    // ToJson runs only on an object whose FromJson accepted the value.
    for (auto const& type : platform::TypeInfo::subclassesOf<Hublo::SCMessage>()) {
        auto message = type.create();
        if (message->FromJson(*value))
            (void)message->ToJson();
    }
    return 0;
}
