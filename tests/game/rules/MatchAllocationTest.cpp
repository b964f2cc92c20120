// The match pass runs on every Matching frame: on a board without a run it allocates nothing (its
// lists and scratch are kept from pass to pass). Every allocation of this test program is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "RulesFixture.h"

namespace {
std::atomic<long> gAllocations{0};
// Through a pointer the compiler cannot follow, so it does not pair the frees with the news it sees.
void (*volatile gRelease)(void*) = std::free;
}  // namespace

// Every plain form, so that each allocation is paired with its own release (the aligned forms are left
// to the library, which pairs them itself).
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}
void operator delete(void* p) noexcept {
    gRelease(p);
}
void operator delete[](void* p) noexcept {
    gRelease(p);
}
void operator delete(void* p, std::size_t) noexcept {
    gRelease(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    gRelease(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    gRelease(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    gRelease(p);
}

namespace {

class MatchAllocation : public RulesFixture {};

TEST_F(MatchAllocation, APassOverABoardWithoutARunAllocatesNothing) {
    Build(Blocks({}));
    gm->miMovedIdx1 = GameManager::GetIdx(4, 4);
    gm->miMovedIdx2 = GameManager::GetIdx(5, 4);
    gm->CheckMatch();
    const long before = gAllocations;
    for (int pass = 0; pass < 20; ++pass) gm->CheckMatch();
    EXPECT_EQ(gAllocations - before, 0);
    EXPECT_TRUE(gm->mXMatchList.empty());
}

}  // namespace
