// A block's told fields: a write that changes the value tells the owner once, with the field's kind;
// a write of the same value tells nothing; reads and arithmetic see the plain value.
#include <gtest/gtest.h>

#include <sstream>

#include "game/blocks/ListedField.h"

namespace {

struct Owner {
    int listed = 0, waking = 0;
    void FieldChanged(fieldkind::Listed) { ++listed; }
    void FieldChanged(fieldkind::Waking) { ++waking; }
};

TEST(ListedField, AChangingWriteTellsTheOwnerOnceByKindAndAnEqualOneNothing) {
    Owner o;
    ListedField<Owner, int> cell{&o, 5};
    WakingField<Owner, bool> mark{&o, false};
    struct Step {
        const char* name;
        void (*write)(ListedField<Owner, int>&, WakingField<Owner, bool>&);
        int value;
        bool markValue;
        int listed, waking;
    };
    const Step steps[] = {
        {"same cell", [](auto& c, auto&) { c = 5; }, 5, false, 0, 0},
        {"new cell", [](auto& c, auto&) { c = 7; }, 7, false, 1, 0},
        {"added", [](auto& c, auto&) { c += 2; }, 9, false, 2, 0},
        {"added nothing", [](auto& c, auto&) { c += 0; }, 9, false, 2, 0},
        {"counted down", [](auto& c, auto&) { --c; }, 8, false, 3, 0},
        {"mark set", [](auto&, auto& m) { m = true; }, 8, true, 3, 1},
        {"mark set again", [](auto&, auto& m) { m = true; }, 8, true, 3, 1},
        {"mark cleared", [](auto&, auto& m) { m = false; }, 8, false, 3, 2},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.write(cell, mark);
        EXPECT_EQ(cell, s.value);
        EXPECT_EQ(cell.Get(), s.value);
        EXPECT_EQ(static_cast<bool>(mark), s.markValue);
        EXPECT_EQ(o.listed, s.listed);
        EXPECT_EQ(o.waking, s.waking);
    }
    std::ostringstream out;
    out << cell << ' ' << mark;
    EXPECT_EQ(out.str(), "8 0");
}

}  // namespace
