/*
 * Checks TableReader against the built tables and against scratch asset folders filled for one
 * test. A TestHost supplies the language, chapter and progress; the tests call Start,
 * CloudCheckLoadTable or a single Read method, then look at the stores, the host's changed fields,
 * the files and the log. Start reads its tables in a fixed order, and a table that fails does not
 * stop the ones after it. The chapter count follows from the number of episode files, so tests
 * that add or remove files also change which chapter can open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TableReaderFixture.h"
#include "engine/Log.h"
#include "game/data/TableReader.h"
#include "platform/Files.h"
#include "support/TempDir.h"

namespace {

// Path stems that still need a language suffix. The two stems with a chapter number stand for
// chapter 1 alone.
const char* kAllLanguageTables[] = {"Table/Dialog_Pr/GameTablePr_",
                                    "Table/Dialog/GameTable_Ch1_",
                                    "Table/Dialog_Quiz/GameTableQuiz_",
                                    "Table/Dialog_Quiz/GameTableQuiz1_",
                                    "Table/Dialog_Quiz/GameTableQuizReview_",
                                    "Table/LobbyTutorial_Table/GameTable_Tutorial_",
                                    "Table/Picturetable/GameTablePictureData_",
                                    "Table/Picturetable/GameTableMentData_"};

TEST(TableReader, LanguageSuffixFollowsTheLanguageType) {
    EXPECT_EQ(TableReader::LanguageSuffix(LanguageType::Korean), "Kor");
    EXPECT_EQ(TableReader::LanguageSuffix(LanguageType::English), "Eng");
    EXPECT_EQ(TableReader::LanguageSuffix(LanguageType::Japanese), "Jpn");
    // Values outside the three languages, above or below, fall back to English.
    EXPECT_EQ(TableReader::LanguageSuffix(static_cast<LanguageType>(7)), "Eng");
    EXPECT_EQ(TableReader::LanguageSuffix(static_cast<LanguageType>(-1)), "Eng");
}

TEST(TableReader, EveryShippedTableExistsInEveryLanguage) {
    for (const char* base : kAllLanguageTables)
        for (const char* l : {"Kor", "Eng", "Jpn"})
            EXPECT_TRUE(engine::Resources::Exists(std::string(base) + l)) << base << l;
    // Sound tables have one file for all languages, so no suffix is added.
    for (const char* s :
         {"GameTableBGM", "GameTableEffect_Popup", "GameTableEffect_Block_Blocker", "GameTableVoice"})
        EXPECT_TRUE(engine::Resources::Exists(std::string("Table/SoundTable/") + s)) << s;
}

// The chapter count is the file count of "Table/Dialog/" over three: the folder holds exactly the episode
// tables of chapters 1..n in the three languages, and each chapter has its quiz talk.
TEST(TableReader, ShippedEpisodeFolderHoldsThreeLanguagesPerChapter) {
    const auto files = engine::Resources::List("Table/Dialog/");
    ASSERT_FALSE(files.empty());
    // Checked before the division below, which would otherwise round away one or two stray files.
    ASSERT_EQ(files.size() % 3, 0u);
    std::vector<std::string> want;
    for (size_t n = 1; n <= files.size() / 3; ++n)
        for (const char* l : {"Kor", "Eng", "Jpn"}) {
            want.push_back("Table/Dialog/GameTable_Ch" + std::to_string(n) + "_" + l);
            EXPECT_TRUE(
                engine::Resources::Exists("Table/Dialog_Quiz/GameTableQuiz" + std::to_string(n) + "_" + l))
                << n << l;
        }
    // The names were built in the order Kor, Eng, Jpn; sorting puts Eng first so that they can be
    // compared with the listing as a whole.
    std::sort(want.begin(), want.end());
    EXPECT_EQ(files, want);
}

TEST(TableReader, FirstStartLoadsEveryTableAndCreatesTheFiles) {
    testsupport::ScopedDataDir data;
    TestHost host;
    // This flag brings in the prologue table and the two picture files; the later-start test below
    // leaves it unset and finds neither.
    host.firstAccess = 1;
    host.language = LanguageType::English;
    TableReader reader(host);
    engine::LogCapture log;
    reader.Start();
    EXPECT_EQ(TableReader::Instance(), &reader);
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << log.Lines(engine::LogLevel::Error).front();

    EXPECT_FALSE(reader.GetAll().empty());
    EXPECT_EQ(reader.GetEpAll().size(), 40u);  // four cuts for each of ten episodes
    EXPECT_EQ(reader.GetQuizAll().size(), 30u);  // one question for each episode of the three chapters
    EXPECT_FALSE(reader.GetQuizDialogAll().empty());
    EXPECT_FALSE(reader.GetQuizReviewAll().empty());
    EXPECT_FALSE(reader.GetTutorlaAll().empty());
    EXPECT_EQ(reader.GetGalleryAll().size(), 18u);
    EXPECT_EQ(reader.GetMentAll().size(), 18u);
    EXPECT_FALSE(reader.GetAllBGM().empty());
    EXPECT_FALSE(reader.GetAllEffect_Popup().empty());
    EXPECT_FALSE(reader.GetAllEffect_Block().empty());
    EXPECT_FALSE(reader.GetAllVoice().empty());
    EXPECT_EQ(reader.TotalChapterNum(), 3);  // the three chapters of the story

    // English rows, and the episode table keyed by TableIndex.
    ASSERT_NE(reader.GetEp(11), nullptr);
    // The row's id is 11 although its episode count is 1, so a lookup by episode number would miss
    // it, as GetEp(1) shows further down.
    EXPECT_EQ(reader.GetEp(11)->EpCount(), 1);
    EXPECT_EQ(reader.GetTalkEp(11), reader.GetEp(11));
    EXPECT_EQ(reader.GetQuiz(1)->Question()->str(), "What went out on the hill[n]at dusk?");
    EXPECT_EQ(reader.GetEp(1), nullptr);  // a missing id is nothing

    // The 60 developer keys in order.
    ASSERT_EQ(reader.cheatQuizList.size(), 60u);
    // Entry i is made of i / 10 + 1, i % 10 + 1 and a fixed 1. Entry 9 is therefore 1_10_1, entry
    // 10 starts the next group with 2_1_1 and entry 59 is 6_10_1.
    EXPECT_EQ(reader.cheatQuizList[0], "1_1_1");
    EXPECT_EQ(reader.cheatQuizList[9], "1_10_1");
    EXPECT_EQ(reader.cheatQuizList[10], "2_1_1");
    EXPECT_EQ(reader.cheatQuizList[59], "6_10_1");

    EXPECT_TRUE(platform::Files::Exists(TableReader::kQuizFile));
    EXPECT_TRUE(platform::Files::Exists(TableReader::kUnlockFile));
    EXPECT_TRUE(platform::Files::Exists(TableReader::kRewardFile));
    EXPECT_TRUE(log.Contains("Quiz Json Save Complete"));
}

TEST(TableReader, LaterStartLeavesThePrologueUnloadedAndItsLookUpsEmpty) {
    testsupport::ScopedDataDir data;
    TestHost host;
    TableReader reader(host);
    reader.Start();
    EXPECT_TRUE(reader.GetAll().empty());
    // Lookups on a store that was not loaded return null, so callers must test the result.
    EXPECT_EQ(reader.Get(1), nullptr);
    EXPECT_EQ(reader.GetTalk(1), nullptr);
    EXPECT_FALSE(platform::Files::Exists(TableReader::kUnlockFile));
    EXPECT_FALSE(reader.GetTutorlaAll().empty());
}

// A start over a wrong-answer file the player already has reads the list from it and leaves it as it was.
TEST(TableReader, StartOverAnExistingQuizFileLoadsItsListAndLeavesItAlone) {
    testsupport::ScopedDataDir data;
    const std::string text = R"(["1_2_1","1_5_1"])";
    ASSERT_TRUE(platform::Files::WriteAtomic(TableReader::kQuizFile, text));
    // The file is written once, before the loop, so the second pass also proves that the first one
    // left it unchanged. Both values of firstAccess are tried because a first start creates files,
    // and it must not replace this one.
    for (int firstAccess : {0, 1}) {
        TestHost host;
        host.firstAccess = firstAccess;
        TableReader reader(host);
        engine::LogCapture log;
        reader.Start();
        EXPECT_EQ(reader.incorrectQuizList, (std::vector<std::string>{"1_2_1", "1_5_1"})) << firstAccess;
        auto now = platform::Files::Read(TableReader::kQuizFile);
        ASSERT_TRUE(now.has_value());
        EXPECT_EQ(*now, text) << firstAccess;
        EXPECT_FALSE(log.Contains("Quiz Json Save Complete")) << firstAccess;
    }
}

TEST(TableReader, SoundTablesAreTheSameInEveryLanguage) {
    TestHost host;
    TableReader reader(host);
    std::vector<std::string> keys[3];
    // One reader is loaded three times in a row, so the lists can match only if each load replaces
    // the earlier rows instead of adding to them.
    for (int lang = 0; lang < 3; ++lang) {
        host.language = static_cast<LanguageType>(lang);
        ASSERT_TRUE(reader.ReadTable_Voice());
        for (const auto& row : reader.GetAllVoice()) keys[lang].push_back(row->KeyName()->str());
    }
    EXPECT_EQ(keys[0], keys[1]);
    EXPECT_EQ(keys[0], keys[2]);
}

TEST(TableReader, ShippedSoundKeysCoverWhatThePlayersUse) {
    TestHost host;
    TableReader reader(host);
    // The four loads are joined with &&, so the first failure skips the rest and ends the test
    // before the stores are read.
    ASSERT_TRUE(reader.ReadTable_Effect_Popup() && reader.ReadTable_Effect_Block() &&
                reader.ReadTable_Voice() && reader.ReadTable_BGM());
    std::set<std::string> keys;
    // A generic lambda, because the four tables have row types of their own. They share one key
    // set, so a key must be unique across the tables and not just within its own.
    auto take = [&](auto rows) {
        for (const auto& r : rows) {
            EXPECT_TRUE(TableTextIs(r->ReadOnly(), "read"));
            EXPECT_TRUE(keys.insert(r->KeyName()->str()).second) << "key twice: " << r->KeyName()->str();
        }
    };
    take(reader.GetAllEffect_Popup());
    take(reader.GetAllEffect_Block());
    take(reader.GetAllVoice());
    take(reader.GetAllBGM());
    for (const char* k :
         {"Effect_ButtonNormal", "Effect_UseColorBomb_2", "Effect_StarOpen_Idle", "Effect_UseBomb",
          "Voice_Tutorial_38", "Voice_FirstLobby4", "Voice_Finale_NotBad_3", "Voice_Fail_2", "BGM_Lobby",
          "BGM_InGame_1", "BGM_RecordNeedle", "BGM_StageFailPopup"})
        EXPECT_TRUE(keys.count(k)) << k;
}

// The chapter count comes from the files in "Table/Dialog/".
TEST(TableReader, ChapterCountIsTheEpisodeFilesDividedByThree) {
    // Integer division drops an incomplete chapter: 18 files give 6, 17 give 5, 3 give 1 and 2
    // give 0.
    for (auto [files, chapters] : std::vector<std::pair<int, int>>{{18, 6}, {17, 5}, {3, 1}, {2, 0}}) {
        // A new folder for each case; otherwise the files of the 18 case would still be counted in
        // the 17 case.
        ScratchAssets assets;
        // File n belongs to chapter n / 3 + 1 and language n % 3, so n = 16, the last of 17, is
        // the second language of chapter 6. The content is the same each time, since the names are
        // what this test varies.
        for (int n = 0; n < files; ++n)
            assets.Copy("Table/Dialog/GameTable_Ch1_Eng",
                        "Table/Dialog/GameTable_Ch" + std::to_string(n / 3 + 1) + "_" +
                            TableReader::LanguageSuffix(static_cast<LanguageType>(n % 3)));
        TestHost host;
        TableReader reader(host);
        engine::LogCapture log;
        reader.CloudCheckLoadTable();
        EXPECT_EQ(reader.TotalChapterNum(), chapters) << files;
    }
}

// An episode table of three cuts whose chapter field is `chapter`.
std::vector<uint8_t> EpisodeTable(int chapter) {
    flatbuffers::FlatBufferBuilder fbb;
    std::vector<flatbuffers::Offset<GameTableEp::TableDialog>> rows;
    for (int id = 1; id <= 3; ++id)
        rows.push_back(
            GameTableEp::CreateTableDialogDirect(fbb, id, chapter, "title", id, "cut", "none", "talk"));
    fbb.Finish(GameTableEp::CreateTableAll(fbb, fbb.CreateVector(rows)));
    // The bytes are copied out, because the builder frees its buffer when this function returns.
    return {fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize()};
}

// The first three values after the name set up the host, and the want values are its fields after
// the check. loadedEp is the chapter number found inside the loaded rows, which can differ from
// the host's chapter.
struct ChapterCase {
    const char* what;
    int chapter, epAllEnd;
    bool stored;
    int wantChapter, wantEpisode, wantFirstLook, wantEpAllEnd, loadedEp;
};

TEST(TableReader, CloudCheckMovesToTheNextChapterOnlyWhenThereIsOne) {
    // Moving on needs both a completed story and a further chapter. Case one goes from 2 to 3,
    // restarts at episode 1 and clears both flags. Case two is complete too, but 6 is the last of
    // 6, so nothing moves and epAllEnd stays 1. In the last case the host stays at chapter 4 with
    // episode 4, yet chapter 1 is read because no ChapterNum is stored.
    const ChapterCase cases[] = {
        {"story complete in chapter 2 of 6", 2, 1, true, 3, 1, 0, 0, 3},
        {"story complete in the last chapter", 6, 1, true, 6, 4, 1, 1, 6},
        {"story not complete", 2, 0, true, 2, 4, 1, 0, 2},
        {"no stored chapter loads chapter 1", 4, 0, false, 4, 4, 1, 0, 1},
    };
    ScratchAssets assets;
    // Each chapter's episode table names its chapter, so the test sees which file was read.
    for (int ch = 1; ch <= 6; ++ch)
        for (int l = 0; l < 3; ++l) {
            std::string suffix =
                std::to_string(ch) + "_" + TableReader::LanguageSuffix(static_cast<LanguageType>(l));
            assets.Write("Table/Dialog/GameTable_Ch" + suffix, EpisodeTable(ch));
            // The quiz talk must be there for the opened chapter as well, or the check would log
            // an error and leave that store empty.
            assets.Copy("Table/Dialog_Quiz/GameTableQuiz1_Eng", "Table/Dialog_Quiz/GameTableQuiz" + suffix);
        }
    for (auto& c : cases) {
        TestHost host;
        host.chapter = c.chapter;
        host.epAllEnd = c.epAllEnd;
        // Starting away from 1 makes the reset to the first episode visible.
        host.episode = 4;
        // The stored entry is separate from host.chapter, so the last case can leave it out while
        // the chapter is still 4.
        if (c.stored) host.stored["ChapterNum"] = std::to_string(c.chapter);
        TableReader reader(host);
        engine::LogCapture log;
        reader.CloudCheckLoadTable();
        EXPECT_EQ(host.chapter, c.wantChapter) << c.what;
        EXPECT_EQ(host.episode, c.wantEpisode) << c.what;
        EXPECT_EQ(host.epFirstLook, c.wantFirstLook) << c.what;
        EXPECT_EQ(host.epAllEnd, c.wantEpAllEnd) << c.what;
        const auto cuts = reader.GetEpAll();
        ASSERT_EQ(cuts.size(), 3u) << c.what;
        EXPECT_EQ(cuts[0]->ChapterCount(), c.loadedEp) << c.what;
        EXPECT_FALSE(reader.GetQuizDialogAll().empty()) << c.what;
        EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << c.what;
    }
    // Which chapter's file was read: remove all but one chapter and look for the error.
    TestHost host;
    // Chapter 2 is complete again, so the check should go on to chapter 3, whose file is removed
    // below. The name in the error then shows which file was asked for.
    host.chapter = 2;
    host.epAllEnd = 1;
    host.stored["ChapterNum"] = "2";
    TableReader reader(host);
    // Seventeen of the eighteen files are left, and 17 / 3 is 5, so chapter 3 still counts as
    // present and is opened.
    std::filesystem::remove(engine::Paths::AssetsDir() / "Table/Dialog/GameTable_Ch3_Jpn.bin");
    // Without this a copy loaded by the cases above could be served from the cache, and the
    // missing file would go unnoticed.
    engine::Resources::ClearCache();
    engine::LogCapture log;
    reader.CloudCheckLoadTable();
    EXPECT_TRUE(log.Contains("Table/Dialog/GameTable_Ch3_Jpn"));
}

// Writes the ids just as given, repeats included, so that a test can build a table with a
// duplicate row id.
std::vector<uint8_t> QuizTable(std::vector<int> ids) {
    flatbuffers::FlatBufferBuilder fbb;
    std::vector<flatbuffers::Offset<GameTableQuiz::TableDialog>> rows;
    for (int id : ids) rows.push_back(GameTableQuiz::CreateTableDialogDirect(fbb, id, "1_1_1", "1_1"));
    fbb.Finish(GameTableQuiz::CreateTableAll(fbb, fbb.CreateVector(rows)));
    return {fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize()};
}

TEST(TableReader, DuplicateIdStopsThatTableOnlyAndTheStartGoesOn) {
    testsupport::ScopedDataDir data;
    ScratchAssets assets;
    // Copy reads from the built assets and writes into the scratch folder, so the same name on
    // both sides just brings the table over. The Japanese files are enough for this host.
    for (const char* base : kAllLanguageTables)
        assets.Copy(std::string(base) + "Jpn", std::string(base) + "Jpn");
    for (const char* s :
         {"GameTableBGM", "GameTableEffect_Popup", "GameTableEffect_Block_Blocker", "GameTableVoice"})
        assets.Copy(std::string("Table/SoundTable/") + s, std::string("Table/SoundTable/") + s);
    // Must come after the copies, which would otherwise overwrite it with the built table. Row 2,
    // counted from zero, repeats id 5, so rows 5 and 6 are kept and 7 is not reached.
    assets.Write("Table/Dialog_Quiz/GameTableQuiz_Jpn", QuizTable({5, 6, 5, 7}));

    TestHost host;
    TableReader reader(host);
    engine::LogCapture log;
    reader.Start();
    EXPECT_TRUE(log.Contains("Duplicate row id 5 in Table/Dialog_Quiz/GameTableQuiz_Jpn at row 2"));
    auto quiz = reader.GetQuizAll();
    ASSERT_EQ(quiz.size(), 2u);  // the rows before the duplicate
    EXPECT_EQ(quiz[0]->Index(), 5);
    EXPECT_EQ(reader.GetQuiz(7), nullptr);
    // Everything after the quiz table still loaded.
    EXPECT_FALSE(reader.GetQuizReviewAll().empty());
    EXPECT_EQ(reader.GetGalleryAll().size(), 18u);
    EXPECT_FALSE(reader.GetTutorlaAll().empty());
    // The developer keys do not depend on how many quiz rows were read.
    EXPECT_EQ(reader.cheatQuizList.size(), 60u);
}

TEST(TableReader, MissingOrCorruptTableKeepsTheOldStore) {
    ScratchAssets assets;
    assets.Copy("Table/Dialog/GameTable_Ch1_Jpn", "Table/Dialog/GameTable_Ch1_Jpn");
    auto good = *engine::Resources::LoadBytes("Table/Dialog/GameTable_Ch1_Jpn");
    // A third of a real table: the file exists and has content, but its data stops short. The
    // other bad cases are an empty file for chapter 3 and no file for chapter 9.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 3);
    assets.Write("Table/Dialog/GameTable_Ch2_Jpn", truncated);
    assets.Write("Table/Dialog/GameTable_Ch3_Jpn", {});

    TestHost host;
    TableReader reader(host);
    ASSERT_TRUE(reader.ReadEpTable(1));
    // Taken after one good load, so that each failed load can be compared with real rows and not
    // with an empty store.
    auto before = reader.GetEpAll();
    for (int chapter : {2, 3, 9}) {
        engine::LogCapture log;
        EXPECT_FALSE(reader.ReadEpTable(chapter));
        EXPECT_TRUE(log.Contains("Table/Dialog/GameTable_Ch" + std::to_string(chapter) + "_Jpn")) << chapter;
        EXPECT_EQ(reader.GetEpAll(), before) << chapter;
    }
}

TEST(TableReader, ReloadingAStoreReplacesItsRows) {
    TestHost host;
    TableReader reader(host);
    host.language = LanguageType::Korean;
    ASSERT_TRUE(reader.ReadQuizTable(true));
    // Copied as a string, since the second load replaces the row it came from in the store.
    const std::string kor = reader.GetQuiz(1)->Question()->str();
    host.language = LanguageType::English;
    ASSERT_TRUE(reader.ReadQuizTable(true));
    EXPECT_NE(reader.GetQuiz(1)->Question()->str(), kor);
    EXPECT_EQ(reader.GetQuizAll().size(), 30u);  // one question for each episode of the three chapters
    EXPECT_TRUE(reader.cheatQuizList.empty());  // a reload adds no developer keys
}

// Rows a caller holds (the gallery state keeps its picture rows) stay readable after a reload.
TEST(TableReader, RowsHeldAcrossAReloadStayReadable) {
    TestHost host;
    TableReader reader(host);
    host.language = LanguageType::Korean;
    ASSERT_TRUE(reader.ReadGalleryDataTable() && reader.ReadQuizTable(true));
    // These rows are held over the reload below, as the gallery does. The texts are copied as
    // well, to have something independent to compare them with.
    auto pictures = reader.GetGalleryAll();
    auto quiz = reader.GetQuiz(1);
    const std::string kor = quiz->Question()->str();
    const std::string name = TableText(pictures[0]->PictureName());
    host.language = LanguageType::English;
    ASSERT_TRUE(reader.ReadGalleryDataTable() && reader.ReadQuizTable(true));
    // Clearing the cache takes away its hold on the old table bytes, so the held rows must keep
    // what they need by themselves.
    engine::Resources::ClearCache();
    EXPECT_EQ(quiz->Question()->str(), kor);
    EXPECT_EQ(TableText(pictures[0]->PictureName()), name);
    // The store itself has moved on to English, so old and new rows exist side by side.
    EXPECT_NE(reader.GetQuiz(1)->Question()->str(), kor);
}

// The developer keys are built once, however often the table is loaded with the flag false.
TEST(TableReader, DeveloperKeysAreNotAddedTwice) {
    testsupport::ScopedDataDir data;
    TestHost host;
    TableReader reader(host);
    ASSERT_TRUE(reader.ReadQuizTable(false));
    ASSERT_TRUE(reader.ReadQuizTable(false));
    ASSERT_EQ(reader.cheatQuizList.size(), 60u);
    EXPECT_EQ(reader.cheatQuizList[59], "6_10_1");
    // A set drops repeats, so a size of 60 shows that the keys differ from one another.
    EXPECT_EQ(std::set<std::string>(reader.cheatQuizList.begin(), reader.cheatQuizList.end()).size(), 60u);
}

#ifdef TQ_DEV_BUILD
// After a language change the developer reload brings every language table into the new language.
TEST(TableReader, DeveloperReloadFollowsTheLanguage) {
    testsupport::ScopedDataDir data;
    TestHost host;
    host.firstAccess = 1;
    host.language = LanguageType::Korean;
    TableReader reader(host);
    reader.Start();
    // Kept as strings before the reload, for comparison with the new language's texts.
    const std::string korQuiz = reader.GetQuiz(1)->Question()->str();
    const std::string korReview = reader.GetQuizReview(100)->Line()->str();
    host.language = LanguageType::English;
    reader.DevReloadLanguageTables();
    EXPECT_EQ(reader.GetQuiz(1)->Question()->str(), "What went out on the hill[n]at dusk?");
    EXPECT_NE(reader.GetQuizReview(100)->Line()->str(), korReview);
    EXPECT_NE(korQuiz, reader.GetQuiz(1)->Question()->str());
    // The reload reads the quiz table again but must not add the developer keys a second time.
    EXPECT_EQ(reader.cheatQuizList.size(), 60u);
    EXPECT_FALSE(reader.GetAll().empty());
}
#endif

// The first frame loads in its fixed order; with no tables at all each load names its path in turn.
TEST(TableReader, FirstFrameLoadsInOrder) {
    testsupport::ScopedDataDir data;
    ScratchAssets assets;  // empty
    TestHost host;
    host.firstAccess = 1;
    host.language = LanguageType::Korean;
    TableReader reader(host);
    engine::LogCapture log;
    reader.Start();
    std::vector<std::string> loads;
    for (auto& line : log.Lines(engine::LogLevel::Error)) {
        const std::string missing = "Binary table missing: ";
        // rfind with position 0 is a test for a prefix. Just the path after it is kept, and errors
        // of another kind are passed over.
        if (line.rfind(missing, 0) == 0) loads.push_back(line.substr(missing.size()));
    }
    // The quiz talk table is listed twice, third and ninth: the cloud check loads it after the
    // episode table, and the start loads it again after the quiz table. The four sound tables
    // carry no language suffix.
    const std::vector<std::string> want = {
        "Table/Dialog_Pr/GameTablePr_Kor",
        "Table/Dialog/GameTable_Ch1_Kor",
        "Table/Dialog_Quiz/GameTableQuiz1_Kor",
        "Table/SoundTable/GameTableBGM",
        "Table/SoundTable/GameTableEffect_Popup",
        "Table/SoundTable/GameTableEffect_Block_Blocker",
        "Table/SoundTable/GameTableVoice",
        "Table/Dialog_Quiz/GameTableQuiz_Kor",
        "Table/Dialog_Quiz/GameTableQuiz1_Kor",
        "Table/Dialog_Quiz/GameTableQuizReview_Kor",
        "Table/Picturetable/GameTablePictureData_Kor",
        "Table/Picturetable/GameTableMentData_Kor",
        "Table/LobbyTutorial_Table/GameTable_Tutorial_Kor",
    };
    // Compares the whole sequence, so a load that is added, dropped or moved fails here and the
    // list above must be changed with it.
    EXPECT_EQ(loads, want);
    // The picture files come with the prologue, before the cloud check; the quiz file with the quiz table.
    EXPECT_TRUE(platform::Files::Exists(TableReader::kUnlockFile));
    // With no quiz table to read, the empty wrong-answer list is still saved and the 60 developer
    // keys are still built.
    EXPECT_TRUE(platform::Files::Exists(TableReader::kQuizFile));
    EXPECT_EQ(reader.cheatQuizList.size(), 60u);
}

}  // namespace

namespace {

// The start-up reads the quiz talk of the chapter that the cloud check has just opened.
TEST(TableReader, StartLoadsTheChapterOpenedByTheCloudCheck) {
    testsupport::ScopedDataDir data;
    ScratchAssets assets;
    // Three languages of two chapters make six files, so the count is 2 and there is a chapter to
    // move on to. Chapter 2 holds the same rows as chapter 1.
    for (int l = 0; l < 3; ++l) {
        const std::string s = TableReader::LanguageSuffix(static_cast<LanguageType>(l));
        assets.Copy("Table/Dialog/GameTable_Ch1_" + s, "Table/Dialog/GameTable_Ch1_" + s);
        assets.Copy("Table/Dialog/GameTable_Ch1_" + s, "Table/Dialog/GameTable_Ch2_" + s);
    }
    // Chapter 2 alone gets a quiz talk. Any attempt to read chapter 1's would fail and leave its
    // name in the log.
    assets.Copy("Table/Dialog_Quiz/GameTableQuiz1_Jpn", "Table/Dialog_Quiz/GameTableQuiz2_Jpn");
    TestHost host;
    // A completed story together with a stored chapter 1 makes the cloud check open chapter 2
    // during Start, before the quiz talk is read.
    host.epAllEnd = 1;
    host.stored["ChapterNum"] = "1";
    TableReader reader(host);
    engine::LogCapture log;
    reader.Start();
    EXPECT_EQ(host.chapter, 2);
    EXPECT_EQ(reader.TotalChapterNum(), 2);
    EXPECT_FALSE(reader.GetQuizDialogAll().empty());
    EXPECT_FALSE(log.Contains("GameTableQuiz1_Jpn"));  // chapter 1's talk is never asked for
    EXPECT_EQ(reader.GetEpAll().size(), 40u);          // four cuts for each of ten episodes
}

}  // namespace
