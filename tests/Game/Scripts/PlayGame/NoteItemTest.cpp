/*
 * Checks one note outside a round: the layout SetData gives it, the signals it sends on leaving a
 * trigger zone or reaching the opponent's hit line, and the scroll that Move starts and KillMove
 * cancels. The layout and zone checks walk tables whose rows hold both the inputs and the expected
 * results. Tests that look at signals use the rig's listened note, step the engine a few frames
 * after each move so that contacts can take effect, then compare the log. The chosen skin is a
 * static value, so tests that change it put it back to 0.
 */
#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/PlayGame/NoteItem.h"
#include "tests/Game/Scripts/PlayGame/NoteRig.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

namespace {

// A row pairs SetData's inputs with the look they must give. A long note's collider is length +
// 100 tall and shifted up by half of what exceeds 200: length 300 gives 400 and (400 - 200) / 2 =
// 100. Its lower edge thus stays 100 below the note's origin, and its upper edge lies at the
// tail's length.
struct Looks {
    char const* name;
    int noteSkin;
    int lane;
    bool mustClick;
    float length;
    float side;
    NoteType type;
    platform::Vector2 colliderSize;
    platform::Vector2 colliderOffset;
    float arrowAlpha;
    bool tailShown;
    float tailAlpha;
};

constexpr Looks looks[] = {
    { "skin 14 player tap", 14, 2, true, 0, 200, NoteType::SHORT, { 200, 200 }, { 0, 0 }, 1, false, 0 },
    { "skin 8 player long", 8, 1, true, 300, 240, NoteType::LONG, { 200, 400 }, { 0, 100 }, 1, true, 1 },
    { "skin 6 opponent long", 6, 3, false, 562.4f, 250, NoteType::LONG, { 200, 662.4f }, { 0, 231.2f }, 0, true,
        0 },
    { "other skins are 310", 0, 0, false, 0, 310, NoteType::SHORT, { 200, 200 }, { 0, 0 }, 0, false, 0 },
};

} // namespace

TEST(NoteItem, SetDataLaysOutTheNoteForItsSkinSideAndLength)
{
    support::EngineHarness harness;
    // One note serves all rows, so the tap in the last row also proves that the tail shown by the
    // long note before it is hidden again.
    auto& note = rig::makeNote(*platform::GameObject::create("Note"));
    for (auto const& c : looks) {
        SCOPED_TRACE(c.name);
        GameParameter::NOTE_ID = c.noteSkin;
        // A previous use left the note changed: SetData must undo all of it.
        note.status = Status::MISS;
        note.HideArrow();
        note.SetData(c.lane, c.mustClick, c.length, 12.5f);

        EXPECT_EQ(note.status, Status::MOVING);
        EXPECT_EQ(note.type, c.type);
        EXPECT_EQ(note.direct, c.lane);
        EXPECT_FLOAT_EQ(note.duration, 12.5f);
        EXPECT_EQ(note.eat, c.mustClick);
        EXPECT_EQ(note.getComponent<platform::UiRect>()->size(), (platform::Vector2 { c.side, c.side }));
        auto const* collider = note.getComponent<platform::BoxCollider>();
        EXPECT_FLOAT_EQ(collider->size().x, c.colliderSize.x);
        EXPECT_FLOAT_EQ(collider->size().y, c.colliderSize.y);
        EXPECT_FLOAT_EQ(collider->offset().y, c.colliderOffset.y);
        EXPECT_TRUE(note.sprite_arrow->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(note.sprite_arrow->alpha(), c.arrowAlpha);
        EXPECT_EQ(note.sprite_tail->gameObject().activeSelf(), c.tailShown);
        // Sprites are stored four to a skin, one per lane: lane 2 of skin 14 is 2 + 4 * 14 = 58.
        std::string const index = std::to_string(c.lane + 4 * c.noteSkin);
        if (c.mustClick) {
            EXPECT_EQ(note.sprite_arrow->sprite()->name(), "arrow" + index);
        }
        if (c.tailShown) {
            EXPECT_FLOAT_EQ(note.sprite_tail->alpha(), c.tailAlpha);
            EXPECT_EQ(note.sprite_tail->sprite()->name(), "tail" + index);
            EXPECT_EQ(note.sprite_tail->getComponent<platform::UiRect>()->size(),
                (platform::Vector2 { 40, c.length }));
        }
    }
    GameParameter::NOTE_ID = 0;
}

TEST(NoteItem, SkinWithoutSpritesLeavesThePicturesEmpty)
{
    support::EngineHarness harness;
    auto& note = rig::makeNote(*platform::GameObject::create("Note"));
    GameParameter::NOTE_ID = 99; // A damaged stored selection.
    // Index 3 + 4 * 99 = 399 lies past the rig's 60 sprites, so both pictures must end up null.
    note.SetData(3, true, 500, 1);
    EXPECT_EQ(note.sprite_arrow->sprite(), nullptr);
    EXPECT_EQ(note.sprite_tail->sprite(), nullptr);
    GameParameter::NOTE_ID = 0;
}

namespace {

enum class Zone { HitZone, HoldEnd };

struct Contact {
    char const* name;
    Zone zone;
    bool mustClick;
    float length;
    Status statusBeforeExit; // What the round made of it meanwhile.
    char const* signal; // Empty: none.
    Status statusAfter;
};

constexpr Contact contacts[] = {
    { "player tap leaving the hit zone is missed", Zone::HitZone, true, 0, Status::CAN_EAT, "Miss 1", Status::MISS },
    { "player tap is missed whatever its status", Zone::HitZone, true, 0, Status::EATING, "Miss 1", Status::MISS },
    { "unpressed player long note is missed", Zone::HitZone, true, 400, Status::CAN_EAT, "Miss 1", Status::MISS },
    { "held long note passes", Zone::HitZone, true, 400, Status::EATING, "", Status::EATING },
    { "opponent notes are never missed", Zone::HitZone, false, 0, Status::CAN_EAT, "", Status::CAN_EAT },
    { "player long note ends its lane's hold", Zone::HoldEnd, true, 400, Status::EATING, "EatLong 1",
        Status::EATING },
    { "opponent long note ends its singing", Zone::HoldEnd, false, 400, Status::CAN_EAT, "FinishEat 1",
        Status::CAN_EAT },
    { "tap notes ignore the hold-end zone", Zone::HoldEnd, true, 0, Status::CAN_EAT, "", Status::CAN_EAT },
};

} // namespace

TEST(NoteItem, TriggerContactsSetStatusAndSignal)
{
    for (auto const& c : contacts) {
        SCOPED_TRACE(c.name);
        rig::ListenedNote setup;
        auto& [harness, log, note, object] = setup;
        // The opponent's hit line is far below: only the zones speak.
        note.SetData(1, c.mustClick, c.length, 1);
        // SetData leaves eat false on an opponent's note and reporting the hit line turns it true,
        // so this puts the row in the state after that report.
        note.eat = true;
        auto& zone = c.zone == Zone::HitZone ? rig::makeZone("Activator", { 200, 300 }, 0)
                                             : rig::makeZone("EatLongNote", { 200, 300 }, 0);
        harness.stepFrames(3);
        if (c.zone == Zone::HitZone) {
            EXPECT_EQ(note.status, Status::CAN_EAT);
        }
        // Set after the entry, which has just made it CAN_EAT: whether a long note is missed on
        // exit depends on the status it holds then.
        note.status = c.statusBeforeExit;
        // Moving the zone instead of the note causes the exit without bringing the note near the
        // hit line.
        zone.transform().setLocalPosition({ 0, 5000, 0 });
        harness.stepFrames(3);
        std::vector<std::string> expected;
        if (*c.signal)
            expected.push_back(c.signal);
        EXPECT_EQ(log.lines, expected);
        EXPECT_EQ(note.status, c.statusAfter);
    }
}

TEST(NoteItem, ExitWhileInactiveIsIgnored)
{
    rig::ListenedNote setup;
    auto& [harness, log, note, object] = setup;
    note.SetData(0, true, 0, 0);
    rig::makeZone("Activator", { 200, 300 }, 0);
    harness.stepFrames(3);
    ASSERT_EQ(note.status, Status::CAN_EAT);
    object.setActive(false); // Despawned inside the zone.
    harness.stepFrames(3);
    object.setActive(true);
    // Moved before the next step, so the revived note makes no fresh contact here. An exit taken
    // from the old contact would log "Miss 0".
    object.transform().setLocalPosition({ 0, 5000, 0 });
    harness.stepFrames(3);
    EXPECT_TRUE(log.lines.empty());
}

TEST(NoteItem, OpponentNoteReportsTheHitLineOnce)
{
    rig::ListenedNote setup;
    auto& [harness, log, note, object] = setup;
    note.SetData(2, false, 0, 0);
    float const hitLine = 200 - GameParameter::GetScreeHeight();
    // One unit above the line must stay silent, while standing exactly on it reports: the limit is
    // inclusive.
    object.transform().setLocalPosition({ 0, hitLine + 1, 0 });
    harness.stepFrames(3);
    EXPECT_TRUE(log.lines.empty());
    object.transform().setLocalPosition({ 0, hitLine, 0 });
    harness.stepFrames(3);
    object.transform().setLocalPosition({ 0, hitLine - 500, 0 });
    harness.stepFrames(3);
    EXPECT_EQ(log.lines, std::vector<std::string> { "StartEat 2" });
    EXPECT_TRUE(note.eat);

    // A player note never does.
    note.SetData(2, true, 0, 0);
    harness.stepFrames(3);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(NoteItem, KilledScrollRunsNoCompletion)
{
    support::EngineHarness harness;
    auto& note = rig::makeNote(*platform::GameObject::create("Note"));
    note.SetData(0, true, 0, 0);
    int completions = 0;
    note.Move(1, [&] { ++completions; });
    harness.stepSeconds(0.5);
    note.KillMove();
    // Runs to 1.5 s, past the 1 s the scroll would have taken, so a late completion would be
    // counted.
    harness.stepSeconds(1);
    EXPECT_EQ(completions, 0);

    note.Move(1, [&] { ++completions; });
    harness.stepSeconds(1.1);
    EXPECT_EQ(completions, 1);
    // A full scroll ends three screen heights below the spawn point, not at the hit line.
    EXPECT_FLOAT_EQ(note.transform().localPosition().y, -3 * GameParameter::GetScreeHeight());
}
