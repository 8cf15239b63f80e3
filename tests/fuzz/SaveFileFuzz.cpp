// The toolkit's save files: the plain JSON form, and the enciphered one-string record stream.
#include "Umbo/File/Scripts/Cryptography.h"
#include "Umbo/File/Scripts/Device.h"
#include "Umbo/File/Scripts/PlayerPrefs.h"
#include "platform/data/Json.h"
#include "platform/data/Nrbf.h"
#include "tests/fuzz/FuzzInput.h"

// The same bytes go down both routes in turn: first as plain JSON, then as a record stream whose
// string, once deciphered, is read as JSON into a second, untouched PlayerPrefs.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    Umbo::PlayerPrefs plain;
    (void)platform::Json::read(fuzz::text(data, size), plain);
    if (auto stream = platform::Nrbf::readString(fuzz::bytes(data, size))) {
        // Built on first use and kept for later inputs.
        static Umbo::Device const settings;
        if (auto text = Umbo::Cryptography::Decrypt(*stream, settings)) {
            Umbo::PlayerPrefs enciphered;
            (void)platform::Json::read(*text, enciphered);
        }
    }
    return 0;
}
