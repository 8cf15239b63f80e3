/*
 * Writes a chart as compact JSON text, building it from the inside out: entries, sections, song,
 * root. The ordered JSON type keeps keys in the order they are added, so equal charts give equal
 * text.
 */
#include "content/pack/Chart.h"

#include <nlohmann/json.hpp>

namespace content {

std::string Chart::toJson() const
{
    nlohmann::ordered_json notes = nlohmann::ordered_json::array();
    for (auto const& section : sections) {
        nlohmann::ordered_json entries = nlohmann::ordered_json::array();
        // Each entry is a bare array, so a reader must rely on the order time, raw lane, sustain.
        for (auto const& entry : section.sectionNotes)
            entries.push_back(nlohmann::ordered_json::array({ entry.time, entry.rawLane, entry.sustain }));
        nlohmann::ordered_json json;
        json["mustHitSection"] = section.mustHitSection;
        json["lengthInSteps"] = section.lengthInSteps;
        json["sectionNotes"] = std::move(entries);
        notes.push_back(std::move(json));
    }
    nlohmann::ordered_json song;
    song["name"] = name;
    song["bpm"] = bpm;
    song["offset"] = offset;
    song["notes"] = std::move(notes);
    nlohmann::ordered_json root;
    root["song"] = std::move(song);
    return root.dump();
}

} // namespace content
