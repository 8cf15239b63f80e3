// WAV files: the engine's clip reader and the content pack's drop-in audio reader.
#include "content/pack/WavFile.h"
#include "platform/media/WavFile.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    (void)platform::WavFile::read(fuzz::bytes(data, size), "fuzz");
    (void)content::WavFile::decode(fuzz::bytes(data, size));
    return 0;
}
