// NoteRig.h: a bare note object and a listener that records the five gameplay signals, for the note tests.
#pragma once

#include "Game/Scripts/GameSignals.h"
#include "Game/Scripts/PlayGame/NoteItem.h"
#include "platform/core/ComponentOf.h"
#include "platform/core/GameObject.h"
#include "platform/core/SignalHub.h"
#include "platform/media/Sprite.h"
#include "platform/motion/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "tests/support/EngineHarness.h"

#include <memory>
#include <string>
#include <vector>

namespace rig {

// Records every gameplay signal as "Kind lane".
class SignalLog final : public platform::ComponentOf<SignalLog> {
public:
    // Lines stand in order of arrival and are not cleared between steps, so a comparison covers
    // the whole history of the test.
    std::vector<std::string> lines;

    // Has to run before the signals of interest are sent. ListenedNote calls it in its
    // constructor, while a log spawned by hand needs its own call.
    void listen()
    {
        platform::SignalHub::get<AddNewNoteSignal>().addListener(*this, &SignalLog::onAdd);
        platform::SignalHub::get<MissSignal>().addListener(*this, &SignalLog::onMiss);
        platform::SignalHub::get<StartEatNotMustNoteSignal>().addListener(*this, &SignalLog::onStartEat);
        platform::SignalHub::get<FinishEatNotMustNoteSignal>().addListener(*this, &SignalLog::onFinishEat);
        platform::SignalHub::get<EatLongNoteSignal>().addListener(*this, &SignalLog::onEatLong);
    }

private:
    void onAdd(NoteItem& note) { lines.push_back("Add " + std::to_string(note.direct)); }
    void onMiss(NoteItem& note) { lines.push_back("Miss " + std::to_string(note.direct)); }
    void onStartEat(NoteItem& note) { lines.push_back("StartEat " + std::to_string(note.direct)); }
    void onFinishEat(NoteItem& note) { lines.push_back("FinishEat " + std::to_string(note.direct)); }
    // This signal carries just the lane number. The other four carry the note, whose direct is
    // read on arrival.
    void onEatLong(int lane) { lines.push_back("EatLong " + std::to_string(lane)); }
};

inline std::vector<std::shared_ptr<platform::Sprite>> namedSprites(std::string const& prefix)
{
    std::vector<std::shared_ptr<platform::Sprite>> sprites;
    // 60 sprites cover skins 0 to 14 with four lanes each: the highest index is 3 + 4 * 14 = 59,
    // and a larger skin number finds none.
    for (int i = 0; i < 60; ++i)
        sprites.push_back(std::make_shared<platform::Sprite>(prefix + std::to_string(i), platform::Vector2 { 8, 8 }));
    return sprites;
}

// A note object laid out as the game's template is: rectangle, trigger, tail and arrow images.
inline NoteItem& makeNote(platform::GameObject& object)
{
    object.addComponent<platform::UiRect>();
    object.addComponent<platform::BoxCollider>();
    auto& note = object.addComponent<NoteItem>();
    auto tail = platform::GameObject::create("Tail");
    tail->transform().setParent(&object.transform(), platform::KeepWorld::No);
    // The tail needs its own rectangle because SetData sizes it to the sustain's length.
    tail->addComponent<platform::UiRect>();
    note.sprite_tail = tail->addComponent<platform::Image>();
    auto arrow = platform::GameObject::create("Arrow");
    arrow->transform().setParent(&object.transform(), platform::KeepWorld::No);
    note.sprite_arrow = arrow->addComponent<platform::Image>();
    note.listArrowSprite = namedSprites("arrow");
    note.listTailSprite = namedSprites("tail");
    return note;
}

// A trigger zone with a tag.
inline platform::GameObject& makeZone(std::string tag, platform::Vector2 size, float y)
{
    // The tag doubles as the object's name, so it has to be used here before the next line moves
    // it away.
    auto& zone = *platform::GameObject::create(tag);
    zone.setTag(std::move(tag));
    zone.transform().setLocalPosition({ 0, y, 0 });
    zone.addComponent<platform::BoxCollider>().setSize(size);
    return zone;
}

// An engine with a signal log listening and one bare note at the origin.
struct ListenedNote {
    // Declared first because members are built in this order and destroyed in reverse: the engine
    // must exist before the log and the note and must outlast them. Tests also unpack the members
    // by position, so a reorder breaks their bindings.
    support::EngineHarness harness;
    SignalLog& log { harness.spawn<SignalLog>() };
    NoteItem& note { makeNote(*platform::GameObject::create("Note")) };
    platform::GameObject& object { note.gameObject() };

    ListenedNote() { log.listen(); }
};

} // namespace rig
