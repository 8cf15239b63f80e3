// AdsInformation.h: which ad network, and which placement of it, serves one ad type.
#pragma once

#include <cstdint>
#include <string>

namespace QueltaSDK {

class AdsInformation {
public:
    // Available is whether state equals 1.
    AdsInformation(std::string name, std::int32_t state, std::string id, std::string detail);

    std::string const& Name() const { return m_name; }
    bool Available() const { return m_available; }
    std::string const& Id() const { return m_id; }
    std::string const& Detail() const { return m_detail; }

    // Name;True;Id (the detail is left out).
    std::string ToString() const;

private:
    std::string m_name;
    bool m_available { false };
    std::string m_id;
    std::string m_detail;
};

} // namespace QueltaSDK
