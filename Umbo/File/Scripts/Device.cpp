/*
 * Builds storage paths under the platform's persistent data folder and checks candidate cipher
 * strings for their required lengths, counted in characters. The shared instance supplies the
 * settings; the folder itself comes from the platform.
 */
#include "Umbo/File/Scripts/Device.h"

#include "platform/core/Application.h"
#include "platform/data/Files.h"

namespace Umbo {

namespace {

// Characters as code points, so a multi-byte character counts once.
std::size_t characters(std::string_view text)
{
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte "é" adds one.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

} // namespace

std::string Device::path(std::string_view)
{
    return platform::Application::persistentDataPath();
}

std::string Device::filePath(std::string_view fileName)
{
    instance();
    return platform::Files::join(path({}), fileName);
}

std::string Device::filePathOf(std::string const& name)
{
    return platform::Files::join(path({}), name);
}

bool Device::VIKeyVal(std::string_view vi) const
{
    return characters(vi) == 16;
}

bool Device::PasswordHashVal(std::string_view ph) const
{
    return characters(ph) == 20;
}

bool Device::SaltKeyVal(std::string_view sk) const
{
    return characters(sk) == 18;
}

} // namespace Umbo
