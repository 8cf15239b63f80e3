/*
 * Opens its data on the first frame, then logs gold and raises it, so a fresh object logs 0 and
 * holds 1.
 */
#include "Umbo/File/Scripts/FileDemo.h"

#include "Umbo/File/Scripts/File.h"
#include "platform/core/Log.h"

#include <string>

namespace FileDemo {

void FileDemo::onFirstFrame()
{
    OpenOrCreateData();
    ReadData();
}

void FileDemo::OpenOrCreateData()
{
    data = Umbo::File::Open<DataDemo>("");
}

void FileDemo::ReadData()
{
    platform::Log::info(std::to_string(data->gold));
    data->gold += 1;
}

} // namespace FileDemo
