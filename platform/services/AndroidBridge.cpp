/*
 * Imitates static Java calls with a table of scripted answers: a class name leads to its
 * functions, and a function to a text, to no text, or to an error to throw. createObject() hands
 * out a handle whose id stays in m_live until the handle is released, and calls on the handle come
 * back through callStatic(). Handles keep a plain pointer, so the bridge must outlive them.
 */
#include "platform/services/AndroidBridge.h"

#include <utility>

namespace platform {

AndroidObject::AndroidObject(AndroidBridge& bridge, std::string className, int id)
    : m_bridge(&bridge)
    , m_className(std::move(className))
    , m_id(id)
{
}

// A null m_bridge marks a handle as released; nulling the source means one id is released by one
// handle.
AndroidObject::AndroidObject(AndroidObject&& other) noexcept
    : m_bridge(std::exchange(other.m_bridge, nullptr))
    , m_className(std::move(other.m_className))
    , m_id(other.m_id)
{
}

AndroidObject& AndroidObject::operator=(AndroidObject&& other) noexcept
{
    // Without this test, assigning a handle to itself would release its own object.
    if (this != &other) {
        release();
        m_bridge = std::exchange(other.m_bridge, nullptr);
        m_className = std::move(other.m_className);
        m_id = other.m_id;
    }
    return *this;
}

std::optional<std::string> AndroidObject::callStaticString(std::string const& function) const
{
    if (!m_bridge)
        throw AndroidBridgeError("java.lang.IllegalStateException",
            "The object of class " + m_className + " was released before calling " + function);
    return m_bridge->callStatic(m_className, function);
}

void AndroidObject::release()
{
    if (auto* bridge = std::exchange(m_bridge, nullptr))
        bridge->releaseObject(m_className, m_id);
}

AndroidObject AndroidBridge::createObject(std::string const& className)
{
    // Recorded before the class check, so failed attempts show up too.
    m_calls.record("createObject", className);
    if (!m_classes.contains(className))
        throw AndroidBridgeError("java.lang.ClassNotFoundException", className);
    // reset() does not restart the numbering, so an old handle cannot release an object made after
    // it.
    int id = m_nextId++;
    m_live.insert(id);
    return AndroidObject(*this, className, id);
}

// The lookup itself creates the entry; a class that exists keeps its answers.
void AndroidBridge::defineClass(std::string const& className) { m_classes[className]; }

void AndroidBridge::removeClass(std::string const& className) { m_classes.erase(className); }

void AndroidBridge::setStaticString(
    std::string const& className, std::string const& function, std::optional<std::string> text)
{
    // Defines the class if needed and replaces an earlier answer or failure. An empty optional is
    // still an answer, unlike a function that was not set.
    m_classes[className].insert_or_assign(function, Answer { std::move(text) });
}

void AndroidBridge::setStaticFailure(
    std::string const& className, std::string const& function, AndroidBridgeError error)
{
    m_classes[className].insert_or_assign(function, Answer { std::move(error) });
}

std::optional<std::string> AndroidBridge::callStatic(std::string const& className, std::string const& function)
{
    m_calls.record("callStaticString", className + "." + function);
    // Looked up at call time, so removing a class also makes calls on its existing handles fail.
    auto type = m_classes.find(className);
    if (type == m_classes.end())
        throw AndroidBridgeError("java.lang.NoClassDefFoundError", className);
    auto answer = type->second.find(function);
    if (answer == type->second.end())
        throw AndroidBridgeError("java.lang.NoSuchMethodError",
            "no static method \"" + className + "." + function + "()Ljava/lang/String;\"");
    // Throws a copy; the scripted failure stays and repeats on the next call.
    if (auto const* error = std::get_if<AndroidBridgeError>(&answer->second))
        throw *error;
    return std::get<std::optional<std::string>>(answer->second);
}

void AndroidBridge::releaseObject(std::string const& className, int id)
{
    // NOTE: An object made before a reset is no longer in the live set; releasing it is harmless.
    if (m_live.erase(id))
        m_calls.record("release", className);
}

void AndroidBridge::reset()
{
    m_classes.clear();
    m_live.clear();
    m_calls.clear();
    // Setting the default answers also defines their class again after the clearing above.
    setStaticString(adsInformationClass, "GetAdsInformation",
        "0~~~SimulatedNetwork~~~1~~~{\"placementId\":\"rewarded_default\"}");
    setStaticString(adsInformationClass, "GetInterstitialInformation",
        "0~~~SimulatedNetwork~~~1~~~{\"adUnitId\":\"interstitial_default\"}");
}

} // namespace platform
