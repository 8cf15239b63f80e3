/*
 * Offers the pack's clips and sprites to the engine's resource registry by path. For each of the
 * two types, registerProviders collects a map from path to maker and a list of the paths in order,
 * and registerMakers turns them into a lookup and a folder lister. Registration itself renders
 * nothing: a maker runs when its path is looked up. The public path functions build the names used
 * in registration, so a caller that uses them asks for the same strings.
 */
#include "content/pack/PackResources.h"

#include "content/pack/Catalogue.h"
#include "content/pack/SpritePainter.h"
#include "platform/data/Resources.h"
#include "platform/media/AudioClip.h"
#include "platform/media/Sprite.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace content {

namespace {

// The map sorts by path, so the order in which things were added is lost here and is carried in a
// separate list.
template <class T> using Makers = std::map<std::string, std::function<std::shared_ptr<T>()>>;

std::shared_ptr<platform::AudioClip> clipOf(std::string const& path, PcmAudio audio)
{
    return std::make_shared<platform::AudioClip>(
        path, audio.sampleRate, audio.channels, std::move(audio.samples));
}

std::shared_ptr<platform::Sprite> spriteOf(Picture picture)
{
    return platform::Sprite::fromPixels(picture.name, picture.width, picture.height, std::move(picture.rgba));
}

// Paths under a folder in the order they were made, so loading a folder keeps the pack's order.
platform::Resources::Lister listerOf(std::vector<std::string> paths)
{
    return [paths = std::move(paths)](std::string const& folder) {
        std::vector<std::string> found;
        // The added slash keeps folder "Notes" from matching a path such as "NotesOld/x". An empty
        // folder matches all paths, and because only the prefix is compared, paths in deeper
        // folders are found too.
        std::string const prefix = folder.empty() || folder.ends_with('/') ? folder : folder + "/";
        for (auto const& path : paths) {
            if (path.starts_with(prefix))
                found.push_back(path);
        }
        return found;
    };
}

// Both arguments are moved into the registered closures, so the makers and whatever they captured
// live as long as the registry holds the provider.
template <class T>
void registerMakers(platform::Resources& resources, Makers<T> makers, std::vector<std::string> order)
{
    resources.registerProvider<T>(
        [makers = std::move(makers)](std::string const& path) -> std::shared_ptr<T> {
            auto const found = makers.find(path);
            // A path that is not in the map gives null, not an error, and the maker is called only
            // on a hit.
            return found == makers.end() ? nullptr : found->second();
        },
        listerOf(std::move(order)));
}

// A note skin's picture of a lane by its index, lane + 4 × note skin.
std::string notePath(std::string_view kind, int index)
{
    // Index 14 is skin 3, lane 2. The index must not be negative, since the remainder picks an
    // entry of laneNames.
    return "Notes/" + std::string(kind) + std::to_string(index / 4) + "_"
        + std::string(SpritePainter::laneNames[std::size_t(index % 4)]);
}

// A lane's picture round its receptor.
std::string lanePath(std::string_view kind, int lane)
{
    // A lane out of range takes the nearest one, so lane 7 gives the path of lane 3.
    return "Lanes/" + std::string(kind) + std::string(SpritePainter::laneNames[std::size_t(std::clamp(lane, 0, 3))]);
}

} // namespace

std::string PackResources::arrowPath(int index)
{
    return notePath("NoteArrow_", index);
}

std::string PackResources::tailPath(int index)
{
    return notePath("NoteTail_", index);
}

std::string PackResources::receptorPath(int index, bool lit)
{
    return notePath(lit ? "ReceptorLit_" : "Receptor_", index);
}

std::string PackResources::posePath(int direct)
{
    // Clamping to the poses that are registered means that any number gives a path that can be
    // loaded.
    return "Poses/Pose_"
        + std::string(
            SpritePainter::poseNames[std::size_t(std::clamp(direct, 0, SpritePainter::poseCount - 1))]);
}

std::string PackResources::laneGlowPath(int lane)
{
    return lanePath("LaneGlow_", lane);
}

std::string PackResources::holdGlowPath(int lane)
{
    return lanePath("HoldGlow_", lane);
}

// Each clip maker captures the shared pointer by value and so keeps the pack alive for as long as
// it can be called. The sprite makers do not need the pack, because SpritePainter draws from plain
// numbers and names.
void PackResources::registerProviders(std::shared_ptr<ContentPack const> pack, platform::Resources& resources)
{
    Makers<platform::AudioClip> clips;
    std::vector<std::string> clipOrder;
    auto addClip = [&](std::string path, std::function<PcmAudio()> make) {
        clipOrder.push_back(path);
        // The path is copied as the key and again into the closure, where it becomes the clip's
        // name. Moving it into the key could empty it before the closure copies it, since the
        // order of arguments is not fixed. addSprite can move it, as its maker does not use the
        // path.
        clips.emplace(path, [path, make = std::move(make)] { return clipOf(path, make()); });
    };
    // The id is captured by value, so the maker does not depend on the loop's reference to the
    // song.
    for (auto const& song : pack->songs())
        addClip(ContentPack::musicPath(song.name), [pack, id = song.id] { return pack->music(id); });
    for (int key = 0; key < Umbo::audioListCount; ++key) {
        auto const voice = Umbo::AudioList(key);
        addClip(ContentPack::voicePath(voice), [pack, voice] { return pack->voice(voice); });
    }
    // These are the four counts that countdownSound accepts; any other would throw when the clip
    // is requested.
    for (int count = 0; count < 4; ++count)
        addClip(
            ContentPack::countdownSoundPath(count), [pack, count] { return pack->countdownSound(count); });
    registerMakers(resources, std::move(clips), std::move(clipOrder));

    Makers<platform::Sprite> sprites;
    std::vector<std::string> spriteOrder;
    auto addSprite = [&](std::string path, std::function<Picture()> make) {
        spriteOrder.push_back(path);
        sprites.emplace(std::move(path), [make = std::move(make)] { return spriteOf(make()); });
    };
    for (int i = 0; i < Umbo::opponentCount; ++i) {
        // The closure keeps its own copy of the name, because the icon is drawn long after this
        // loop has ended.
        std::string const name(Umbo::opponentNames[std::size_t(i)]);
        addSprite(iconPath(name), [name, i] {
            return SpritePainter::icon(name, i, Umbo::opponentCount, SpritePainter::IconShape::Round);
        });
    }
    auto const players = Catalogue::playerCharacterNames();
    for (int i = 0; i < int(players.size()); ++i) {
        std::string const name(players[std::size_t(i)]);
        // The player icons are numbered from 0 with their own count, so their hues spread over the
        // whole colour circle independently of the opponents'. Added second, they also come after
        // the opponents when the "icon" folder is listed.
        int const count = int(players.size());
        addSprite(iconPath(name), [name, i, count] {
            return SpritePainter::icon(name, i, count, SpritePainter::IconShape::Square);
        });
    }
    for (int index = 0; index < 4 * Catalogue::noteSkinCount; ++index) {
        // The maker splits the index just as notePath does, so picture and path agree: index 9 is
        // skin 2, lane 1 in both.
        addSprite(arrowPath(index), [index] { return SpritePainter::noteArrow(index / 4, index % 4); });
        addSprite(tailPath(index), [index] { return SpritePainter::noteTail(index / 4, index % 4); });
        for (bool lit : { false, true })
            addSprite(receptorPath(index, lit), [index, lit] {
                return SpritePainter::receptor(index / 4, index % 4,
                    lit ? SpritePainter::ReceptorState::Lit : SpritePainter::ReceptorState::Rest);
            });
    }
    // One loop serves the countdown, the grades and the two lane glows only because each of them
    // has four entries.
    for (int i = 0; i < 4; ++i) {
        addSprite(countdownSpritePath(i), [i] { return SpritePainter::countdown(i); });
        addSprite(gradeSpritePath(i), [i] { return SpritePainter::grade(i); });
        addSprite(laneGlowPath(i), [i] { return SpritePainter::laneGlow(i); });
        addSprite(holdGlowPath(i), [i] { return SpritePainter::holdGlow(i); });
    }
    for (int direct = 0; direct < SpritePainter::poseCount; ++direct)
        addSprite(posePath(direct), [direct] { return SpritePainter::pose(direct); });
    for (int effect = 0; effect < SpritePainter::effectCount; ++effect) {
        // The bound is inclusive: frames run from 0 to effectFrames, which makes effectFrames + 1
        // pictures for an effect.
        for (int frame = 0; frame <= SpritePainter::effectFrames; ++frame)
            addSprite(hitEffectPath(effect, frame),
                [effect, frame] { return SpritePainter::hitEffect(effect, frame); });
    }
    addSprite(blankPath(), [] { return SpritePainter::blank(); });
    addSprite(noEffectPath(), [] { return SpritePainter::noEffect(); });
    registerMakers(resources, std::move(sprites), std::move(spriteOrder));
}

} // namespace content
