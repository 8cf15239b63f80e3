/*
 * Checks that a collected draw list puts world sprites before canvas graphics, maps world
 * positions to screen pixels through the main camera, and leaves out whatever has nothing to show.
 * One scene is collected twice, before and after the panel's group turns fully transparent.
 */
#include "platform/ui/DrawList.h"
#include "UiTestScene.h"
#include "platform/media/Camera.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

using platform::GameObject;

TEST(DrawList, PutsTheWorldBehindTheUiInDrawOrder)
{
    support::EngineHarness harness;
    auto canvas = uitest::canvas(harness); // 1242 × 2208 pixels.
    auto cameraObject = GameObject::create("Main Camera");
    cameraObject->transform().setPosition({ 0, 0, -10 });
    auto& camera = cameraObject->addComponent<platform::Camera>();
    camera.setMain(true);
    // The size is half the view's height in world units: 2208 pixels over 22.08 units.
    camera.setOrthographicSize(11.04f); // 100 pixels per world unit.

    auto body = GameObject::create("Body");
    body->transform().setPosition({ 1, 2, 0 });
    auto& renderer = body->addComponent<platform::SpriteRenderer>();
    renderer.setSprite(std::make_shared<platform::Sprite>("body", platform::Vector2 { 200, 100 }));
    GameObject::create("Empty")->addComponent<platform::SpriteRenderer>(); // No sprite: not drawn.

    auto& panel = uitest::image(*canvas, "Panel", { 400, 400 });
    panel.addComponent<platform::CanvasGroup>().setAlpha(0.5f);
    auto& label = uitest::node(panel, "Label", { 300, 60 }).addComponent<platform::Text>();
    label.setText("Loading");
    uitest::node(panel, "Blank", { 10, 10 }).addComponent<platform::Text>(); // No text: not drawn.

    auto list = platform::DrawList::collect();
    ASSERT_EQ(list.items().size(), 3u);
    auto const& world = list.items()[0];
    // The camera looks at the world's origin, which lands on the screen centre (621, 1104). The
    // body at (1, 2) is therefore 100 pixels right of it and 200 up.
    EXPECT_NEAR(world.rect.center().x, 621 + 100, 1e-3);
    EXPECT_NEAR(world.rect.center().y, 1104 + 200, 1e-3);
    EXPECT_NEAR(world.rect.size.x, 200, 1e-3);
    EXPECT_EQ(world.texture, renderer.sprite()->texture());
    EXPECT_FLOAT_EQ(list.items()[1].color.a, 0.5f);
    EXPECT_EQ(list.items()[2].text, "Loading");
    EXPECT_EQ(list.items()[2].fontSize, 48);

    panel.getComponent<platform::CanvasGroup>()->setAlpha(0);
    // Alpha 0 on the group drops the panel and its label alike; only the world sprite is left.
    EXPECT_EQ(platform::DrawList::collect().items().size(), 1u);
}
