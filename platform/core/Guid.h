// Guid.h: a 128-bit globally unique identifier with its canonical hyphenated text form.
#pragma once

#include "platform/core/Result.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Guid {
public:
    // The all-zero value.
    Guid() = default;

    // Random (version 4), from a generator of its own: drawing GUIDs never disturbs Random's sequence.
    static Guid newGuid();
    // Accepts the canonical 8-4-4-4-12 form in either case.
    [[nodiscard]] static Result<Guid> parse(std::string_view text);

    bool isEmpty() const;
    // Lower-case 8-4-4-4-12: "00000000-0000-0000-0000-000000000000" for the default.
    std::string toString() const;
    std::array<std::uint8_t, 16> const& bytes() const { return m_bytes; }

    bool operator==(Guid const&) const = default;

private:
    std::array<std::uint8_t, 16> m_bytes {};
};

} // namespace platform
