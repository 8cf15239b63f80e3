/*
 * Lays out the skin screen under a given root and connects it to its state: hidden previews first,
 * then a grid of tiles for each of the three kinds of skin. One template builds every tile, told
 * by a pointer to member which field of the item takes the picture. Previews enter the state's
 * lists in skin order, so a position in a list is also a skin index. Each grid stores its counter
 * label in the state as it is started, before its tiles are added.
 */
#include "content/scenes/SkinScreen.h"

#include "Game/Scripts/ButtonEffect.h"
#include "Game/Scripts/SelectCharSkinItem.h"
#include "Game/Scripts/SelectEffectItem.h"
#include "Game/Scripts/SelectNoteSkinItem.h"
#include "Game/Scripts/SelectSkinState.h"
#include "content/pack/Catalogue.h"
#include "content/pack/PackResources.h"
#include "content/scenes/SceneKit.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>

namespace content {

namespace {

// Everything fits between the home screen's player controls above and its tabs below.
constexpr float tileSide = 80;
constexpr float tileStep = 90;
// At 13 a row, the 33 characters take three rows, the 15 note skins two and the 9 effects one. The
// heading heights in build rely on this: the character rows lie at -160, -250 and -340, and the
// last ends just above the next heading at -410. A smaller value or more skins can push a grid
// into the heading below it.
constexpr int columns = 13;
constexpr float previewSide = 200;
constexpr platform::Color tileColour { 0.15f, 0.15f, 0.22f, 1 };
constexpr platform::Color borderColour { 1, 0.85f, 0.2f, 1 };
// The lane whose arrow stands for a whole note skin on its tile.
constexpr int upLane = 2;

// The index goes into the catalogue's names unchecked, so skin must be from 0 to below their
// number, and charCount must not exceed it.
std::shared_ptr<platform::Sprite> charSprite(int skin)
{
    auto const names = Catalogue::playerCharacterNames();
    return SceneKit::sprite(PackResources::iconPath(std::string(names[static_cast<std::size_t>(skin)])));
}

std::shared_ptr<platform::Sprite> noteSprite(int skin, int lane = upLane)
{
    // Arrows are numbered in groups of four, one group per skin: skin 3, lane 2 gives arrow 14.
    return SceneKit::sprite(PackResources::arrowPath(lane + 4 * skin));
}

// The empty effect shows no picture; the others borrow a note skin's arrow.
std::shared_ptr<platform::Sprite> effectSprite(int effect)
{
    if (effect < 0)
        return {};
    // The shift by one leaves out note skin 0, and the lane cycles for variety: effect 0 shows
    // skin 1, lane 0 (arrow 4), and effect 7 shows skin 8, lane 3 (arrow 35).
    return noteSprite(effect + 1, effect % 4);
}

// A tile at its place in a grid of rows starting at top; the item gets its image, border and
// unlock button, and the tile's own button selects.
template <class Item>
Item& buildTile(platform::GameObject& grid, char const* prefix, int index, int slot,
    std::shared_ptr<platform::Sprite> picture, platform::Ref<platform::Image> Item::*imageField)
{
    // Measured between the centres of the outer tiles, 12 steps of 90 or 1080, so a full row is
    // centred on the grid. Slot 0 lies at x -540 and slot 12 at 540; slot 13 wraps to (-540, -90).
    // The slot sets the place alone, while index is the item's identity and may be negative.
    float const width = (columns - 1) * tileStep;
    platform::Vector2 const place { -width / 2 + static_cast<float>(slot % columns) * tileStep,
        -static_cast<float>(slot / columns) * tileStep };
    auto& face = SceneKit::image(prefix + std::to_string(index), grid, { tileSide, tileSide }, {}, place);
    face.setColor(tileColour);
    auto& tileObject = face.gameObject();
    auto& select = tileObject.addComponent<platform::Button>();
    // Inactive while it is built, so that the item wakes with all its fields set.
    tileObject.setActive(false);
    tileObject.addComponent<ButtonEffect>();
    // With 10 added the border is as wide as tileStep, so the borders of neighbouring tiles meet
    // without overlapping.
    auto& border = SceneKit::image("Border", tileObject, { tileSide + 10, tileSide + 10 });
    border.setColor(borderColour);
    // The border and the picture take no pointer hits, so that they do not stand between the
    // pointer and the tile's own button.
    border.setRaycastTarget(false);
    auto& image = SceneKit::image("Image", tileObject, { tileSide - 10, tileSide - 10 }, std::move(picture));
    image.setRaycastTarget(false);
    auto& unlock = SceneKit::button("btnUnlock", tileObject, "Unlock", { 78, 30 }, { 0, -24 });
    // The tile is still inactive here, so a search of active objects alone could miss the label.
    // The result is used unchecked because the kit puts a label on every button.
    unlock.getComponentInChildren<platform::Text>(platform::IncludeInactive::Yes)->setFontSize(20);
    unlock.gameObject().addComponent<ButtonEffect>();

    auto& item = tileObject.addComponent<Item>();
    item.index = index;
    // The field has a different name in each item class (imgChar, imgNote, imgEfect), so the
    // caller passes it as a pointer to member.
    item.*imageField = image;
    item.border = border;
    item.btnUnlock = unlock;
    // The handlers are named through SelectItemBase, so the item is cast to that base to match
    // them whichever Item is built.
    select.onClick().addListener(static_cast<SelectItemBase&>(item), &SelectItemBase::OnSelectClick);
    unlock.onClick().addListener(static_cast<SelectItemBase&>(item), &SelectItemBase::OnUnlockClick);
    tileObject.setActive(true);
    return item;
}

// A heading line with the kind's counter at its right, and the grid's first row below it.
platform::GameObject& grid(platform::GameObject& root, char const* name, float heading, char const* title,
    platform::Ref<platform::Text>& counter, char const* counterName, char const* counterText)
{
    SceneKit::label(std::string(name) + "Heading", root, title, { -380, heading }, 40);
    counter = SceneKit::label(counterName, root, counterText, { 420, heading }, 40);
    // The returned object is the origin of the slots: its first row is centred 60 below the
    // heading, and later rows go down from there.
    return SceneKit::object(name, &root, { 0, heading - 60 });
}

// Previews of one kind lie on top of each other at a single spot and all start hidden, so choosing
// a skin needs only a change of which one is active.
void buildPreviews(SelectSkinState& state, platform::GameObject& root)
{
    auto& chars = SceneKit::object("CharPreviews", &root, { -300, 40 });
    for (int skin = 0; skin < SkinScreen::charCount; ++skin) {
        auto& preview = SceneKit::image(
            "CharPreview_" + std::to_string(skin), chars, { previewSide, previewSide }, charSprite(skin));
        preview.setRaycastTarget(false);
        // The image helper has no Shown parameter, so the preview is hidden after it is made.
        preview.gameObject().setActive(false);
        state.listChar.emplace_back(preview.gameObject());
    }
    auto& notes = SceneKit::object("NotePreviews", &root, { 250, 40 });
    for (int skin = 0; skin < SkinScreen::noteCount; ++skin) {
        auto& preview = SceneKit::object("NotePreview_" + std::to_string(skin), &notes, {}, Shown::No);
        for (int lane = 0; lane < 4; ++lane) {
            // Subtracting 1.5 centres the four lanes on the preview: x is -165, -55, 55 and 165.
            auto& arrow = SceneKit::image("Arrow_" + std::to_string(lane), preview, { 100, 100 },
                noteSprite(skin, lane), { (static_cast<float>(lane) - 1.5f) * 110, 0 });
            arrow.setRaycastTarget(false);
        }
        state.listNote.emplace_back(preview);
    }
}

} // namespace

void SkinScreen::build(SelectSkinState& state, platform::GameObject& root)
{
    buildPreviews(state, root);
    auto& chars
        = grid(root, "CharTiles", -100, "Characters", state.txtCharSkinCount, "txtCharSkinCount", "1/33");
    for (int skin = 0; skin < charCount; ++skin)
        buildTile(chars, "Char_", skin, skin, charSprite(skin), &SelectCharSkinItem::imgChar);
    auto& notes
        = grid(root, "NoteTiles", -410, "Note skins", state.txtNoteSkinCount, "txtNoteSkinCount", "1/15");
    for (int skin = 0; skin < noteCount; ++skin)
        buildTile(notes, "Note_", skin, skin, noteSprite(skin), &SelectNoteSkinItem::imgNote);
    auto& effects = grid(
        root, "EffectTiles", -630, "Hit effects", state.txtEffectSkinCount, "txtEffectSkinCount", "1/9");
    // Effects count from -1, so the slot is shifted to start at 0: effect -1 takes slot 0 and
    // effect 7 takes slot 8.
    for (int effect = firstEffect; effect < firstEffect + effectCount; ++effect)
        buildTile(effects, "Effect_", effect, effect - firstEffect, effectSprite(effect),
            &SelectEffectItem::imgEfect);
}

} // namespace content
