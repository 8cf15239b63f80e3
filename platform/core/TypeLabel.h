// TypeLabel.h: the readable C++ name of a type ("Game::Probe"), for log lines and object names.
#pragma once

#include <string>
#include <typeinfo>

namespace platform {

std::string typeLabel(std::type_info const& type);

} // namespace platform
