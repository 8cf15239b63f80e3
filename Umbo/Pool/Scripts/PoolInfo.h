// PoolInfo.h: one pool of the pool registry: its key, how many copies to make, and the template.
#pragma once

#include "Umbo/Core/Scripts/AssetLink.h"
#include "platform/media/Template.h"

#include <boost/describe.hpp>

#include <memory>
#include <string>

namespace Umbo {

struct PoolInfo {
    // The exact name of the Umbo::PoolList value that selects this pool.
    std::string key;
    int poolAmount { 10 };
    std::shared_ptr<platform::Template> source;

    // For the editing tools, as the audio registry's entries have them.
    std::string Title() const;
    bool AutoSetName(std::shared_ptr<platform::Template> const& ignored);
};

BOOST_DESCRIBE_STRUCT(PoolInfo, (), (key, poolAmount, source))

} // namespace Umbo
