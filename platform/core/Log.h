// Log.h: the engine's log (information, warning, error) and the process's standard output.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };
// How a line is shown where a person reads it: terminal colours, or plain text.
enum class TerminalColours { Off, On };

struct LogEntry {
    LogLevel level { LogLevel::Info };
    std::string text; // Byte for byte as logged, rich-text tags included.
};

// Every line goes to each sink in the order the sinks were added. Safe to call from any thread;
// a sink runs on the thread that logged.
class Log {
public:
    using Sink = std::function<void(LogEntry const&)>;

    static void info(std::string_view text);
    static void warning(std::string_view text);
    static void error(std::string_view text);
    static void write(LogLevel level, std::string_view text);

    // A line for a terminal: its colour tags ("<color=#rrggbb>" or "<color=#rrggbbaa>", closed by
    // "</color>", nested or not) become 24-bit terminal colours, or, Off, are left out. Any other
    // text, unclosed or unknown tags included, stays as it is.
    static std::string forTerminal(std::string_view text, TerminalColours colours);

    // Returns an id for removeSink().
    static int addSink(Sink sink);
    static void removeSink(int id);
};

// The process's standard output, a sink of its own apart from the log. Tests capture it.
class StandardOutput {
public:
    static void writeLine(std::string_view text);
    // While a capture is set, lines go to it instead of the real standard output.
    static void setCapture(std::function<void(std::string_view)> capture);
};

// Records every log line while it lives; tests read and assert on it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(LogCapture const&) = delete;
    LogCapture& operator=(LogCapture const&) = delete;

    std::vector<LogEntry> entries() const;
    // True when some line of that level contains the text.
    bool contains(LogLevel level, std::string_view text) const;
    std::size_t count(LogLevel level) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<LogEntry> m_entries;
    int m_sink { 0 };
};

} // namespace platform
