/*
 * Prepares a pooled note for its lane and skin, scrolls it down, and turns its position and
 * trigger contacts into signals for the round. SetData has to run on each reuse before Move, since
 * it resets the state the callbacks test. The scroll then drives the rest: an opponent note is
 * compared with the hit line in the fixed step, a player note takes its status from entering and
 * leaving the hit zone, and a held tail is cut once the frame's movement is done. The round also
 * writes status, when a press starts a hold.
 */
#include "Game/Scripts/PlayGame/NoteItem.h"

#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "platform/core/GameObject.h"
#include "platform/core/SignalHub.h"
#include "platform/media/Sprite.h"
#include "platform/motion/BoxCollider.h"
#include "platform/motion/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

namespace {

constexpr char const* hitZoneTag = "Activator";
constexpr char const* holdEndZoneTag = "EatLongNote";

platform::Color whiteWithAlpha(float alpha) { return { 1, 1, 1, alpha }; }

} // namespace

void NoteItem::onFixedStep(float)
{
    // Opponent notes are invisible: reaching the hit line is what makes the opponent sing.
    if (eat)
        return;
    // Local y falls as the note scrolls. With a screen height of 1920 the hit line is at 200 -
    // 1920 = -1720, so the report goes out at the first step at or below that.
    if (transform().localPosition().y <= 200 - GameParameter::GetScreeHeight()) {
        // Set before the dispatch, because a listener may return the note to the pool during the
        // call; it also keeps later steps from reporting again.
        eat = true;
        platform::SignalHub::get<StartEatNotMustNoteSignal>().dispatch(*this);
    }
}

void NoteItem::onLateFrame(float)
{
    if (status != Status::EATING || !sprite_tail.alive())
        return;
    // What has passed the hit line has been held: the tail starts at the line, not at the head.
    float const passed
        = std::max(0.0f, 200 - GameParameter::GetScreeHeight() - transform().localPosition().y);
    // With a height of 1920 and the head at -1800, passed is 80: a tail of 500 moves up by 80 and
    // shrinks to 420, so its upper end keeps its place above the head.
    sprite_tail->transform().setLocalPosition({ 0, passed, 0 });
    if (auto* tailRect = sprite_tail->getComponent<platform::UiRect>())
        tailRect->setSize({ 40, std::max(0.0f, m_tailLength - passed) });
}

void NoteItem::onTriggerEnter(platform::Collider& other)
{
    if (other.compareTag(hitZoneTag))
        status = Status::CAN_EAT;
}

void NoteItem::onTriggerExit(platform::Collider& other)
{
    // NOTE: the physics may report an exit while a note is being despawned; it means nothing then.
    if (!gameObject().activeInHierarchy())
        return;
    if (other.compareTag(hitZoneTag)) {
        // A tap note is despawned when it is hit, so one still active here went unhit. A long note
        // counts as missed only from CAN_EAT; in EATING it is being held.
        bool const unhit = type == NoteType::SHORT || status == Status::CAN_EAT;
        if (mustClick && unhit) {
            status = Status::MISS;
            platform::SignalHub::get<MissSignal>().dispatch(*this);
        }
    } else if (other.compareTag(holdEndZoneTag) && type == NoteType::LONG) {
        if (mustClick)
            platform::SignalHub::get<EatLongNoteSignal>().dispatch(direct);
        else
            platform::SignalHub::get<FinishEatNotMustNoteSignal>().dispatch(*this);
    }
}

float NoteItem::HeadSize(int noteSkin)
{
    switch (noteSkin) {
    case 14:
        return 200;
    case 8:
        return 240;
    case 6:
        return 250;
    default:
        return 310;
    }
}

void NoteItem::SetData(int direct, bool mustClick, float lenght, float duration)
{
    // spriteFor reads this member, so the lane must be stored before the sprites are chosen below.
    this->direct = direct;
    this->mustClick = mustClick;
    this->duration = duration;
    status = Status::MOVING;

    if (sprite_arrow.alive()) {
        sprite_arrow->gameObject().setActive(true);
        sprite_arrow->setColor(whiteWithAlpha(0));
    }
    float const side = HeadSize(GameParameter::NOTE_ID);
    if (auto* rect = getComponent<platform::UiRect>())
        rect->setSize({ side, side });

    if (mustClick) {
        if (sprite_arrow.alive()) {
            sprite_arrow->setAlpha(1);
            sprite_arrow->setSprite(spriteFor(listArrowSprite));
        }
        eat = true;
    } else {
        // The arrow keeps whatever sprite it had: nobody sees it.
        eat = false;
    }

    auto* collider = getComponent<platform::BoxCollider>();
    m_tailLength = std::max(0.0f, lenght);
    if (lenght > 0) {
        if (sprite_tail.alive()) {
            sprite_tail->gameObject().setActive(true);
            sprite_tail->transform().setLocalPosition({ 0, 0, 0 });
            sprite_tail->setSprite(spriteFor(listTailSprite));
            sprite_tail->setColor(whiteWithAlpha(mustClick ? 1 : 0));
            if (auto* tailRect = sprite_tail->getComponent<platform::UiRect>())
                tailRect->setSize({ 40, lenght });
        }
        if (collider) {
            // For a length of 400 the box is 500 high and centred at 150, so it spans -100 to 400.
            // A tap's box also begins at -100, so both kinds touch the hit zone at the same head
            // position.
            collider->setSize({ 200, lenght + 100 });
            collider->setOffset({ 0, lenght * 0.5f - 50 });
        }
        type = NoteType::LONG;
    } else {
        if (sprite_tail.alive())
            sprite_tail->gameObject().setActive(false);
        if (collider) {
            collider->setSize({ 200, 200 });
            collider->setOffset({ 0, 0 });
        }
        type = NoteType::SHORT;
    }
}

void NoteItem::Move(float duration, std::function<void()> onComplete, float delay)
{
    // Two tweens would fight over the same y, so an earlier scroll is stopped first, without its
    // completion.
    m_move.kill();
    m_move = platform::Tweens::moveLocalY(transform(), -3 * GameParameter::GetScreeHeight(), duration);
    m_move.setEase(platform::Ease::Linear);
    if (delay > 0)
        m_move.setDelay(delay);
    if (onComplete)
        m_move.onComplete(std::move(onComplete));
}

void NoteItem::KillMove() { m_move.kill(); }

void NoteItem::HideArrow()
{
    if (sprite_arrow.alive())
        sprite_arrow->gameObject().setActive(false);
}

std::shared_ptr<platform::Sprite> NoteItem::spriteFor(
    std::vector<std::shared_ptr<platform::Sprite>> const& list) const
{
    // Lane 2 with skin 3 gives 2 + 12 = 14; a list of 14 or fewer sprites then yields null.
    long const index = direct + 4L * GameParameter::NOTE_ID;
    if (index < 0 || index >= static_cast<long>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(index)];
}
