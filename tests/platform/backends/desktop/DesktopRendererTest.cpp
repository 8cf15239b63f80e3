// The draw list on SDL's software renderer, read back pixel by pixel: places, tints, alpha, masks, labels.
#include "platform/backends/desktop/DesktopRenderer.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using platform::Color;
using platform::DrawItem;
using platform::ScreenRect;

struct Rgb {
    int r { 0 };
    int g { 0 };
    int b { 0 };
};

// A 100 × 200 pixel target with a renderer on it; no window or display needed.
class Target {
public:
    Target()
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, 100, 200, 32, SDL_PIXELFORMAT_RGBA32))
        , m_renderer(SDL_CreateSoftwareRenderer(m_surface.get()))
    {
    }

    SDL_Renderer& renderer() { return *m_renderer; }
    bool ok() const { return m_surface && m_renderer; }

    // x, y in the draw list's space: from the bottom left, y up.
    Rgb at(int x, int y) const
    {
        auto const* row = static_cast<std::uint8_t const*>(m_surface->pixels) + (199 - y) * m_surface->pitch;
        auto const* pixel = row + x * 4;
        return { pixel[0], pixel[1], pixel[2] };
    }

    // Pixels in the rectangle (bottom-left space) that differ from black.
    int litPixels(int left, int bottom, int right, int top) const
    {
        int lit = 0;
        for (int y = bottom; y < top; ++y) {
            for (int x = left; x < right; ++x) {
                Rgb pixel = at(x, y);
                lit += (pixel.r + pixel.g + pixel.b) > 0 ? 1 : 0;
            }
        }
        return lit;
    }

private:
    platform::SdlSurface m_surface;
    platform::SdlRenderer m_renderer;
};

DrawItem box(ScreenRect rect, Color color)
{
    DrawItem item;
    item.rect = rect;
    item.color = color;
    return item;
}

std::shared_ptr<platform::Texture> solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, int size = 2)
{
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < size * size; ++i)
        pixels.insert(pixels.end(), { r, g, b, 255 });
    return std::make_shared<platform::Texture>("solid", size, size, std::move(pixels));
}

void expectColour(Rgb actual, Rgb expected)
{
    EXPECT_NEAR(actual.r, expected.r, 2);
    EXPECT_NEAR(actual.g, expected.g, 2);
    EXPECT_NEAR(actual.b, expected.b, 2);
}

} // namespace

TEST(DesktopRenderer, DrawsRectanglesPicturesAndMasksInPlace)
{
    Target target;
    ASSERT_TRUE(target.ok()) << SDL_GetError();
    platform::LogCapture log;
    platform::DesktopRenderer renderer(target.renderer(), {});

    std::vector<DrawItem> items;
    items.push_back(box({ { 10, 10 }, { 20, 20 } }, Color::red()));
    // A green picture at half alpha, tinted by nothing: half green over the black background.
    auto green = box({ { 50, 10 }, { 20, 20 } }, Color::white().withAlpha(0.5f));
    green.texture = solid(0, 255, 0);
    items.push_back(green);
    // A white picture tinted blue, under a mask that keeps only its left half.
    auto masked = box({ { 0, 100 }, { 100, 20 } }, Color::blue());
    masked.texture = solid(255, 255, 255);
    masked.clip = ScreenRect { { 0, 90 }, { 50, 40 } };
    items.push_back(masked);
    // A mask squeezed to nothing hides all of what it holds.
    auto hidden = box({ { 0, 140 }, { 100, 10 } }, Color::white());
    hidden.clip = ScreenRect { { 0, 140 }, { 0, 10 } };
    items.push_back(hidden);
    // Later items cover earlier ones.
    items.push_back(box({ { 20, 20 }, { 20, 20 } }, Color::yellow()));
    renderer.draw(items);

    struct Probe {
        char const* name;
        int x;
        int y;
        Rgb colour;
    };
    Probe const probes[] = {
        { "red rectangle", 12, 12, { 255, 0, 0 } },
        { "outside everything", 5, 5, { 0, 0, 0 } },
        { "half-alpha picture", 60, 20, { 0, 128, 0 } },
        { "tinted picture inside its mask", 25, 110, { 0, 0, 255 } },
        { "tinted picture outside its mask", 75, 110, { 0, 0, 0 } },
        { "item under an empty mask", 50, 145, { 0, 0, 0 } },
        { "later item on top", 25, 25, { 255, 235, 4 } },
    };
    for (auto const& probe : probes) {
        SCOPED_TRACE(probe.name);
        expectColour(target.at(probe.x, probe.y), probe.colour);
    }
    EXPECT_EQ(log.count(platform::LogLevel::Warning), 0u);
}

TEST(DesktopRenderer, DrawsLabelsInsideTheirRectangle)
{
    Target target;
    ASSERT_TRUE(target.ok()) << SDL_GetError();
    platform::DesktopRenderer renderer(target.renderer(), {});

    struct Case {
        char const* name;
        platform::TextAlignment alignment;
        int litLeft; // The half of the rectangle where the text must be.
        int darkLeft;
    };
    Case const cases[] = {
        { "left", platform::TextAlignment::Left, 0, 50 },
        { "right", platform::TextAlignment::Right, 50, 0 },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = box({ { 0, 100 }, { 100, 40 } }, Color::white());
        label.text = "Go";
        label.fontSize = 24;
        label.alignment = c.alignment;
        renderer.draw(std::vector { label });
        EXPECT_GT(target.litPixels(c.litLeft, 100, c.litLeft + 50, 140), 20);
        EXPECT_EQ(target.litPixels(c.darkLeft, 100, c.darkLeft + 50, 140), 0);
        EXPECT_EQ(target.litPixels(0, 0, 100, 100) + target.litPixels(0, 140, 100, 200), 0);
    }
}

TEST(DesktopRenderer, WithoutItsFontDrawsEverythingButLabels)
{
    Target target;
    ASSERT_TRUE(target.ok()) << SDL_GetError();
    platform::LogCapture log;
    platform::DesktopRenderer renderer(target.renderer(), "/nonexistent/font.ttf");
    EXPECT_TRUE(log.contains(platform::LogLevel::Warning, "/nonexistent/font.ttf"));

    auto label = box({ { 0, 100 }, { 100, 40 } }, Color::white());
    label.text = "Go";
    label.fontSize = 24;
    renderer.draw(std::vector { label, box({ { 0, 0 }, { 10, 10 } }, Color::green()) });
    EXPECT_EQ(target.litPixels(0, 100, 100, 140), 0);
    expectColour(target.at(5, 5), { 0, 255, 0 });
    EXPECT_EQ(log.count(platform::LogLevel::Warning), 1u);
}

TEST(DesktopRenderer, OpensNewLabelSizesWithoutReadingTheFontFileAgain)
{
    // Sizes are opened from the font's bytes, read once: no file reads in the frame of a new size.
    auto const folder = std::filesystem::temp_directory_path() / ("rhythm-font-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    auto const font = folder / "font.ttf";
    std::filesystem::copy_file(platform::TextLabels::defaultFontPath(), font);
    Target target;
    ASSERT_TRUE(target.ok()) << SDL_GetError();
    platform::LogCapture log;
    platform::DesktopRenderer renderer(target.renderer(), font.string());
    std::filesystem::remove_all(folder);

    auto label = box({ { 0, 100 }, { 100, 40 } }, Color::white());
    label.text = "Go";
    label.fontSize = 31;
    renderer.draw(std::vector { label });
    EXPECT_GT(target.litPixels(0, 100, 100, 140), 20);
    EXPECT_EQ(log.count(platform::LogLevel::Warning), 0u);
}

TEST(DesktopRenderer, KeepsOneTexturePerPictureWhileThePictureLives)
{
    Target target;
    ASSERT_TRUE(target.ok()) << SDL_GetError();
    platform::DesktopRenderer renderer(target.renderer(), {});
    auto picture = box({ { 0, 0 }, { 10, 10 } }, Color::white());
    picture.texture = solid(0, 0, 255);
    std::vector items { picture, picture };

    renderer.draw(items);
    renderer.draw(items);
    EXPECT_EQ(renderer.cachedTextureCount(), 1u);

    // Replaced by a new picture (perhaps at the same address): drawn with the new pixels.
    items.clear();
    picture.texture.reset();
    picture.texture = solid(255, 0, 0);
    items.push_back(picture);
    renderer.draw(items);
    expectColour(target.at(5, 5), { 255, 0, 0 });
    EXPECT_EQ(renderer.cachedTextureCount(), 1u);

    items.clear();
    picture.texture.reset();
    renderer.draw(items);
    EXPECT_EQ(renderer.cachedTextureCount(), 0u);
}

TEST(DesktopRenderer, ShowsItsScreenWholeInATargetOfAnyShapeWithNothingOnTheBars)
{
    Target target; // 100 × 200.
    ASSERT_TRUE(target.ok()) << SDL_GetError();
    platform::DesktopRenderer renderer(target.renderer(), {});
    renderer.setBackground({ 0.5f, 0.5f, 0.5f, 1 });
    struct Case {
        char const* name;
        int width;
        int height;
        SDL_Rect area; // Where the screen must show, from the top left.
    };
    Case const cases[] = {
        { "a squarer screen: bars above and below", 100, 100, { 0, 50, 100, 100 } },
        { "a narrower screen: bars at the sides", 50, 200, { 25, 0, 50, 200 } },
        { "a larger screen, shown smaller", 300, 300, { 0, 50, 100, 100 } },
        { "a smaller screen, shown larger", 20, 20, { 0, 50, 100, 100 } },
        { "the target's own shape", 50, 100, { 0, 0, 100, 200 } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.setScreenSize(c.width, c.height);
        float const w = float(c.width);
        float const h = float(c.height);
        // A red quarter of the screen, and a green band far wider than the screen.
        renderer.draw(std::vector { box({ { w / 2, h / 2 }, { w / 4, h / 4 } }, Color::red()),
            box({ { -10 * w, h / 8 }, { 30 * w, h / 8 } }, Color::green()) });
        SDL_Rect const area = renderer.fit().area();
        EXPECT_EQ(area.x, c.area.x);
        EXPECT_EQ(area.y, c.area.y);
        EXPECT_EQ(area.w, c.area.w);
        EXPECT_EQ(area.h, c.area.h);

        // Where the fit draws the screen's spots, from the top left, turned to the target's
        // bottom-left probes.
        auto const probe = [&](float x, float y) {
            SDL_FRect const at = renderer.fit().toOutput({ { x, y }, { 0, 0 } });
            return target.at(int(at.x), 199 - int(at.y));
        };
        expectColour(probe(w * 5 / 8, h * 5 / 8), { 255, 0, 0 });
        expectColour(probe(w / 8, h * 7 / 8), { 128, 128, 128 });
        expectColour(probe(w / 2, h * 3 / 16), { 0, 255, 0 });
        int const top = 200 - area.y;
        int const bottom = 200 - area.y - area.h;
        int const barPixels = target.litPixels(0, 0, area.x, 200) + target.litPixels(area.x + area.w, 0, 100, 200)
            + target.litPixels(0, top, 100, 200) + target.litPixels(0, 0, 100, bottom);
        EXPECT_EQ(barPixels, 0);
        EXPECT_EQ(target.litPixels(area.x, bottom, area.x + area.w, top), area.w * area.h);
    }
}

TEST(DesktopRenderer, LaysLabelsOutAtTheSizeTheyAreShown)
{
    // The same label on a screen shown at twice its size is drawn from a font twice the size: it
    // covers nearly four times the pixels (the glyphs' soft edges only grow twice), where a label
    // kept at the screen's size would cover as many as before.
    Target target;
    ASSERT_TRUE(target.ok()) << SDL_GetError();
    platform::DesktopRenderer renderer(target.renderer(), {});
    auto label = box({ { 0, 40 }, { 50, 20 } }, Color::white());
    label.text = "Go";
    label.fontSize = 12;
    renderer.setScreenSize(100, 200);
    renderer.draw(std::vector { label });
    int const small = target.litPixels(0, 0, 100, 200);
    renderer.setScreenSize(50, 100);
    renderer.draw(std::vector { label });
    int const large = target.litPixels(0, 0, 100, 200);
    EXPECT_GT(small, 10);
    EXPECT_GT(double(large) / small, 2.5);
    EXPECT_LT(double(large) / small, 4.5);
}
