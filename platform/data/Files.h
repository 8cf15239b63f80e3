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
    // What is at a path, through links.
    enum class Entry { Missing, File, Folder, Other };
    // Fails when that cannot be told (a loop of links, a folder on the way that may not be
    // searched, an I/O error): such a path is not absent, so nothing is written over it on a guess.
    [[nodiscard]] static Result<Entry> entryAt(std::string_view path);
    // Deletes a file; a missing file is no error.
    [[nodiscard]] static Result<void> deleteFile(std::string_view path);

    // Only a regular file is read: a folder, a FIFO, a device or a socket in its place fails at
    // once, without waiting for a writer that may never come.
    [[nodiscard]] static Result<std::string> readAllText(std::string_view path);
    [[nodiscard]] static Result<std::vector<std::uint8_t>> readAllBytes(std::string_view path);

    // Text as read from a file: a byte-order mark at its start is not part of it.
    static std::string_view withoutByteOrderMark(std::string_view text);

    // A file the program keeps between runs, read whole, but never beyond a bound on its size.
    struct Stored {
        enum class State { Missing, Read, Unreadable, TooLarge, SetAside };
        State state { State::Missing };
        std::vector<std::uint8_t> bytes; // The whole content, when Read.
        std::string problem; // Names the file and says why, when Unreadable, TooLarge or SetAside.
        std::string setAsideAs; // Where the file went, when SetAside.
    };
    // Only a file that is not there (nor the folder it would be in) is Missing. One that is there
    // but whose status, opening or reading fails, or that is no regular file, is Unreadable. One
    // of more than maxBytes is TooLarge: it is not read, and a read stops at the bound when the
    // file grows meanwhile.
    static Stored readStored(std::string_view path, std::size_t maxBytes);
    // As readStored, but a file that is TooLarge is set aside unread (setDamagedAside) and is
    // SetAside; one that cannot be moved stays where it is and is Unreadable, its problem saying
    // why on both counts. What a stored file's reader uses: the file is then either read, absent,
    // gone aside or to be left untouched.
    static Stored readStoredOrSetAside(std::string_view path, std::size_t maxBytes);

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
    // damaged file itself is not touched, unless it holds more than damagedCopyMaxBytes: then
    // it is set aside by its name (setDamagedAside) rather than copied, so the copies written
    // stay within damagedCopiesKept * damagedCopyMaxBytes. Gives the copy's path.
    static constexpr int damagedCopiesKept = 5;
    // As large as the largest stored file that is read whole (the queue file's bound).
    static constexpr std::size_t damagedCopyMaxBytes = std::size_t { 4 } << 20;
    [[nodiscard]] static Result<std::string> keepDamagedCopy(
        std::string_view path, std::span<const std::uint8_t> bytes);

    // Moves a damaged file itself to the newest copy's name (path + ".damaged", the earlier
    // copies moving on as above), by renaming, never copying: for a file too large to read.
    // A failure leaves the file and the copies where they were. Gives the copy's path.
    [[nodiscard]] static Result<std::string> setDamagedAside(std::string_view path);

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

    // Test hook: while one lives, that step fails on exactly that path with the error number
    // given, as a broken disk or a folder without permission would make it fail. Status covers
    // the looks at a path before it is opened, read or replaced.
    class InjectedFault {
    public:
        enum class Step { Status, Open, Read };
        InjectedFault(std::string path, Step step, int error);
        ~InjectedFault();
        InjectedFault(InjectedFault const&) = delete;
        InjectedFault& operator=(InjectedFault const&) = delete;

        // The error number of a fault on that step of path, or 0.
        static int active(std::string_view path, Step step);

    private:
        std::string m_path;
        Step m_step;
        int m_error;
    };

private:
    // beforeReplace runs once the temporary file is complete, just before the rename; its
    // failure ends the write with the old content whole.
    [[nodiscard]] static Result<void> writeAtomically(std::string_view path,
        std::span<const std::uint8_t> bytes,
        Result<void> (*beforeReplace)(std::string const& path) = nullptr);
};

} // namespace platform
