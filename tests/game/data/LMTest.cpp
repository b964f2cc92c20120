/*
 * Tests the LM lookups, which turn an id into text of the language in use. The fixture fills the
 * shared GameManager with small tables for three languages; a test then sets the country code or
 * language type there and compares the returned text and the log. Messages, talk and titles choose
 * their table by country code, while dictionary lookups go by the language type, with one special
 * case for the country "Kr". Since these settings live in one manager, each fixture test sets the
 * country code itself before its first lookup.
 */
#include <gtest/gtest.h>

#include "TextTableFixture.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/data/DialogTalkTable.h"
#include "game/data/DictionaryTable.h"
#include "game/data/EpisodeTitleTable.h"
#include "game/data/LM.h"
#include "game/data/MessageTable.h"
#include "game/data/MissionTitleTable.h"

namespace {

using texttest::Table;

// A manager holding one table of every kind per language; the texts name their language.
class LMTest : public ::testing::Test {
  protected:
    // The tables are built anew before each test, so a table that one test resets is there again
    // for the next.
    void SetUp() override {
        // KorOnly and EngOnly each exist in a single language, so a lookup that fell back to
        // another language's table would be noticed.
        gm.mMessageTable_Kor = Table<MessageTable>("Hello\t안녕\nBreak\t한[n]줄\nKorOnly\t한국어\n");
        gm.mMessageTable_Eng = Table<MessageTable>(
            "Hello\tHi\nBreak\tone[n]two\nEngOnly\tEnglish\nMarks\ta|b[n]c [N] d[n][n]\nEmpty\t\n");
        gm.mMessageTable_Jpn = Table<MessageTable>("Hello\tこんにちは\n");
        gm.mDialogTalkTable_Kor = Table<DialogTalkTable>("m_Lobby\t어서 와[n]!\n");
        gm.mDialogTalkTable_Eng = Table<DialogTalkTable>("m_Lobby\tWelcome[n]!\n");
        gm.mDialogTalkTable_Jpn = Table<DialogTalkTable>("m_Lobby\tようこそ[n]!\n");
        gm.mMissionTitleTable_Kor = Table<MissionTitleTable>("MissionTitle1\t첫걸음\n");
        gm.mMissionTitleTable_Eng = Table<MissionTitleTable>("MissionTitle1\tFirst Steps\n");
        gm.mMissionTitleTable_Jpn = Table<MissionTitleTable>("MissionTitle1\tはじめの一歩\n");
        gm.mEpisodeTitleTable_Kor = Table<EpisodeTitleTable>("EpisodeTitle1\t만남\n");
        gm.mEpisodeTitleTable_Eng = Table<EpisodeTitleTable>("EpisodeTitle1\tThe[n]Meeting\n");
        gm.mEpisodeTitleTable_Jpn = Table<EpisodeTitleTable>("EpisodeTitle1\t出会い\n");
        // One dictionary table serves the three languages, and its key carries a "[n]" as well, so
        // a lookup must pass the marker unchanged to find the row.
        gm.mDictionaryTable = Table<DictionaryTable>("사과[n]\tApple[n]\tりんご[n]\n");
        gm.meCurLanguageType = LanguageType::Japanese;
    }

    // Members are built in this order: the engine exists before the manager instance is asked for,
    // and the capture is already listening when SetUp runs. Tests expecting an empty log therefore
    // also cover the building of the tables.
    engine::Engine eng;
    GameManager& gm = *GameManager::Instance();
    engine::LogCapture log;
};

TEST_F(LMTest, EveryLookupReadsTheTableOfTheCountryCode) {
    struct Case {
        const char* country;
        std::string msg, talk, mission, episode;
    };
    const std::vector<Case> cases = {
        {"Kr", "안녕", "어서 와\n!", "첫걸음", "만남"},
        {"En", "Hi", "Welcome\n!", "First Steps", "The\nMeeting"},
        {"Jp", "こんにちは", "ようこそ\n!", "はじめの一歩", "出会い"},
        // No code, or one the game does not know: empty texts and no log line.
        {"", "", "", "", ""},
        {"KR", "", "", "", ""},
        {"Eng", "", "", "", ""},
    };
    // The codes must match exactly, including case: "KR" and "Eng" behave like no code at all.
    for (const auto& c : cases) {
        gm.mCountryStr = c.country;  // read on every call, nothing cached
        EXPECT_EQ(LM::GetMsg("Hello"), c.msg) << c.country;
        EXPECT_EQ(LM::GetDialogTalk("m_Lobby"), c.talk) << c.country;
        EXPECT_EQ(LM::GetMissionTitle("MissionTitle1"), c.mission) << c.country;
        EXPECT_EQ(LM::GetEpisodeTitle("EpisodeTitle1"), c.episode) << c.country;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LMTest, TheCountryCodeAloneDecidesNotTheLanguageType) {
    gm.mCountryStr = "En";
    // The type says Japanese while the code says English. EngOnly exists in the English table
    // alone, so finding it proves which table was read.
    gm.meCurLanguageType = LanguageType::Japanese;
    EXPECT_EQ(LM::GetMsg("Hello"), "Hi");
    EXPECT_EQ(LM::GetMsg("EngOnly"), "English");
}

TEST_F(LMTest, AMissingMessageLogsAnErrorAndNeverFallsBack) {
    gm.mCountryStr = "Kr";
    EXPECT_EQ(LM::GetMsg("EngOnly"), "");
    // Comparing the whole list of error lines shows that one miss logs exactly one line, with the
    // id in it.
    EXPECT_EQ(log.Lines(engine::LogLevel::Error),
              std::vector<std::string>{"Missing Message String : EngOnly"});
    gm.mCountryStr = "En";
    EXPECT_EQ(LM::GetMsg("KorOnly"), "");
    // The capture still holds the line of the first miss, hence the count by text instead of a
    // comparison of the whole log.
    EXPECT_EQ(log.Count("Missing Message String : KorOnly"), 1u);
}

TEST_F(LMTest, MissingTalkAndTitlesLogAtOrdinaryLevel) {
    gm.mCountryStr = "Jp";
    EXPECT_EQ(LM::GetDialogTalk("w_Nope"), "");
    EXPECT_EQ(LM::GetMissionTitle("MissionTitle99"), "");
    EXPECT_EQ(LM::GetEpisodeTitle("EpisodeTitle99"), "");
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
    // Talk and title misses share the wording "Missing Dialog String" and come at debug level,
    // unlike message misses, which are errors. The lines keep the order of the calls.
    EXPECT_EQ(
        log.Lines(engine::LogLevel::Debug),
        (std::vector<std::string>{"Missing Dialog String : w_Nope", "Missing Dialog String : MissionTitle99",
                                  "Missing Dialog String : EpisodeTitle99"}));
}

TEST_F(LMTest, LineMarksBecomeLineFeeds) {
    gm.mCountryStr = "En";
    EXPECT_EQ(LM::GetMsg("Break"), "one\ntwo");
    // "|" was a line feed already in the file; "[N]" is not the marker.
    EXPECT_EQ(LM::GetMsg("Marks"), "a\nb\nc [N] d\n\n");
    EXPECT_EQ(LM::GetMsg("Empty"), "");
    EXPECT_TRUE(log.Lines().empty());  // an empty text is a found row
}

TEST_F(LMTest, ATableNotLoadedYetCountsAsMissing) {
    // A null table takes the same route as an unknown id, with an empty text and a log line. That
    // differs from an unknown country code, which stays silent.
    gm.mMessageTable_Jpn.reset();
    gm.mDialogTalkTable_Jpn.reset();
    gm.mCountryStr = "Jp";
    EXPECT_EQ(LM::GetMsg("Hello"), "");
    EXPECT_EQ(LM::GetDialogTalk("m_Lobby"), "");
    EXPECT_EQ(log.Count("Missing Message String : Hello"), 1u);
    EXPECT_EQ(log.Count("Missing Dialog String : m_Lobby"), 1u);
}

TEST_F(LMTest, DictionaryLookups) {
    struct Case {
        LanguageType type;
        const char* country;
        std::string korText, dic, byCountry;
    };
    // A failed dictionary lookup returns this visible text, not an empty one, so callers cannot
    // detect a miss by testing for empty.
    const std::string none = "[ff0000]none[-]";
    const std::vector<Case> cases = {
        {LanguageType::Korean, "Jp", "사과[n]", "사과\n", "사과[n]"},
        {LanguageType::English, "Jp", "사과[n]", "Apple\n", "Apple[n]"},
        {LanguageType::Japanese, "En", "사과[n]", "りんご\n", "りんご[n]"},
        {LanguageType::Japanese, "Kr", "사과[n]", "りんご\n", "사과[n]"},
        {LanguageType::English, "En", "배", none, none},
        {static_cast<LanguageType>(7), "En", "사과[n]", none, none},
    };
    // GetDic picks the column by language type and turns "[n]" into a line feed; GetDicByCountry
    // leaves the marker in. With type English and country "Jp" both still give Apple, so the
    // country does not choose the column. Country "Kr" is the exception: GetDicByCountry then
    // gives the Korean text even though the type is Japanese.
    for (const auto& c : cases) {
        gm.meCurLanguageType = c.type;
        gm.mCountryStr = c.country;
        EXPECT_EQ(LM::GetDic(c.korText), c.dic) << static_cast<int>(c.type) << c.country;
        EXPECT_EQ(LM::GetDicByCountry(c.korText), c.byCountry) << static_cast<int>(c.type) << c.country;
    }
    // Without a dictionary table the answer is the same "none" text as for an unknown word.
    gm.mDictionaryTable.reset();
    gm.meCurLanguageType = LanguageType::English;
    EXPECT_EQ(LM::GetDic("사과[n]"), none);
}

TEST(LM, CountryCodesOfTheLanguageTypes) {
    EXPECT_EQ(LM::GetLanguageTypeStr(LanguageType::Korean), "Kr");
    EXPECT_EQ(LM::GetLanguageTypeStr(LanguageType::English), "En");
    EXPECT_EQ(LM::GetLanguageTypeStr(LanguageType::Japanese), "Jp");
    // A value outside the known types gives an empty code, and with an empty code the text lookups
    // return empty texts without logging.
    EXPECT_EQ(LM::GetLanguageTypeStr(static_cast<LanguageType>(3)), "");
    EXPECT_EQ(LM::GetLanguageTypeStr(static_cast<LanguageType>(-1)), "");
}

}  // namespace
