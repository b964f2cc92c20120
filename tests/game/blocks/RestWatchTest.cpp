// The skipped blocks' reads: a change at a stamp reports its readers once, and only its own; the table
// refuses when full and forgets everything when cleared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "game/blocks/RestWatch.h"

namespace {

using Woken = std::vector<std::pair<BlockData*, uint64_t>>;

// The readers reported, in the order of their tokens.
Woken Changed(RestWatch& watch, const uint64_t* stamp) {
    Woken woken;
    watch.Changed(stamp, [&](BlockData* b, uint64_t token) { woken.emplace_back(b, token); });
    std::sort(woken.begin(), woken.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return woken;
}

BlockData* Block(int i) {
    return reinterpret_cast<BlockData*>(static_cast<uintptr_t>(0x1000 * (i + 1)));
}

TEST(RestWatch, AChangeReportsEachReaderOfItsStampOnceAndNoOther) {
    RestWatch watch;
    uint64_t stamps[4] = {};
    ASSERT_TRUE(watch.Watch(&stamps[0], Block(0), 1));
    ASSERT_TRUE(watch.Watch(&stamps[1], Block(0), 1));
    ASSERT_TRUE(watch.Watch(&stamps[1], Block(1), 2));
    ASSERT_TRUE(watch.Watch(&stamps[2], Block(2), 3));
    ASSERT_TRUE(watch.Watch(&stamps[1], Block(0), 4));  // the same block skipped anew
    struct Case {
        int stamp;
        Woken woken;
    };
    const Case cases[] = {
        {3, {}},  // read by none
        {1, {{Block(0), 1}, {Block(1), 2}, {Block(0), 4}}},
        {1, {}},  // reported once
        {0, {{Block(0), 1}}},
        {2, {{Block(2), 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        EXPECT_EQ(Changed(watch, &stamps[c.stamp]), c.woken);
    }
    // The freed readers serve again.
    ASSERT_TRUE(watch.Watch(&stamps[3], Block(3), 5));
    EXPECT_EQ(Changed(watch, &stamps[3]), (Woken{{Block(3), 5}}));
}

TEST(RestWatch, AFullTableRefusesAndAClearedOneForgetsEveryReader) {
    RestWatch watch;
    std::vector<uint64_t> stamps(4096);
    // More stamps than the table keeps: the watch refuses before it runs out of room.
    size_t kept = 0;
    while (kept < stamps.size() && watch.Watch(&stamps[kept], Block(0), 1)) ++kept;
    EXPECT_GT(kept, 1000u);
    EXPECT_LT(kept, stamps.size());
    EXPECT_EQ(Changed(watch, &stamps[kept / 2]), (Woken{{Block(0), 1}}));
    watch.Clear();
    EXPECT_TRUE(Changed(watch, &stamps[0]).empty());
    // After the clear it takes stamps again; readers of one stamp are bounded too.
    ASSERT_TRUE(watch.Watch(&stamps[0], Block(1), 2));
    EXPECT_EQ(Changed(watch, &stamps[0]), (Woken{{Block(1), 2}}));
    int readers = 0;
    while (readers < 100000 && watch.Watch(&stamps[1], Block(2), 3)) ++readers;
    EXPECT_GT(readers, 1000);
    EXPECT_LT(readers, 100000);
    EXPECT_EQ(Changed(watch, &stamps[1]).size(), static_cast<size_t>(readers));
}

}  // namespace
