#include "content/scenes/SkinScreen.h"

#include "Game/Scripts/ButtonEffect.h"
#include "Game/Scripts/SelectCharSkinItem.h"
#include "Game/Scripts/SelectEffectItem.h"
#include "Game/Scripts/SelectNoteSkinItem.h"
#include "Game/Scripts/SelectSkinState.h"
#include "content/pack/Catalogue.h"
#include "content/pack/PackResources.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ScreenLayout.h"
#include "content/scenes/SkinPages.h"
#include "content/scenes/TabMark.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <memory>
#include <string>

namespace content {

namespace {

// Everything fits between the home screen's player controls above and its tabs below: the page
// buttons with the counters, the previews, and one page of tiles, big enough for a finger.
// A tile is its picture above a strip for its word (the unlock button, or "None"), so that no word
// covers a picture.
constexpr platform::Vector2 tileSize { 150, 180 };
constexpr float pictureSide = 116;
constexpr float pictureY = 26; // From the tile's centre.
constexpr platform::Vector2 stripSize { 140, 50 };
constexpr float stripY = -60;
constexpr float tileStep = 162;
constexpr float rowStep = 192;
constexpr int columns = 7;
constexpr float previewSide = 180;
constexpr int textSize = 36;
constexpr platform::Vector2 top = ScreenLayout::top;
constexpr float pageRowY = -770;
constexpr float previewRowY = -930;
constexpr float gridTopY = -1120;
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

// An effect's tile shows a frame of it in full bloom; the empty effect a struck-out ring and its word.
std::shared_ptr<platform::Sprite> effectSprite(int effect)
{
    if (effect < 0)
        return SceneKit::sprite(PackResources::noEffectPath());
    return SceneKit::sprite(PackResources::hitEffectPath(effect, 1));
}

// A tile at its place in a grid of rows starting at top; the item gets its image, border and
// unlock button, and the tile's own button selects.
template <class Item>
Item& buildTile(platform::GameObject& grid, char const* prefix, int index, int slot,
    std::shared_ptr<platform::Sprite> picture, platform::Ref<platform::Image> Item::*imageField)
{
    float const width = (columns - 1) * tileStep;
    platform::Vector2 const place { -width / 2 + static_cast<float>(slot % columns) * tileStep,
        -static_cast<float>(slot / columns) * rowStep };
    auto& face = SceneKit::image(prefix + std::to_string(index), grid, tileSize, {}, place);
    face.setColor(tileColour);
    auto& tileObject = face.gameObject();
    auto& select = tileObject.addComponent<platform::Button>();
    // Inactive while it is built, so that the item wakes with all its fields set.
    tileObject.setActive(false);
    tileObject.addComponent<ButtonEffect>();
    auto& border = SceneKit::image("Border", tileObject, { tileSize.x + 10, tileSize.y + 10 });
    border.setColor(borderColour);
    border.setRaycastTarget(false);
    // The border shows as a frame round the tile, whatever the picture leaves clear.
    auto& backing = SceneKit::image("Backing", tileObject, { tileSize.x - 6, tileSize.y - 6 });
    backing.setColor(tileColour);
    backing.setRaycastTarget(false);
    auto& image = SceneKit::image(
        "Image", tileObject, { pictureSide, pictureSide }, std::move(picture), { 0, pictureY });
    image.setRaycastTarget(false);
    auto& unlock = SceneKit::button("btnUnlock", tileObject, "Unlock", stripSize, { 0, stripY });
    unlock.getComponentInChildren<platform::Text>(platform::IncludeInactive::Yes)->setFontSize(textSize);
    unlock.gameObject().addComponent<ButtonEffect>();

    auto& item = tileObject.addComponent<Item>();
    item.index = index;
    item.*imageField = image;
    item.border = border;
    item.btnUnlock = unlock;
    select.onClick().addListener(static_cast<SelectItemBase&>(item), &SelectItemBase::OnSelectClick);
    unlock.onClick().addListener(static_cast<SelectItemBase&>(item), &SelectItemBase::OnUnlockClick);
    tileObject.setActive(true);
    return item;
}

// A page of tiles and its button, which carries the kind's name and its counter.
platform::GameObject& page(SkinPages& pages, platform::GameObject& root, char const* name, char const* title,
    platform::Ref<platform::Text>& counter, char const* counterName, char const* counterText)
{
    int const index = static_cast<int>(pages.pages.size());
    float const x = static_cast<float>(index - 1) * 410;
    auto& button = SceneKit::button(std::string(name) + "Page", root, title, { 380, 110 });
    SceneKit::place(button.gameObject(), top, { x, pageRowY });
    auto& caption = *button.getComponentInChildren<platform::Text>(platform::IncludeInactive::Yes);
    caption.setFontSize(textSize);
    caption.getComponent<platform::UiRect>()->setSize({ 250, 60 });
    caption.transform().setLocalPosition({ -55, 0, 0 });
    // On the button, drawn over it, but the screen's own label.
    counter = SceneKit::label(counterName, root, counterText, {}, textSize);
    counter->getComponent<platform::UiRect>()->setSize({ 120, 60 });
    SceneKit::place(counter->gameObject(), top, { x + 120, pageRowY });
    counter->setColor(platform::Color::white());
    button.onClick().addListener(pages, &SkinPages::Show, index);
    TabMark::attach(button);

    auto& grid = SceneKit::rect(name, root, { 0, 0 }, top, { 0, gridTopY }).gameObject();
    pages.pages.emplace_back(grid);
    pages.buttons.emplace_back(button);
    return grid;
}

void buildPreviews(SelectSkinState& state, platform::GameObject& root)
{
    auto& chars = SceneKit::rect("CharPreviews", root, { 0, 0 }, top, { -410, previewRowY }).gameObject();
    for (int skin = 0; skin < SkinScreen::charCount; ++skin) {
        auto& preview = SceneKit::image(
            "CharPreview_" + std::to_string(skin), chars, { previewSide, previewSide }, charSprite(skin));
        preview.setRaycastTarget(false);
        preview.gameObject().setActive(false);
        state.listChar.emplace_back(preview.gameObject());
    }
    auto& notes = SceneKit::rect("NotePreviews", root, { 0, 0 }, top, { 140, previewRowY }).gameObject();
    for (int skin = 0; skin < SkinScreen::noteCount; ++skin) {
        auto& preview = SceneKit::object("NotePreview_" + std::to_string(skin), &notes, {}, Shown::No);
        for (int lane = 0; lane < 4; ++lane) {
            auto& arrow = SceneKit::image("Arrow_" + std::to_string(lane), preview, { 120, 120 },
                noteSprite(skin, lane), { (static_cast<float>(lane) - 1.5f) * 135, 0 });
            arrow.setRaycastTarget(false);
        }
        state.listNote.emplace_back(preview);
    }
}

} // namespace

void SkinScreen::build(SelectSkinState& state, platform::GameObject& root)
{
    buildPreviews(state, root);
    auto& pages = root.addComponent<SkinPages>();
    auto& chars
        = page(pages, root, "CharTiles", "Characters", state.txtCharSkinCount, "txtCharSkinCount", "1/33");
    for (int skin = 0; skin < charCount; ++skin)
        buildTile(chars, "Char_", skin, skin, charSprite(skin), &SelectCharSkinItem::imgChar);
    auto& notes = page(pages, root, "NoteTiles", "Notes", state.txtNoteSkinCount, "txtNoteSkinCount", "1/15");
    for (int skin = 0; skin < noteCount; ++skin)
        buildTile(notes, "Note_", skin, skin, noteSprite(skin), &SelectNoteSkinItem::imgNote);
    auto& effects
        = page(pages, root, "EffectTiles", "Effects", state.txtEffectSkinCount, "txtEffectSkinCount", "1/9");
    for (int effect = firstEffect; effect < firstEffect + effectCount; ++effect) {
        auto& tile = buildTile(effects, "Effect_", effect, effect - firstEffect, effectSprite(effect),
            &SelectEffectItem::imgEfect);
        if (effect < 0) {
            auto& word = SceneKit::label("None", tile.gameObject(), "None", { 0, stripY }, textSize);
            word.setColor(platform::Color::white());
            word.getComponent<platform::UiRect>()->setSize(stripSize);
        }
    }
    // The characters' page first; the tiles of the others wake when their page first shows.
    pages.Show(0);
}

} // namespace content
