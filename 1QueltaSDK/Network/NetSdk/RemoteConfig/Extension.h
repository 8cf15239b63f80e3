// Extension.h: type tests of the reflective codec.
#pragma once

#include <vector>

namespace Hublo {

class Extension {
public:
    // True exactly for the standard generic list (std::vector of anything); arrays, maps and other
    // collections are not.
    template <class T> static constexpr bool IsGenericList() { return IsVector<T>::value; }

private:
    template <class T> struct IsVector {
        static constexpr bool value = false;
    };
    template <class T, class A> struct IsVector<std::vector<T, A>> {
        static constexpr bool value = true;
    };
};

} // namespace Hublo
