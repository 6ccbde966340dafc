// The shared helpers: shuffling, filtering and comparisons, sprite sizing, time stamps and the
// diagnostic log.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Util.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "platform/headless/Harness.h"

TEST(UtilTests, ShuffleReturnsAPermutedCopyAndLeavesItsArgument) {
    // The shuffle takes its order from the harness's clock, which stands still until it is
    // advanced. That is what makes the equal pair below repeatable.
    platform::Harness harness;
    // Must stay in ascending order, because the sorted shuffle is compared with the list as it
    // stands.
    const std::vector<int> original{1, 2, 3, 4, 5, 6, 7, 8};
    for (const std::vector<int>& list : {std::vector<int>{}, std::vector<int>{9}, original}) {
        SCOPED_TRACE(list.size());
        const std::vector<int> copy = list;
        std::vector<int> shuffled = Util::Shuffle(list);
        EXPECT_EQ(list, copy);
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, copy);
    }
    // Within one millisecond the order repeats; over many milliseconds it varies.
    EXPECT_EQ(Util::Shuffle(original), Util::Shuffle(original));
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 50; ++i) {
        orders.insert(Util::Shuffle(original));
        // Moves the clock 17.3 ms, so each draw falls in a new millisecond. Eight values have
        // 40320 orders, so over 40 different ones in 50 draws leaves room for a few chance
        // repeats.
        harness.Advance(0.0173);
    }
    EXPECT_GT(orders.size(), 40u);
}

TEST(UtilTests, FilterKeepsOrderAndDuplicates) {
    const std::vector<int> list{4, 1, 4, 2, 4};
    EXPECT_EQ(Util::FilterList(list, [](int v) { return v != 1; }), (std::vector<int>{4, 4, 2, 4}));
    // The cast gives the null a type, from which the pointer version and its element type are
    // chosen. A null list filters to an empty one.
    EXPECT_TRUE(Util::FilterList(static_cast<const std::vector<int>*>(nullptr), [](int) { return true; }).empty());

    struct Item { std::string name; int iSort; };
    std::vector<Item> items{{"c", 3}, {"a", 1}, {"b", 2}};
    // The key may be a number or a string: 3 is the highest iSort, which puts c first, and the
    // later sort by name puts a first.
    std::stable_sort(items.begin(), items.end(), Util::GetComparisonDescending<Item>([](const Item& i) { return i.iSort; }));
    EXPECT_EQ(items.front().name, "c");
    std::stable_sort(items.begin(), items.end(), Util::GetComparisonAscending<Item>([](const Item& i) { return i.name; }));
    EXPECT_EQ(items.front().name, "a");
}

TEST(UtilTests, SetSizeFitsTheLongerSide) {
    // The app's art is left out, so the registry starts without it and the three shapes come from
    // the lines below.
    platform::Harness harness({.isRegisterArt = false});
    engine::Resources::RegisterSprite("Wide", {200, 100});
    engine::Resources::RegisterSprite("Square", {100, 100});
    engine::Resources::RegisterSprite("Tall", {50, 100});
    struct Row { const char* sprite; int iSize; engine::Vec2 size; engine::AspectLock lock; };
    // The longer side becomes iSize and the other keeps the proportion: 200 by 100 at 66 gives 66
    // by 33, and 50 by 100 at 50 gives 25 by 50. Equal sides lock to the height.
    const Row rows[] = {
        {"Wide", 66, {66, 33}, engine::AspectLock::BasedOnWidth},
        {"Square", 66, {66, 66}, engine::AspectLock::BasedOnHeight},
        {"Tall", 50, {25, 50}, engine::AspectLock::BasedOnHeight},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sprite);
        engine::Node& root = harness.Engine().SceneRoot();
        engine::Node* holder = root.Add("Holder");
        // The starting size of 10 by 10 matches no expected size, so a sprite that SetSize failed
        // to reach is noticed.
        auto* sprite = holder->Add("Inner")->Add<engine::Sprite>("Icon", row.sprite, engine::Vec2{10, 10});
        Util::SetSize(row.iSize, holder);  // the first sprite below the object
        EXPECT_FLOAT_EQ(sprite->Size().x, row.size.x);
        EXPECT_FLOAT_EQ(sprite->Size().y, row.size.y);
        EXPECT_EQ(sprite->GetAspectLock(), row.lock);
        holder->Destroy();
    }
    // A missing object must be accepted without a crash.
    Util::SetSize(66, nullptr);
    engine::Resources::Clear();
}

TEST(UtilTests, TimeStampsCountWholeSecondsFromTheEpoch) {
    using namespace std::chrono;
    EXPECT_EQ(Util::ToUnixTimestamp(system_clock::time_point(seconds(86400) + milliseconds(999))), 86400);
    // Fractions are cut towards zero and not rounded down: -10.5 s gives -10, where a floor would
    // give -11.
    EXPECT_EQ(Util::ToUnixTimestamp(system_clock::time_point(seconds(-10) - milliseconds(500))), -10);
    EXPECT_EQ(Util::ToUnixTimestamp(local_time<system_clock::duration>(seconds(3600))), 3600);
    platform::Harness harness;
    const int32_t iStart = Util::CurrentUTCTimestamp();
    harness.Advance(2.5);
    // The difference is 2 as long as the clock starts in the first half of a second. From a start
    // at .6 the same 2.5 s would count 3.
    EXPECT_EQ(Util::CurrentUTCTimestamp() - iStart, 2);
}

TEST(UtilTests, LogLinesReachTheListenerInEveryBuild) {
    std::vector<std::pair<Util::LogLevel, std::string>> lines;
    Util::SetLogListener([&](Util::LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    Util::Log("Sound Track Id : " + std::to_string(2));
    Util::LogError(42);
    // The listener writes into a local vector, so it has to be taken off before the test ends. The
    // line logged after this shows that it is gone.
    Util::SetLogListener({});
    Util::Log("not heard");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::pair{Util::LogLevel::Info, std::string("Sound Track Id : 2")}));
    EXPECT_EQ(lines[1], (std::pair{Util::LogLevel::Error, std::string("42")}));
}
