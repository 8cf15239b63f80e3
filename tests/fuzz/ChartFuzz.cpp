// Charts: the game's reader (with its note of what is out of place) and the synthesiser's.
#include "Game/Scripts/SongReader.h"
#include "content/pack/ChartScore.h"
#include "platform/data/JsonDocument.h"
#include "platform/data/JsonNode.h"
#include "tests/fuzz/FuzzInput.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    auto const text = fuzz::text(data, size);
    if (auto document = platform::JsonDocument::parse(text)) {
        std::string mismatch;
        (void)SongReader::ParseSongData(document->root(), mismatch);
    }
    (void)content::ChartScore::parse(text);
    return 0;
}
