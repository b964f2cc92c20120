/*
 * Checks how TableReader keeps three JSON files in the data folder: the wrong-answer quiz list,
 * the picture unlock dates and the picture rewards. The JsonFiles fixture gives each test a
 * scratch folder, a host, a reader on that host and a log capture. Tests prepare a file or a list,
 * call a load or save, then compare the lists, the file text and the log. A file with faulty
 * content is copied to a .badN name and logged as an error, while its usable part or the defaults
 * are taken.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "TableReaderFixture.h"
#include "engine/Log.h"
#include "game/data/TableReader.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "support/TempDir.h"

namespace {

using Strings = std::vector<std::string>;

// A missing file gives a marker text, so a comparison fails with a readable message instead of
// reading an empty optional.
std::string FileText(const char* name) {
    return platform::Files::Read(name).value_or("<missing>");
}

// Members are built in this order and destroyed in reverse, so the folder and the host outlive the
// reader that uses them.
struct JsonFiles : ::testing::Test {
    testsupport::ScopedDataDir data;
    TestHost host;
    TableReader reader{host};
    engine::LogCapture log;
};

TEST_F(JsonFiles, QuizListIsSortedAndWrittenCompactly) {
    reader.incorrectQuizList = {"2_1_1", "1_3_1", "1_2_1"};
    ASSERT_TRUE(reader.SaveJsonFile(false));
    EXPECT_EQ(FileText(TableReader::kQuizFile), R"(["1_2_1","1_3_1","2_1_1"])");
    // Saving sorts the list in memory too, not just the written copy.
    EXPECT_EQ(reader.incorrectQuizList, (Strings{"1_2_1", "1_3_1", "2_1_1"}));
    EXPECT_TRUE(log.Contains("Quiz Json Save Complete"));
}

TEST_F(JsonFiles, QuizLoadAppendsAndTakesStoredRetryTimes) {
    // The three leading bytes are the UTF-8 byte order mark, which the load must accept.
    ASSERT_TRUE(platform::Files::WriteAtomic(TableReader::kQuizFile, "\xEF\xBB\xBF[\"1_2_1\",\"3_4_1\"]"));
    host.stored["3_4_1"] = "2027-03-05-18-00-00";
    reader.incorrectQuizList = {"9_9_1"};
    reader.LoadJsonFile();
    // 9_9_1 stays in front, so the loaded keys are appended in file order and the list is not
    // sorted.
    EXPECT_EQ(reader.incorrectQuizList, (Strings{"9_9_1", "1_2_1", "3_4_1"}));
    EXPECT_EQ(reader.incQuiz_WaitTimeList["1_2_1"], "0001-01-01-00-00-00");
    EXPECT_EQ(reader.incQuiz_WaitTimeList["3_4_1"], "2027-03-05-18-00-00");
    EXPECT_TRUE(log.Contains("Quiz Json Load Complete"));
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
}

TEST_F(JsonFiles, MalformedQuizFileIsKeptAsideAndReadAsEmpty) {
    // In turn: broken syntax, an object, a list with a number in it, an empty file and a bare
    // string. The third shows that one entry of the wrong type empties the whole list, although
    // 1_1_1 is a well-formed key.
    for (std::string bad : {"{not json", R"({"a":1})", R"(["1_1_1", 3])", "", "\"1_1_1\""}) {
        // The folder is emptied so that each case's copy is again numbered bad1.
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        ASSERT_TRUE(platform::Files::WriteAtomic(TableReader::kQuizFile, bad));
        reader.incorrectQuizList.clear();
        log.Clear();
        reader.LoadJsonFile();
        EXPECT_TRUE(reader.incorrectQuizList.empty()) << bad;
        EXPECT_FALSE(log.Lines(engine::LogLevel::Error).empty()) << bad;
        EXPECT_EQ(FileText("QuizIncList.json.bad1"), bad);
        EXPECT_EQ(FileText(TableReader::kQuizFile), bad);  // untouched until the next save
    }
}

TEST_F(JsonFiles, DuplicateAndUnsafeQuizKeysAreDropped) {
    // Seven entries, three kept: the second 1_1_1, the path, the two-group 1_1 and the x key are
    // dropped without losing the good keys around them.
    const std::string text = R"(["1_1_1","1_1_1","../../etc","2_1_1","1_1","x_1_1","3_2_1"])";
    ASSERT_TRUE(platform::Files::WriteAtomic(TableReader::kQuizFile, text));
    reader.LoadJsonFile();
    EXPECT_EQ(reader.incorrectQuizList, (Strings{"1_1_1", "2_1_1", "3_2_1"}));
    EXPECT_EQ(reader.incQuiz_WaitTimeList.size(), 3u);
    EXPECT_EQ(reader.incQuiz_WaitTimeList.count("../../etc"), 0u);
    EXPECT_TRUE(log.Contains("duplicate key 1_1_1"));
    EXPECT_EQ(FileText("QuizIncList.json.bad1"), text);
    // A second bad file does not overwrite the first copy.
    reader.LoadJsonFile();
    EXPECT_EQ(FileText("QuizIncList.json.bad2"), text);
}

// Loading the file again over the list it filled adds nothing and finds no fault in the file.
TEST_F(JsonFiles, QuizLoadOverKeysAlreadyHeldAddsNothing) {
    ASSERT_TRUE(platform::Files::WriteAtomic(TableReader::kQuizFile, R"(["1_2_1","3_4_1"])"));
    reader.LoadJsonFile();
    // A time stored between the loads shows that the second load refreshes the wait time of a key
    // already held.
    host.stored["1_2_1"] = "2027-03-05-18-00-00";
    reader.LoadJsonFile();
    EXPECT_EQ(reader.incorrectQuizList, (Strings{"1_2_1", "3_4_1"}));
    EXPECT_EQ(reader.incQuiz_WaitTimeList["1_2_1"], "2027-03-05-18-00-00");
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << log.Lines(engine::LogLevel::Error).front();
    EXPECT_FALSE(platform::Files::Exists("QuizIncList.json.bad1"));
}

TEST_F(JsonFiles, FailedWriteIsLoggedAndNotReportedAsComplete) {
    // A folder where the file should be: the rename over it fails.
    std::filesystem::create_directories(data.Path() / TableReader::kQuizFile / "x");
    reader.incorrectQuizList = {"1_1_1"};
    EXPECT_FALSE(reader.SaveJsonFile(false));
    EXPECT_FALSE(log.Contains("Quiz Json Save Complete"));
    EXPECT_TRUE(log.Contains("Cannot save QuizIncList.json"));

    std::filesystem::create_directories(data.Path() / TableReader::kRewardFile / "x");
    host.rewards = Strings(18, "True");
    EXPECT_FALSE(reader.SaveDataJsonRewordFile());
    EXPECT_TRUE(log.Contains("Cannot save PictureGetRewardDateData.json"));
}

TEST_F(JsonFiles, FirstStartCreatesBothPictureFiles) {
    // Differs from the fixture's day, so the first date must come from the host.
    host.today = "2027. 03. 05";
    reader.SaveDataResetOrFirst();
    // Eighteen entries: today first, then seventeen of the minimum date.
    Strings dates(17, host.minDate);
    dates.insert(dates.begin(), "2027. 03. 05");
    EXPECT_EQ(nlohmann::json::parse(FileText(TableReader::kUnlockFile)).get<Strings>(), dates);
    EXPECT_EQ(FileText(TableReader::kRewardFile), nlohmann::json(Strings(18, "True")).dump());
    EXPECT_EQ(host.dates, dates);
    EXPECT_EQ(host.rewards, Strings(18, "True"));
}

TEST_F(JsonFiles, LaterStartLeavesPresentPictureFilesUntouched) {
    ASSERT_TRUE(platform::Files::WriteAtomic(TableReader::kUnlockFile, R"(["2026. 01. 02"])"));
    ASSERT_TRUE(platform::Files::WriteAtomic(TableReader::kRewardFile, R"(["false"])"));
    host.dates = {"stale"};
    host.rewards = {"stale"};
    reader.SaveDataResetOrFirst();
    EXPECT_EQ(FileText(TableReader::kUnlockFile), R"(["2026. 01. 02"])");
    EXPECT_EQ(FileText(TableReader::kRewardFile), R"(["false"])");
    // The stale lists are emptied but not filled from the files that are present.
    EXPECT_TRUE(host.dates.empty());
    EXPECT_TRUE(host.rewards.empty());
}

TEST_F(JsonFiles, CollectingARewardWritesOnlyThatEntry) {
    reader.SaveDataResetOrFirst();
    reader.LoadDateJsonRewordFile();
    host.rewards[4] = "false";
    ASSERT_TRUE(reader.SaveDataJsonRewordFile());
    // The list is read back from the file, so the comparison below covers what was written and not
    // just what the test put in memory.
    reader.LoadDateJsonRewordFile();
    Strings want(18, "True");
    want[4] = "false";
    EXPECT_EQ(host.rewards, want);
}

TEST_F(JsonFiles, PictureListsArePaddedTo18) {
    ASSERT_TRUE(platform::Files::WriteAtomic(TableReader::kUnlockFile, R"(["2026. 01. 02","2026. 02. 03"])"));
    reader.LoadDateJsonFile();
    // Two entries grow to eighteen, with positions 2 to 17 set to the host's minimum date.
    ASSERT_EQ(host.dates.size(), 18u);
    EXPECT_EQ(host.dates[1], "2026. 02. 03");
    EXPECT_EQ(host.dates[2], host.minDate);
    EXPECT_EQ(host.dates[17], host.minDate);
    // Missing files: first-start defaults, written back.
    reader.LoadDateJsonRewordFile();
    EXPECT_EQ(host.rewards, Strings(18, "True"));
    EXPECT_EQ(nlohmann::json::parse(FileText(TableReader::kRewardFile)).get<Strings>(), Strings(18, "True"));
    std::filesystem::remove(data.Path() / TableReader::kUnlockFile);
    reader.LoadDateJsonFile();
    EXPECT_EQ(host.dates[0], host.today);
    EXPECT_EQ(host.dates[1], host.minDate);
    EXPECT_TRUE(platform::Files::Exists(TableReader::kUnlockFile));
}

TEST_F(JsonFiles, MalformedPictureFileIsKeptAsideAndReadAsDefaults) {
    ASSERT_TRUE(platform::Files::WriteAtomic(TableReader::kRewardFile, R"({"True":1})"));
    reader.LoadDateJsonRewordFile();
    EXPECT_EQ(host.rewards, Strings(18, "True"));
    EXPECT_EQ(FileText("PictureGetRewardDateData.json.bad1"), R"({"True":1})");
    EXPECT_FALSE(log.Lines(engine::LogLevel::Error).empty());
}

TEST_F(JsonFiles, CultureRenderingOfTheMinimumDateIsYearOne) {
    // No fixed text is expected: it must be non-empty, differ from the current time and be
    // recognised as not yet.
    const std::string text = TableReader::CultureMinDateTime();
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text, platform::Device::FormatDateTime(std::time(nullptr)));
    host.minDate = text;
    EXPECT_TRUE(reader.IsNotYetDate(text));
}

TEST_F(JsonFiles, NotYetMarkerIsRecognisedWhateverTheCulture) {
    EXPECT_EQ(reader.NotYetMarker(), host.minDate);
    // Year one is recognised as 0001, 01 or 1, at either end of the date, and with or without a
    // day-part text. Another year decides against it: 01/01/26 is a real date, and so are 2001.
    // 01. 01 and 0001. 01. 2026, although they hold parts that look like year one. Empty text and
    // the reward word True are not markers either.
    for (auto [text, yes] : std::vector<std::pair<std::string, bool>>{{host.minDate, true},
                                                                      {"01/01/0001 00:00:00", true},
                                                                      {"1/1/0001 12:00:00 AM", true},
                                                                      {"0001-01-01 오전 12:00:00", true},
                                                                      {"01.01.0001 0:00:00", true},
                                                                      {"01/01/01 00:00:00", true},
                                                                      {"1/1/1 12:00 AM", true},
                                                                      {"12/17/26 00:00:00", false},
                                                                      {"01/01/26 00:00:00", false},
                                                                      {"2026. 12. 17", false},
                                                                      {"2001. 01. 01", false},
                                                                      {"0001. 01. 2026", false},
                                                                      {"", false},
                                                                      {"True", false}}) {
        EXPECT_EQ(reader.IsNotYetDate(text), yes) << text;
    }
}

}  // namespace
