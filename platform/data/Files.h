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
    // Deletes a file; a missing file is no error.
    [[nodiscard]] static Result<void> deleteFile(std::string_view path);

    [[nodiscard]] static Result<std::string> readAllText(std::string_view path);
    [[nodiscard]] static Result<std::vector<std::uint8_t>> readAllBytes(std::string_view path);

    // Replace the whole file atomically: the content goes to a temporary file beside the target,
    // which is flushed, synced and renamed over the old file. A write that fails or is cut short
    // leaves the previous content whole (and no temporary file behind). Text is written as its
    // UTF-8 bytes, without a byte-order mark. The folder must exist.
    [[nodiscard]] static Result<void> writeAllText(std::string_view path, std::string_view text);
    [[nodiscard]] static Result<void> writeAllBytes(
        std::string_view path, std::span<const std::uint8_t> bytes);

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
    [[nodiscard]] static Result<void> writeAtomically(
        std::string_view path, std::span<const std::uint8_t> bytes);
};

} // namespace platform
