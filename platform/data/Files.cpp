// Files.cpp: whole-file I/O with atomic replacement (temporary file, fsync, rename).
#include "platform/data/Files.h"

#include "platform/data/SystemError.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

// SIZE_MAX stands for "no simulated failure".
std::atomic<std::size_t> simulatedFailureAfter { SIZE_MAX };

// The temporary files this process is writing now, which a sweep must never take for a dead
// writer's: the pid in their names is ours. A name is held from before its file is created until
// after it is renamed or removed.
class WritesInFlight {
public:
    explicit WritesInFlight(std::string path)
        : m_path(std::move(path))
    {
        std::lock_guard const lock(mutex());
        paths().insert(m_path);
    }
    ~WritesInFlight()
    {
        std::lock_guard const lock(mutex());
        paths().erase(m_path);
    }
    WritesInFlight(WritesInFlight const&) = delete;
    WritesInFlight& operator=(WritesInFlight const&) = delete;

    static bool contains(std::string const& path)
    {
        std::lock_guard const lock(mutex());
        return paths().contains(path);
    }

private:
    std::string m_path;

    static std::mutex& mutex()
    {
        static std::mutex instance;
        return instance;
    }
    static std::set<std::string>& paths()
    {
        static std::set<std::string> instance;
        return instance;
    }
};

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

constexpr std::string_view temporaryMark = ".tmp-";

std::string temporaryPathFor(std::string_view path)
{
    static std::atomic<unsigned> counter { 0 };
    std::random_device entropy;
    std::ostringstream name;
    name << path << temporaryMark << ::getpid() << "-" << counter++ << "-" << entropy();
    return name.str();
}

// The writer's pid when name is one of target's temporary files (target + ".tmp-" + pid + "-" +
// number + "-" + number); none for every other name.
std::optional<pid_t> temporaryWriter(std::string_view name, std::string_view target)
{
    if (!name.starts_with(target) || !name.substr(target.size()).starts_with(temporaryMark))
        return std::nullopt;
    std::string_view rest = name.substr(target.size() + temporaryMark.size());
    long long numbers[3] {};
    for (int i = 0; i < 3; ++i) {
        // Digits only: from_chars would also take a sign.
        if (rest.empty() || !std::isdigit(static_cast<unsigned char>(rest.front())))
            return std::nullopt;
        auto const [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), numbers[i]);
        if (error != std::errc {})
            return std::nullopt;
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
        if (i < 2) {
            if (!rest.starts_with('-'))
                return std::nullopt;
            rest.remove_prefix(1);
        }
    }
    if (!rest.empty() || numbers[0] <= 0 || numbers[0] > INT_MAX)
        return std::nullopt;
    return static_cast<pid_t>(numbers[0]);
}

// A writer is known dead when no process has its pid, or when it is this process and the file is
// not one of its writes in flight (an earlier process of the same pid left it). A pid that some
// other live process holds now may be a reused one, but its file is kept all the same.
bool writerIsDead(pid_t writer, std::string const& temporaryPath)
{
    if (writer == ::getpid())
        return !WritesInFlight::contains(temporaryPath);
    return ::kill(writer, 0) != 0 && errno == ESRCH;
}

// Whether this is the first write of path in this process, the one that sweeps: what earlier runs
// left is there by then, so later writes would only list the folder again for nothing. A writer
// killed while this process runs leaves its files to the next run.
bool firstWriteOf(std::string_view path)
{
    static std::mutex mutex;
    static std::set<std::string, std::less<>> written;
    std::lock_guard const lock(mutex);
    return written.emplace(path).second;
}

using Entry = Files::Entry;
using Step = Files::InjectedFault::Step;

Entry entryOf(mode_t mode)
{
    if (S_ISREG(mode))
        return Entry::File;
    return S_ISDIR(mode) ? Entry::Folder : Entry::Other;
}

// The system calls on a stored path, each failing as a test asks it to.
int faultOr(std::string const& path, Step step)
{
    int const error = Files::InjectedFault::active(path, step);
    if (error != 0)
        errno = error;
    return error;
}

int statusOf(std::string const& path, struct stat& status)
{
    return faultOr(path, Step::Status) != 0 ? -1 : ::stat(path.c_str(), &status);
}

// Nothing is there: not the file, or not even the folder it would be in.
bool isAbsence(int error)
{
    return error == ENOENT || error == ENOTDIR;
}

Result<Entry> entryAtPath(std::string const& path)
{
    struct stat status { };
    if (statusOf(path, status) != 0) {
        if (isAbsence(errno))
            return Entry::Missing;
        return fail(systemError("could not tell what is at", path));
    }
    return entryOf(status.st_mode);
}

// Why a path that exists is not a file to read or replace; none for a regular file.
std::optional<std::string> notAFile(Entry entry)
{
    if (entry == Entry::Folder)
        return "it is a folder";
    if (entry == Entry::Other)
        return "it is not a regular file (a FIFO, a device or a socket)";
    return std::nullopt;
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

bool Files::isRegularFile(std::string_view path)
{
    auto const entry = entryAtPath(std::string(path));
    return entry && *entry == Entry::File;
}

Result<Files::Entry> Files::entryAt(std::string_view path)
{
    return entryAtPath(std::string(path));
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

// Reads a whole file, up to maxBytes, into a string or byte vector; problem says why it did not.
// The file is opened without blocking and looked at before reading: opening a FIFO for reading
// would otherwise wait for a writer.
template <class Container>
Files::Stored::State readInto(
    std::string const& path, std::size_t maxBytes, Container& content, std::string& problem)
{
    using State = Files::Stored::State;
    int const descriptor
        = faultOr(path, Step::Open) != 0 ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        bool const absent = isAbsence(errno);
        problem = errno == EISDIR ? "could not read " + path + ": it is a folder"
                                  : systemError("could not open", path);
        return absent ? State::Missing : State::Unreadable;
    }
    struct Closer {
        int descriptor;
        ~Closer() { ::close(descriptor); }
    } const closer { descriptor };
    struct stat status { };
    if (faultOr(path, Step::Status) != 0 || ::fstat(descriptor, &status) != 0) {
        problem = systemError("could not read", path);
        return State::Unreadable;
    }
    if (auto const refused = notAFile(entryOf(status.st_mode))) {
        problem = "could not read " + path + ": " + *refused;
        return State::Unreadable;
    }
    auto const tooLarge = [&](std::string const& size) {
        problem = "could not read " + path + ": it holds " + size + " bytes, more than the "
            + std::to_string(maxBytes) + " that such a file may hold";
        return State::TooLarge;
    };
    auto const size = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
    if (size > maxBytes)
        return tooLarge(std::to_string(size));

    content.reserve(size);
    char buffer[65536];
    while (true) {
        ssize_t const count = faultOr(path, Step::Read) != 0 ? -1 : ::read(descriptor, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            problem = systemError("could not read", path);
            return State::Unreadable;
        }
        if (count == 0)
            break;
        // The file grew since it was looked at.
        if (static_cast<std::size_t>(count) > maxBytes - content.size())
            return tooLarge(std::to_string(content.size() + static_cast<std::size_t>(count)) + " or more");
        content.insert(content.end(), buffer, buffer + count);
    }
    return State::Read;
}

template <class Container> Result<Container> readWhole(std::string_view path)
{
    Container content;
    std::string problem;
    if (readInto(std::string(path), SIZE_MAX, content, problem) != Files::Stored::State::Read)
        return fail(problem);
    return content;
}

} // namespace

// Bytes come back exactly as stored, including a byte-order mark that readAllText would strip.
Result<std::vector<std::uint8_t>> Files::readAllBytes(std::string_view path)
{
    return readWhole<std::vector<std::uint8_t>>(path);
}

Files::Stored Files::readStored(std::string_view path, std::size_t maxBytes)
{
    Stored stored;
    stored.state = readInto(std::string(path), maxBytes, stored.bytes, stored.problem);
    if (stored.state != Stored::State::Read)
        stored.bytes = {};
    return stored;
}

std::string_view Files::withoutByteOrderMark(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text;
}

Result<std::string> Files::readAllText(std::string_view path)
{
    auto text = readWhole<std::string>(path);
    if (text && withoutByteOrderMark(*text).size() != text->size())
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

Result<void> Files::writeAtomically(std::string_view path, std::span<const std::uint8_t> bytes,
    Result<void> (*beforeReplace)(std::string const& path))
{
    // A path whose status cannot be told may hold a file that only cannot be read now.
    auto const entry = entryAtPath(std::string(path));
    if (!entry)
        return fail("could not write " + std::string(path) + ": " + entry.error().message);
    if (auto const refused = notAFile(*entry))
        return fail("could not write " + std::string(path) + ": " + *refused);
    if (firstWriteOf(path))
        sweepStaleTemporaries(path);
    std::string const temporaryPath = temporaryPathFor(path);
    WritesInFlight const inFlight(temporaryPath);
    int const descriptor = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return fail(systemError("could not create a temporary file for", path));
    TemporaryFile temporary(descriptor, temporaryPath);

    std::size_t const failAfter = simulatedFailureAfter.load();
    std::size_t written = 0;
    while (written < bytes.size()) {
        std::size_t chunk = bytes.size() - written;
        if (failAfter != SIZE_MAX) {
            if (written >= failAfter)
                return fail("could not write " + std::string(path) + ": simulated failure after "
                    + std::to_string(failAfter) + " bytes");
            chunk = std::min(chunk, failAfter - written);
        }
        ssize_t const count = ::write(descriptor, bytes.data() + written, chunk);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return fail(systemError("could not write", path));
        }
        written += static_cast<std::size_t>(count);
    }
    if (failAfter != SIZE_MAX && written >= failAfter)
        return fail("could not write " + std::string(path) + ": simulated failure after "
            + std::to_string(failAfter) + " bytes");
    if (::fsync(descriptor) != 0)
        return fail(systemError("could not flush", path));
    if (!temporary.close())
        return fail(systemError("could not close", path));
    if (beforeReplace) {
        if (auto ready = beforeReplace(std::string(path)); !ready)
            return ready;
    }
    if (::rename(temporaryPath.c_str(), std::string(path).c_str()) != 0)
        return fail(systemError("could not replace", path));
    temporary.commit();

    // Sync the folder too, so that the rename itself survives a power cut.
    auto const folder = fs::path(path).parent_path();
    int const folderDescriptor
        = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor >= 0) {
        ::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
    return {};
}

std::size_t Files::sweepStaleTemporaries(std::string_view path)
{
    fs::path const target(path);
    std::string const targetName = target.filename().string();
    fs::path const folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::size_t removed = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string const name = it->path().filename().string();
        auto const writer = temporaryWriter(name, targetName);
        if (!writer)
            continue;
        std::error_code kindError;
        if (!it->is_regular_file(kindError) || it->is_symlink(kindError))
            continue;
        if (!writerIsDead(*writer, it->path().string()))
            continue;
        if (::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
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
    // A folder opens as a stream but throws at the first read; a FIFO would block the opening.
    auto const entry = entryAtPath(std::string(path));
    if (!entry)
        return fail("could not open " + std::string(path) + ": " + entry.error().message);
    if (auto const refused = notAFile(*entry))
        return fail("could not open " + std::string(path) + ": " + *refused);
    if (faultOr(std::string(path), Step::Open) != 0)
        return fail(systemError("could not open", path));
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
