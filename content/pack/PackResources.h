// PackResources.h: registers the content pack's clips and sprites with the engine's resource registry.
#pragma once

#include "content/pack/ContentPack.h"

#include <memory>
#include <string>

namespace platform {
class Resources;
}

namespace content {

// Paths, all loaded on first request and then cached by the registry:
//   audio clips  "Music/<song name>", "Audio/<voice key>", "Sounds/Countdown_<count>";
//   sprites      "icon/<opponent>_icon" (36, then the 33 "icon/<character>_icon"),
//                "Notes/NoteArrow_<skin>_<Lane>", "Notes/NoteTail_<skin>_<Lane>",
//                "Countdown/Countdown_<count>", "Grades/Grade_<grade>".
// Register the media room's providers first, so that WAV files in the content folder win.
class PackResources {
public:
    static void registerProviders(std::shared_ptr<ContentPack const> pack, platform::Resources& resources);

    // Sprite paths by the index the note lists use: lane + 4 × note skin.
    static std::string arrowPath(int index);
    static std::string tailPath(int index);
    static std::string countdownSpritePath(int count)
    {
        return "Countdown/Countdown_" + std::to_string(count);
    }
    static std::string gradeSpritePath(int grade) { return "Grades/Grade_" + std::to_string(grade); }
    static std::string iconPath(std::string const& characterName)
    {
        return "icon/" + characterName + "_icon";
    }
};

} // namespace content
