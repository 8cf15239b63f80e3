// AssetLink.h: how settings assets name the clips, templates and materials they hold: by resource
// path, loaded from the running engine's resources when the asset is read.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Json.h"
#include "platform/media/AudioClip.h"
#include "platform/media/Material.h"
#include "platform/media/Template.h"

#include <memory>
#include <string>

namespace Umbo {

// null is no resource; a path that no provider knows is logged as an error and gives none, so a
// damaged asset still loads with the rest of its entries.
template <class T> struct AssetLink {
    static platform::Json::Value toJson(std::shared_ptr<T> const& asset)
    {
        if (!asset)
            return nullptr;
        return asset->name();
    }

    static platform::Result<void> fromJson(
        platform::Json::Value const& value, std::shared_ptr<T>& into, std::string const& where)
    {
        if (value.is_null()) {
            into = nullptr;
            return {};
        }
        if (!value.is_string())
            return platform::Json::mismatch(where, "a resource path", value);
        auto const path = value.get<std::string>();
        auto* engine = platform::Engine::current();
        into = engine ? engine->resources().template load<T>(path) : nullptr;
        if (!into)
            platform::Log::error(where + ": no resource at \"" + path + "\"; the entry stays empty.");
        return {};
    }
};

} // namespace Umbo

template <>
struct platform::JsonAdapter<std::shared_ptr<platform::AudioClip>> : Umbo::AssetLink<platform::AudioClip> {
};
template <>
struct platform::JsonAdapter<std::shared_ptr<platform::Template>> : Umbo::AssetLink<platform::Template> {
};
template <>
struct platform::JsonAdapter<std::shared_ptr<platform::Material>> : Umbo::AssetLink<platform::Material> {
};
