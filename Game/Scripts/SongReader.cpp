#include "Game/Scripts/SongReader.h"

#include "platform/data/JsonNode.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// A chart number as the reader wants it; anything that is not a number reads as 0.
// NOTE: entries are read on the raw document: a node per number made reading cost twice the parse.
double numberAt(nlohmann::ordered_json const& entry, std::size_t index)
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

bool mustHitOf(platform::JsonNode const& section)
{
    auto flag = section.find("mustHitSection");
    return flag && flag->isBool() && flag->toBool();
}

} // namespace

std::vector<Note> SongReader::ParseSongData(platform::JsonNode const& data)
{
    std::vector<Note> notes;
    auto song = data.find("song");
    if (!song)
        return notes;
    auto sections = song->find("notes");
    if (!sections || !sections->isArray())
        return notes;

    for (std::size_t s = 0; s < sections->size(); ++s) {
        auto section = (*sections)[s];
        bool mustHit = mustHitOf(section);
        auto entries = section.find("sectionNotes");
        if (!entries || !entries->isArray())
            continue;
        for (auto const& entry : entries->raw()) {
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
    std::stable_sort(notes.begin(), notes.end(), [](Note const& a, Note const& b) { return a.time < b.time; });
    return notes;
}
