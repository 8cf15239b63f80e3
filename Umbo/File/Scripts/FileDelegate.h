// FileDelegate.h: the relay that passes the application's quit and pause to the opened save files.
#pragma once

#include "Umbo/Core/Scripts/Scripton.h"
#include "Umbo/File/Scripts/AtomicEvent.h"

#include <boost/describe.hpp>

#include <string>
#include <vector>

namespace Umbo {

class FileDelegate final : public Scripton<FileDelegate> {
public:
    PLATFORM_TYPE_NAME(FileDelegate, "Umbo.FileDelegate")

    // One save file with handlers registered. jsonData is the object's text when first opened.
    struct Data {
        PLATFORM_TYPE_NAME(Data, "Umbo.FileDelegate+Data")

        std::string path;
        std::string jsonData;

        Data() = default;
        Data(std::string filePath, std::string json)
            : path(std::move(filePath))
            , jsonData(std::move(json))
        {
        }
    };

    // True when the application goes to the background, false when it comes back.
    AtomicEvent<bool> onPause;
    AtomicEvent<> onQuit;
    // Touched only by the opening workers, one at a time.
    std::vector<Data> openedFiles;

    bool isOpened(std::string const& path) const;

protected:
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
};

BOOST_DESCRIBE_STRUCT(FileDelegate::Data, (), (path, jsonData))

} // namespace Umbo
