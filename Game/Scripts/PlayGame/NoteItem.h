// NoteItem.h: one on-screen note: its look per lane and skin, its collider, its scroll and what its
// trigger contacts tell the round.
#pragma once

#include "Game/Scripts/PlayGame/NoteType.h"
#include "Game/Scripts/PlayGame/Status.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/Ref.h"
#include "platform/motion/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class BoxCollider;
class Image;
class Sprite;
class UiRect;
}

// Lives on a pooled note object with a UiRect, a BoxCollider and two child images (arrow head and
// tail). Pooled objects are reused, so SetData resets everything an earlier use changed.
class NoteItem final : public platform::ComponentOf<NoteItem> {
public:
    // Authored: four sprites per note skin, index = lane + 4 × note skin.
    std::vector<std::shared_ptr<platform::Sprite>> listArrowSprite;
    std::vector<std::shared_ptr<platform::Sprite>> listTailSprite;
    platform::Ref<platform::Image> sprite_arrow;
    platform::Ref<platform::Image> sprite_tail; // Extends upward from the head.

    Status status { Status::MOVING };
    NoteType type { NoteType::SHORT };
    int direct { 0 }; // Lane 0-3.
    float duration { 0 }; // Hold duration of a long note, ms.
    bool mustClick { false }; // The player's note.
    bool eat { false }; // An opponent note has reported the hit line; always true for the player's.

    // Square side of the note's rectangle for a note skin.
    static float HeadSize(int noteSkin);

    void SetData(int direct, bool mustClick, float lenght, float duration);
    // Scrolls to local y -3H over duration seconds of scaled time, linearly; onComplete runs when
    // the scroll ends, never when it is killed. It starts after delay seconds of scaled time.
    void Move(float duration, std::function<void()> onComplete, float delay = 0);
    // Stops the scroll without its completion: a note released early is despawned only once.
    void KillMove();
    void HideArrow();

protected:
    void onFixedStep(float deltaSeconds) override;
    // After the scroll has moved it: a held note's tail ends at the hit line.
    void onLateFrame(float deltaSeconds) override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

private:
    // The sprite of a list for this lane and the current note skin, or none when the list is short.
    std::shared_ptr<platform::Sprite> spriteFor(
        std::vector<std::shared_ptr<platform::Sprite>> const& list) const;

    platform::Tween m_move;
    float m_tailLength { 0 }; // As spawned; a held tail shows only what is left above the hit line.
};
