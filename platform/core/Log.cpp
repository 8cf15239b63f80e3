/*
 * Hands log lines to the registered sinks, and standard output lines to a capture or to std::cout.
 * Both go through one process-wide Sinks object and its mutex, so one line is delivered at a time.
 * LogCapture is itself a sink that copies entries into its own list, guarded by a second mutex.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <iostream>
#include <utility>

namespace platform {

namespace {

struct Sinks {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId { 1 };
    std::function<void(std::string_view)> standardOutputCapture;
};

Sinks& sinks()
{
    // Built on first use, so code that runs during static initialization can already log.
    static Sinks instance;
    return instance;
}

} // namespace

void Log::info(std::string_view text)
{
    write(LogLevel::Info, text);
}
void Log::warning(std::string_view text)
{
    write(LogLevel::Warning, text);
}
void Log::error(std::string_view text)
{
    write(LogLevel::Error, text);
}

void Log::write(LogLevel level, std::string_view text)
{
    LogEntry entry { level, std::string(text) };
    auto& all = sinks();
    // Sinks run with this mutex held, and it is not recursive: a sink must not log, write to
    // StandardOutput, or add or remove sinks.
    std::lock_guard lock(all.mutex);
    for (auto& [id, sink] : all.sinks)
        sink(entry);
}

int Log::addSink(Sink sink)
{
    auto& all = sinks();
    std::lock_guard lock(all.mutex);
    // Ids count up and do not return after a removal, so removing an old id twice cannot hit a
    // newer sink.
    int id = all.nextId++;
    all.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id)
{
    auto& all = sinks();
    std::lock_guard lock(all.mutex);
    std::erase_if(all.sinks, [id](auto const& entry) { return entry.first == id; });
}

void StandardOutput::writeLine(std::string_view text)
{
    auto& all = sinks();
    std::lock_guard lock(all.mutex);
    if (all.standardOutputCapture) {
        all.standardOutputCapture(text);
        return;
    }
    std::cout << text << '\n' << std::flush;
}

void StandardOutput::setCapture(std::function<void(std::string_view)> capture)
{
    auto& all = sinks();
    std::lock_guard lock(all.mutex);
    all.standardOutputCapture = std::move(capture);
}

LogCapture::LogCapture()
{
    m_sink = Log::addSink([this](LogEntry const& entry) {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(entry);
    });
}

LogCapture::~LogCapture()
{
    // write() holds the table's mutex while it delivers, so once this returns no thread is still
    // inside the sink using this object.
    Log::removeSink(m_sink);
}

std::vector<LogEntry> LogCapture::entries() const
{
    std::lock_guard lock(m_mutex);
    return m_entries;
}

bool LogCapture::contains(LogLevel level, std::string_view text) const
{
    std::lock_guard lock(m_mutex);
    for (auto const& entry : m_entries) {
        if (entry.level == level && entry.text.find(text) != std::string::npos)
            return true;
    }
    return false;
}

std::size_t LogCapture::count(LogLevel level) const
{
    std::lock_guard lock(m_mutex);
    std::size_t n = 0;
    for (auto const& entry : m_entries)
        n += entry.level == level;
    return n;
}

void LogCapture::clear()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

} // namespace platform
