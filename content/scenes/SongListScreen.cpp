/*
 * Builds a masked, scrolling column of song tiles and hands its scroll view to the state. The
 * order is worked out first, as a list of ids; each id then gives a tile its title, object name
 * and item index, while its place in the list gives the height it sits at. A tile's three controls
 * call the SelectSongItem added to that same tile.
 */
#include "content/scenes/SongListScreen.h"

#include "Game/Scripts/ButtonEffect.h"
#include "Game/Scripts/SelectSongItem.h"
#include "Game/Scripts/SelectSongState.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/ScreenLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace content {

namespace {

constexpr float rowWidth = 1100;
constexpr float tileHeight = 120;
constexpr platform::Color tileColour { 0.15f, 0.15f, 0.22f, 1 };
// The authored title colour of every tile; the list turns unlocked titles white or green.
constexpr platform::Color titleColour { 0.75f, 0.75f, 0.8f, 1 };

void buildTile(platform::GameObject& content, int songId, int row, std::string const& name)
{
    // Tiles hang from the top of the content, half a row down to their centre: row 0 sits at -65,
    // row 1 at -195. With rows of 130 and tiles of 120, 10 units stay free between neighbours.
    auto& face = SceneKit::rect("Song_" + std::to_string(songId), content, { rowWidth, tileHeight },
        { 0.5f, 1 }, { 0, -(static_cast<float>(row) + 0.5f) * SongListScreen::rowHeight });
    auto& tileObject = face.gameObject();
    tileObject.addComponent<platform::Image>().setColor(tileColour);
    tileObject.addComponent<platform::Button>();
    tileObject.addComponent<ButtonEffect>();
    auto& title = SceneKit::label("txtSongName", tileObject, name, { -200, 0 }, 44);
    title.setColor(titleColour);
    title.getComponent<platform::UiRect>()->setSize({ 650, 66 });

    auto& item = tileObject.addComponent<SelectSongItem>();
    item.index = songId;
    item.txtSongName = title;
    // Play and unlock take the same spot on the tile; the item is given both objects below.
    auto& play = SceneKit::button("btnPlay", tileObject, "Play", { 180, 90 }, { 440, 0 });
    play.onClick().addListener(item, &SelectSongItem::OnPlayClick);
    auto& unlock = SceneKit::button("btnUnlock", tileObject, "Unlock", { 180, 90 }, { 440, 0 });
    unlock.onClick().addListener(item, &SelectSongItem::OnUnlockClick);
    auto& pause = SceneKit::button("btnPause", tileObject, "||", { 90, 90 }, { 280, 0 });
    pause.onClick().addListener(item, &SelectSongItem::OnPauseClick);
    for (auto* control : { &play, &unlock, &pause })
        control->gameObject().addComponent<ButtonEffect>();
    item.btnPlay = play.gameObject();
    item.btnUnlock = unlock.gameObject();
}

} // namespace

// The three ranges do not overlap and each is cut at songCount, so every id below it appears
// exactly once: 50 songs give 47, 48, 49, then 0 to 46. Ids above 56 join the group at the front.
std::vector<int> SongListScreen::displayOrder(int songCount)
{
    std::vector<int> order;
    for (int id = 55; id < songCount; ++id)
        order.push_back(id);
    for (int id = 47; id < 55 && id < songCount; ++id)
        order.push_back(id);
    for (int id = 0; id < 47 && id < songCount; ++id)
        order.push_back(id);
    return order;
}

void SongListScreen::build(
    SelectSongState& state, platform::GameObject& root, std::vector<std::string> const& names)
{
    // Between the home screen's player controls above and its tabs below.
    float const viewHeight
        = ScreenLayout::canvasHeight() - ScreenLayout::contentTop - ScreenLayout::contentBottom;
    auto& viewport = SceneKit::rect("Viewport", root, { rowWidth, viewHeight }, { 0.5f, 1 },
        { 0, -ScreenLayout::contentTop - viewHeight / 2 });
    viewport.gameObject().addComponent<platform::RectMask>();
    auto& scroll = viewport.gameObject().addComponent<platform::ScrollView>();
    auto const order = displayOrder(static_cast<int>(names.size()));
    auto& content = SceneKit::rect("Content", viewport.gameObject(),
        { rowWidth, rowHeight * static_cast<float>(order.size()) }, { 0.5f, 1 });
    // With the pivot on its top edge the content starts level with the viewport's top and its
    // extra height runs downwards.
    content.setPivot({ 0.5f, 1 });
    scroll.setViewport(viewport);
    scroll.setContent(content);
    for (std::size_t row = 0; row < order.size(); ++row) {
        // The id picks the title, the row only the position; displayOrder yields ids below
        // names.size(), which keeps the lookup in range.
        int const id = order[row];
        buildTile(content.gameObject(), id, static_cast<int>(row), names[static_cast<std::size_t>(id)]);
    }
    state.scrollRect = scroll;
}

} // namespace content
