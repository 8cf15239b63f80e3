// OrderedObject.cpp: the keyed hash of the object index.
#include "platform/data/OrderedObject.h"

#include <chrono>
#include <random>

namespace platform::detail {

namespace {

struct HashKey {
    std::uint64_t first { 0 };
    std::uint64_t second { 0 };
};

// random_device may throw when opened or read; catching everything here keeps the noexcept
// promise.
HashKey drawKey() noexcept
{
    try {
        std::random_device device;
        // Each device call supplies 32 bits, so two are joined to fill one 64-bit half.
        auto draw = [&] { return (std::uint64_t(device()) << 32) ^ device(); };
        return { draw(), draw() };
    } catch (...) {
        // Without an entropy source the clock and an address still make the key hard to guess.
        auto const now = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
        return { now, std::uint64_t(reinterpret_cast<std::uintptr_t>(&now)) ^ (now << 17) };
    }
}

std::uint64_t rotate(std::uint64_t value, int bits) noexcept
{
    // Bits must stay within 1 to 63, since a shift by 64 is undefined.
    return (value << bits) | (value >> (64 - bits));
}

} // namespace

// SipHash with one round per eight-byte word and three closing rounds.
std::uint64_t keyedHash(std::string_view text) noexcept
{
    // Drawn once, on the first call, so equal texts hash alike throughout a run. Hashes must not
    // be stored, as another run draws its own key.
    static HashKey const key = drawKey();
    std::uint64_t v0 = 0x736f6d6570736575ULL ^ key.first;
    std::uint64_t v1 = 0x646f72616e646f6dULL ^ key.second;
    std::uint64_t v2 = 0x6c7967656e657261ULL ^ key.first;
    std::uint64_t v3 = 0x7465646279746573ULL ^ key.second;
    auto round = [&] {
        v0 += v1;
        v1 = rotate(v1, 13);
        v1 ^= v0;
        v0 = rotate(v0, 32);
        v2 += v3;
        v3 = rotate(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = rotate(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = rotate(v1, 17);
        v1 ^= v2;
        v2 = rotate(v2, 32);
    };
    auto const* bytes = reinterpret_cast<unsigned char const*>(text.data());
    std::size_t const size = text.size();
    // A 13-byte text has whole = 8, leaving 5 bytes for the last word.
    std::size_t const whole = size - size % 8;
    // Words are read little-endian, byte by byte, whatever the machine.
    auto word = [&](std::size_t at, std::size_t count) {
        std::uint64_t out = 0;
        for (std::size_t i = 0; i < count; ++i)
            out |= std::uint64_t(bytes[at + i]) << (8 * i);
        return out;
    };
    for (std::size_t at = 0; at < whole; at += 8) {
        std::uint64_t const m = word(at, 8);
        v3 ^= m;
        round();
        v0 ^= m;
    }
    // The tail holds at most 7 bytes, so the top byte is free for the low byte of the size. This
    // separates texts that differ only in trailing zero bytes. When the size is a multiple of 8,
    // the tail adds nothing.
    std::uint64_t const last = (std::uint64_t(size) << 56) | word(whole, size - whole);
    v3 ^= last;
    round();
    v0 ^= last;
    v2 ^= 0xff;
    round();
    round();
    round();
    return v0 ^ v1 ^ v2 ^ v3;
}

} // namespace platform::detail
