// GameConfig.h: a settings asset of game tuning; nothing reads it.
#pragma once

#include "Umbo/Core/Scripts/AssetLink.h"
#include "Umbo/Core/Scripts/ScriptableSingleton.h"
#include "platform/data/TypeInfo.h"
#include "platform/media/Material.h"
#include "platform/media/Template.h"

#include <boost/describe.hpp>

#include <memory>
#include <optional>
#include <vector>

// Loaded from the resources as "GameConfig"; data stays empty until the asset supplies it.
class GameConfig final : public Umbo::ScriptableSingleton<GameConfig> {
public:
    PLATFORM_TYPE_NAME(GameConfig, "GameConfig")

    struct Data {
        int maxLevel { 20 };
        std::vector<std::shared_ptr<platform::Material>> materials;
        std::vector<std::shared_ptr<platform::Template>> pops;
        std::vector<std::shared_ptr<platform::Template>> explosions;
        std::vector<std::shared_ptr<platform::Template>> fireworks;
    };

    std::optional<Data> data;
};

BOOST_DESCRIBE_STRUCT(GameConfig::Data, (), (maxLevel, materials, pops, explosions, fireworks))
BOOST_DESCRIBE_STRUCT(GameConfig, (), (data))
