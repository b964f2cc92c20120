/*
 * Runs the tables that map an id to one text through common checks, then covers behaviour
 * particular to the dictionary, dialogue and message tables. The typed suite repeats its tests for
 * each listed table type, and the TextOf overloads level out the different names of the text field
 * in the row types. A test builds a table with the shared key, loads TAB-separated text through
 * LoadFile and looks at Get, miCount and LoadError. Where a load fails, rows before the faulty
 * line are expected to stay.
 */
#include <gtest/gtest.h>

#include "TextTableFixture.h"
#include "game/data/DialogTalkTable.h"
#include "game/data/DictionaryTable.h"
#include "game/data/EpisodeDescTable.h"
#include "game/data/EpisodeTitleTable.h"
#include "game/data/MessageTable.h"
#include "game/data/MissionDescTable.h"
#include "game/data/MissionTitleTable.h"

namespace {

using texttest::Asset;
using texttest::kKey;

// The typed tests call TextOf on whatever row Get returns, so a table added to the type list needs
// an overload for its row type or the suite will not compile.
const std::string& TextOf(const MessageData& d) {
    return d.mMessage;
}
const std::string& TextOf(const MissionTitleData& d) {
    return d.mData;
}
const std::string& TextOf(const EpisodeTitleData& d) {
    return d.mData;
}
const std::string& TextOf(const MissionDescData& d) {
    return d.mData;
}
const std::string& TextOf(const EpisodeDescData& d) {
    return d.mData;
}
const std::string& TextOf(const DialogData& d) {
    return d.mDialog;
}

// The fixture is empty because the tests need just the table type, which reaches them as
// TypeParam.
template <class T>
class IdTextTable : public ::testing::Test {};
using Tables = ::testing::Types<MessageTable, MissionTitleTable, EpisodeTitleTable, MissionDescTable,
                                EpisodeDescTable, DialogTalkTable>;
TYPED_TEST_SUITE(IdTextTable, Tables);

TYPED_TEST(IdTextTable, KeepsTheFirstRowPerExactId) {
    TypeParam table(kKey);
    ASSERT_TRUE(table.LoadFile(
        Asset("Hello\tfirst\nhello\tlower\nHello\tsecond\nEmpty\t\nMore\tkept\tignored\textra\n"
              "Bar\ttwo|lines\n")))
        << table.LoadError();
    // Six lines go in and five rows are kept: the second "Hello" is dropped, while "hello" counts
    // as another id because case matters.
    EXPECT_EQ(table.miCount, 5);
    EXPECT_EQ(table.GetDic().size(), 5u);
    // "More" shows that fields past the second are ignored, and "Bar" that a "|" in the file
    // arrives as a line feed.
    const struct {
        const char* id;
        const char* text;
    } cases[] = {
        {"Hello", "first"}, {"hello", "lower"}, {"Empty", ""}, {"More", "kept"}, {"Bar", "two\nlines"}};
    for (const auto& c : cases) {
        const auto* row = table.Get(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(row->mId, c.id);
        EXPECT_EQ(TextOf(*row), c.text) << c.id;
    }
    EXPECT_EQ(table.Get("HELLO"), nullptr);
    EXPECT_EQ(table.Get(""), nullptr);
}

TYPED_TEST(IdTextTable, ALineWithOneFieldStopsTheLoad) {
    TypeParam table(kKey);
    EXPECT_FALSE(table.LoadFile(Asset("A\tone\nB\tzwei\nlonely\nC\tthree\n", "Table/Titles")));
    EXPECT_EQ(table.LoadError(), "Table/Titles line 3: 1 field, the table has 2 columns");
    // Lines are taken in order and nothing is rolled back: A and B stay, and C after the fault is
    // never reached.
    EXPECT_EQ(table.miCount, 2);
    EXPECT_NE(table.Get("B"), nullptr);
    EXPECT_EQ(table.Get("C"), nullptr);
}

TEST(DictionaryTable, KeysByTheKoreanText) {
    DictionaryTable table(kKey);
    ASSERT_TRUE(table.LoadFile(Asset("사과\tApple\tりんご\n사과\tPear\tなし\n배\tPear|fruit\tなし\n")));
    // The second line repeats the first key and is dropped, so "Pear" does not replace "Apple".
    EXPECT_EQ(table.miCount, 2);
    const auto* apple = table.Get("사과");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->mKorText, "사과");
    EXPECT_EQ(apple->maText[0], "Apple");
    EXPECT_EQ(apple->maText[1], "りんご");
    EXPECT_EQ(table.Get("배")->maText[0], "Pear\nfruit");
    EXPECT_EQ(table.Get("Apple"), nullptr);

    DictionaryTable shortLine(kKey);
    // Two fields satisfy the id and text tables, but a dictionary row needs three: the Korean key
    // and two translations.
    EXPECT_FALSE(shortLine.LoadFile(Asset("사과\tApple\n")));
    EXPECT_EQ(shortLine.LoadError(), "Table/Test line 1: 2 fields, the table has 3 columns");
}

TEST(DialogTalkTable, LanguageOverlayReplacesTextsOfKnownIds) {
    DialogTalkTable table(kKey);
    ASSERT_TRUE(table.LoadFile(Asset("m_A\t안녕\nw_A\t반가워\n")));
    // The overlay lists just one of the two ids, so m_A keeps its base text and the row count does
    // not change.
    ASSERT_TRUE(table.LoadLanguageFile(Asset("w_A\tNice to see you\n"), "En")) << table.LoadError();
    EXPECT_EQ(table.Get("m_A")->mDialog, "안녕");
    EXPECT_EQ(table.Get("w_A")->mDialog, "Nice to see you");
    EXPECT_EQ(table.miCount, 2);

    EXPECT_FALSE(table.LoadLanguageFile(Asset("m_A\tHi\nm_B\tWho?\n", "Table/Overlay"), "En"));
    EXPECT_EQ(table.LoadError(), "Table/Overlay line 2: the id \"m_B\" is not in the table");
    EXPECT_EQ(table.Get("m_A")->mDialog, "Hi");
    EXPECT_EQ(table.Get("m_B"), nullptr);
}

TEST(MessageTable, ReadStringDataTakesIdThenText) {
    TextLineList lines;
    TextParse::ParseText("id\ttext\tmore", lines);
    MessageData data;
    // Reading consumes the fields from the front of the line: of three, the id and the text are
    // taken and one is left. A second read of the same line would therefore start at "more".
    MessageTable::ReadStringData(data, lines.front());
    EXPECT_EQ(data.mId, "id");
    EXPECT_EQ(data.mMessage, "text");
    EXPECT_EQ(lines.front().Count(), 1u);
}

}  // namespace
