// What a look records: each stamp once, in the order first read, up to the bound, past which the look
// keeps none; and a change at a recorded stamp (or a wide one) after the count seen is found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Rng.h"
#include "game/board/BoardChanges.h"

namespace {

using Reads = BoardChanges::Reads;

// The plain list the reads stand for: each stamp once in first-read order, full past the bound.
struct Plain {
    std::vector<const uint64_t*> stamps;
    bool full = false;
    void Add(const uint64_t* s) {
        if (std::find(stamps.begin(), stamps.end(), s) != stamps.end()) return;
        if (static_cast<int>(stamps.size()) == Reads::kMax) {
            full = true;
            return;
        }
        stamps.push_back(s);
    }
};

void ExpectSame(const Reads& reads, const Plain& plain, const std::string& when) {
    ASSERT_EQ(reads.Full(), plain.full) << when;
    ASSERT_EQ(reads.Size(), static_cast<int>(plain.stamps.size())) << when;
    for (int i = 0; i < reads.Size(); ++i)
        ASSERT_EQ(reads.At(i), plain.stamps[static_cast<size_t>(i)]) << when << ": place " << i;
}

TEST(BoardChangesReads, EachStampIsKeptOnceInTheOrderFirstReadWhateverItsAddressShares) {
    // Neighbouring stamps share their filter bits often among a few hundred: every path of the
    // look-up is taken, the same stamp again, another of the same bit, a new bit.
    std::vector<uint64_t> stamps(300);
    Reads reads;  // one set of reads used again and again, as a block's is
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Rng rng(seed);
        // Few distinct stamps read often, or many read once or twice (some past the bound).
        const int spread = seed % 3 == 0 ? 12 : seed % 3 == 1 ? 40 : 300;
        const int count = rng.Range(1, 160);
        reads.Clear();
        Plain plain;
        std::vector<int> read;
        for (int i = 0; i < count; ++i) {
            // A third of the reads come back to a stamp read before, as the walks along a path do.
            const bool again = !read.empty() && rng.Range(0, 3) == 0;
            const int at = again ? read[static_cast<size_t>(rng.Range(0, static_cast<int>(read.size())))]
                                 : rng.Range(0, spread);
            read.push_back(at);
            const uint64_t* s = &stamps[static_cast<size_t>(at)];
            reads.Add(s);
            plain.Add(s);
            ExpectSame(reads, plain, "seed " + std::to_string(seed) + " read " + std::to_string(i));
        }
    }
}

TEST(BoardChangesReads, AChangeAtARecordedStampOrAWideOneIsFoundAfterTheCountSeen) {
    uint64_t a = 0, b = 0, c = 0;
    Reads reads;
    {
        const BoardChanges::Recording on(reads);
        BoardChanges::Read(&a);
        BoardChanges::Read(&b);
        BoardChanges::Read(&a);
    }
    BoardChanges::Read(&c);  // not recording: nothing is kept
    EXPECT_EQ(reads.Size(), 2);
    const uint64_t seen = BoardChanges::Count();
    EXPECT_FALSE(reads.ChangedSince(seen));
    BoardChanges::NoteAt(c);
    EXPECT_FALSE(reads.ChangedSince(seen)) << "a stamp not read";
    BoardChanges::NoteAt(b);
    EXPECT_TRUE(reads.ChangedSince(seen));
    const uint64_t later = BoardChanges::Count();
    EXPECT_FALSE(reads.ChangedSince(later));
    BoardChanges::Note();
    EXPECT_TRUE(reads.ChangedSince(later)) << "a change with no place";

    // A look that read more than the bound keeps none and always counts as changed.
    std::vector<uint64_t> many(Reads::kMax + 1);
    {
        const BoardChanges::Recording on(reads);
        for (const uint64_t& s : many) BoardChanges::Read(&s);
    }
    EXPECT_TRUE(reads.Full());
    EXPECT_TRUE(reads.ChangedSince(BoardChanges::Count()));
    reads.Clear();
    EXPECT_FALSE(reads.Full());
    EXPECT_EQ(reads.Size(), 0);
}

}  // namespace
