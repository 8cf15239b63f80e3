// The JSON object type: insertion order, constant-time lookup and an index that stays right
// through erasing, copying and growing.
#include "platform/data/OrderedObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A key that counts its comparisons: a scan per lookup shows up as n^2/2 of them.
std::size_t comparisons = 0;
struct CountingKey : std::string {
    using std::string::string;
    friend bool operator==(CountingKey const& a, CountingKey const& b)
    {
        ++comparisons;
        return static_cast<std::string const&>(a) == static_cast<std::string const&>(b);
    }
};

CountingKey counted(std::string const& text)
{
    return CountingKey(text.data(), text.size());
}

using Object = platform::OrderedObject<std::string, int>;

std::vector<std::string> keysOf(Object const& object)
{
    std::vector<std::string> keys;
    for (auto const& [key, value] : object)
        keys.push_back(key);
    return keys;
}

// Every member is found where it stands, under its own key.
void expectIndexed(Object const& object)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        auto found = object.find(it->first);
        ASSERT_TRUE(found == it) << it->first;
    }
}

} // namespace

TEST(OrderedObject, ReadsThreeHundredThousandKeysWithAboutOneComparisonEach)
{
    constexpr std::size_t count = 300'000;
    platform::OrderedObject<CountingKey, int> object;
    comparisons = 0;
    for (std::size_t i = 0; i < count; ++i)
        object[counted("key" + std::to_string(i))] = int(i);
    for (std::size_t i = 0; i < count; i += 7)
        ASSERT_EQ(object.at(counted("key" + std::to_string(i))), int(i));
    EXPECT_EQ(object.count(counted("absent")), 0u);
    // The few scanned members and rare partial-hash matches stay far below one per key.
    EXPECT_LT(comparisons, count);
    ASSERT_EQ(object.size(), count);
    EXPECT_EQ(std::string_view(object.begin()->first), "key0");
    EXPECT_EQ(std::string_view(object.rbegin()->first), "key299999");
}

TEST(OrderedObject, ExistingKeysKeepTheirPlace)
{
    for (std::size_t size : { std::size_t(3), std::size_t(40) }) {
        SCOPED_TRACE(size);
        Object object;
        for (std::size_t i = 0; i < size; ++i)
            object.emplace("k" + std::to_string(i), int(i));
        EXPECT_FALSE(object.emplace("k0", 99).second); // emplace and insert keep the first value,
        EXPECT_EQ(object.at("k0"), 0);
        EXPECT_FALSE(object.insert({ "k1", 99 }).second);
        EXPECT_EQ(object.at("k1"), 1);
        object["k2"] = 99; // operator[] reaches the member where it stands.
        EXPECT_EQ(object.size(), size);
        EXPECT_EQ(keysOf(object)[2], "k2");
        EXPECT_EQ(object.at("k2"), 99);
    }
}

TEST(OrderedObject, StaysInOrderAndIndexedThroughInsertsAndErases)
{
    // Against a plain list of keys, across the size where the index starts and stops.
    std::mt19937 random(7);
    Object object;
    std::vector<std::string> model;
    std::size_t indexedSteps = 0;
    for (int step = 0; step < 4000; ++step) {
        auto const roll = random() % 10;
        if (roll < 6 || model.empty()) {
            std::string key = "k" + std::to_string(random() % 64);
            bool const isNew = std::find(model.begin(), model.end(), key) == model.end();
            EXPECT_EQ(object.emplace(key, step).second, isNew);
            if (isNew)
                model.push_back(key);
        } else if (roll < 8) {
            std::string const& key = model[random() % model.size()];
            EXPECT_EQ(object.erase(key), 1u);
            model.erase(std::find(model.begin(), model.end(), key));
        } else {
            auto const first = random() % model.size();
            auto const last = std::min<std::size_t>(model.size(), first + random() % 5);
            auto const next = object.erase(object.begin() + long(first), object.begin() + long(last));
            EXPECT_EQ(next - object.begin(), long(first));
            model.erase(model.begin() + long(first), model.begin() + long(last));
        }
        ASSERT_EQ(keysOf(object), model) << "step " << step;
        expectIndexed(object);
        EXPECT_EQ(object.count("absent"), 0u);
        indexedSteps += model.size() > Object::scannedSize;
    }
    EXPECT_GT(indexedSteps, 1000u);
    EXPECT_LT(indexedSteps, 3000u);
}

TEST(OrderedObject, CopiesAreIndependentAndCompareInOrder)
{
    Object original;
    for (int i = 0; i < 20; ++i)
        original.emplace("k" + std::to_string(i), i);
    Object copy = original;
    EXPECT_EQ(copy, original);
    copy.erase("k3");
    copy["new"] = 1;
    expectIndexed(copy);
    expectIndexed(original);
    EXPECT_EQ(original.at("k3"), 3);
    EXPECT_FALSE(original.contains("new"));

    Object moved = std::move(copy);
    expectIndexed(moved);
    EXPECT_EQ(moved.at("new"), 1);

    // Order is part of the value, as it is for ordered_map.
    Object const ab { { "a", 1 }, { "b", 2 } };
    Object const ba { { "b", 2 }, { "a", 1 } };
    EXPECT_NE(ab, ba);
    EXPECT_LT(ab, ba);
}
