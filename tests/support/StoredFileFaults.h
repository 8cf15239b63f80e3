// StoredFileFaults.h: the ways a stored file can be there and still not be read, and a file too
// large to read, for the tests of each kind of stored file.
#pragma once

#include "platform/data/Files.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace support {

struct UnreadableCase {
    const char* name;
    // None: the file is a link to itself. Otherwise the file holds what it should, and that step
    // fails on it with the error.
    std::optional<platform::Files::InjectedFault::Step> fault;
    int error;
};

inline std::span<UnreadableCase const> unreadableCases()
{
    using Step = platform::Files::InjectedFault::Step;
    static UnreadableCase const cases[] = {
        { "a loop of links", std::nullopt, ELOOP },
        { "a failing status", Step::Status, EIO },
        { "a failing opening", Step::Open, EACCES },
        { "a failing read", Step::Read, EIO },
    };
    return cases;
}

inline void makeLinkLoop(std::filesystem::path const& path)
{
    std::filesystem::create_symlink(path.filename(), path);
}

// The case's fault on path, for as long as the result lives; none for a loop of links.
inline std::unique_ptr<platform::Files::InjectedFault> injectFault(
    UnreadableCase const& c, std::string const& path)
{
    if (!c.fault)
        return nullptr;
    return std::make_unique<platform::Files::InjectedFault>(path, *c.fault, c.error);
}

// A file of that many bytes that takes no room on disk.
inline void makeSparseFile(std::filesystem::path const& path, std::uintmax_t size)
{
    std::ofstream { path };
    std::filesystem::resize_file(path, size);
}

// What a file in a data folder that is no file of ours may be: 200 MB.
constexpr std::uintmax_t hugeFileBytes = std::uintmax_t { 200 } << 20;

} // namespace support
