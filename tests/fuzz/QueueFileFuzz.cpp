// The SDK's queue file of important messages not yet sent.
#include "1QueltaSDK/Network/NetSdk/Hublo/item/MessageCatalogue.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    (void)Hublo::MessageCatalogue::Decode(fuzz::bytes(data, size));
    return 0;
}
