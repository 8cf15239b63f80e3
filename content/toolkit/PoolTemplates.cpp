/*
 * Makes the pool templates in code, from a table of sizes and colours, instead of loading them.
 * Two callbacks are registered with the resources: one turns a path into a template, the other
 * lists the paths in a folder. Both get their paths from the same function, so a listed path can
 * also be loaded.
 */
#include "content/toolkit/PoolTemplates.h"

#include "platform/core/GameObject.h"
#include "platform/data/Resources.h"
#include "platform/data/TypeInfo.h"
#include "platform/media/Sprite.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/Template.h"
#include "platform/ui/Text.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace content {

namespace {

// The look of one pool's template. A pool needs a row in the table below to be found or listed.
struct Look {
    Umbo::PoolList key;
    int pixels; // Square side.
    std::array<std::uint8_t, 3> colour;
    bool labelled;
};

constexpr std::array<Look, 5> looks { {
    { Umbo::PoolList::DriftOrb, 24, { 120, 200, 255 }, false },
    { Umbo::PoolList::VaneShot, 12, { 255, 220, 90 }, false },
    { Umbo::PoolList::VaneBurst, 48, { 255, 140, 60 }, false },
    { Umbo::PoolList::TallyPanel, 96, { 40, 40, 60 }, true },
    { Umbo::PoolList::TallyDigit, 32, { 250, 250, 250 }, true },
} };

// A filled disc, so a copy reads as a particle rather than a box.
std::shared_ptr<platform::Sprite> discSprite(std::string name, Look const& look)
{
    int const side = look.pixels;
    // All zeros means transparent, so pixels outside the disc can simply be skipped.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side * side * 4), 0);
    float const radius = side / 2.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Distance is measured from the pixel's centre, which keeps the disc symmetrical. For
            // side 12 the radius is 6: the corner pixel is at (-5.5, -5.5), and 60.5 is over 36,
            // so it stays clear, while (-5.5, -0.5) gives 30.5 and is filled.
            float const dx = x + 0.5f - radius;
            float const dy = y + 0.5f - radius;
            if (dx * dx + dy * dy > radius * radius)
                continue;
            auto* pixel = &rgba[static_cast<std::size_t>((y * side + x) * 4)];
            pixel[0] = look.colour[0];
            pixel[1] = look.colour[1];
            pixel[2] = look.colour[2];
            pixel[3] = 255;
        }
    }
    return platform::Sprite::fromPixels(std::move(name), side, side, std::move(rgba));
}

// Compares the path with the one built for each row, so the path format is written in one place.
// The match is exact, and an unknown path gives an empty result.
std::optional<Look> lookAt(std::string const& path)
{
    for (auto const& look : looks)
        if (PoolTemplates::path(look.key) == path)
            return look;
    return std::nullopt;
}

} // namespace

std::string PoolTemplates::path(Umbo::PoolList key)
{
    return "Pool/" + platform::TypeInfo::enumName(key);
}

void PoolTemplates::registerProviders(platform::Resources& resources)
{
    resources.registerProvider<platform::Template>(
        [](std::string const& path) -> std::shared_ptr<platform::Template> {
            auto look = lookAt(path);
            // A path outside the table is answered with null rather than an error.
            if (!look)
                return nullptr;
            std::string const name = platform::TypeInfo::enumName(look->key);
            // The callback holds name and look by reference, both locals of this provider, so it
            // must not be kept and run after the provider returns.
            return platform::Template::build(name, [&](platform::GameObject& root) {
                root.addComponent<platform::SpriteRenderer>().setSprite(discSprite(name, *look));
                if (look->labelled)
                    root.addComponent<platform::Text>().setText("0");
            });
        },
        [](std::string const& folder) {
            std::vector<std::string> paths;
            // The pool folder is accepted with or without its slash, and an empty folder lists the
            // pools too; other folders give an empty list.
            if (folder == "Pool" || folder == "Pool/" || folder.empty())
                for (auto const& look : looks)
                    paths.push_back(path(look.key));
            return paths;
        });
}

} // namespace content
