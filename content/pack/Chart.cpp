/*
 * Turns a chart into JSON text by building the tree from the inside out: entries, then sections,
 * then the song under a single root key. Values are written as they stand, without range checks.
 */
#include "content/pack/Chart.h"

#include "platform/data/JsonValue.h"

namespace content {

std::string Chart::toJson() const
{
    // Created explicitly as an array, so a chart without sections still writes a list.
    platform::JsonValue notes = platform::JsonValue::array();
    for (auto const& section : sections) {
        platform::JsonValue entries = platform::JsonValue::array();
        // Entries carry no keys, so their order must match what the reader expects.
        for (auto const& entry : section.sectionNotes)
            entries.push_back(platform::JsonValue::array({ entry.time, entry.rawLane, entry.sustain }));
        platform::JsonValue json;
        json["mustHitSection"] = section.mustHitSection;
        json["lengthInSteps"] = section.lengthInSteps;
        json["sectionNotes"] = std::move(entries);
        notes.push_back(std::move(json));
    }
    platform::JsonValue song;
    song["name"] = name;
    song["bpm"] = bpm;
    song["offset"] = offset;
    song["notes"] = std::move(notes);
    platform::JsonValue root;
    root["song"] = std::move(song);
    return root.dump();
}

} // namespace content
