/*
 * Draws the current draw list into memory with a software renderer, then assembles a PNG file
 * around the pixels, using zlib for compression and checksums. write() joins the two halves:
 * take() delivers tightly packed rows, and writePng() encodes any picture in that form. A step
 * that fails returns its Error at once, and the output file is opened only after drawing and
 * compression have succeeded.
 */
#include "platform/backends/desktop/FrameShot.h"

#include "platform/backends/desktop/AdOverlay.h"
#include "platform/backends/desktop/DesktopRenderer.h"
#include "platform/backends/desktop/SdlHandles.h"
#include "platform/core/Screen.h"
#include "platform/services/Services.h"
#include "platform/ui/DrawList.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace platform {

namespace {

// Most significant byte first, the order PNG uses for its integers: 1080 (0x438) is appended as 00
// 00 04 38.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The array of five holds a four-letter type and its terminating null, which is not written.
void putChunk(std::vector<std::uint8_t>& out, char const (&type)[5], std::vector<std::uint8_t> const& data)
{
    // The length counts the data alone, so an empty chunk such as IEND has length 0.
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::size_t const typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers type and data but not the length, hence typeAt is taken after the length
    // is in place.
    uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

} // namespace

Result<FrameShot::Pixels> FrameShot::take()
{
    Pixels shot;
    shot.width = std::max(1, Screen::width());
    shot.height = std::max(1, Screen::height());
    SdlSurface surface(
        SDL_CreateRGBSurfaceWithFormat(0, shot.width, shot.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        return Error { std::string("No surface for the shot: ") + SDL_GetError() };
    // Draws straight into the surface's memory, so the surface must outlive it: declared later, it
    // is destroyed first.
    SdlRenderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer)
        return Error { std::string("No renderer for the shot: ") + SDL_GetError() };
    {
        // Its textures go before the renderer they belong to.
        DesktopRenderer drawing(*renderer, {});
        drawing.draw(DrawList::collect().items());
        // What the window shows over the frame.
        if (auto const& ad = Services::adMediation().adOnScreen())
            AdOverlay(*renderer, drawing.labels()).draw(*ad);
    }
    shot.rgba.resize(std::size_t(shot.width) * std::size_t(shot.height) * 4);
    // The surface may pad its rows (pitch can exceed width * 4), so they are copied one by one
    // into the packed layout that writePng() checks for.
    auto const* rows = static_cast<std::uint8_t const*>(surface->pixels);
    for (int y = 0; y < shot.height; ++y)
        std::memcpy(shot.rgba.data() + std::size_t(y) * std::size_t(shot.width) * 4,
            rows + std::size_t(y) * std::size_t(surface->pitch), std::size_t(shot.width) * 4);
    return shot;
}

Result<void> FrameShot::write(std::string const& path)
{
    auto shot = take();
    if (!shot)
        return shot.error();
    return writePng(path, *shot);
}

Result<void> FrameShot::writePng(std::string const& path, Pixels const& pixels)
{
    std::size_t const rowBytes = std::size_t(pixels.width) * 4;
    if (pixels.width <= 0 || pixels.height <= 0
        || pixels.rgba.size() != rowBytes * std::size_t(pixels.height))
        return Error { "The picture for " + path + " has no pixels or the wrong number of them." };
    // Every row filtered as it stands (filter type 0), then deflated whole.
    std::vector<std::uint8_t> raw;
    // One extra byte per row holds the filter type: a 2 × 2 picture takes 2 * (8 + 1) = 18 bytes.
    raw.reserve((rowBytes + 1) * std::size_t(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        raw.push_back(0);
        auto const row = pixels.rgba.begin() + static_cast<long>(rowBytes * std::size_t(y));
        raw.insert(raw.end(), row, row + static_cast<long>(rowBytes));
    }
    // The worst-case size to allocate; compress2() overwrites it with the real length, to which
    // the buffer is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED)
        != Z_OK)
        return Error { "The picture for " + path + " cannot be compressed." };
    packed.resize(packedSize);

    std::vector<std::uint8_t> file { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(pixels.width));
    putBigEndian(header, static_cast<std::uint32_t>(pixels.height));
    // 8 bits per channel, colour with alpha, deflate, adaptive filtering, no interlace.
    header.insert(header.end(), { 8, 6, 0, 0, 0 });
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", packed);
    putChunk(file, "IEND", {});

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<char const*>(file.data()), static_cast<std::streamsize>(file.size()));
    out.close();
    // One check is enough: a failed open, write or final flush in close() leaves the stream in a
    // failed state.
    if (!out)
        return Error { "The picture " + path + " cannot be written." };
    return {};
}

} // namespace platform
