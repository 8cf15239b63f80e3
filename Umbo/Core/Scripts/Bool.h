// Bool.h: yes-or-no helpers of the toolkit (colour comparison, circle test, null tests).
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Errors.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace platform {
class EventSystem;
}

namespace Umbo {

namespace detail {

template <class T>
concept Nullable = std::is_pointer_v<T> || std::is_null_pointer_v<T> || requires(T const& value)
{
    {
        value == nullptr
        } -> std::convertible_to<bool>;
};

template <class T> struct IsOptional : std::false_type {
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {
};

template <class T> struct IsRef : std::false_type {
};
template <class T> struct IsRef<platform::Ref<T>> : std::true_type {
};

template <class T>
concept Sized = requires(T const& value)
{
    {
        value.size()
        } -> std::convertible_to<std::size_t>;
};

} // namespace detail

class Bool final {
public:
    Bool() = delete;

    // Channels scaled by acurate and truncated to whole numbers must all match.
    static bool ColorCompare(platform::Color a, platform::Color b, int acurate);
    // Strictly inside the circle around from in the x-y plane; z is ignored.
    static bool insideCircle(float radius, platform::Vector3 from, platform::Vector3 to);
    // Casts at the pointer through every UI element of the current event system (not necessarily
    // eventSystem, which only owns the pointer event). Throws platform::NullReferenceError when
    // there is no current event system.
    static bool IsPointerOverUIObject(platform::EventSystem const* eventSystem);

    // True when value is null (a null pointer, an empty optional or smart pointer, a reference to
    // a missing or destroyed engine object); a value that
    // cannot be null is never null. A container counts as null when it is empty, and a pointer to
    // one when it is null or points to an empty one.
    template <class T> static bool nullPtr(T const& value)
    {
        if constexpr (detail::IsOptional<T>::value) {
            return !value.has_value();
        } else if constexpr (detail::IsRef<T>::value) {
            // The engine's test: a destroyed object is null too.
            return !value.alive();
        } else if constexpr (std::is_pointer_v<T> && detail::Sized<std::remove_pointer_t<T>>) {
            return value == nullptr || value->size() == 0;
        } else if constexpr (detail::Nullable<T>) {
            return value == nullptr;
        } else if constexpr (detail::Sized<T>) {
            return value.size() == 0;
        } else {
            return false;
        }
    }

    // Tests, then calls the callback whatever the test gave. A missing callback throws
    // platform::NullReferenceError after the test.
    template <class T> static bool nullPtr(T const& value, std::function<void()> const& callback)
    {
        bool const result = nullPtr(value);
        if (!callback)
            throw platform::NullReferenceError("nullPtr: the callback is missing.");
        callback();
        return result;
    }

    // Tests, then hands the result to the callback.
    template <class T> static bool nullPtr(T const& value, std::function<void(bool)> const& callback)
    {
        bool const result = nullPtr(value);
        if (!callback)
            throw platform::NullReferenceError("nullPtr: the callback is missing.");
        callback(result);
        return result;
    }
};

} // namespace Umbo
