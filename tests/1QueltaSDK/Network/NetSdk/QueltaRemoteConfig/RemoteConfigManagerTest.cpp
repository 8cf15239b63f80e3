// The remote configuration record, cached for the process and kept in preferences.
#include "1QueltaSDK/Network/NetSdk/QueltaRemoteConfig/RemoteConfigManager.h"
#include "platform/core/Preferences.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

using Hublo::RemoteConfigManager;

namespace {

// Checks how the remote configuration moves between its preferences key and a copy cached for the
// whole process. The first read takes the stored record or writes a default, later reads come from
// the cache, and setting a value updates both. The cache outlives a test's harness, so the tests
// clear it before they start and after they end.
constexpr char const* key = "quelta_sc_remote_config";

} // namespace

TEST(RemoteConfigManager, ReadsTheStoredRecordOrWritesADefault)
{
    struct Case {
        char const* name;
        std::optional<std::string> stored;
        float expected;
        bool rewritten;
    };
    Case const cases[] = {
        { "fresh store", std::nullopt, 0, true },
        { "stored record", R"({"coinUpdateLevelBase":1.5})", 1.5f, false },
        { "unreadable record", "{not json", 0, true },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        support::EngineHarness harness;
        RemoteConfigManager::ResetCacheForTesting();
        if (c.stored)
            platform::Preferences::setString(key, *c.stored);
        EXPECT_FLOAT_EQ(RemoteConfigManager::Config().coinUpdateLevelBase, c.expected);
        // A missing record counts as an empty string, so the default written on a fresh store
        // differs from it and counts as a rewrite. An unreadable record is replaced in the same
        // way, while a readable one stays as it was.
        EXPECT_EQ(platform::Preferences::getString(key) != c.stored.value_or(""), c.rewritten);

        // Cached: a second read does not go back to the store.
        platform::Preferences::setString(key, R"({"coinUpdateLevelBase":9})");
        EXPECT_FLOAT_EQ(RemoteConfigManager::Config().coinUpdateLevelBase, c.expected);
    }
    RemoteConfigManager::ResetCacheForTesting();
}

TEST(RemoteConfigManager, SettingWritesThrough)
{
    support::EngineHarness harness;
    RemoteConfigManager::ResetCacheForTesting();
    Hublo::RemoteConfigData data;
    data.coinUpdateLevelBase = 3;
    RemoteConfigManager::SetConfig(data);
    // Compares the exact text: a whole number in a float field is written as 3.0, with no spaces
    // in the record.
    EXPECT_EQ(platform::Preferences::getString(key), R"({"coinUpdateLevelBase":3.0})");
    EXPECT_FLOAT_EQ(RemoteConfigManager::Config().coinUpdateLevelBase, 3);
    RemoteConfigManager::ResetCacheForTesting();
}
