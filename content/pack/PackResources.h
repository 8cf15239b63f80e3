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
//                "Notes/Receptor_<skin>_<Lane>", "Notes/ReceptorLit_<skin>_<Lane>",
//                "Countdown/Countdown_<count>", "Grades/Grade_<grade>", "Poses/Pose_<Pose>",
//                "Effects/HitEffect_<effect>_<frame>", "Lanes/LaneGlow_<Lane>",
//                "Lanes/HoldGlow_<Lane>", "Lanes/Blank",
//                "Effects/NoEffect".
// Register the media room's providers first, so that WAV files in the content folder win.
class PackResources {
public:
    static void registerProviders(std::shared_ptr<ContentPack const> pack, platform::Resources& resources);

    // Sprite paths by the index the note lists use: lane + 4 × note skin.
    static std::string arrowPath(int index);
    static std::string tailPath(int index);
    // The receptor of a lane and note skin, by the same index, at rest or lit.
    static std::string receptorPath(int index, bool lit = false);
    static std::string countdownSpritePath(int count)
    {
        return "Countdown/Countdown_" + std::to_string(count);
    }
    static std::string gradeSpritePath(int grade) { return "Grades/Grade_" + std::to_string(grade); }
    // direct 0..5: idle, the four lanes, the special pose.
    static std::string posePath(int direct);
    static std::string hitEffectPath(int effect, int frame)
    {
        return "Effects/HitEffect_" + std::to_string(effect) + "_" + std::to_string(frame);
    }
    static std::string laneGlowPath(int lane);
    static std::string holdGlowPath(int lane);
    static std::string blankPath() { return "Lanes/Blank"; }
    static std::string noEffectPath() { return "Effects/NoEffect"; }
    static std::string iconPath(std::string const& characterName)
    {
        return "icon/" + characterName + "_icon";
    }
};

} // namespace content
