// Array.h: sequence helpers of the toolkit (random pick, fill, walks with and without position).
#pragma once

#include "platform/core/Errors.h"

#include <functional>
#include <iterator>
#include <ranges>

namespace Umbo {

class Array final {
public:
    Array() = delete;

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
            if (!callback)
                throw platform::NullReferenceError("forEach: the callback is missing.");
            callback(element);
        }
    }

    // As forEach, with each element's position counted from 0.
    template <std::ranges::input_range Sequence, class T>
    static void forEach(Sequence const& ar, std::function<void(T, int)> const& callback)
    {
        int position = 0;
        for (auto const& element : ar) {
            if (!callback)
                throw platform::NullReferenceError("forEach: the callback is missing.");
            callback(element, position++);
        }
    }

    // Convenience forms for lambdas, which do not deduce a std::function's parameter type.
    template <std::ranges::input_range Sequence, class Callback>
    requires std::invocable<Callback&, std::ranges::range_reference_t<Sequence const&>>
    static void forEach(Sequence const& ar, Callback callback)
    {
        for (auto const& element : ar)
            callback(element);
    }

    template <std::ranges::input_range Sequence, class Callback>
    requires std::invocable < Callback&, std::ranges::range_reference_t<Sequence const&>,
    int > static void forEach(Sequence const& ar, Callback callback)
    {
        int position = 0;
        for (auto const& element : ar)
            callback(element, position++);
    }
};

} // namespace Umbo
