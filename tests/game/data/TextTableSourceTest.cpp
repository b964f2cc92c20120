/*
 * Takes tab-separated source text through its whole way to a game table: Build checks it and
 * yields plain text, Encipher turns that into cipher bytes, and a small TextParse reader loads
 * them again. Faults come back as a list of strings, and an empty list means the plain text can be
 * used. The later tests cover the key read from JSON settings and the command-line program, which
 * runs through the shell on files in a temporary directory. Enciphering and loading must use the
 * same key, so both reader tests share one constant.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TextTableSource.h"
#include "game/data/TextParse.h"
#include "platform/Files.h"
#include "support/TempDir.h"

namespace {

// Eight characters, the same length the key test expects of the shipped settings. The program test
// writes it into its own settings file.
const std::string kKey = "T3stK3y!";

// Drops the plain text and keeps only the faults. The default options expect a header line, take
// the column count from it and check the ids.
std::vector<std::string> Faults(const std::string& source, TextTableSource::Options options = {}) {
    std::string plain;
    return TextTableSource::Build("Message_Kor.tsv", source, options, plain);
}

TEST(TextTableSource, RefusesWhatTheGameCannotReadAndNamesFileAndLine) {
    struct Case {
        const char* name;
        std::string source;
        std::vector<std::string> faults;
    };
    const std::vector<Case> cases = {
        {"a TAB inside a field",
         "id\ttext\nA\tone\ttwo\n",
         {"Message_Kor.tsv:2: a TAB inside a field: 3 fields, the table has 2 columns"}},
        {"too few columns",
         "id\ttext\nA\tone\nB\n",
         {"Message_Kor.tsv:3: wrong column count: 1 fields, the table has 2 columns"}},
        {"empty line", "id\ttext\nA\tone\n\nB\ttwo\n", {"Message_Kor.tsv:3: empty line"}},
        {"blank line at the end", "id\ttext\nA\tone\n\n", {"Message_Kor.tsv:3: empty line"}},
        {"duplicate id",
         "id\ttext\nA\tone\nB\ttwo\nA\tthree\n",
         {"Message_Kor.tsv:4: duplicate id \"A\" (first on line 2)"}},
        {"empty id", "id\ttext\n\tone\n", {"Message_Kor.tsv:2: empty id"}},
        {"bar in an id", "id\ttext\nA|B\tone\n", {"Message_Kor.tsv:2: the id holds a \"|\""}},
        {"not UTF-8", "id\ttext\nA\t\xFF\n", {"Message_Kor.tsv:2: not valid UTF-8"}},
        {"no header", "", {"Message_Kor.tsv:0: no header line"}},
        {"every fault reported",
         "id\ttext\nA\t1\t2\nA\tx\n\n",
         {"Message_Kor.tsv:2: a TAB inside a field: 3 fields, the table has 2 columns",
          "Message_Kor.tsv:3: duplicate id \"A\" (first on line 2)", "Message_Kor.tsv:4: empty line"}},
        {"ids differing in case are distinct", "id\ttext\nA\tone\na\ttwo\n", {}},
        {"empty text is fine", "id\ttext\nA\t\n", {}},
    };
    // Whole lists are compared, so the order and number of the faults matter as well as their
    // text.
    for (const auto& c : cases) EXPECT_EQ(Faults(c.source), c.faults) << c.name;
}

TEST(TextTableSource, ColumnCountWithoutHeader) {
    TextTableSource::Options options;
    // Without a header nothing names the columns, so the count must come from mColumns. The id
    // check is off because both rows begin with "0" and would be duplicates.
    options.mHeader = false;
    options.mColumns = 3;
    options.mIds = false;
    std::string plain;
    EXPECT_TRUE(TextTableSource::Build("c.tsv", "0\t0\t0\n0\t0\t0\n", options, plain).empty());
    EXPECT_EQ(plain, "0\t0\t0\n0\t0\t0\n");
    EXPECT_EQ(TextTableSource::Build("c.tsv", "0\t0\n", options, plain),
              std::vector<std::string>{"c.tsv:1: wrong column count: 2 fields, the table has 3 columns"});
    // A given column count wins over the header: the header's 2 names are measured against 3, and
    // so are the 2 fields of the row, which gives two faults.
    options.mHeader = true;
    EXPECT_EQ(TextTableSource::Build("c.tsv", "a\tb\n1\t2\n", options, plain),
              (std::vector<std::string>{"c.tsv:1: the header names 2 columns, the table has 3",
                                        "c.tsv:2: wrong column count: 2 fields, the table has 3 columns"}));
}

// A two-column reader like the game's id-to-text tables.
class PairTable : public TextParse {
  public:
    using TextParse::TextParse;
    struct Row {
        std::string mId;
        std::string mText;
    };
    int miCount = 0;
    std::map<std::string, Row> mDic;

  protected:
    bool SetData() override {
        // The two reads must follow the column order, since each takes the next field of the line.
        // The last argument picks the member that becomes the dictionary key.
        return BuildRows<Row>(
            mDic, miCount, 2,
            [](Row& row, TextFields& line) {
                row.mId = ReadText(line);
                row.mText = ReadText(line);
                return true;
            },
            &Row::mId);
    }
};

TEST(TextTableSource, RoundTripThroughTheReader) {
    // Holds a byte order mark, CRLF line ends, a bar, Korean text and an empty last field. Build
    // must remove the mark, the carriage returns and the header, but leave the bar for the reader
    // to turn into a line break.
    const std::string source =
        "\xEF\xBB\xBFid\ttext\r\nHello\tHi|there [n] you\r\n키\t안녕하세요\r\nEmpty\t\r\n";
    std::string plain;
    ASSERT_TRUE(TextTableSource::Build("m.tsv", source, {}, plain).empty());
    EXPECT_EQ(plain, "Hello\tHi|there [n] you\n키\t안녕하세요\nEmpty\t\n");
    std::vector<uint8_t> cipher;
    ASSERT_TRUE(TextTableSource::Encipher(plain, kKey, cipher, nullptr));
    // The plain text is 50 bytes long, so it has to be padded to a multiple of 8, and deciphering
    // must take the padding off again.
    EXPECT_EQ(cipher.size() % 8, 0u);
    std::string back;
    ASSERT_TRUE(TextTableSource::Decipher(cipher, kKey, back, nullptr));
    EXPECT_EQ(back, plain);

    PairTable table(kKey);
    ASSERT_TRUE(table.LoadFile(TextAsset::FromBytes("Table/m", cipher))) << table.LoadError();
    EXPECT_EQ(table.miCount, 3);
    EXPECT_EQ(table.mDic["Hello"].mText, "Hi\nthere [n] you");
    EXPECT_EQ(table.mDic["키"].mText, "안녕하세요");
    // A missing key would also give an empty text here, because operator[] inserts a row; the
    // count of 3 above shows that the row was loaded.
    EXPECT_EQ(table.mDic["Empty"].mText, "");
    EXPECT_EQ(table.mDic.count("id"), 0u);  // the header is not shipped
}

TEST(TextTableSource, ReadsTheKeyFromTheSettings) {
    testsupport::TempDir dir;
    // The stream is a temporary, so the file is closed and complete before its path is returned.
    // Writing the same name again replaces the old contents.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    std::string key;
    std::string error;
    ASSERT_TRUE(TextTableSource::ReadKey(std::string(TQ_SOURCE_DIR) + "/config/settings.json", key, &error))
        << error;
    EXPECT_EQ(key.size(), 8u);
    EXPECT_TRUE(TextTableSource::ReadKey(write("good.json", R"({"textTableKey": "Abcdefgh"})"), key, &error));
    EXPECT_EQ(key, "Abcdefgh");
    // A key of 3 characters, no key entry, and text that is not JSON. Each must fail with an error
    // that names the settings file.
    for (const std::string& bad :
         std::vector<std::string>{R"({"textTableKey": "Abc"})", R"({"other": 1})", "{not json"}) {
        const std::string path = write("bad.json", bad);
        EXPECT_FALSE(TextTableSource::ReadKey(path, key, &error)) << bad;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

}  // namespace

namespace {

// The texttable program as the build runs it: exit codes, faults on stderr, no output on a fault.
TEST(TextTableTool, EnciphersAGoodSourceAndRefusesABadOne) {
    testsupport::TempDir dir;
    const std::string settings = (dir / "settings.json").string();
    std::ofstream(settings) << R"({"textTableKey": ")" << kKey << R"("})";
    const auto run = [&](const std::string& args) {
        // Each run overwrites err.txt, so errors() gives the messages of the latest run only.
        const std::string command =
            std::string(TQ_TEXTTABLE_EXE) + " " + args + " 2> " + (dir / "err.txt").string();
        // std::system returns a wait status, not the exit code, so it has to be unpacked; -1
        // stands for a program that did not exit normally.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const auto errors = [&] {
        std::ifstream in(dir / "err.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::ofstream(dir / "good.tsv") << "id\ttext\nA\tone|two\nB\t\n";
    std::ofstream(dir / "bad.tsv") << "id\ttext\nA\tone\tTAB\nA\ttwo\n";
    const std::string good = (dir / "good.tsv").string();
    const std::string bad = (dir / "bad.tsv").string();
    // The test never makes the Table directory, so the program has to create it.
    const std::string out = (dir / "Table" / "Good.tbl").string();

    ASSERT_EQ(run("--settings " + settings + " " + good + " " + out), 0) << errors();
    PairTable table(kKey);
    auto bytes = platform::Files::ReadPath(out);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_TRUE(
        table.LoadFile(TextAsset::FromBytes("Table/Good", engine::Bytes(bytes->begin(), bytes->end()))))
        << table.LoadError();
    EXPECT_EQ(table.miCount, 2);
    EXPECT_EQ(table.mDic["A"].mText, "one\ntwo");

    const std::string refused = (dir / "Refused.tbl").string();
    EXPECT_EQ(run("--settings " + settings + " " + bad + " " + refused), 1);
    // Faults carry the source path just as it was given on the command line.
    EXPECT_EQ(errors(), bad + ":2: a TAB inside a field: 3 fields, the table has 2 columns\n" + bad +
                            ":3: duplicate id \"A\" (first on line 2)\n");
    EXPECT_FALSE(std::filesystem::exists(refused));

    EXPECT_EQ(run("--settings " + settings + " " + good), 2);  // no output named
    // Missing settings end with 1, like a faulty source, while a wrong argument list ends with 2.
    EXPECT_EQ(run("--settings " + (dir / "none.json").string() + " " + good + " " + refused), 1);
    EXPECT_FALSE(std::filesystem::exists(refused));
}

}  // namespace
