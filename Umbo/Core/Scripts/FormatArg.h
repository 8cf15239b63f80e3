// FormatArg.h: one argument of Umbo::String::format, any value that has a text form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Umbo {

class FormatArg final {
public:
    // The missing value, written as empty text.
    FormatArg() = default;
    FormatArg(std::nullptr_t) { }
    FormatArg(bool value)
        : m_value(value)
    {
    }
    FormatArg(char const* value)
        : m_value(value ? std::string(value) : std::string())
    {
    }
    FormatArg(std::string_view value)
        : m_value(std::string(value))
    {
    }
    FormatArg(std::string value)
        : m_value(std::move(value))
    {
    }
    FormatArg(float value)
        : m_value(value)
    {
    }
    FormatArg(double value)
        : m_value(value)
    {
    }
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArg(T value)
    {
        if constexpr (std::is_signed_v<T>)
            m_value = static_cast<std::int64_t>(value);
        else
            m_value = static_cast<std::uint64_t>(value);
    }

    // The text of the value under a format part such as "D3", "x", "F2", "N0"; text, booleans and
    // the missing value ignore the format part. An unknown numeric format throws
    // platform::FormatError.
    std::string text(std::string_view format = {}) const;

private:
    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string> m_value;
};

} // namespace Umbo
