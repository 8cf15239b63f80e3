// Array.h: sequence helpers of the toolkit (random pick, fill, walks with and without position).
#pragma once

#include "platform/core/Errors.h"
#include "platform/core/Random.h"

#include <functional>
#include <iterator>
#include <ranges>
#include <type_traits>

namespace Umbo {

namespace detail {
template <class> inline constexpr bool isFunction = false;
template <class Signature> inline constexpr bool isFunction<std::function<Signature>> = true;
} // namespace detail

class Array final {
public:
    Array() = delete;

    // One element drawn uniformly with the engine's shared random generator; the sequence is
    // walked twice (count, then pick). An empty sequence, or one that shrank between the walks,
    // throws platform::ArgumentOutOfRangeError.
    template <std::ranges::input_range Sequence>
    static auto GetRandomElement(Sequence const& ar) -> std::ranges::range_value_t<Sequence>
    {
        int count = 0;
        for (auto it = std::ranges::begin(ar); it != std::ranges::end(ar); ++it)
            ++count;
        int const chosen = platform::Random::range(0, count);
        int position = 0;
        for (auto const& element : ar) {
            if (position == chosen)
                return element;
            ++position;
        }
        throw platform::ArgumentOutOfRangeError("GetRandomElement: the sequence holds no element to pick.");
    }

    // Every element set to dflt, first to last; returns the same array.
    template <class Container, class T> static Container& clear(Container& value, T const& dflt)
    {
        for (auto& element : value)
            element = dflt;
        return value;
    }

    // A missing callback throws platform::NullReferenceError at the first element, so an empty
    // sequence with no callback does nothing. An error from the callback ends the walk.
    template <std::ranges::input_range Sequence, class T>
    static void forEach(Sequence const& ar, std::function<void(T)> const& callback)
    {
        for (auto const& element : ar) {
            checkCallback(callback);
            callback(element);
        }
    }

    // As forEach, with each element's position counted from 0.
    template <std::ranges::input_range Sequence, class T>
    static void forEach(Sequence const& ar, std::function<void(T, int)> const& callback)
    {
        int position = 0;
        for (auto const& element : ar) {
            checkCallback(callback);
            callback(element, position++);
        }
    }

    // Convenience forms for lambdas and function pointers, which do not deduce a std::function's
    // parameter type. A null function pointer fails as a missing std::function does.
    template <std::ranges::input_range Sequence, class Callback>
    requires std::invocable<Callback&, std::ranges::range_reference_t<Sequence const&>>
    static void forEach(Sequence const& ar, Callback callback)
    {
        for (auto const& element : ar) {
            checkCallback(callback);
            callback(element);
        }
    }

    template <std::ranges::input_range Sequence, class Callback>
    requires std::invocable < Callback&, std::ranges::range_reference_t<Sequence const&>,
    int > static void forEach(Sequence const& ar, Callback callback)
    {
        int position = 0;
        for (auto const& element : ar) {
            checkCallback(callback);
            callback(element, position++);
        }
    }

private:
    // Lambdas cannot be null; function pointers and std::function can.
    template <class Callback> static void checkCallback(Callback const& callback)
    {
        if constexpr (std::is_pointer_v<Callback> || detail::isFunction<Callback>) {
            if (!callback)
                throw platform::NullReferenceError("forEach: the callback is missing.");
        }
    }
};

} // namespace Umbo
