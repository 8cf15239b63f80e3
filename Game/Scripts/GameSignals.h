// GameSignals.h: the game's twelve signal types. Components never hold each other for
// notifications; they ask the hub for one of these by type and listen or dispatch.
#pragma once

#include "platform/core/Signal.h"

class NoteItem;

// The current song changed to newIndex; changePos asks the song list to scroll to it.
class OnChangeSongSignals : public platform::Signal<int, bool> { };
// Declared for the play button; nothing dispatches or hears it.
class OnPlayClick : public platform::Signal<> { };
// The home screen's music was paused.
class OnPauseClick : public platform::Signal<> { };
class OnChangeCharSkin : public platform::Signal<> { };
class OnChangeNoteSkin : public platform::Signal<> { };
class OnChangeEffect : public platform::Signal<> { };
// An item was unlocked: the counters must be redrawn and stored.
class UpdateUnlockCount : public platform::Signal<> { };

// The five gameplay signals, heard only during a round.
// A player note was spawned.
class AddNewNoteSignal : public platform::Signal<NoteItem&> { };
// A player note left the hit zone without being hit.
class MissSignal : public platform::Signal<NoteItem&> { };
// An opponent note reached the hit line.
class StartEatNotMustNoteSignal : public platform::Signal<NoteItem&> { };
// An opponent long note left the hold-end zone.
class FinishEatNotMustNoteSignal : public platform::Signal<NoteItem&> { };
// A player long note left the hold-end zone on this lane.
class EatLongNoteSignal : public platform::Signal<int> { };
