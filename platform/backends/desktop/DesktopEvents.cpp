/*
 * Turns SDL's events into the engine's, appending at most one for each call to translate. Mouse
 * and touch positions pass through the same ScreenFit, so both land in screen pixels whatever the
 * window's present size. Two pieces of state carry over between calls: the finger that drives the
 * pointer, and whether the window is minimised. One object must therefore see the events in the
 * order they came.
 */
#include "platform/backends/desktop/DesktopEvents.h"

namespace platform {

namespace {

// Window coordinates (top left, y down) to screen pixels (bottom left, y up).
Vector2 fromWindow(float x, float y, DesktopEvents::Sizes const& sizes)
{
    // The mouse reports window units, which on a HiDPI desktop can span several pixels: in a
    // window 414 wide with 828 pixels, x = 100 becomes 200. A width of 0 counts as 1 to avoid
    // dividing by zero.
    float const sx = float(sizes.pixelWidth) / float(sizes.windowWidth > 0 ? sizes.windowWidth : 1);
    float const sy = float(sizes.pixelHeight) / float(sizes.windowHeight > 0 ? sizes.windowHeight : 1);
    return sizes.fit().toScreen(x * sx, y * sy);
}

// Touch positions come normalised to the window, 0 to 1.
Vector2 fromTouch(float x, float y, DesktopEvents::Sizes const& sizes)
{
    // The window's own size is not needed here: 0.5 of 828 pixels is 414.
    return sizes.fit().toScreen(x * float(sizes.pixelWidth), y * float(sizes.pixelHeight));
}

} // namespace

// Made anew from the sizes on each call, so a changed pixel size counts from the next event.
ScreenFit DesktopEvents::Sizes::fit() const
{
    // A screen of no size fits one to one.
    return { screenWidth, screenHeight, pixelWidth, pixelHeight };
}

Key DesktopEvents::keyFromScancode(SDL_Scancode code)
{
    // SDL numbers each of these runs without gaps, so an offset from its first key is enough; Key
    // must keep the same order, also without gaps. In SDL 0 comes after 9, not before 1, and is
    // matched by itself below.
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
    case SDL_SCANCODE_0:
        return Key::Digit0;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: // The phone's back button.
        return Key::Escape;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightControl;
    default:
        return Key::Unknown;
    }
}

void DesktopEvents::translate(SDL_Event const& event, Sizes const& sizes, std::vector<BackendEvent>& out)
{
    switch (event.type) {
    case SDL_QUIT:
        out.push_back(BackendEvent::quit());
        break;
    case SDL_WINDOWEVENT:
        translateWindow(event.window, out);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Held keys repeat in SDL; the engine wants one press.
        if (event.key.repeat != 0)
            break;
        // Scancodes name a key's position, not its letter, so the keyboard layout makes no
        // difference.
        Key key = keyFromScancode(event.key.keysym.scancode);
        if (key == Key::Unknown)
            break;
        out.push_back(event.type == SDL_KEYDOWN ? BackendEvent::keyDown(key) : BackendEvent::keyUp(key));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches arrive as finger events; their mouse copies would press twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            break;
        Vector2 at = fromWindow(float(event.button.x), float(event.button.y), sizes);
        out.push_back(
            event.type == SDL_MOUSEBUTTONDOWN ? BackendEvent::pointerDown(at) : BackendEvent::pointerUp(at));
        break;
    }
    case SDL_MOUSEMOTION:
        // Moves are passed on whether or not a button is held.
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            out.push_back(
                BackendEvent::pointerMove(fromWindow(float(event.motion.x), float(event.motion.y), sizes)));
        break;
    case SDL_FINGERDOWN:
        // The engine has one pointer: the first finger down drives it until it lifts.
        if (m_finger)
            break;
        m_finger = event.tfinger.fingerId;
        out.push_back(BackendEvent::pointerDown(fromTouch(event.tfinger.x, event.tfinger.y, sizes)));
        break;
    case SDL_FINGERMOTION:
        // An empty m_finger equals no id, so motion without a tracked finger is dropped, as is
        // that of a second finger.
        if (m_finger == event.tfinger.fingerId)
            out.push_back(BackendEvent::pointerMove(fromTouch(event.tfinger.x, event.tfinger.y, sizes)));
        break;
    case SDL_FINGERUP:
        if (m_finger != event.tfinger.fingerId)
            break;
        // The next finger to go down can now take the pointer; one already resting on the screen
        // does not take over.
        m_finger.reset();
        out.push_back(BackendEvent::pointerUp(fromTouch(event.tfinger.x, event.tfinger.y, sizes)));
        break;
    default:
        break;
    }
}

void DesktopEvents::translateWindow(SDL_WindowEvent const& event, std::vector<BackendEvent>& out)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        out.push_back(BackendEvent::focus(true));
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        out.push_back(BackendEvent::focus(false));
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // A minimised window is an application sent to the background.
        if (!m_minimised)
            out.push_back(BackendEvent::pause(true));
        m_minimised = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        // SDL also sends these when nothing was minimised, such as when a window is first shown;
        // the flag lets a resume out only after a pause.
        if (m_minimised)
            out.push_back(BackendEvent::pause(false));
        m_minimised = false;
        break;
    default:
        break;
    }
}

} // namespace platform
