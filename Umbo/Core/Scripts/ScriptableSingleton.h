// ScriptableSingleton.h: a settings asset loaded from the resources by its class's short name on
// first use, kept for the process, with a one-time initialisation hook.
#pragma once

#include "platform/data/Resources.h"
#include "platform/data/TypeInfo.h"

#include <memory>
#include <string>
#include <string_view>

namespace Umbo {

template <class T = void> class ScriptableSingleton;

// The non-generic base: the asset's object name and the initialisation hook.
template <> class ScriptableSingleton<void> {
public:
    virtual ~ScriptableSingleton() = default;

    virtual void OnInitialized() = 0;

    // The asset's object name: its resource name once loaded.
    std::string const& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    static constexpr std::string_view pattern = "----------";

    // The current engine's registry, which settings assets are loaded from (content registers
    // their providers there). The asset, once loaded, is kept for the process.
    static platform::Resources& resources();

protected:
    // Writes the blue "<nickname> Initialized" line.
    static void logInitialized(std::string const& nickname);
    static void logMissing(std::string const& resourceName);

private:
    std::string m_name;
};

// Derived classes pass themselves as T and declare their full name with PLATFORM_TYPE_NAME; the
// resources must hold an asset of type T under the short name ("Device" for Umbo.Device).
template <class T> class ScriptableSingleton : public ScriptableSingleton<> {
public:
    static std::string resourceName() { return std::string(platform::TypeInfo::shortName<T>()); }

    // NOTE: A missing asset is replaced by one with the class's defaults, logged as an error once,
    // so that the callers (every save file needs the storage settings) can still do their work.
    static T& instance()
    {
        if (_instance)
            return *_instance;
        auto loaded = resources().template load<T>(resourceName());
        if (!loaded) {
            logMissing(resourceName());
            loaded = std::make_shared<T>();
        }
        if (loaded->name().empty())
            loaded->setName(resourceName());
        _instance = std::move(loaded);
        return *_instance;
    }

    std::string Nickname() const { return std::string(pattern) + name() + std::string(pattern); }

    // Runs the hook once per process; the flag is set first, so a failing hook never runs again.
    static void Init()
    {
        if (IsInitialized)
            return;
        IsInitialized = true;
        instance().OnInitialized();
    }

    void OnInitialized() override { logInitialized(Nickname()); }

    static inline bool IsInitialized = false;

private:
    static inline std::shared_ptr<T> _instance;
};

} // namespace Umbo
