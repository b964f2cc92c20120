// The talk-motion table and the character motion tables: id -> motion name or code, the first row per id
// kept, a short line left out with a logged error while the rest is read.
#include <gtest/gtest.h>

#include "TextTableFixture.h"
#include "engine/Log.h"
#include "game/data/CharacterMotionTable.h"
#include "game/data/TalkMotionTable.h"

namespace {

using texttest::Asset;
using texttest::kKey;

// These overloads hide that the two row types name their value field differently, so one typed
// test body can read either table.
const std::string& ValueOf(const TalkMotionData& d) {
    return d.mData;
}
const std::string& ValueOf(const MotionData& d) {
    return d.mMotion;
}

template <class T>
class MotionTable : public ::testing::Test {};
using Tables = ::testing::Types<TalkMotionTable, CharacterMotionTable>;
TYPED_TEST_SUITE(MotionTable, Tables);

TYPED_TEST(MotionTable, KeepsTheFirstRowPerIdAndLeavesOutAShortLine) {
    engine::LogCapture log;
    TypeParam table(kKey);
    ASSERT_TRUE(
        table.LoadFile(Asset("m_A\tSmile\nlonely\nm_A\tLaugh\nsd_B\t02\textra\nw_C\t\n", "Table/Motions")))
        << table.LoadError();
    // Five lines leave three rows: "lonely" has one field and is dropped, and the second m_A loses
    // to the first. The third field of sd_B is ignored, and w_C counts because its tab gives it a
    // second, empty field.
    EXPECT_EQ(table.miCount, 3);
    EXPECT_EQ(table.GetDic().size(), 3u);
    EXPECT_EQ(ValueOf(*table.Get("m_A")), "Smile");
    EXPECT_EQ(ValueOf(*table.Get("sd_B")), "02");
    EXPECT_EQ(ValueOf(*table.Get("w_C")), "");
    EXPECT_EQ(table.Get("lonely"), nullptr);
    // Ids are matched with their case, so m_a does not find m_A.
    EXPECT_EQ(table.Get("m_a"), nullptr);
    EXPECT_TRUE(log.Contains("Table/Motions line 2: 1 field, the table has 2 columns; the line is left out"));
}

TYPED_TEST(MotionTable, LanguageOverlayReplacesValuesOfKnownIdsOnly) {
    TypeParam table(kKey);
    ASSERT_TRUE(table.LoadFile(Asset("Normal\t11110\nSmile\t11220\n")));
    ASSERT_TRUE(table.LoadLanguageFile(Asset("Smile\t11221\n"), "En")) << table.LoadError();
    EXPECT_EQ(ValueOf(*table.Get("Normal")), "11110");
    EXPECT_EQ(ValueOf(*table.Get("Smile")), "11221");
    // An overlay id missing from the base table fails the load and adds no row, so the count below
    // stays 2.
    EXPECT_FALSE(table.LoadLanguageFile(Asset("Shy\t11271\n", "Table/Overlay"), "En"));
    EXPECT_EQ(table.LoadError(), "Table/Overlay line 1: the id \"Shy\" is not in the table");
    EXPECT_EQ(table.miCount, 2);
}

}  // namespace
