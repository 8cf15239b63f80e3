// FilesDamagedCopies.cpp: the copies of damaged stored files kept for a person to look at.
#include "platform/data/Files.h"

#include "platform/data/SystemError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace platform {

namespace {

std::string damagedCopyPath(std::string const& newest, int age)
{
    return age == 0 ? newest : newest + "." + std::to_string(age);
}

// Moves every kept copy one place on, the oldest over the edge, so that the newest name is free.
Result<void> rotateDamagedCopies(std::string const& newest)
{
    for (int age = Files::damagedCopiesKept - 1; age > 0; --age) {
        std::string const from = damagedCopyPath(newest, age - 1);
        std::string const to = damagedCopyPath(newest, age);
        if (::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT)
            return fail(systemError("could not move the kept copy", from) + " on to " + to);
    }
    return {};
}

} // namespace

Result<std::string> Files::keepDamagedCopy(std::string_view path, std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > damagedCopyMaxBytes)
        return setDamagedAside(path);
    std::string const newest = std::string(path) + ".damaged";
    // A file that stays damaged over several launches would otherwise push every other copy out.
    // Only a copy of the same size is read, so a large file set aside earlier is not.
    if (auto latest = readStored(newest, bytes.size());
        latest.state == Stored::State::Read && std::ranges::equal(latest.bytes, bytes))
        return newest;
    // NOTE: The copies move on only once the new one is safely written, so a failed copy never
    // costs an old one.
    if (auto written = writeAtomically(newest, bytes, rotateDamagedCopies); !written)
        return written.error();
    return newest;
}

Result<std::string> Files::setDamagedAside(std::string_view path)
{
    std::string const source(path);
    std::string const newest = source + ".damaged";
    // The file first moves to a name of its own, so that the copies move on only once it surely
    // goes, and it can go back where it was when they cannot.
    std::string const moving = newest + ".moving";
    if (::rename(source.c_str(), moving.c_str()) != 0)
        return fail(systemError("could not set aside", path));
    auto const putBack = [&](Error error) -> Result<std::string> {
        ::rename(moving.c_str(), source.c_str());
        return error;
    };
    if (auto rotated = rotateDamagedCopies(newest); !rotated)
        return putBack(rotated.error());
    if (::rename(moving.c_str(), newest.c_str()) != 0)
        return putBack(Error { systemError("could not set aside", path) + " as " + newest });
    return newest;
}

Files::Stored Files::readStoredOrSetAside(std::string_view path, std::size_t maxBytes)
{
    auto stored = readStored(path, maxBytes);
    if (stored.state != Stored::State::TooLarge)
        return stored;
    if (auto aside = setDamagedAside(path)) {
        stored.state = Stored::State::SetAside;
        stored.setAsideAs = std::move(*aside);
    } else {
        stored.state = Stored::State::Unreadable;
        stored.problem += "; could not set it aside: " + aside.error().message;
    }
    return stored;
}

} // namespace platform
