// ISerializable.h: what a save file needs of its object: the full path of its file.
#pragma once

#include <string>

namespace Umbo {

class ISerializable {
public:
    virtual ~ISerializable() = default;

    // Set by Umbo::File::Open; not part of the file's text.
    virtual std::string const& path() const = 0;
    virtual void setPath(std::string path) = 0;
};

} // namespace Umbo
