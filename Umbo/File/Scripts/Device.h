// Device.h: the storage settings asset "Device": logs, save events, file type, cipher strings.
#pragma once

#include "Umbo/Core/Scripts/ScriptableSingleton.h"
#include "Umbo/File/Scripts/LogType.h"
#include "Umbo/File/Scripts/SaveEvent.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

namespace Umbo {

class Device final : public ScriptableSingleton<Device> {
public:
    PLATFORM_TYPE_NAME(Device, "Umbo.Device")

    LogType logType { 0 };
    SaveEvent saveEvent { SaveEvent::OnQuit };
    std::string fileDirectory { "/Umbo/File/Files" };
    std::string fileType { ".qd" };
    std::string passwordHash { "00110011001100110011" };
    std::string saltKey { "000111000111000111" };
    std::string viKey { "1110001110001110" };
    bool encrypt { false };

    // The persistent data folder; the argument is ignored.
    static std::string path(std::string_view directory);
    static std::string filePath(std::string_view fileName);
    // The folder joined with "(" + short name + ")" + fileType.
    template <class T> static std::string filePath()
    {
        auto& settings = instance();
        return filePathOf("(" + std::string(platform::TypeInfo::shortName<T>()) + ")" + settings.fileType);
    }

    bool VIKeyVal(std::string_view vi) const;

private:
    static std::string filePathOf(std::string const& name);
    bool PasswordHashVal(std::string_view ph) const;
    bool SaltKeyVal(std::string_view sk) const;
};

BOOST_DESCRIBE_STRUCT(
    Device, (), (logType, saveEvent, fileDirectory, fileType, passwordHash, saltKey, viKey, encrypt))

} // namespace Umbo
