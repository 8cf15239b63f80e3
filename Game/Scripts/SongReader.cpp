#include "Game/Scripts/SongReader.h"

#include "platform/data/JsonNode.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

// A chart number as the reader wants it; anything that is not a number reads as 0.
// NOTE: entries are read on the raw document: a node per number made reading cost twice the parse.
double numberAt(platform::JsonValue const& entry, std::size_t index)
{
    if (!entry.is_array() || index >= entry.size())
        return 0;
    auto const& element = entry[index];
    return element.is_number() ? element.get<double>() : 0;
}

// Truncates toward zero like a cast to int, saturating rather than overflowing on absurd values.
int toLane(double raw)
{
    if (!std::isfinite(raw))
        return -1;
    double truncated = std::trunc(raw);
    if (truncated > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (truncated < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(truncated);
}

// The first place where a document strays from the chart format; the reading goes on regardless.
class Mismatch {
public:
    explicit Mismatch(std::string* first)
        : m_first(first)
    {
    }

    // Still looking: asked for, and nothing found yet.
    bool open() const { return m_first && m_first->empty(); }

    void note(std::string const& path, char const* expected)
    {
        if (open())
            *m_first = (path.empty() ? "the document" : path) + ": " + expected;
    }

    // Entry elements that are not numbers read as 0. Paths are made only for the one noted, since
    // a chart has thousands of entries.
    void checkEntry(platform::JsonValue const& entry, std::string const& entriesPath, std::size_t at)
    {
        if (!open())
            return;
        auto const path = [&] { return entriesPath + "[" + std::to_string(at) + "]"; };
        if (!entry.is_array()) {
            note(path(), "expected an array of numbers");
            return;
        }
        for (std::size_t index = 0; index < 3 && index < entry.size(); ++index) {
            if (!entry[index].is_number()) {
                note(path() + "[" + std::to_string(index) + "]", "expected a number");
                return;
            }
        }
    }

private:
    std::string* m_first;
};

bool mustHitOf(platform::JsonNode const& section, Mismatch& mismatch)
{
    auto flag = section.find("mustHitSection");
    if (flag && !flag->isBool())
        mismatch.note(flag->path(), "expected true or false");
    return flag && flag->isBool() && flag->toBool();
}

std::vector<Note> parse(platform::JsonNode const& data, Mismatch mismatch)
{
    std::vector<Note> notes;
    auto song = data.find("song");
    if (!song || !song->isObject()) {
        if (!data.isObject())
            mismatch.note(data.path(), "expected an object");
        else
            mismatch.note(song ? song->path() : data.path(), song ? "expected an object" : "no \"song\"");
        return notes;
    }
    auto sections = song->find("notes");
    if (!sections || !sections->isArray()) {
        mismatch.note(
            sections ? sections->path() : song->path(), sections ? "expected an array" : "no \"notes\"");
        return notes;
    }

    for (std::size_t s = 0; s < sections->size(); ++s) {
        auto section = (*sections)[s];
        if (!section.isObject())
            mismatch.note(section.path(), "expected an object");
        bool mustHit = mustHitOf(section, mismatch);
        auto entries = section.find("sectionNotes");
        if (entries && !entries->isArray())
            mismatch.note(entries->path(), "expected an array");
        if (!entries || !entries->isArray())
            continue;
        std::size_t index = 0;
        for (auto const& entry : entries->raw()) {
            mismatch.checkEntry(entry, entries->path(), index++);
            int raw = toLane(numberAt(entry, 1));
            // NOTE: a negative lane fits no lane structure; such entries are dropped.
            if (raw < 0)
                continue;
            Note note;
            note.time = static_cast<float>(numberAt(entry, 0));
            note.direct = raw % 4;
            note.length = static_cast<float>(numberAt(entry, 2));
            bool otherSide = (raw >= 4 && raw <= 7) || raw >= 12;
            note.mustClick = otherSide ? !mustHit : mustHit;
            notes.push_back(note);
        }
    }
    // Stable, so notes of equal time keep their chart order and every run plays the same.
    std::stable_sort(
        notes.begin(), notes.end(), [](Note const& a, Note const& b) { return a.time < b.time; });
    return notes;
}

} // namespace

std::vector<Note> SongReader::ParseSongData(platform::JsonNode const& data)
{
    return parse(data, Mismatch(nullptr));
}

std::vector<Note> SongReader::ParseSongData(platform::JsonNode const& data, std::string& mismatch)
{
    mismatch.clear();
    return parse(data, Mismatch(&mismatch));
}
