// The preference store's file, read from a scratch folder of this process.
#include "platform/data/PreferenceStore.h"
#include "tests/fuzz/FuzzInput.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static std::filesystem::path const folder
        = std::filesystem::temp_directory_path() / ("rhythm-fuzz-preferences-" + std::to_string(::getpid()));
    static bool const made = std::filesystem::create_directories(folder) || true;
    (void)made;
    std::filesystem::path const file = folder / "prefs.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<char const*>(data), static_cast<std::streamsize>(size));
    platform::PreferenceStore store;
    (void)store.load(file.string());
    // A damaged file is kept beside itself; clear the folder for the next input.
    std::error_code error;
    for (auto const& entry : std::filesystem::directory_iterator(folder, error))
        std::filesystem::remove(entry.path(), error);
    return 0;
}
