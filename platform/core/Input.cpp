/*
 * Forwards each query to the input object of the engine that engine() returns. No state is kept
 * here, so an answer belongs to whichever engine is current at the call.
 */
#include "platform/core/Input.h"
#include "platform/core/Engine.h"

namespace platform {

bool Input::keyDown(Key key)
{
    return engine().input().keyDown(key);
}
bool Input::keyUp(Key key)
{
    return engine().input().keyUp(key);
}
bool Input::key(Key key)
{
    return engine().input().key(key);
}
bool Input::anyKeyDown()
{
    return engine().input().anyKeyDown();
}
Vector2 Input::pointerPosition()
{
    return engine().input().pointerPosition();
}
bool Input::pointerDown()
{
    return engine().input().pointerDown();
}
bool Input::pointerUp()
{
    return engine().input().pointerUp();
}
bool Input::pointerHeld()
{
    return engine().input().pointerHeld();
}

} // namespace platform
