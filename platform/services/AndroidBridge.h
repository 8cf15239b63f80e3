// AndroidBridge.h: the simulated bridge to Android classes: create an object, call static text functions.
#pragma once

#include "platform/services/AndroidBridgeError.h"
#include "platform/services/ServiceCalls.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace platform {

class AndroidBridge;

// A Java object reached through the bridge. Move-only; released by release() or at the latest when
// the handle goes, so a failed call in between leaks nothing.
class AndroidObject {
public:
    AndroidObject() = default;
    ~AndroidObject() { release(); }
    AndroidObject(AndroidObject&& other) noexcept;
    AndroidObject& operator=(AndroidObject&& other) noexcept;
    AndroidObject(AndroidObject const&) = delete;
    AndroidObject& operator=(AndroidObject const&) = delete;

    std::string const& className() const { return m_className; }
    // Calls a static function of the object's class that takes no arguments and returns text;
    // none when it returns null. Throws AndroidBridgeError when the function is missing, throws on
    // the Java side, or the object was released.
    std::optional<std::string> callStaticString(std::string const& function) const;
    // Safe to call twice.
    void release();
    bool isReleased() const { return m_bridge == nullptr; }

private:
    friend class AndroidBridge;
    AndroidObject(AndroidBridge& bridge, std::string className, int id);

    AndroidBridge* m_bridge { nullptr }; // Not owned: the bridge outlives every object.
    std::string m_className;
    int m_id { 0 };
};

class AndroidBridge {
public:
    inline static constexpr char const* adsInformationClass = "quelta.mediationinfo.AdsInformation";

    // Creates an object of the class with no constructor arguments. Throws AndroidBridgeError
    // ("java.lang.ClassNotFoundException") when the class is missing.
    AndroidObject createObject(std::string const& className);

    // Scripting. After reset() the class adsInformationClass exists with GetAdsInformation and
    // GetInterstitialInformation, each returning one available entry.
    void defineClass(std::string const& className);
    void removeClass(std::string const& className);
    // Defines the class if needed; a none text makes the function return null.
    void setStaticString(std::string const& className, std::string const& function, std::optional<std::string> text);
    // The function throws this error on the Java side.
    void setStaticFailure(std::string const& className, std::string const& function, AndroidBridgeError error);
    // Objects created and not yet released.
    int liveObjectCount() const { return static_cast<int>(m_live.size()); }
    ServiceCalls const& calls() const { return m_calls; }
    void reset();

    AndroidBridge() { reset(); }

private:
    friend class AndroidObject;
    std::optional<std::string> callStatic(std::string const& className, std::string const& function);
    void releaseObject(std::string const& className, int id);

    using Answer = std::variant<std::optional<std::string>, AndroidBridgeError>;
    std::map<std::string, std::map<std::string, Answer>> m_classes;
    std::set<int> m_live;
    int m_nextId { 1 };
    ServiceCalls m_calls;
};

} // namespace platform
