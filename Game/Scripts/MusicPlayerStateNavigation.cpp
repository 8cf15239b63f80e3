// The home screen's song navigation: the song end, previous/next, song tiles, seeking, the modes.
#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "platform/core/Color.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "platform/core/Random.h"
#include "platform/core/SignalHub.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

namespace {

int wrap(int value, int count)
{
    int const rest = value % count;
    return rest < 0 ? rest + count : rest;
}

// A uniform draw in [0, bound); 0 for an empty range.
int draw(int bound)
{
    return platform::Random::range(0, bound);
}

} // namespace

bool MusicPlayerState::isUnlocked(int songId)
{
    return platform::Preferences::getInt(std::to_string(songId), 0) != 0;
}

void MusicPlayerState::NextSong()
{
    int const cur = GameParameter::songId;
    int const n = songCount();
    if (GameParameter::loopOne || n == 0) {
        LoopOne();
        return;
    }
    auto const selectable = [n](int p) { return p >= 0 && p < n && isUnlocked(p); };

    // The album is the run of ids from its first element, as long as its list. A song whose album
    // is not in the catalogue is taken as an album of its own.
    int first = cur;
    int m = 1;
    if (auto const* song = currentSong(); song && song->album >= 0
        && static_cast<std::size_t>(song->album) < GameParameter::listSongAlbum.size()) {
        auto const& album = GameParameter::listSongAlbum[static_cast<std::size_t>(song->album)];
        if (!album.empty()) {
            first = album.front();
            m = static_cast<int>(album.size());
        }
    }

    int p = cur;
    if (GameParameter::suffle && GameParameter::loopAlbum) {
        // The album's last song is never drawn; a one-song album always draws its first. The draw
        // is tried only when it can succeed.
        int const span = std::max(m - 1, 1);
        bool drawable = false;
        for (int q = first; q < first + span; ++q)
            drawable = drawable || selectable(q);
        if (drawable) {
            do
                p = first + draw(m - 1);
            while (!selectable(p));
        }
    } else if (GameParameter::suffle) {
        // The list's last song is never drawn.
        bool drawable = false;
        for (int q = 0; q < n - 1; ++q)
            drawable = drawable || (q != cur && selectable(q));
        if (drawable) {
            do
                p = draw(n - 1);
            while (!selectable(p) || p == cur);
        }
    } else if (GameParameter::loopAlbum) {
        // Cyclically through the album; at worst the walk comes back to the current song.
        int c = cur;
        for (int step = 0; step < m; ++step) {
            c = first + wrap(c - first + 1, m);
            if (selectable(c))
                break;
        }
        p = selectable(c) ? c : cur;
    } else {
        int c = cur;
        for (int step = 0; step < n; ++step) {
            c = wrap(c + 1, n);
            if (selectable(c))
                break;
        }
        p = selectable(c) ? c : cur;
    }

    if (p != cur) {
        ChangeSong(p);
        PlayMusic();
    } else {
        LoopOne();
    }
}

void MusicPlayerState::LoopOne()
{
    resetPlaythrough();
    // Playing a playing source restarts it from its beginning.
    if (auto* source = musicPlayer.get())
        source->play();
    logLevel(GameParameter::songId, LevelDifficulty::Start);
}

void MusicPlayerState::ChangeSong(int newIndex)
{
    // Dispatched while songId still holds the old song, so the listeners can compare.
    platform::SignalHub::get<OnChangeSongSignals>().dispatch(newIndex, true);
    GameParameter::songId = newIndex;
    SetSongName();
}

void MusicPlayerState::OnChangeSongClick(int i)
{
    int const cur = GameParameter::songId;
    int const n = songCount();
    if (n == 0)
        return;
    auto const selectable = [n](int p) { return p >= 0 && p < n && isUnlocked(p); };

    int p = wrap(cur + i, n);
    if (GameParameter::suffle) {
        // The step is discarded; the list's last song is never drawn.
        bool drawable = false;
        for (int q = 0; q < n - 1; ++q)
            drawable = drawable || (q != cur && selectable(q));
        p = cur;
        if (drawable) {
            do
                p = draw(n - 1);
            while (!selectable(p) || p == cur);
        }
    } else {
        for (int step = 0; step < n && !selectable(p); ++step)
            p = wrap(p + i, n);
        if (!selectable(p))
            p = cur;
    }

    // Announced also when it is the current song: it is then the only unlocked one in reach.
    ChangeSong(p);
    if (isPlaying())
        PlayMusic();
    else
        makeCurrentSongReady();
}

void MusicPlayerState::OnChangeSongIgnoreSuffle(int newIndex)
{
    if (newIndex < 0 || newIndex >= songCount()) {
        platform::Log::error("MusicPlayerState: no song " + std::to_string(newIndex) + " to select.");
        return;
    }
    // No signal here: the song tile has dispatched its own.
    GameParameter::songId = newIndex;
    SetSongName();
    PlayMusic();
}

void MusicPlayerState::Skip(float timeSkip)
{
    auto* source = musicPlayer.get();
    auto const* song = currentSong();
    if (!source || !source->clip() || !song)
        return;
    float const length = source->clip()->length();
    float const t = source->time() + timeSkip;
    float position = t;
    if (t <= 0)
        position = 0;
    else if (t >= length)
        position = std::max(0.0f, length - 0.01f);
    source->setTime(position);
    // The late-note skip then passes over every note 500 ms or more before the new position.
    time = source->time() * 1000 + song->offset;
    noteIndex = 0;
}

void MusicPlayerState::OnSuffleChange(bool value)
{
    GameParameter::suffle = value;
    setToggleLabel(tglSuffle.get(), value);
}

void MusicPlayerState::OnLoopOneChange(bool value)
{
    GameParameter::loopOne = value;
    setToggleLabel(tglLoopOne.get(), value);
}

void MusicPlayerState::OnLoopAlbumChange(bool value)
{
    GameParameter::loopAlbum = value;
    setToggleLabel(tglLoopAlbum.get(), value);
}

void MusicPlayerState::setToggleLabel(platform::Transform* toggle, bool on)
{
    if (!toggle)
        return;
    if (!on)
        toggle->setLocalScale({ 1, 1, 1 });
    if (toggle->childCount() < 2)
        return;
    if (auto* label = toggle->child(1).gameObject().getComponent<platform::Text>())
        label->setColor(on ? platform::Color(0, 1, 1, 1) : platform::Color::white());
}
