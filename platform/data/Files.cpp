// Files.cpp: whole-file I/O with atomic replacement (temporary file, fsync, rename).
#include "platform/data/Files.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

// SIZE_MAX stands for "no simulated failure".
std::atomic<std::size_t> simulatedFailureAfter { SIZE_MAX };

// Reads errno, so call it straight after the failed call, before another library call can change
// it.
std::string systemError(std::string_view what, std::string_view path)
{
    return std::string(what) + " " + std::string(path) + ": " + std::strerror(errno);
}

// Closes the descriptor and removes the temporary file unless the write was committed.
class TemporaryFile {
public:
    // Takes over an open descriptor. It is built only after open() succeeded, so the destructor
    // never unlinks a file that this write did not create.
    TemporaryFile(int descriptor, std::string path)
        : m_descriptor(descriptor)
        , m_path(std::move(path))
    {
    }
    ~TemporaryFile()
    {
        // Does nothing more when the descriptor was already closed by an explicit close().
        close();
        if (!m_committed)
            ::unlink(m_path.c_str());
    }
    // A copy would close the same descriptor and unlink the same path a second time.
    TemporaryFile(TemporaryFile const&) = delete;
    TemporaryFile& operator=(TemporaryFile const&) = delete;

    int descriptor() const { return m_descriptor; }
    std::string const& path() const { return m_path; }
    bool close()
    {
        if (m_descriptor < 0)
            return true;
        bool const ok = ::close(m_descriptor) == 0;
        // Forgotten even when close() reports an error: the number may already belong to another
        // open file, so it must not be closed twice.
        m_descriptor = -1;
        return ok;
    }
    // Call only once the rename has succeeded; until then every exit deletes the temporary file.
    void commit() { m_committed = true; }

private:
    int m_descriptor { -1 };
    std::string m_path;
    bool m_committed { false };
};

std::string temporaryPathFor(std::string_view path)
{
    // The process id separates processes, the counter separates writes within one, and the random
    // number avoids leftovers of an earlier process with the same id. For "a.json" in process 42
    // the first name is "a.json.tmp-42-0-" plus that number.
    static std::atomic<unsigned> counter { 0 };
    std::random_device entropy;
    std::ostringstream name;
    name << path << ".tmp-" << ::getpid() << "-" << counter++ << "-" << entropy();
    return name.str();
}

} // namespace

bool Files::exists(std::string_view path)
{
    // With an error code the call does not throw on file-system errors; a path that cannot be
    // examined counts as absent.
    std::error_code error;
    return fs::exists(fs::path(path), error);
}

bool Files::isDirectory(std::string_view path)
{
    std::error_code error;
    return fs::is_directory(fs::path(path), error);
}

Result<void> Files::deleteFile(std::string_view path)
{
    std::error_code error;
    // The return value only tells whether something was removed, so a missing file passes and just
    // the error code decides. An empty folder is removed as well.
    fs::remove(fs::path(path), error);
    if (error)
        return fail("could not delete " + std::string(path) + ": " + error.message());
    return {};
}

namespace {

// Reads a whole file into a string or byte vector. libstdc++ throws from inside the stream
// buffer on some read errors (a folder opened as a file), so those are caught here.
template <class Container> Result<Container> readWhole(std::string_view path)
{
    if (Files::isDirectory(path))
        return fail("could not read " + std::string(path) + ": it is a folder");
    try {
        std::ifstream in(fs::path(path), std::ios::binary);
        if (!in)
            return fail(systemError("could not open", path));
        // The extra parentheses keep this from being parsed as a function declaration. For byte
        // vectors each char converts modulo 256, so a char of -1 becomes 255.
        Container content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad())
            return fail(systemError("could not read", path));
        return content;
    } catch (std::exception const& error) {
        return fail("could not read " + std::string(path) + ": " + error.what());
    }
}

} // namespace

// Bytes come back exactly as stored, including a byte-order mark that readAllText would strip.
Result<std::vector<std::uint8_t>> Files::readAllBytes(std::string_view path)
{
    return readWhole<std::vector<std::uint8_t>>(path);
}

Result<std::string> Files::readAllText(std::string_view path)
{
    // A failed read skips the mark check and is returned unchanged.
    auto text = readWhole<std::string>(path);
    // A byte-order mark is not part of the text.
    if (text && text->starts_with("\xEF\xBB\xBF"))
        text->erase(0, 3);
    return text;
}

Result<void> Files::writeAllText(std::string_view path, std::string_view text)
{
    // Views the text as bytes without copying; the view is needed only during this call.
    return writeAtomically(path, std::span(reinterpret_cast<std::uint8_t const*>(text.data()), text.size()));
}

Result<void> Files::writeAllBytes(std::string_view path, std::span<const std::uint8_t> bytes)
{
    return writeAtomically(path, bytes);
}

// Every return before commit() leaves the target untouched, and the TemporaryFile destructor
// cleans up. Error messages are built before that destructor runs, so its own calls cannot disturb
// errno.
Result<void> Files::writeAtomically(std::string_view path, std::span<const std::uint8_t> bytes)
{
    if (isDirectory(path))
        return fail("could not write " + std::string(path) + ": it is a folder");
    std::string const temporaryPath = temporaryPathFor(path);
    // O_EXCL makes an existing file of that name an error instead of overwriting it, and O_CLOEXEC
    // keeps the descriptor out of programs started meanwhile.
    int const descriptor = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return fail(systemError("could not create a temporary file for", path));
    TemporaryFile temporary(descriptor, temporaryPath);

    // Loaded once, so a change from another thread cannot shift the limit halfway through a write.
    std::size_t const failAfter = simulatedFailureAfter.load();
    std::size_t written = 0;
    // write() may accept fewer bytes than asked, so the loop continues from the count so far.
    // Empty content skips it and produces an empty file.
    while (written < bytes.size()) {
        std::size_t chunk = bytes.size() - written;
        if (failAfter != SIZE_MAX) {
            if (written >= failAfter)
                return fail("could not write " + std::string(path) + ": simulated failure after "
                    + std::to_string(failAfter) + " bytes");
            // With a limit of 10 and 25 bytes to write, the first chunk is cut to 10 and the next
            // pass fails above.
            chunk = std::min(chunk, failAfter - written);
        }
        ssize_t const count = ::write(descriptor, bytes.data() + written, chunk);
        if (count < 0) {
            // A signal arrived before anything was written; retry from the same offset.
            if (errno == EINTR)
                continue;
            return fail(systemError("could not write", path));
        }
        written += static_cast<std::size_t>(count);
    }
    // Catches a limit equal to the content size, where the loop ends before its own check: 10
    // bytes with a limit of 10 fail here, while a limit of 20 lets them through.
    if (failAfter != SIZE_MAX && written >= failAfter)
        return fail("could not write " + std::string(path) + ": simulated failure after "
            + std::to_string(failAfter) + " bytes");
    // Must come before the rename, or a power cut could leave the new name on content that never
    // reached the disk.
    if (::fsync(descriptor) != 0)
        return fail(systemError("could not flush", path));
    // Closed explicitly because some write errors surface only here, and the destructor ignores
    // the result.
    if (!temporary.close())
        return fail(systemError("could not close", path));
    if (::rename(temporaryPath.c_str(), std::string(path).c_str()) != 0)
        return fail(systemError("could not replace", path));
    temporary.commit();

    // Sync the folder too, so that the rename itself survives a power cut.
    auto const folder = fs::path(path).parent_path();
    // A bare name such as "a.json" has no parent path, so the current folder is synced. Failures
    // here are not reported, since the new content is already in place.
    int const folderDescriptor
        = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor >= 0) {
        ::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
    return {};
}

Result<void> Files::createDirectories(std::string_view path)
{
    std::error_code error;
    fs::create_directories(fs::path(path), error);
    if (error)
        return fail("could not create folder " + std::string(path) + ": " + error.message());
    return {};
}

std::string Files::join(std::string_view left, std::string_view right)
{
    // Checked before any slash is trimmed, so join("", "/b") stays "/b".
    if (left.empty())
        return std::string(right);
    if (right.empty())
        return std::string(left);
    // Stops at one character so that the root survives: join("/", "b") gives "/b".
    while (left.size() > 1 && left.back() == '/')
        left.remove_suffix(1);
    // A right part of slashes alone becomes empty here, so join("a", "/") gives "a/".
    while (!right.empty() && right.front() == '/')
        right.remove_prefix(1);
    std::string out(left);
    if (out.back() != '/')
        out += '/';
    out += right;
    return out;
}

Result<std::unique_ptr<std::istream>> Files::openRead(std::string_view path)
{
    // A folder opens as a stream but throws at the first read.
    if (isDirectory(path))
        return fail("could not open " + std::string(path) + ": it is a folder");
    auto stream = std::make_unique<std::ifstream>(fs::path(path), std::ios::binary);
    if (!*stream)
        return fail(systemError("could not open", path));
    return std::unique_ptr<std::istream>(std::move(stream));
}

void Files::simulateWriteFailure(std::optional<std::size_t> afterBytes)
{
    // An empty optional maps to SIZE_MAX, which turns the simulation off for the whole process.
    simulatedFailureAfter.store(afterBytes.value_or(SIZE_MAX));
}

} // namespace platform
