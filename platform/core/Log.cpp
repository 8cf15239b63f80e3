/*
 * Hands each log line to the registered sinks, turns colour tags into terminal escapes and writes
 * standard output. The sinks and the standard output capture share one process-wide record behind
 * one mutex, which stays held while a sink or capture runs. Such a callback must not log, write
 * through StandardOutput or add or remove sinks, because the mutex is not recursive. LogCapture is
 * itself a sink, registered for as long as it lives.
 */
#include "platform/core/Log.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <utility>

namespace platform {

namespace {

struct Sinks {
    std::mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId { 1 };
    std::function<void(std::string_view)> standardOutputCapture;
};

// Built on first use, so a static initialiser elsewhere can already log.
Sinks& sinks()
{
    static Sinks instance;
    return instance;
}

struct Rgb {
    int red { 0 };
    int green { 0 };
    int blue { 0 };
};

// The colour of an opening tag at the start of text, and the tag's length; none when it is not one.
std::optional<std::pair<Rgb, std::size_t>> openingTag(std::string_view text)
{
    constexpr std::string_view start = "<color=#";
    if (!text.starts_with(start))
        return std::nullopt;
    std::size_t digits = 0;
    while (start.size() + digits < text.size()
        && std::isxdigit(static_cast<unsigned char>(text[start.size() + digits])))
        ++digits;
    // Eight digits carry an alpha pair, which counts towards the length but is not read.
    // "<color=#ff8000>" gives red 255, green 128, blue 0 and length 15 (8 + 6 + 1).
    if ((digits != 6 && digits != 8) || start.size() + digits >= text.size()
        || text[start.size() + digits] != '>')
        return std::nullopt;
    auto channel = [&](std::size_t index) {
        int value = 0;
        char const* first = text.data() + start.size() + 2 * index;
        std::from_chars(first, first + 2, value, 16);
        return value;
    };
    return std::pair { Rgb { channel(0), channel(1), channel(2) }, start.size() + digits + 1 };
}

std::string foreground(Rgb colour)
{
    return "\x1b[38;2;" + std::to_string(colour.red) + ";" + std::to_string(colour.green) + ";"
        + std::to_string(colour.blue) + "m";
}

constexpr std::string_view defaultForeground = "\x1b[39m";

} // namespace

std::string Log::forTerminal(std::string_view text, TerminalColours colours)
{
    constexpr std::string_view closing = "</color>";
    bool const on = colours == TerminalColours::On;
    std::string out;
    out.reserve(text.size());
    // Colours still open, innermost last. The terminal escapes do not nest, so a closing tag has
    // to send the enclosing colour again.
    std::vector<Rgb> open;
    std::size_t at = 0;
    while (at < text.size()) {
        auto const tag = text.find('<', at);
        out.append(text.substr(at, tag == std::string_view::npos ? std::string_view::npos : tag - at));
        if (tag == std::string_view::npos)
            break;
        auto const rest = text.substr(tag);
        if (auto opening = openingTag(rest)) {
            open.push_back(opening->first);
            if (on)
                out += foreground(opening->first);
            at = tag + opening->second;
        } else if (rest.starts_with(closing) && !open.empty()) {
            open.pop_back();
            if (on)
                out += open.empty() ? std::string(defaultForeground) : foreground(open.back());
            at = tag + closing.size();
        } else {
            // Not a tag, or a "</color>" with nothing open: only the '<' is copied and the search
            // resumes right after it, so a real tag further on is still found.
            out += '<';
            at = tag + 1;
        }
    }
    // A colour left open ends with the line, so that the next line starts plain.
    if (on && !open.empty())
        out += defaultForeground;
    return out;
}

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
    std::lock_guard lock(all.mutex);
    for (auto& [id, sink] : all.sinks)
        sink(entry);
}

int Log::addSink(Sink sink)
{
    auto& all = sinks();
    std::lock_guard lock(all.mutex);
    // Ids count up and are not handed out again after a removal, so an old id cannot remove a
    // newer sink.
    int id = all.nextId++;
    all.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id)
{
    auto& all = sinks();
    std::lock_guard lock(all.mutex);
    // An id that is not registered removes nothing.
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
    // Waits for a write in progress, which holds the same mutex. Once this returns no sink call
    // can reach the members, which are destroyed next.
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
        // The search is case-sensitive, and an empty text matches any entry of the level.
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
