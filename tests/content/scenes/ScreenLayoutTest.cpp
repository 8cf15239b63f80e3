// What the player sees of the screens: where the characters, the lanes, the receptors and the controls
// are drawn, at the desktop window's size and at a phone's, and frames shot as the window shows them.
#include "content/scenes/ScreenLayout.h"
#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/GameSignals.h"
#include "Game/Scripts/MusicPlayerState.h"
#include "Game/Scripts/PlayGame/NoteItem.h"
#include "Game/Scripts/SelectItemBase.h"
#include "Game/Scripts/TestCharacterState.h"
#include "content/pack/SpritePainter.h"
#include "content/scenes/CharacterRig.h"
#include "content/scenes/TabMark.h"
#include "platform/core/SignalHub.h"
#include "platform/media/Animator.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiRaycast.h"
#include "platform/ui/UiRect.h"
#include "tests/content/scenes/BootedGame.h"
#include "tests/support/FrameShots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using content::ScreenLayout;
using scenetest::Game;

// One window size to boot the game at, in pixels. The name goes into the trace, so a failure tells
// which size broke.
struct Size {
    char const* name;
    int width;
    int height;
};
// The desktop window, the headless runner's phone, and a taller phone, whose extra height goes to
// the lanes and the screens' middle.
constexpr Size sizes[]
    = { { "414 x 736", 414, 736 }, { "1080 x 1920", 1080, 1920 }, { "1080 x 2340", 1080, 2340 } };

// What is drawn this frame, as the draw list has it, with the object each piece comes from.
struct Drawn {
    // Borrowed from the live scene: a list of these must not outlive its Game, and rect is where
    // the piece stood when the list was made, not where it moves later.
    platform::Graphic* graphic;
    platform::ScreenRect rect;
};

// An image without a sprite is not blank and still counts as drawn; so does any graphic that is
// not an image.
bool isBlank(platform::Graphic const& graphic)
{
    auto const* image = dynamic_cast<platform::Image const*>(&graphic);
    return image && image->sprite() && image->sprite()->name() == "Blank";
}

// Keeps the draw order, which expectOneReceptorRow() relies on when it takes the lanes by index. A
// piece is dropped when it is fully transparent, has no screen rectangle, shows the "Blank" sprite
// or is a text with no characters.
std::vector<Drawn> drawn()
{
    std::vector<Drawn> out;
    for (auto* graphic : platform::UiRaycast::drawOrder()) {
        auto rect = platform::UiRect::screenRectOf(graphic->gameObject());
        auto const* text = dynamic_cast<platform::Text const*>(graphic);
        if (graphic->visibleAlpha() <= 0 || !rect || isBlank(*graphic) || (text && text->text().empty()))
            continue;
        out.push_back({ graphic, *rect });
    }
    return out;
}

// Tests the object itself first and then each parent up to the root, so a match on a container
// holds for the whole subtree below it.
bool within(platform::GameObject const& object, std::function<bool(platform::GameObject const&)> const& test)
{
    for (auto const* at = &object.transform(); at; at = at->parent()) {
        if (test(at->gameObject()))
            return true;
    }
    return false;
}

bool named(platform::GameObject const& object, std::string const& name)
{
    return within(object, [&](auto const& o) { return o.name() == name; });
}

bool isCharacter(platform::GameObject const& object)
{
    return named(object, "bg") || named(object, "listCharPlayer");
}

// The label or icon inside a button counts as part of the control, since the search climbs to the
// parents. The word template is needed because the lambda's parameter type is deduced, and the
// compiler would otherwise read the < as a comparison.
bool isControl(platform::GameObject const& object)
{
    return within(object, [](auto const& o) {
        return o.template getComponent<platform::Button>() || o.template getComponent<platform::Toggle>();
    });
}

// Overlap of more than half a pixel each way.
bool overlap(platform::ScreenRect const& a, platform::ScreenRect const& b)
{
    // The shared width is the nearer right edge minus the farther left edge, and is negative when
    // the two lie apart. Spans 0 to 10 and 10 to 20 share 0 and just touch; 0 to 10 and 9 to 20
    // share 1 and overlap, provided the heights do too.
    return std::min(a.max().x, b.max().x) - std::max(a.min.x, b.min.x) > 0.5f
        && std::min(a.max().y, b.max().y) - std::max(a.min.y, b.min.y) > 0.5f;
}

std::string describe(Drawn const& piece)
{
    std::string path;
    // Climbs from the piece to the root and puts each parent's name in front, giving a path such
    // as Canvas/PlayScreen/BtnPause, the form Game::at() takes in these tests.
    for (auto const* at = &piece.graphic->transform(); at; at = at->parent())
        path = at->gameObject().name() + (path.empty() ? "" : "/" + path);
    return path;
}

// Pixels: the canvas's units times its scale, from the screen's bottom left.
float pixels(float units)
{
    return units * platform::Canvas::scale();
}
float laneCentreX(int lane)
{
    // The lane's offset is measured from the middle of the screen, so it is added to the centre
    // and not to the left edge.
    return platform::Canvas::screenRect().center().x + pixels(ScreenLayout::laneX(lane));
}
float hitLineY()
{
    return platform::Canvas::screenRect().min.y + pixels(ScreenLayout::hitLineAboveBottom);
}
float laneWidth()
{
    // Two scales apply: the lanes' own here and the canvas's inside pixels().
    return pixels(ScreenLayout::laneSpacing * ScreenLayout::laneScale());
}

// Where the notes come down a lane: from the spawn line to the top of the receptors.
platform::ScreenRect corridor(int lane)
{
    // y grows upward, so the stage's height comes off the screen's top. The rectangle is built
    // from its lower left corner and a size, not from two corners.
    float const top = platform::Canvas::screenRect().max().y - pixels(ScreenLayout::stageHeight);
    float const bottom = hitLineY() + pixels(155 * ScreenLayout::laneScale());
    return { { laneCentreX(lane) - laneWidth() / 2, bottom }, { laneWidth(), top - bottom } };
}

// Around the hit line of a lane: where a lane's hit effect plays.
platform::ScreenRect overLane(int lane)
{
    // As high as the effect but just as wide as the lane, so colour that spills over a
    // neighbouring lane is not counted.
    float const side = pixels(ScreenLayout::effectSide());
    return { { laneCentreX(lane) - laneWidth() / 2, hitLineY() - side / 2 }, { laneWidth(), side } };
}

// The receptors drawn, and whatever else shows a note's arrow outside a note.
std::vector<Drawn> receptors()
{
    std::vector<Drawn> out;
    for (auto const& piece : drawn()) {
        auto const* image = dynamic_cast<platform::Image const*>(piece.graphic);
        if (!image || !image->sprite())
            continue;
        auto const& name = image->sprite()->name();
        // rfind with position 0 can match at the very start and nowhere else, which makes it a
        // test for a prefix.
        if (name.rfind("NoteArrow_", 0) != 0 && name.rfind("Receptor", 0) != 0)
            continue;
        // Falling notes show the same arrow sprites. Without this a note on its way down during a
        // round would be counted as a fifth receptor.
        if (within(piece.graphic->gameObject(),
                [](auto const& o) { return o.template getComponent<NoteItem>(); }))
            continue;
        out.push_back(piece);
    }
    return out;
}

// The count is asserted first because the loop indexes four entries. A failed ASSERT leaves this
// helper but not the test that called it. The receptors must also be drawn in lane order, left to
// right, as entry n is compared with lane n.
void expectOneReceptorRow()
{
    auto const row = receptors();
    ASSERT_EQ(row.size(), 4u);
    for (int lane = 0; lane < 4; ++lane) {
        SCOPED_TRACE(lane);
        auto const& receptor = row[static_cast<std::size_t>(lane)];
        EXPECT_NEAR(receptor.rect.center().x, laneCentreX(lane), 1);
        EXPECT_NEAR(receptor.rect.center().y, hitLineY(), 1);
    }
}

void enterRound(Game& game)
{
    // The song list has to be open before the click, because the play button is one of its rows'
    // controls.
    game.open("btnSelectSong");
    game.click("Canvas/SongListScreen/Viewport/Content/Song_55/btnPlay");
    game.engine().stepSeconds(7); // The countdown is over and the music plays.
}

// Needs a booted Game, as it goes through the live MusicPlayerState. The reference is good for
// that Game alone, so it is fetched anew instead of being kept.
platform::Animator& opponent()
{
    return *MusicPlayerState::instance->charEnemyAnim;
}

platform::ScreenRect opponentRect()
{
    // Inactive objects are included because the tests also ask for this place while another tab or
    // the round shows, when the practice screen may be hidden.
    auto const* practice
        = platform::Component::findObjectOfType<TestCharacterState>(platform::IncludeInactive::Yes);
    return *platform::UiRect::screenRectOf(practice->bg->gameObject());
}

// A character's body as the player sees it: pixels of its tint (over the figure's light grey)
// inside its place.
int bodyPixels(support::Picture const& shot, platform::Color tint, platform::ScreenRect const& area)
{
    // A tint multiplies the colour beneath it, so a tint channel of 1 is looked for at 0.94, about
    // 240 of 255, and a channel of 0 stays 0.
    auto const body = platform::Color(tint.r * 0.94f, tint.g * 0.94f, tint.b * 0.94f);
    return shot.count(area, [&](auto pixel) { return support::near(pixel, body, 20); });
}

platform::ScreenRect playerRect()
{
    return *platform::UiRect::screenRectOf(Game::at("Canvas/PracticeScreen/listCharPlayer"));
}

// Returns the hue in degrees from 0 up to 360, and hands back saturation and value, both 0 to 1,
// through the references. A grey has no hue and returns 0, the same as pure red, so callers must
// look at the saturation as well.
double hueOf(support::Picture::Pixel pixel, double& saturation, double& value)
{
    double const r = pixel.r / 255.0, g = pixel.g / 255.0, b = pixel.b / 255.0;
    double const high = std::max({ r, g, b }), low = std::min({ r, g, b });
    value = high;
    // Black has a highest channel of 0, and the check keeps it from dividing by that.
    saturation = high > 0 ? (high - low) / high : 0;
    // Equal channels would make the divisions below divide by zero.
    if (high == low)
        return 0;
    // The strongest channel picks the sector and the other two the place within it. Magenta (255,
    // 0, 255) takes the red branch: (0 - 1) / 1 is -1, times 60 is -60, and the last line wraps
    // that to 300.
    double hue = high == r ? (g - b) / (high - low)
        : high == g        ? 2 + (b - r) / (high - low)
                           : 4 + (r - g) / (high - low);
    hue *= 60;
    return hue < 0 ? hue + 360 : hue;
}

double hueDistance(double a, double b)
{
    // Hues lie on a circle, so the shorter way round counts: 350 and 10 differ by 340 one way and
    // 20 the other, and the answer is 20. The result is at most 180.
    double const d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// Pixels of a strong colour near hue in area.
int pixelsOfHue(support::Picture const& shot, platform::ScreenRect const& area, double hue)
{
    return shot.count(area, [hue](auto pixel) {
        double saturation = 0, value = 0;
        double const h = hueOf(pixel, saturation, value);
        // The saturation limit throws out greys, which hueOf() reports as hue 0 and which would
        // otherwise pass for red. The value limit throws out dark pixels, and what is left must
        // lie within 12 degrees of the wanted hue.
        return saturation > 0.5 && value > 0.35 && hueDistance(h, hue) < 12;
    });
}

// Indexed by effect id from 0. The empty choice, -1, has no entry and must not be used as an
// index.
constexpr auto effectHues = content::SpritePainter::effectHues;

// A lane whose own colours are far from hue.
int laneFarFrom(double hue)
{
    // Takes the first lane more than 45 degrees away, well outside the 12 degrees pixelsOfHue()
    // accepts, so that the lane's own colours are not mistaken for the effect. Lane 0 is the
    // fallback when none is that far.
    for (int lane = 0; lane < 4; ++lane) {
        if (hueDistance(content::SpritePainter::laneHues[static_cast<std::size_t>(lane)], hue) > 45)
            return lane;
    }
    return 0;
}

// Picks an effect without the skin screen, so no unlock is needed. The id is stored before the
// signal goes out, so that a listener reading EFFECT_ID finds the new choice.
void choose(int effect)
{
    GameParameter::EFFECT_ID = effect;
    platform::SignalHub::get<OnChangeEffect>().dispatch();
}

// A failed shot marks the test as failed but does not stop it: the caller goes on with an empty
// picture. The error is read on failure alone.
support::Picture shot(char const* name)
{
    auto taken = support::shoot(name);
    EXPECT_TRUE(taken.ok()) << (taken.ok() ? "" : taken.error().message);
    return taken.ok() ? std::move(taken.value()) : support::Picture {};
}

// The box round the pixels of area that differ between two frames of one size; none when none do.
std::optional<platform::ScreenRect> changedIn(
    support::Picture const& a, support::Picture const& b, platform::ScreenRect const& area)
{
    std::optional<platform::ScreenRect> box;
    // The area is cut to the picture, so a rectangle reaching past the screen's edge reads no
    // pixel outside it. The limits come from the first picture, which is why both must have one
    // size.
    for (int y = std::max(0, int(area.min.y)); y < std::min(a.height, int(std::ceil(area.max().y))); ++y) {
        for (int x = std::max(0, int(area.min.x)); x < std::min(a.width, int(std::ceil(area.max().x))); ++x) {
            // The area counts rows from the bottom and the picture from the top, hence the flip:
            // in a picture 736 high, y 0 reads row 735.
            auto const p = a.at(x, a.height - 1 - y);
            auto const q = b.at(x, b.height - 1 - y);
            // The three channel differences are summed. A change of 7 in each makes 21 and is
            // ignored; 8 in each makes 24 and counts.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) < 24)
                continue;
            platform::ScreenRect const pixel { { float(x), float(y) }, { 1, 1 } };
            if (!box) {
                box = pixel;
                continue;
            }
            // Grows the box to take in the new pixel, which is itself 1 by 1. Pixels at (3, 5) and
            // (7, 5) give a box from 3 to 8 across and from 5 to 6 up.
            float const left = std::min(box->min.x, pixel.min.x);
            float const bottom = std::min(box->min.y, pixel.min.y);
            float const right = std::max(box->max().x, pixel.max().x);
            float const top = std::max(box->max().y, pixel.max().y);
            box = platform::ScreenRect { { left, bottom }, { right - left, top - bottom } };
        }
    }
    return box;
}

} // namespace

// Compares the rectangles of what is drawn and takes no picture, so it runs in builds without a
// desktop renderer too.
TEST(ScreenLayout, NothingCoversTheLanesAndOneReceptorRowMarksTheHitLine)
{
    for (auto const& size : sizes) {
        SCOPED_TRACE(size.name);
        // The first argument names how the simulated ads answer, the second is the telemetry
        // server's address, left empty here, and the last is the screen's size. Each size gets a
        // newly booted game.
        Game game("default", {}, { static_cast<float>(size.width), static_cast<float>(size.height) });
        enterRound(game);
        for (auto const& piece : drawn()) {
            auto const& object = piece.graphic->gameObject();
            // The health bar's icons are neither characters nor controls by the tests above, so
            // they are picked out by name.
            bool const icon = object.name() == "EnemyIcon" || object.name() == "PlayerIcon";
            if (!isCharacter(object) && !icon && !isControl(object))
                continue;
            for (int lane = 0; lane < 4; ++lane)
                EXPECT_FALSE(overlap(piece.rect, corridor(lane))) << describe(piece) << " over lane " << lane;
        }
        // The icons and the pause button keep apart too.
        auto const pause = *platform::UiRect::screenRectOf(Game::at("Canvas/PlayScreen/BtnPause"));
        for (char const* icon : { "EnemyIcon", "PlayerIcon" })
            EXPECT_FALSE(overlap(pause,
                *platform::UiRect::screenRectOf(
                    Game::at(std::string("Canvas/PlayScreen/HealthBar/") + icon))));
        expectOneReceptorRow();
    }
}

// No tab is opened, because the game boots into the practice screen.
TEST(ScreenLayout, PracticeShowsTheCharactersClearOfTheControlsAndTheRoundsReceptorRow)
{
    for (auto const& size : sizes) {
        SCOPED_TRACE(size.name);
        Game game("default", {}, { static_cast<float>(size.width), static_cast<float>(size.height) });
        auto const pieces = drawn();
        std::vector<Drawn> characters;
        for (auto const& piece : pieces) {
            if (isCharacter(piece.graphic->gameObject()))
                characters.push_back(piece);
        }
        // The opponent and the player character, each a body and a face.
        EXPECT_EQ(characters.size(), 4u);
        for (auto const& piece : pieces) {
            // Texts are checked along with the controls, so a plain label lying under a character
            // fails as well.
            if (!isControl(piece.graphic->gameObject()) && !dynamic_cast<platform::Text*>(piece.graphic))
                continue;
            for (auto const& character : characters)
                EXPECT_FALSE(overlap(piece.rect, character.rect))
                    << describe(piece) << " under " << describe(character);
        }
        expectOneReceptorRow();
    }
}

// Measures sizes as they come out on the small desktop window, after the canvas's scale, instead
// of in the layout's own units.
TEST(ScreenLayout, SelectionScreenIsLegibleAtTheWindowsSize)
{
    Game game("default", {}, { 414, 736 });
    game.open("btnSelectSkin");
    auto const screen = platform::Canvas::screenRect();
    for (char const* page : { "CharTiles", "NoteTiles", "EffectTiles" }) {
        SCOPED_TRACE(page);
        game.page(page);
        int tiles = 0;
        for (auto const& piece : drawn()) {
            auto const& object = piece.graphic->gameObject();
            if (!named(object, "SkinScreen"))
                continue;
            if (auto const* text = dynamic_cast<platform::Text const*>(piece.graphic)) {
                // Rounded to whole pixels before the comparison, so a font that comes out at 11.5
                // passes as 12 and one at 11.4 fails.
                EXPECT_GE(std::lround(static_cast<float>(text->fontSize()) * platform::Canvas::scale()), 12)
                    << describe(piece);
            }
            // Asks the object itself and not its parents. A tile's picture, border and button are
            // therefore skipped, and each tile is counted once.
            if (!object.getComponent<SelectItemBase>())
                continue;
            ++tiles;
            EXPECT_GE(piece.rect.size.x, 48) << describe(piece);
            EXPECT_GE(piece.rect.size.y, 48) << describe(piece);
            EXPECT_GE(piece.rect.min.y, screen.min.y + pixels(ScreenLayout::contentBottom))
                << describe(piece);
        }
        // The exact totals prove that every tile is really drawn, not just present. The nine
        // effects are the ids 0 to 7 and the empty choice, -1.
        EXPECT_EQ(tiles, std::string(page) == "CharTiles" ? 33 : std::string(page) == "NoteTiles" ? 15 : 9);
    }
}

TEST(ScreenLayout, ChosenTabAndPageAreMarked)
{
    if (!support::canShoot())
        GTEST_SKIP() << "no desktop renderer in this build";
    Game game("default", {}, { 414, 736 });
    // Takes one shot for all the given paths and returns a flag for each, in the same order, so
    // the comparison also fails when two tabs are marked at once or none is.
    auto marked = [](std::vector<std::string> const& tabs) {
        auto picture = shot("tabs");
        std::vector<bool> out;
        for (auto const& path : tabs) {
            auto const area = *platform::UiRect::screenRectOf(Game::at(path));
            int const chosen = picture.count(
                area, [](auto pixel) { return support::near(pixel, content::TabMark::chosenFace); });
            // More than half of the tab must have the chosen colour; the rest leaves room for what
            // is drawn on top of it.
            out.push_back(chosen > area.size.x * area.size.y / 2);
        }
        return out;
    };
    std::vector<std::string> const tabs { "Canvas/MusicPlayer/btnTestChar",
        "Canvas/MusicPlayer/btnSelectSong", "Canvas/MusicPlayer/btnSelectSkin" };
    EXPECT_EQ(marked(tabs), (std::vector<bool> { true, false, false }));
    game.open("btnSelectSkin");
    EXPECT_EQ(marked(tabs), (std::vector<bool> { false, false, true }));
    std::vector<std::string> const pages { "Canvas/SkinScreen/CharTilesPage",
        "Canvas/SkinScreen/NoteTilesPage", "Canvas/SkinScreen/EffectTilesPage" };
    EXPECT_EQ(marked(pages), (std::vector<bool> { true, false, false }));
    game.page("EffectTiles");
    EXPECT_EQ(marked(pages), (std::vector<bool> { false, false, true }));
}

TEST(ScreenLayout, CharactersAreDrawnWhereTheyBelong)
{
    if (!support::canShoot())
        GTEST_SKIP() << "no desktop renderer in this build";
    Game game("default", {}, { 414, 736 });
    // Both places are measured once, while the practice screen shows, and used for every later
    // screen. The opponent must therefore stay put from screen to screen for the counts to hold.
    auto const place = opponentRect();
    auto const spot = playerRect();
    auto const playerTint = content::CharacterRig::tint(GameParameter::CHAR_ID, 33);
    struct Screen {
        char const* name;
        std::function<void()> open;
        bool player; // The practice screen and the round show the player's character.
    };
    // One game goes through these in order, each opened from the one before. The round comes last,
    // as it leaves the tabs for the play screen.
    Screen const screens[] = {
        { "practice", [] {}, true },
        { "song list", [&] { game.open("btnSelectSong"); }, false },
        { "skin screen", [&] { game.open("btnSelectSkin"); }, false },
        { "round", [&] { enterRound(game); }, true },
    };
    for (auto const& screen : screens) {
        SCOPED_TRACE(screen.name);
        screen.open();
        auto const picture = shot(screen.name);
        // Read again on each screen, after it opens, so the count follows whatever colour the
        // opponent has there.
        auto const opponentTint = opponent().getComponent<platform::Image>()->color();
        EXPECT_GT(bodyPixels(picture, opponentTint, place), place.size.x * place.size.y * 0.1f);
        // Where the player's character is not shown, not a single pixel near its tint may lie in
        // its place, so anything drawn there in a similar colour fails the test too.
        int const player = bodyPixels(picture, playerTint, spot);
        if (screen.player)
            EXPECT_GT(player, spot.size.x * spot.size.y * 0.1f);
        else
            EXPECT_EQ(player, 0);
    }
}

TEST(ScreenLayout, OpponentStrikesTheChartsPosesWhereItIsSeen)
{
    if (!support::canShoot())
        GTEST_SKIP() << "no desktop renderer in this build";
    struct Case {
        char const* name;
        char const* tab; // Null: the round.
    };
    Case const cases[] = { { "practice", "btnTestChar" }, { "song list", "btnSelectSong" },
        { "skin screen", "btnSelectSkin" }, { "round", nullptr } };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so the chart starts from its beginning and the opponent from
        // its idle pose.
        Game game("default", {}, { 414, 736 });
        if (c.tab) {
            // The home player sings the chart on whichever tab shows.
            game.click("Canvas/MusicPlayer/btnPlayMusic");
            game.open(c.tab);
        } else {
            enterRound(game);
        }
        ASSERT_EQ(opponent().getInteger("direct"), 0);
        auto const idle = shot("idle");
        int frames = 0;
        // Steps one frame at a time so that the shot catches the pose as soon as it begins. The
        // limit allows 1799 steps, close to 30 seconds at 60 frames a second, and the assertion
        // after the loop tells a timeout from a pose.
        while (opponent().getInteger("direct") == 0 && ++frames < 60 * 30)
            game.engine().stepFrames(1);
        ASSERT_NE(opponent().getInteger("direct"), 0) << "the chart gave the opponent no note";
        auto const posed = shot("posed");
        auto const area = opponentRect();
        int changed = 0;
        for (int y = 0; y < posed.height; ++y) {
            for (int x = 0; x < posed.width; ++x) {
                // The middle of the pixel, turned from the picture's rows, counted from the top,
                // to the screen's coordinates from the bottom: row 0 of 736 lies at 735.5.
                platform::Vector2 const at { x + 0.5f, static_cast<float>(posed.height - y) - 0.5f };
                if (!area.contains(at))
                    continue;
                auto const a = idle.at(x, y), b = posed.at(x, y);
                // A summed difference above 90 is a strong change, such as body against
                // background. Faint changes in the scene stay out of the count.
                changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 90 ? 1 : 0;
            }
        }
        EXPECT_GT(changed, area.size.x * area.size.y * 0.03f);
    }
}

TEST(ScreenLayout, EachEffectPlaysItsOwnFramesOverItsLaneAndTheEmptyOneNone)
{
    if (!support::canShoot())
        GTEST_SKIP() << "no desktop renderer in this build";
    Game game("default", {}, { 414, 736 });
    char const* const buttons[] = { "btnLaneLeft", "btnLaneDown", "btnLaneUp", "btnLaneRight" };
    // Returns how many pixels of the effect's hue the click added over the lane. The button must
    // belong to that lane, since the count looks nowhere else.
    auto play = [&](int effect, std::string const& button, int lane) {
        SCOPED_TRACE(effect);
        choose(effect);
        double const hue = effectHues[static_cast<std::size_t>(effect)];
        auto before = shot("before");
        // Whatever already has this hue before the click, scenery or receptor, is taken off both
        // later counts.
        int const base = pixelsOfHue(before, overLane(lane), hue);
        game.click(button);
        game.engine().stepFrames(2);
        auto const early = shot("effect");
        int const shown = pixelsOfHue(early, overLane(lane), hue) - base;
        game.engine().stepSeconds(0.6);
        int const after = pixelsOfHue(shot("after"), overLane(lane), hue) - base;
        // A count below the base is allowed, as the scene behind may have lost some of that hue in
        // the meantime.
        EXPECT_LE(after, 0) << "a finished effect leaves nothing";
        return shown;
    };
    for (int effect = 0; effect < 8; ++effect) {
        // Pressing a lane lights it in its own colours, so the effect is tried on a lane whose
        // colours cannot pass for it.
        int const lane = laneFarFrom(effectHues[static_cast<std::size_t>(effect)]);
        EXPECT_GT(play(effect, std::string("Canvas/PracticeScreen/") + buttons[lane], lane),
            laneWidth() * laneWidth() * 0.02f)
            << "effect " << effect;
    }
    // The empty choice: the press glows round the receptor, but no effect shows.
    for (double hue : effectHues) {
        int const lane = laneFarFrom(hue);
        // With nothing chosen, each effect's hue is looked for in turn, so an effect left over
        // from the loop above would show up whichever it was.
        choose(-1);
        auto before = shot("before");
        int const base = pixelsOfHue(before, overLane(lane), hue);
        game.click(std::string("Canvas/PracticeScreen/") + buttons[lane]);
        game.engine().stepFrames(2);
        EXPECT_LE(pixelsOfHue(shot("empty"), overLane(lane), hue) - base, 0) << hue;
    }

    // The round's lane buttons play the same effects over its lanes: those whose colours no grade
    // popup shares, as a press may meet a note there.
    enterRound(game);
    for (int effect : { 0, 2, 5, 6, 7 }) {
        int const lane = laneFarFrom(effectHues[static_cast<std::size_t>(effect)]);
        EXPECT_GT(
            play(effect, "Canvas/PlayScreen/PlayGame/LaneButtons/LaneButton_" + std::to_string(lane), lane),
            laneWidth() * laneWidth() * 0.02f)
            << "effect " << effect << " in the round";
    }
}

TEST(ScreenLayout, NoWordOfASkinTileCoversItsPicture)
{
    if (!support::canShoot())
        GTEST_SKIP() << "no desktop renderer in this build";
    for (auto const& size : sizes) {
        SCOPED_TRACE(size.name);
        Game game("default", {}, { static_cast<float>(size.width), static_cast<float>(size.height) });
        game.open("btnSelectSkin");
        for (char const* page : { "CharTiles", "NoteTiles", "EffectTiles" }) {
            SCOPED_TRACE(page);
            game.page(page);
            // Gives the newly shown page a frame to settle before its tiles are measured and shot.
            game.engine().stepFrames(1);
            auto const tiles = Game::at(std::string("Canvas/SkinScreen/") + page)
                                   .getComponentsInChildren<SelectItemBase>();
            ASSERT_FALSE(tiles.empty());
            // Each tile's words (the unlock button's, the empty effect's "None") and its picture, made
            // clear and back (which leaves the tiles' own state alone).
            std::map<platform::Graphic*, platform::Color> kept;
            // Hiding must come before showing: the colours are stored while hiding, and looking up
            // a graphic that was never stored would insert a default colour and paint it with
            // that.
            auto hideAll = [&](auto pick, bool hidden) {
                for (auto* tile : tiles) {
                    for (auto* graphic : pick(*tile)) {
                        if (hidden) {
                            kept[graphic] = graphic->color();
                            graphic->setColor(platform::Color::clear());
                        } else {
                            graphic->setColor(kept[graphic]);
                        }
                    }
                }
                // The new colours reach the next shot once a frame has run.
                game.engine().stepFrames(1);
            };
            auto words = [](SelectItemBase& tile) {
                std::vector<platform::Graphic*> found;
                for (auto* text : tile.gameObject().getComponentsInChildren<platform::Text>())
                    found.push_back(text);
                return found;
            };
            // Relies on each tile having a child called "Image" that carries the picture.
            auto pictures = [](SelectItemBase& tile) {
                return std::vector<platform::Graphic*> {
                    tile.transform().find("Image")->gameObject().getComponent<platform::Image>()
                };
            };
            auto const all = shot("skin tiles");
            hideAll(words, true);
            auto const withoutWords = shot("skin tiles without words");
            // The words come back before the pictures go, so each shot differs from the full one
            // in one kind of graphic, and each difference box belongs to that kind alone.
            hideAll(words, false);
            hideAll(pictures, true);
            auto const withoutPictures = shot("skin tiles without pictures");
            hideAll(pictures, false);
            // Counted so that the overlap check cannot pass by finding no words at all. Of the 33
            // characters at least 32 must show some; Char_0 is unlocked from the start and has no
            // button.
            int worded = 0;
            for (auto* tile : tiles) {
                auto const area = *platform::UiRect::screenRectOf(tile->gameObject());
                // Where hiding the words changed the shot is where they are really seen, so the
                // empty margins of a text's rectangle do not count as covering the picture.
                auto const word = changedIn(all, withoutWords, area);
                auto const picture = changedIn(all, withoutPictures, area);
                ASSERT_TRUE(picture) << describe({ tile->getComponent<platform::Image>(), area });
                if (!word)
                    continue;
                ++worded;
                EXPECT_FALSE(overlap(*word, *picture)) << tile->gameObject().name();
            }
            // Every locked tile has its unlock button, and the empty effect its word.
            EXPECT_GE(worded, int(tiles.size()) - 1);
        }
    }
}
