// FileDemo.h: shows the save files at work: logs a counter that grows by one from run to run.
#pragma once

#include "Umbo/File/Scripts/Serializable.h"
#include "platform/core/ComponentOf.h"

#include <boost/describe.hpp>

#include <memory>

namespace FileDemo {

class FileDemo final : public platform::ComponentOf<FileDemo> {
public:
    // Opened directly through Umbo::File, not through a process-wide instance.
    class DataDemo final : public Umbo::Serializable<> {
    public:
        PLATFORM_TYPE_NAME(DataDemo, "FileDemo.FileDemo+DataDemo")

        int gold { 0 };
    };

protected:
    void onFirstFrame() override;

private:
    void OpenOrCreateData();
    // Logs gold, then raises it; the save hooks write it back.
    void ReadData();

    std::shared_ptr<DataDemo> data;
    std::shared_ptr<DataDemo> data1;
};

BOOST_DESCRIBE_STRUCT(FileDemo::DataDemo, (), (gold))

} // namespace FileDemo
