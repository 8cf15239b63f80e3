// SDL's events as the engine hears them: keys by place, one press per hold, pointer pixels from the bottom
// left.
#include "platform/backends/desktop/DesktopEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using platform::BackendEvent;
using Type = platform::BackendEvent::Type;

// A 400 × 800 window drawn at twice its size, as on a HiDPI desktop.
constexpr platform::DesktopEvents::Sizes hiDpi { 400, 800, 800, 1600 };

// Zeroing the whole event first matters: SDL_Event is a union, and a field left unset here must
// read as 0. The scancode is the key's place on the board; the key symbol stays 0, so a
// translation that went by the printed letter would find nothing to go on.
SDL_Event key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0)
{
    SDL_Event event {};
    event.type = type;
    event.key.keysym.scancode = code;
    event.key.repeat = repeat;
    return event;
}

// The coordinates are whole window points from the top left, as SDL gives them for the mouse.
// Passing SDL_TOUCH_MOUSEID as the device marks a mouse event that SDL made up from a touch.
SDL_Event button(Uint32 type, int x, int y, Uint8 which = SDL_BUTTON_LEFT, Uint32 device = 0)
{
    SDL_Event event {};
    event.type = type;
    event.button.button = which;
    event.button.which = device;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Touch coordinates are fractions of the window, 0 to 1 from the top left, not points as for the
// mouse: 0.25 of a window 400 wide is point 100.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event event {};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// SDL packs its window changes into one event type; which change it was stands in the inner event
// field.
SDL_Event window(Uint8 what)
{
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// The translator comes in by reference and takes the events one after another, because what it
// drops depends on what came before: a finger already down, a window already minimized. It appends
// to the list, and one input may add nothing, so outputs do not line up with inputs by index.
std::vector<BackendEvent> translate(platform::DesktopEvents& events, std::vector<SDL_Event> const& input)
{
    std::vector<BackendEvent> out;
    for (auto const& event : input)
        events.translate(event, hiDpi, out);
    return out;
}

} // namespace

TEST(DesktopEvents, KeysArriveOncePerPressByTheirPlace)
{
    platform::DesktopEvents events;
    auto out = translate(events,
        { key(SDL_KEYDOWN, SDL_SCANCODE_W), key(SDL_KEYDOWN, SDL_SCANCODE_W, 1),
            key(SDL_KEYUP, SDL_SCANCODE_W), key(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK) });
    // Four inputs leave two events: the repeat of the held W is dropped, and Caps Lock has no key
    // in the engine. The size is asserted, not just expected, because the next lines index into
    // the list.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, Type::KeyDown);
    EXPECT_EQ(out[0].key, platform::Key::W);
    EXPECT_EQ(out[1].type, Type::KeyUp);

    struct Case {
        SDL_Scancode code;
        platform::Key key;
    };
    // Two scancodes share Escape, the keyboard's own and the Back key, so the mapping cannot be
    // turned around into one scancode per key.
    Case const cases[] = {
        { SDL_SCANCODE_A, platform::Key::A },
        { SDL_SCANCODE_S, platform::Key::S },
        { SDL_SCANCODE_D, platform::Key::D },
        { SDL_SCANCODE_Z, platform::Key::Z },
        { SDL_SCANCODE_0, platform::Key::Digit0 },
        { SDL_SCANCODE_9, platform::Key::Digit9 },
        { SDL_SCANCODE_LEFT, platform::Key::Left },
        { SDL_SCANCODE_DOWN, platform::Key::Down },
        { SDL_SCANCODE_SPACE, platform::Key::Space },
        { SDL_SCANCODE_ESCAPE, platform::Key::Escape },
        { SDL_SCANCODE_AC_BACK, platform::Key::Escape },
        { SDL_SCANCODE_F12, platform::Key::F12 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(platform::keyName(c.key));
        EXPECT_EQ(platform::DesktopEvents::keyFromScancode(c.code), c.key);
    }
}

TEST(DesktopEvents, PointerComesFromTheLeftButtonOrTheFirstFingerInScreenPixels)
{
    platform::DesktopEvents events;
    auto out = translate(events,
        {
            button(SDL_MOUSEBUTTONDOWN, 100, 200),
            button(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_BUTTON_RIGHT), // Not the pointer.
            button(SDL_MOUSEBUTTONUP, 100, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), // A touch's copy.
            button(SDL_MOUSEBUTTONUP, 0, 800),
            finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f),
            finger(SDL_FINGERDOWN, 8, 0.75f, 0.75f), // A second finger while the first is down.
            finger(SDL_FINGERMOTION, 8, 0.5f, 0.5f),
            finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
            finger(SDL_FINGERUP, 8, 0.75f, 0.75f),
            finger(SDL_FINGERUP, 7, 0.5f, 0.5f),
        });
    struct Expected {
        Type type;
        float x;
        float y;
    };
    // Five of the ten inputs come through. Point (100, 200) is doubled to pixels and its height
    // counted from the bottom: x = 100 × 2 = 200, y = (800 - 200) × 2 = 1200. The finger at (0.25,
    // 0.25) is the same spot. Finger 8 stays silent even when it moves or lifts, since finger 7
    // holds the pointer until its own release.
    Expected const expected[] = {
        { Type::PointerDown, 200, 1200 },
        { Type::PointerUp, 0, 0 },
        { Type::PointerDown, 200, 1200 },
        { Type::PointerMove, 400, 800 },
        { Type::PointerUp, 400, 800 },
    };
    ASSERT_EQ(out.size(), std::size(expected));
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out[i].type, expected[i].type);
        EXPECT_FLOAT_EQ(out[i].position.x, expected[i].x);
        EXPECT_FLOAT_EQ(out[i].position.y, expected[i].y);
    }
}

TEST(DesktopEvents, WindowStatesBecomeApplicationEvents)
{
    platform::DesktopEvents events;
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    // The second MINIMIZED and the second RESTORED repeat a state the window is already in, so
    // neither adds an event. A pause is reported on a change, and the flag tells which way it
    // went.
    auto out = translate(events,
        { window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED),
            window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_RESTORED),
            window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_RESTORED),
            window(SDL_WINDOWEVENT_SIZE_CHANGED), quit });
    struct Expected {
        Type type;
        bool flag;
    };
    Expected const expected[] = {
        { Type::Focus, false },
        { Type::Pause, true },
        { Type::Pause, false },
        { Type::Focus, true },
        { Type::Quit, false }, // A resized window shows the same screen: no new size.
    };
    ASSERT_EQ(out.size(), std::size(expected));
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out[i].type, expected[i].type);
        EXPECT_EQ(out[i].flag, expected[i].flag);
    }
}

TEST(DesktopEvents, ClicksAndTouchesLandOnTheScreenWhereTheWindowShowsIt)
{
    // A 414 × 736 screen in windows of other shapes: a click where a spot of the screen is drawn
    // lands on that spot; a click on a bar lands off the screen.
    struct Case {
        char const* name;
        platform::DesktopEvents::Sizes sizes;
        SDL_Point bar; // A window point on a bar, if the shapes differ.
    };
    // Sizes run window points, output pixels, then screen. In the taller window the width decides:
    // 360 / 414 is about 0.87, so the screen is drawn 640 high and leaves 70 points of bar above
    // and below; (180, 10) is on the upper one. The smaller window is exactly half the screen and
    // has no bar, which the negative point marks.
    Case const cases[] = {
        { "taller", { 360, 780, 360, 780, 414, 736 }, { 180, 10 } },
        { "wider", { 800, 600, 800, 600, 414, 736 }, { 10, 300 } },
        { "smaller", { 207, 368, 207, 368, 414, 736 }, { -1, -1 } },
        { "taller, HiDPI", { 360, 780, 720, 1560, 828, 1472 }, { 180, 5 } },
    };
    platform::ScreenRect const spot { { 300, 100 }, { 40, 20 } }; // Near the bottom right.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScreenFit const fit = c.sizes.fit();
        // The fit answers in output pixels but the mouse speaks in window points. The ratio is 720
        // / 360 = 2 in the HiDPI case and 1 in the others.
        float const pixelsPerPoint = float(c.sizes.pixelWidth) / float(c.sizes.windowWidth);
        SDL_FRect const drawn = fit.toOutput(spot);
        // The way back from screen to window: the middle of the drawn spot, rounded since mouse
        // events hold whole points. In the half-size window the middle (320, 110) is drawn at x =
        // 160 and y = (736 - 110) / 2 = 313.
        int const x = int(std::lround((drawn.x + drawn.w / 2) / pixelsPerPoint));
        int const y = int(std::lround((drawn.y + drawn.h / 2) / pixelsPerPoint));
        // A fresh translator for each case: finger 1 is put down and not lifted, and a finger
        // still held from the case before would silence the next one.
        platform::DesktopEvents events;
        std::vector<BackendEvent> out;
        events.translate(button(SDL_MOUSEBUTTONDOWN, x, y), c.sizes, out);
        events.translate(finger(SDL_FINGERDOWN, 1, float(x) / float(c.sizes.windowWidth),
                             float(y) / float(c.sizes.windowHeight)),
            c.sizes, out);
        if (c.bar.x >= 0)
            events.translate(button(SDL_MOUSEBUTTONUP, c.bar.x, c.bar.y), c.sizes, out);
        ASSERT_EQ(out.size(), c.bar.x >= 0 ? 3u : 2u);
        // Within the window's rounding to whole points.
        float const slack = pixelsPerPoint / fit.scale();
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_NEAR(out[i].position.x, 320, slack);
            EXPECT_NEAR(out[i].position.y, 110, slack);
        }
        if (c.bar.x >= 0) {
            // A click on a bar is still reported, with a position outside the screen instead of
            // one pulled to its edge. In the wider window x = 10 is left of the drawn area, so its
            // x comes out negative.
            auto const off = out[2].position;
            EXPECT_TRUE(off.x < 0 || off.y < 0 || off.x > float(c.sizes.screenWidth)
                || off.y > float(c.sizes.screenHeight))
                << off.x << ", " << off.y;
        }
    }
}
