/*
 * Derives the lane field's places and sizes from the canvas height, so that they change together;
 * depths are positive downwards, while positions from the top centre have negative y.
 */
#include "content/scenes/ScreenLayout.h"

#include "Game/Scripts/GameParameter.h"
#include "Game/Scripts/PlayGame/NoteItem.h"

namespace content {

namespace {

constexpr float widestNote = 310; // Lane space: most note skins' head.

} // namespace

float ScreenLayout::canvasHeight()
{
    return GameParameter::GetScreeHeight();
}

float ScreenLayout::laneScale()
{
    float const height = canvasHeight();
    // Fits the H - 200 units of the lane space into the H - 720 between stage band and hit line:
    // 1200 / 1720, about 0.70, for H = 1920. H must exceed 720 to give a positive scale.
    return (height - stageHeight - hitLineAboveBottom) / (height - 200);
}

float ScreenLayout::laneX(int lane)
{
    return (static_cast<float>(lane) - 1.5f) * laneSpacing * laneScale();
}

float ScreenLayout::hitLineDepth()
{
    return canvasHeight() - hitLineAboveBottom;
}

platform::Vector2 ScreenLayout::onHitLine(int lane)
{
    return { laneX(lane), -hitLineDepth() };
}

float ScreenLayout::receptorSide(int noteSkin)
{
    return NoteItem::HeadSize(noteSkin) * laneScale();
}

platform::Vector2 ScreenLayout::laneButtonSize()
{
    float const top = hitLineDepth() - widestNote * laneScale() / 2;
    return { laneSpacing * laneScale(), canvasHeight() - contentBottom - top };
}

platform::Vector2 ScreenLayout::laneButtonCentre(int lane)
{
    platform::Vector2 const size = laneButtonSize();
    return { laneX(lane), -(canvasHeight() - contentBottom - size.y / 2) };
}

float ScreenLayout::hitLineInLaneButton()
{
    // Lane 0 stands for all, as the centres differ only in x; about 31 above the centre for H =
    // 1920.
    return -hitLineDepth() - laneButtonCentre(0).y;
}

float ScreenLayout::effectSide()
{
    return 400 * laneScale();
}

float ScreenLayout::laneFaceSide()
{
    return 1.15f * laneSpacing * laneScale();
}

} // namespace content
