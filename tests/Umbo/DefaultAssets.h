// DefaultAssets.h: a default settings asset of each kind for tests, registered once per process
// (the toolkit's settings registries are process-wide, so each kind may be registered only once).
#pragma once

#include <memory>
#include <string>

namespace support {

template <class T>
void registerDefaultAsset(std::string name)
{
    static bool const registered = [&name] {
        auto asset = std::make_shared<T>();
        T::resources().template registerProvider<T>(
            [asset, name](std::string const& path) { return path == name ? asset : nullptr; });
        return true;
    }();
    (void)registered;
}

} // namespace support
