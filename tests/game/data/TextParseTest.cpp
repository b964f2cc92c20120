/*
 * Tests how an enciphered text table becomes rows. LoadFile deciphers the asset, splits it into
 * lines and tab-separated fields, and calls SetData, where the small table class below builds its
 * rows. The tests cover the splitting and integer rules on their own first, then whole loads,
 * reloads and faults with their exact messages. The last ones cover reading a second file from
 * within SetData and taking the key from the settings, which are shared state and have to be put
 * back.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "TextTableFixture.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/data/TextParse.h"
#include "platform/Crypto.h"

namespace {

using texttest::Asset;
using texttest::kKey;

// For assets that need damaged bytes or another key. The key string also serves as the
// initialization vector, and padding fills the text up to whole 8-byte blocks.
engine::Bytes Encipher(const std::string& plain, const std::string& key = kKey) {
    engine::Bytes out;
    EXPECT_TRUE(platform::Crypto::DesCbcEncrypt(key, key, engine::Bytes(plain.begin(), plain.end()), out));
    return out;
}

// A table of id, text and an integer column, built the way every game table is.
class RowTable : public TextParse {
  public:
    struct Row {
        std::string mId;
        std::string mText;
        int miValue = 0;
    };
    using TextParse::TextParse;

    int miCount = 0;
    std::map<std::string, Row> mRows;
    // Noted during SetData because the lines are gone once LoadFile returns.
    size_t mLinesSeenBySetData = 0;
    const TextLineList& Lines() const { return mStringArrayList; }

  protected:
    bool SetData() override {
        mLinesSeenBySetData = mStringArrayList.size();
        // 3 is the least number of fields a line may have; further fields are ignored. The member
        // pointer tells BuildRows which field is the map key.
        return BuildRows<Row>(
            mRows, miCount, 3,
            [this](Row& row, TextFields& line) {
                // Each read takes the next field off the front of the line, so the order here must
                // be the column order of the file.
                row.mId = ReadText(line);
                row.mText = ReadText(line);
                // A false result stops the load at this line.
                return ReadInt(line, row.miValue);
            },
            &Row::mId);
    }
};

// Copies the lines into plain nested vectors, which compare with == and print in full on failure.
std::vector<std::vector<std::string>> Fields(const TextLineList& lines) {
    std::vector<std::vector<std::string>> out;
    for (const auto& l : lines) out.push_back(l.All());
    return out;
}

struct ParseCase {
    const char* name;
    std::string text;
    std::vector<std::vector<std::string>> fields;
};

TEST(TextParse, SplitsLinesAndFieldsExactly) {
    // A line end closes a line rather than opening a new one: "a\r\n" is one line, "\n" is one
    // empty line and "" is none. CR LF counts as a single end, so "a\r\rb" has three lines but
    // "b\r\nc" only two.
    const std::vector<ParseCase> cases = {
        {"bar is a line feed", "a|b", {{"a\nb"}}},
        {"two tabs keep an empty field", "id\t\tword", {{"id", "", "word"}}},
        {"trailing tab gives an empty last field", "id\t", {{"id", ""}}},
        {"final LF adds no line", "a\tb\nc\td\n", {{"a", "b"}, {"c", "d"}}},
        {"CR and CR LF end lines too", "a\rb\r\nc\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"empty line inside is one empty field", "a\n\nb", {{"a"}, {""}, {"b"}}},
        {"BOM skipped", "\xEF\xBB\xBFid\tx", {{"id", "x"}}},
        {"BOM only at the start", "a\n\xEF\xBB\xBF", {{"a"}, {"\xEF\xBB\xBF"}}},
        {"empty text has no lines", "", {}},
        {"a lone line end is one empty line", "\n", {{""}}},
        {"CR LF pair at the end adds no line", "a\r\n", {{"a"}}},
        {"two CRs are two lines", "a\r\rb", {{"a"}, {""}, {"b"}}},
        {"UTF-8 text kept", "키\t日本|語", {{"키", "日本\n語"}}},
    };
    for (const auto& c : cases) {
        TextLineList lines;
        ASSERT_TRUE(TextParse::ParseText(c.text, lines)) << c.name;
        EXPECT_EQ(Fields(lines), c.fields) << c.name;
        // Line numbers start at 1 and count empty lines too, which the fault messages rely on.
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].LineNo(), i + 1) << c.name;
    }
}

// Pop removes the field it returns, while Front only looks: "b" is seen by Front and then returned
// again by the next Pop.
TEST(TextParse, FieldsAreTakenFromTheFront) {
    TextLineList lines;
    ASSERT_TRUE(TextParse::ParseText("a\tb\tc", lines));
    TextFields& f = lines.front();
    EXPECT_EQ(f.Count(), 3u);
    EXPECT_EQ(f.Pop(), "a");
    EXPECT_EQ(f.Front(), "b");
    EXPECT_EQ(f.Pop(), "b");
    EXPECT_EQ(f.Pop(), "c");
    EXPECT_TRUE(f.Empty());
}

TEST(TextParse, ParseIntAcceptsOnlyDecimalIntegers) {
    // White space around the number is accepted, but not inside it or after the sign. Leading
    // zeros do not count towards the size, so thirteen digits can still give 12. The lowest int is
    // written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"12", 12},
        {" 12 ", 12},
        {"+5", 5},
        {"-7", -7},
        {"\t3\n", 3},
        {"0", 0},
        {"007", 7},
        {"999999999", 999999999},
        {"1000000000", 1000000000},
        {"0000000000012", 12},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"-2147483649", {}},
        {"99999999999999999999", {}},
        {"", {}},
        {" ", {}},
        {"+", {}},
        {"- 5", {}},
        {"1a", {}},
        {"1.0", {}},
        {"0x10", {}},
        {"1 2", {}},
        {"１", {}},
    };
    for (const auto& [text, expected] : cases) {
        // A start value that no case expects, so a ParseInt that returned true without storing
        // anything would be caught.
        int value = 12345;
        const bool ok = TextParse::ParseInt(text, value);
        EXPECT_EQ(ok, expected.has_value()) << '"' << text << '"';
        if (expected) {
            EXPECT_EQ(value, *expected) << text;
        }
    }
}

TEST(TextParse, LoadFileBuildsRowsAndDropsTheLines) {
    RowTable table(kKey);
    // Line b has an empty text and two fields too many, and both are accepted. The second a is a
    // duplicate, so three lines give two rows and a miCount of 2.
    ASSERT_TRUE(table.LoadFile(Asset("a\tfirst|line\t1\nb\t\t-2\textra\tfields\na\tsecond\t3\n")))
        << table.LoadError();
    EXPECT_EQ(table.mLinesSeenBySetData, 3u);
    EXPECT_TRUE(table.Lines().empty());
    EXPECT_TRUE(table.LoadError().empty());
    EXPECT_EQ(table.miCount, 2);
    ASSERT_EQ(table.mRows.size(), 2u);
    EXPECT_EQ(table.mRows["a"].mText, "first\nline");  // first row per id wins
    EXPECT_EQ(table.mRows["a"].miValue, 1);
    EXPECT_EQ(table.mRows["b"].mText, "");
    EXPECT_EQ(table.mRows["b"].miValue, -2);
}

// Rows and count start afresh with each load; otherwise "a" would survive and the count would be
// 3.
TEST(TextParse, ReloadReplacesEarlierRows) {
    RowTable table(kKey);
    ASSERT_TRUE(table.LoadFile(Asset("a\tx\t1\nb\ty\t2")));
    ASSERT_TRUE(table.LoadFile(Asset("c\tz\t3")));
    EXPECT_EQ(table.miCount, 1);
    EXPECT_EQ(table.mRows.count("a"), 0u);
}

struct FailCase {
    const char* name;
    TextAsset asset;
    std::string error;  // the exact error
    // Rows built before the faulty line stay in the table, so a failed load can leave it partly
    // filled.
    size_t rowsKept;
};

TEST(TextParse, FaultyDataStopsTheLoadAndNamesPathAndLine) {
    // The 5 bytes of text are padded to one block of 8; dropping a byte leaves the 7 named in the
    // error.
    engine::Bytes notMultiple = Encipher("a\tb\t1");
    notMultiple.pop_back();
    const std::vector<FailCase> cases = {
        {"missing resource", TextAsset{"Table/Missing", nullptr}, "Table/Missing: no such resource", 0},
        {"length not a multiple of 8", TextAsset::FromBytes("Table/T", notMultiple),
         "Table/T: not a text table under the key (ciphertext length 7 is not a positive multiple of 8)", 0},
        {"empty resource", TextAsset::FromBytes("Table/T", {}),
         "Table/T: not a text table under the key (ciphertext length 0 is not a positive multiple of 8)", 0},
        {"wrong key", TextAsset::FromBytes("Table/T", Encipher("a\tb\t1\n", "OtherKey")),
         "Table/T: not a text table under the key (bad PKCS #7 padding)", 0},
        {"short line", Asset("a\tx\t1\nb\tonly\nc\tz\t3", "Table/T"),
         "Table/T line 2: 2 fields, the table has 3 columns", 1},
        {"empty line in the middle", Asset("a\tx\t1\n\nc\tz\t3", "Table/T"),
         "Table/T line 2: 1 field, the table has 3 columns", 1},
        {"non-integer", Asset("a\tx\t1\nb\ty\t2\nc\tz\tthree", "Table/T"),
         "Table/T line 3: column 3 \"three\" is not an integer", 2},
        {"empty integer field", Asset("a\tx\t", "Table/T"), "Table/T line 1: column 3 \"\" is not an integer",
         0},
        {"not UTF-8", Asset("a\tx\t1\nb\t\xC3\x28\t2", "Table/T"), "Table/T line 2: not valid UTF-8", 0},
    };
    for (const auto& c : cases) {
        // Set up before the load so that it catches the errors logged there.
        engine::LogCapture log;
        RowTable table(kKey);
        EXPECT_FALSE(table.LoadFile(c.asset)) << c.name;
        EXPECT_EQ(table.LoadError(), c.error) << c.name;
        EXPECT_EQ(table.mRows.size(), c.rowsKept) << c.name;
        EXPECT_EQ(table.miCount, static_cast<int>(c.rowsKept)) << c.name;
        EXPECT_TRUE(table.Lines().empty()) << c.name;
        const auto errors = log.Lines(engine::LogLevel::Error);
        ASSERT_FALSE(errors.empty()) << c.name;
        // Searched for rather than compared, so the logged line may hold more than the error text.
        EXPECT_NE(errors.back().find(c.error), std::string::npos) << c.name;
    }
}

TEST(TextParse, KeyMustBeEightAsciiCharacters) {
    // The third key is 8 bytes long, so only the ASCII rule can refuse it. Its literal is split
    // because the hex escape would otherwise swallow the letters that follow.
    for (const std::string& key : std::vector<std::string>{"short", "NineChars",
                                                           "\xC3\xA9"
                                                           "abcdef"}) {
        RowTable table(key);
        EXPECT_FALSE(table.LoadFile(Asset("a\tx\t1")));
        EXPECT_EQ(table.LoadError(), "Table/Test: the setting textTableKey is not 8 ASCII characters");
        EXPECT_EQ(table.LoadError().find(key), std::string::npos);  // the key never shows in a message
    }
}

TEST(TextParse, MakeStringList2LeavesTheTablesLinesAlone) {
    class Reader : public RowTable {
      public:
        using RowTable::RowTable;
        TextLineList mOther;
        bool mOtherOk = false;

      protected:
        // Reads a second text while the table's own single line is still waiting, then lets the
        // base class build its row from that line. If the two shared a list, the size check and
        // the row count would fail.
        bool SetData() override {
            mOtherOk = MakeStringList2(Asset("x\ty|z\n\nw"), mOther);
            EXPECT_EQ(mStringArrayList.size(), 1u);
            return RowTable::SetData();
        }
    };
    Reader table(kKey);
    ASSERT_TRUE(table.LoadFile(Asset("a\tb\t1")));
    EXPECT_TRUE(table.mOtherOk);
    EXPECT_EQ(Fields(table.mOther), (std::vector<std::vector<std::string>>{{"x", "y\nz"}, {""}, {"w"}}));
    EXPECT_EQ(table.miCount, 1);
}

TEST(TextParse, AFaultInASecondFileNamesThatFile) {
    class Reader : public RowTable {
      public:
        using RowTable::RowTable;

      protected:
        bool SetData() override {
            TextLineList other;
            // A null data pointer stands for a resource that does not exist. The && skips the row
            // building after the fault, and the error must name this file, not Table/Maps.
            return MakeStringList2(TextAsset{"Table/Cells_Kor", nullptr}, other) && RowTable::SetData();
        }
    };
    Reader table(kKey);
    EXPECT_FALSE(table.LoadFile(Asset("a\tb\t1", "Table/Maps")));
    EXPECT_EQ(table.LoadError(), "Table/Cells_Kor: no such resource");
}

TEST(TextParse, KeyComesFromTheSettings) {
    // Must come before the load, since this table is built without a key of its own.
    engine::Settings::Set({{"textTableKey", kKey}});
    RowTable table;
    // Not fatal, so the settings are still cleared below when the load fails.
    EXPECT_TRUE(table.LoadFile(Asset("a\tb\t1"))) << table.LoadError();
    // Empties the shared settings again so that the key does not reach later tests.
    engine::Settings::Set(nlohmann::json::object());
}

}  // namespace
