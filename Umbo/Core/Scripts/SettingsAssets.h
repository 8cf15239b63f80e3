// SettingsAssets.h: settings assets read from JSON files ("<folder>/<name>.json") into the
// registry that Umbo::ScriptableSingleton loads from.
#pragma once

#include "Umbo/Core/Scripts/ScriptableSingleton.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"

#include <memory>
#include <string>

namespace Umbo {

class SettingsAssets final {
public:
    SettingsAssets() = delete;

    // An asset of type T named "Device" comes from "Device.json" of the content folder when there is
    // one, else from "<folder>/Device.json": the file's fields over the class's defaults. A missing file is
    // no asset (the next provider is asked); a damaged one is logged as an error and is no asset either.
    template <class T> static void registerJson(std::string folder)
    {
        ScriptableSingleton<>::resources().registerProvider<T>(
            [folder = std::move(folder)](std::string const& path) -> std::shared_ptr<T> {
                // A file of the content folder overrides the shipped one.
                std::string file = ScriptableSingleton<>::resources().contentFile(path, ".json");
                if (file.empty())
                    file = platform::Files::join(folder, path + ".json");
                if (!platform::Files::exists(file))
                    return nullptr;
                auto text = platform::Files::readAllText(file);
                auto asset = std::make_shared<T>();
                auto read = text ? platform::Json::read(*text, *asset) : platform::Result<void>(text.error());
                if (!read) {
                    platform::Log::error(
                        "Settings asset " + file + " can't be read: " + read.error().message);
                    return nullptr;
                }
                asset->setName(path);
                return asset;
            });
    }
};

} // namespace Umbo
