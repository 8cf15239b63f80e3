// rhythm run scripts and rhythm play key files.
#include "app/ActionScript.h"
#include "app/RoundBot.h"
#include "tests/fuzz/FuzzInput.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::string const text(fuzz::text(data, size));
    (void)app::ActionScript::parse(text);
    (void)app::RoundBot::parseKeys(text);
    return 0;
}
