// Files.h: files and folders: reading whole files, atomic whole-file writes, folders, path joins.
#pragma once

#include "platform/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Files {
public:
    static bool exists(std::string_view path); // A file or a folder.
    static bool isDirectory(std::string_view path);
    // A plain file (through links), not a folder, FIFO, device or socket.
    static bool isRegularFile(std::string_view path);
    // Deletes a file; a missing file is no error.
    [[nodiscard]] static Result<void> deleteFile(std::string_view path);

    // Only a regular file is read: a folder, a FIFO, a device or a socket in its place fails at
    // once, without waiting for a writer that may never come.
    [[nodiscard]] static Result<std::string> readAllText(std::string_view path);
    [[nodiscard]] static Result<std::vector<std::uint8_t>> readAllBytes(std::string_view path);

    // Replace the whole file atomically: the content goes to a temporary file beside the target
    // (path + ".tmp-" + the writer's pid + "-" + two numbers), which is flushed, synced and renamed
    // over the old file. A write that fails or is cut short leaves the previous content whole (and
    // no temporary file behind). Temporary files of the same target that a killed writer left are
    // swept at the first write of the target in a process. Text is written as its UTF-8 bytes,
    // without a byte-order mark. The folder must exist, and anything but a regular file in the
    // target's place is refused.
    [[nodiscard]] static Result<void> writeAllText(std::string_view path, std::string_view text);
    [[nodiscard]] static Result<void> writeAllBytes(
        std::string_view path, std::span<const std::uint8_t> bytes);

    // Keeps a damaged file's bytes beside it for a person to look at: the newest copy is
    // path + ".damaged", earlier ones move on to ".damaged.1" and so on, and only the last
    // damagedCopiesKept are kept. Bytes equal to the newest copy are not kept twice. The
    // damaged file itself is not touched. Gives the copy's path.
    static constexpr int damagedCopiesKept = 5;
    [[nodiscard]] static Result<std::string> keepDamagedCopy(
        std::string_view path, std::span<const std::uint8_t> bytes);

    // Removes the temporary files of path's atomic writes whose writer is dead (a process that
    // no longer runs, or this one when it is not writing them); a live writer's are left alone.
    // Gives how many went.
    static std::size_t sweepStaleTemporaries(std::string_view path);

    // Creates the folder and any missing parents; an existing folder is no error.
    [[nodiscard]] static Result<void> createDirectories(std::string_view path);

    // Joins two parts with exactly one "/" between them ("a/" + "/b" gives "a/b"); an empty part
    // gives the other one unchanged.
    static std::string join(std::string_view left, std::string_view right);

    // A binary input stream over the file.
    [[nodiscard]] static Result<std::unique_ptr<std::istream>> openRead(std::string_view path);

    // Test hook: while set, every atomic write fails after writing that many bytes of its
    // temporary file, as a crash or a full disk would. Reset with std::nullopt.
    static void simulateWriteFailure(std::optional<std::size_t> afterBytes);

private:
    // beforeReplace runs once the temporary file is complete, just before the rename; its
    // failure ends the write with the old content whole.
    [[nodiscard]] static Result<void> writeAtomically(std::string_view path,
        std::span<const std::uint8_t> bytes,
        Result<void> (*beforeReplace)(std::string const& path) = nullptr);
};

} // namespace platform
