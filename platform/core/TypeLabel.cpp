/*
 * Demangles through the C++ ABI, falling back to the raw name.
 */
#include "platform/core/TypeLabel.h"

#include <cstdlib>
#include <cxxabi.h>

namespace platform {

std::string typeLabel(std::type_info const& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates with malloc; freeing null does nothing.
    std::free(demangled);
    return name;
}

} // namespace platform
