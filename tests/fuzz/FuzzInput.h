// FuzzInput.h: what every fuzz target of tests/fuzz shares: the input as bytes or as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

inline std::span<std::uint8_t const> bytes(std::uint8_t const* data, std::size_t size)
{
    return { data, size };
}

inline std::string_view text(std::uint8_t const* data, std::size_t size)
{
    return { reinterpret_cast<char const*>(data), size };
}

} // namespace fuzz
