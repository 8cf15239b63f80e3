/*
 * Turns the current frame into pixels that tests can examine: shoot has the desktop renderer write
 * a PNG, readPng decodes it into a Picture, and Picture's methods and near answer questions about
 * it. Without RHYTHM_DESKTOP, canShoot is false, and shoot and readPng return an Error. Rows are
 * stored from the top while areas and boxes have their origin at the bottom left, so count and
 * bounds flip y.
 */
#include "tests/support/FrameShots.h"

#if RHYTHM_DESKTOP
#include "platform/backends/desktop/FrameShot.h"

#include <zlib.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace support {

// The PNG reader's helpers: it is built only with the desktop renderer.
#if RHYTHM_DESKTOP
namespace {

// PNG stores numbers with the highest byte first; shifting gives the same result on any host. The
// bytes 00 00 04 DA make 1242.
std::uint32_t bigEndian(std::uint8_t const* bytes)
{
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8
        | std::uint32_t(bytes[3]);
}

std::uint8_t paeth(int left, int up, int upLeft)
{
    // Picks the neighbour closest to left + up - upLeft. For 10, 20 and 12 that is 18, so up wins
    // with a distance of 2. Ties must go to left, then up, as the PNG format demands, or the
    // pixels decode wrongly.
    int const p = left + up - upLeft;
    int const toLeft = std::abs(p - left);
    int const toUp = std::abs(p - up);
    int const toUpLeft = std::abs(p - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return std::uint8_t(left);
    return std::uint8_t(toUp <= toUpLeft ? up : upLeft);
}

} // namespace
#endif

Picture::Pixel Picture::at(int x, int y) const
{
    // The index is not checked, so x and y must lie inside the picture.
    std::size_t const index = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return { rgba[index], rgba[index + 1], rgba[index + 2], rgba[index + 3] };
}

int Picture::count(platform::ScreenRect const& area, std::function<bool(Pixel)> const& test) const
{
    // Rounding outwards counts partly covered pixels: 10.4 to 12.2 takes in columns 10, 11 and 12.
    // An area outside the picture leaves an empty range and counts 0.
    int const left = std::max(0, int(std::floor(area.min.x)));
    int const right = std::min(width, int(std::ceil(area.max().x)));
    int const bottom = std::max(0, int(std::floor(area.min.y)));
    int const top = std::min(height, int(std::ceil(area.max().y)));
    int found = 0;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x)
            found += test(at(x, height - 1 - y)) ? 1 : 0;
    }
    return found;
}

std::optional<platform::ScreenRect> Picture::bounds(std::function<bool(Pixel)> const& test) const
{
    // The limits start inside out, so the first match replaces all four, and right stays -1 only
    // when nothing passes.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!test(at(x, y)))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return std::nullopt;
    // The edges are inclusive, hence the + 1. In a picture 100 high, rows 10 to 19 give a y of 80
    // and a height of 10.
    return platform::ScreenRect { { float(left), float(height - 1 - bottom) },
        { float(right - left + 1), float(bottom - top + 1) } };
}

bool canShoot()
{
#if RHYTHM_DESKTOP
    return true;
#else
    return false;
#endif
}

platform::Result<Picture> shoot(std::string const& path)
{
#if RHYTHM_DESKTOP
    // Returning here keeps a file left from an earlier shot from being read as this one.
    if (auto written = platform::FrameShot::write(path); !written)
        return written.error();
    return readPng(path);
#else
    return platform::Error { "no desktop renderer in this build to shoot " + path };
#endif
}

platform::Result<Picture> shoot(char const* name)
{
    auto folder = std::filesystem::temp_directory_path() / "rhythm-shots";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // The std::string argument selects the overload that takes a path; a char const* would call
    // this function again.
    return shoot((folder / (std::string(name) + ".png")).string());
}

platform::Result<Picture> readPng(std::string const& path)
{
#if !RHYTHM_DESKTOP
    return platform::Error { "no PNG reader in this build for " + path };
#else
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives no bytes and is reported as not being a PNG.
    std::vector<std::uint8_t> bytes { std::istreambuf_iterator<char>(file), {} };
    auto bad = [&](std::string why) { return platform::Error { path + ": " + why }; };
    static constexpr std::uint8_t signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    if (bytes.size() < 8 || !std::equal(std::begin(signature), std::end(signature), bytes.begin()))
        return bad("not a PNG file");
    Picture picture;
    int channels = 0;
    std::vector<std::uint8_t> packed;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes are
    // the least that can follow.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        std::size_t const length = bigEndian(&bytes[at]);
        // The loop condition keeps this subtraction from wrapping below zero.
        if (length > bytes.size() - at - 12)
            return bad("a chunk runs past the end");
        std::string const type(reinterpret_cast<char const*>(&bytes[at + 4]), 4);
        std::uint8_t const* data = &bytes[at + 8];
        if (type == "IHDR" && length >= 13) {
            picture.width = int(bigEndian(data));
            picture.height = int(bigEndian(data + 4));
            if (data[8] != 8 || (data[9] != 6 && data[9] != 2) || data[12] != 0)
                return bad("only 8-bit RGB or RGBA without interlacing is read");
            channels = data[9] == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            // The compressed stream may be split at any byte across several IDAT chunks, so it is
            // joined before inflating.
            packed.insert(packed.end(), data, data + length);
        }
        at += length + 12;
    }
    // Zero channels means no header was found. The size limit also keeps the buffer below to about
    // 1 GiB.
    if (channels == 0 || picture.width <= 0 || picture.height <= 0 || picture.width > 16384
        || picture.height > 16384)
        return bad("no usable header");
    std::size_t const stride = std::size_t(picture.width) * std::size_t(channels);
    // Each row has one filter byte in front of its pixels.
    std::vector<std::uint8_t> raw((stride + 1) * std::size_t(picture.height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // A stream that ends early can still return Z_OK, so the inflated size is compared as well.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK
        || rawSize != raw.size())
        return bad("the pixels do not inflate to the picture's size");

    // The first row has none above it, and the filters take that one as zeros.
    std::vector<std::uint8_t> previous(stride, 0);
    std::vector<std::uint8_t> row(stride);
    picture.rgba.reserve(std::size_t(picture.width) * std::size_t(picture.height) * 4);
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t const* line = &raw[std::size_t(y) * (stride + 1)];
        std::uint8_t const filter = line[0];
        for (std::size_t i = 0; i < stride; ++i) {
            // The same channel one pixel back, already decoded, so bytes must be handled from left
            // to right.
            int const left = i >= std::size_t(channels) ? row[i - std::size_t(channels)] : 0;
            int const up = previous[i];
            int const upLeft = i >= std::size_t(channels) ? previous[i - std::size_t(channels)] : 0;
            int predicted = 0;
            if (filter == 1)
                predicted = left;
            else if (filter == 2)
                predicted = up;
            else if (filter == 3)
                predicted = (left + up) / 2;
            else if (filter == 4)
                predicted = paeth(left, up, upLeft);
            else if (filter != 0)
                return bad("unknown row filter");
            // The sum wraps at 256, as the filters require: 250 + 10 gives 4.
            row[i] = std::uint8_t(line[1 + i] + predicted);
        }
        for (int x = 0; x < picture.width; ++x) {
            std::uint8_t const* pixel = &row[std::size_t(x) * std::size_t(channels)];
            picture.rgba.insert(picture.rgba.end(),
                { pixel[0], pixel[1], pixel[2], channels == 4 ? pixel[3] : std::uint8_t(255) });
        }
        previous = row;
    }
    return picture;
#endif
}

bool near(Picture::Pixel pixel, platform::Color color, int tolerance)
{
    auto close = [tolerance](std::uint8_t channel, float wanted) {
        // A wanted 0.5 becomes 128, so a tolerance of 24 accepts 104 to 152.
        return std::abs(int(channel) - int(std::lround(std::clamp(wanted, 0.0f, 1.0f) * 255))) <= tolerance;
    };
    return close(pixel.r, color.r) && close(pixel.g, color.g) && close(pixel.b, color.b);
}

} // namespace support
