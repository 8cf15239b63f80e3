// tests/Umbo/Core/Scripts/ArrayTest.cpp
#include "Umbo/Core/Scripts/Array.h"

#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <list>
#include <stdexcept>
#include <string>
#include <vector>

TEST(Array, ClearFillsAndReturnsTheSameArray)
{
    std::vector<int> values { 1, 2, 3 };
    auto& same = Umbo::Array::clear(values, 9);
    EXPECT_EQ(&same, &values);
    EXPECT_EQ(values, (std::vector<int> { 9, 9, 9 }));
}

TEST(Array, ForEachWalksInOrderWithPositions)
{
    // A list has no index access, so the positions must come from counting during the walk.
    std::list<std::string> const words { "a", "b", "c" };
    std::string joined;
    std::vector<int> positions;
    Umbo::Array::forEach(words, [&](std::string const& word) { joined += word; });
    Umbo::Array::forEach(words, [&](std::string const&, int position) { positions.push_back(position); });
    EXPECT_EQ(joined, "abc");
    EXPECT_EQ(positions, (std::vector<int> { 0, 1, 2 }));
}

TEST(Array, ForEachMissingCallbackFailsAtTheFirstElement)
{
    using Values = std::vector<int>;
    struct Case {
        char const* name;
        // Wraps each kind of callback in one signature, so that the same two checks run on all of
        // them.
        std::function<void(Values const&)> walk;
    };
    Case const cases[] = {
        { "std::function",
            [](Values const& values) { Umbo::Array::forEach(values, std::function<void(int)>()); } },
        { "std::function with position",
            [](Values const& values) { Umbo::Array::forEach(values, std::function<void(int, int)>()); } },
        { "function pointer",
            [](Values const& values) {
                void (*none)(int) = nullptr;
                Umbo::Array::forEach(values, none);
            } },
        { "function pointer with position",
            [](Values const& values) {
                void (*none)(int, int) = nullptr;
                Umbo::Array::forEach(values, none);
            } },
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.name);
        // With no elements the callback is not needed, so a missing one goes unnoticed; the first
        // element is what raises the error.
        EXPECT_NO_THROW(c.walk(Values {}));
        EXPECT_THROW(c.walk(Values { 1 }), platform::NullReferenceError);
    }

    int seen = 0;
    std::vector<int> const three { 1, 2, 3 };
    // An exception from the callback itself must come through with its own type and end the walk:
    // it throws at 2, so 3 is not visited and the count stays at 2.
    auto const failing = [&](int value) {
        ++seen;
        if (value == 2)
            throw std::runtime_error("stop");
    };
    EXPECT_THROW(Umbo::Array::forEach(three, failing), std::runtime_error);
    EXPECT_EQ(seen, 2);
}

TEST(Array, GetRandomElementDrawsFromTheSharedGenerator)
{
    support::EngineHarness harness;
    EXPECT_EQ(Umbo::Array::GetRandomElement(std::list<int> { 7 }), 7);
    EXPECT_THROW(Umbo::Array::GetRandomElement(std::vector<int> {}), platform::ArgumentOutOfRangeError);

    std::vector<int> const values { 1, 2, 3 };
    std::vector<int> drawn(3);
    // The values 1 to 3 map to counters 0 to 2. About 100 draws are expected for each, with a
    // standard deviation near 8, so the limit of 50 leaves wide room for chance.
    for (int i = 0; i < 300; ++i)
        ++drawn[static_cast<std::size_t>(Umbo::Array::GetRandomElement(values) - 1)];
    for (int count : drawn)
        EXPECT_GT(count, 50);

    // Reseeding platform::Random must repeat the draw, which ties the function to that generator.
    // A private one would ignore the seed.
    platform::Random::seed(11);
    int const first = Umbo::Array::GetRandomElement(values);
    platform::Random::seed(11);
    EXPECT_EQ(Umbo::Array::GetRandomElement(values), first);
}
