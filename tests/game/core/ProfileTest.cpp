// The stored profile on the game manager: what Init reads and stores back, the setters, the index
// bounds, the star-box ladder, the gallery state and the manager as the table registry's host.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <variant>

#include "ProfileFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/data/StageTable.h"
#include "game/data/TableReader.h"
#include "support/ScopedAssets.h"

namespace {

using Prefs = EncryptedPlayerPrefs;
using testsupport::ProfileFixture;
using Value = platform::PreferenceStore::Value;

std::string Twenty(const char* flag) {
    std::string s;
    for (int i = 0; i < 20; ++i) s += i ? std::string(",") + flag : flag;
    return s;
}

// Every key Init assigns through a setter is stored with its default on a fresh install, checked; the
// keys it only reads stay absent.
TEST_F(ProfileFixture, AFreshInstallReadsTheDefaultsAndStoresWhatInitAssigns) {
    GameManager& gm = Start();
    EXPECT_FALSE(gm.mbApplicationStart);
    EXPECT_EQ(gm.meCurLanguageType, LanguageType::Japanese);
    EXPECT_EQ(gm.mCountryStr, "Jp");
    EXPECT_EQ(gm.iCoin(), 500);
    EXPECT_EQ(gm.iCoinDiff(), 500);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(gm.GetItemNum(i), 1) << i;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gm.GetBoostNum(i), 1) << i;
    EXPECT_EQ(gm.Int_admission(), 5);
    EXPECT_EQ(gm.Int_Time_Admission(), 1200);
    EXPECT_EQ(gm.Int_ChapterNumber(), 1);
    EXPECT_EQ(gm.Int_EpisodeNumber(), 1);
    EXPECT_EQ(gm.RecentStageNum(), 1);
    EXPECT_EQ(gm.FirstAccess(), 1);
    EXPECT_EQ(gm.FirstLobby(), 1);
    EXPECT_EQ(gm.TutorialLook(), Twenty("1"));
    EXPECT_TRUE(gm.isAutoLogin());

    const std::map<std::string, Value> stored = {
        {"iClearLevel", 0},
        {"iCoin", 500},
        {"iCoinDiff", 500},
        {"ContinueStage", 0},
        {"MaxContinueStage", 0},
        {"StarCount", 0},
        {"iAdTime", 0},
        {"iItemNum_0", 1},
        {"iItemNum_1", 1},
        {"iItemNum_2", 1},
        {"iItemNum_3", 1},
        {"Boost_0", 1},
        {"Boost_1", 1},
        {"Boost_2", 1},
        {"ChapterNum", 1},
        {"EpisodeNum", 1},
        {"EpFirstLook", 0},
        {"NowRewardChapter", 1},
        {"RecentStageNum", 1},
        {"FirstAccess", 1},
        {"EpReplay", 0},
        {"IsEpReward", 0},
        {"IsRewarding", 0},
        {"IsEpAllEnd", 0},
        {"MusicUnlock", 0},
        {"EpUnlock", 0},
        {"FirstLobby", 1},
        {"IsPreReserveReward", 0},
        {"ExistResult", 0},
        {"EpProgressValue", 0},
        {"BgmMute", 0},
        {"WaveMute", 0},
        {"VoiceMute", 0},
        {"GetPreMusic", 0},
        {"CheckFreeCoin", 0},
        // The daily reset runs at once: a fresh install's reset date (the earliest) is before today.
        {"UseSpin", std::string("False")},
        {"SpinDateTime", DateTime::Now().TicksText()},
        {"PMSpin", std::string("False")},
        {"SpinCount", std::string("2")},
    };
    for (const auto& [key, value] : stored) {
        ASSERT_TRUE(Raw().Get(key)) << key;
        EXPECT_EQ(*Raw().Get(key), value) << key;
        const bool isInt = std::holds_alternative<int>(value);
        const std::string text = isInt ? std::to_string(std::get<int>(value)) : std::get<std::string>(value);
        EXPECT_EQ(Raw().GetString(key + "_encryption_check"),
                  testsupport::ExpectedCheck(isInt ? "int" : "string", Raw().GetInt(key + "_used_key"), text))
            << key;
    }
    for (const char* absent :
         {"Admission", "Time_Admission", "TutorialLook", "Tutorial_Recollection", "Tutorial_Music",
          "Tutorial_Gallery", "isAutoLogin", "EndGameDate", "AttendTime"})
        EXPECT_FALSE(Raw().HasKey(absent)) << absent;
    // Nothing else: each stored key with its two companions.
    EXPECT_EQ(Raw().Keys().size(), stored.size() * 3);
}

// A stored profile is read back; the four keys rewritten at each start are, whatever was stored.
TEST_F(ProfileFixture, AStoredProfileIsReadBack) {
    testsupport::ScopedAssets assets;
    assets.ShipChapters(2);
    {
        GameManager& gm = Start();
        gm.SetiClearLevel(37);
        gm.SetRecentStageNum(38);
        gm.SetContinueStage(4);
        gm.SetMaxContinueStage(9);
        gm.SetFirstAccess(0);
        gm.SetFirstLobby(0);
        gm.SetiCoin(1234);
        gm.SetiCoinDiff(77);
        gm.SetStarBoxCount(25);
        for (int i = 0; i < 4; ++i) gm.SetItemNum(i, 10 + i);
        for (int i = 0; i < 3; ++i) gm.SetBoostNum(i, 20 + i);
        gm.SetInt_ChapterNumber(2);
        gm.SetInt_EpisodeNumber(7);
        gm.SetInt_EpFirstLook(1);
        gm.SetNowRewardChapter(2);
        gm.SetInt_EpisodeReplay(1);
        gm.SetIsEpReward(3);
        gm.SetIsRewarding(1);
        gm.SetInt_IsEpAllEnd(1);
        gm.SetInt_EpUnlock(1);
        gm.SetInt_ExistResult(1);
        gm.SetEpProgressValue(6);
        gm.SetInt_MusicUnlock(1);
        gm.SetInt_GetPreMusic(1);
        gm.SetInt_IsPreReserveReward(1);
        gm.SetTutorialLook("0,0,1");
        gm.SetInt_Tutorial_Recollection(1);
        gm.SetInt_Tutorial_Music(1);
        gm.SetInt_Tutorial_Gallery(1);
        gm.SetbBgmMute(1);
        gm.SetbWaveMute(1);
        gm.SetbVoiceMute(1);
        gm.SetisAutoLogin(false);
        gm.SetCheckFreeCoin(1);
        gm.SetisUseSpin(true);
        gm.SetInt_admission(2);
        gm.SetInt_Time_Admission(345);
    }
    GameManager& gm = Restart();
    EXPECT_EQ(gm.iClearLevel(), 37);
    EXPECT_EQ(gm.RecentStageNum(), 38);
    EXPECT_EQ(gm.ContinueStage(), 0);
    EXPECT_EQ(gm.MaxContinueStage(), 9);
    EXPECT_EQ(gm.FirstAccess(), 0);
    EXPECT_EQ(gm.FirstLobby(), 1);
    EXPECT_EQ(gm.iCoin(), 1234);
    EXPECT_EQ(gm.iCoinDiff(), 1234);
    EXPECT_EQ(gm.StarBoxCount(), 25);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(gm.GetItemNum(i), 10 + i);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gm.GetBoostNum(i), 20 + i);
    EXPECT_EQ(gm.Int_ChapterNumber(), 2);
    EXPECT_EQ(gm.Int_EpisodeNumber(), 7);
    EXPECT_EQ(gm.Int_EpFirstLook(), 1);
    EXPECT_EQ(gm.NowRewardChapter(), 2);
    EXPECT_EQ(gm.Int_EpisodeReplay(), 0);
    EXPECT_EQ(gm.IsEpReward(), 3);
    EXPECT_EQ(gm.IsRewarding(), 1);
    EXPECT_EQ(gm.Int_IsEpAllEnd(), 1);
    EXPECT_EQ(gm.Int_EpUnlock(), 1);
    EXPECT_EQ(gm.Int_ExistResult(), 1);
    EXPECT_EQ(gm.EpProgressValue(), 6);
    EXPECT_EQ(gm.Int_MusicUnlock(), 1);
    EXPECT_EQ(gm.Int_GetPreMusic(), 1);
    EXPECT_EQ(gm.Int_IsPreReserveReward(), 1);
    EXPECT_EQ(gm.TutorialLook(), "0,0,1");
    EXPECT_EQ(gm.Int_Tutorial_Recollection(), 1);
    EXPECT_EQ(gm.Int_Tutorial_Music(), 1);
    EXPECT_EQ(gm.Int_Tutorial_Gallery(), 1);
    EXPECT_EQ(gm.bBgmMute(), 1);
    EXPECT_EQ(gm.bWaveMute(), 1);
    EXPECT_EQ(gm.bVoiceMute(), 1);
    EXPECT_FALSE(gm.isAutoLogin());
    EXPECT_EQ(gm.CheckFreeCoin(), 1);
    EXPECT_TRUE(gm.isUseSpin());  // the same day: no reset
    EXPECT_EQ(gm.Int_admission(), 2);
    EXPECT_EQ(gm.Int_Time_Admission(), 345);
    EXPECT_EQ(Prefs::GetInt("ContinueStage", -1), 0);
    EXPECT_EQ(Prefs::GetInt("EpReplay", -1), 0);
    EXPECT_EQ(Prefs::GetInt("FirstLobby", -1), 1);
    EXPECT_EQ(Prefs::GetInt("iCoinDiff", -1), 1234);
}

// A key edited by hand reads as the store's default (0, or the empty text) and Init stores that back,
// checked; the other keys keep their values.
TEST_F(ProfileFixture, AHandEditedKeyReadsAsTheStoreDefaultAndIsStoredBack) {
    struct Case {
        const char* key;
        std::function<void()> edit;
        std::function<void(GameManager&)> expect;
    };
    const std::vector<Case> cases = {
        {"iCoin", [] { Raw().SetInt("iCoin", 999999); }, [](GameManager& gm) { EXPECT_EQ(gm.iCoin(), 0); }},
        // A chapter is never below the first.
        {"ChapterNum", [] { Raw().SetInt("ChapterNum_used_key", 143); },
         [](GameManager& gm) { EXPECT_EQ(gm.Int_ChapterNumber(), 1); }},
        {"iItemNum_2", [] { Raw().DeleteKey("iItemNum_2_encryption_check"); },
         [](GameManager& gm) { EXPECT_EQ(gm.GetItemNum(2), 0); }},
        {"TutorialLook", [] { Raw().SetString("TutorialLook", "1,1,1"); },
         [](GameManager& gm) { EXPECT_EQ(gm.TutorialLook(), ""); }},
        {"iAdTime", [] { Raw().SetInt("iAdTime", 5); }, [](GameManager& gm) { EXPECT_EQ(gm.iAdTime, 0); }},
        // An empty reset date counts as absent (the earliest date), so today's reset runs again.
        {"SpinDateTime", [] { Raw().SetString("SpinDateTime", "1"); },
         [](GameManager& gm) {
             EXPECT_EQ(gm.SpinDateTime(), DateTime::Now());
             EXPECT_FALSE(gm.isUseSpin());
         }},
    };
    for (const auto& c : cases) {
        {
            GameManager& gm = Restart();
            gm.SetiCoin(800);
            gm.SetItemNum(2, 6);
            gm.SetTutorialLook("0,1");
            gm.SetisUseSpin(true);
            gm.iAdTime = 0;
        }
        c.edit();
        GameManager& gm = Restart();
        c.expect(gm);
        EXPECT_TRUE(Prefs::HasKey(c.key)) << c.key;
        const auto stored = Raw().Get(c.key);
        ASSERT_TRUE(stored) << c.key;
        if (std::holds_alternative<int>(*stored)) {
            EXPECT_EQ(Prefs::GetInt(c.key, -1), std::get<int>(*stored)) << c.key << " is stored back checked";
        } else {
            EXPECT_EQ(Prefs::GetString(c.key, "unchecked"), std::get<std::string>(*stored)) << c.key;
        }
        if (std::string(c.key) != "iCoin") {
            EXPECT_EQ(gm.iCoin(), 800) << c.key;
        }
    }
}

// Init's reads of the tickets: a negative count stores 0 and the field keeps it until the next change;
// the countdown goes into the field only.
// A stored chapter outside the shipped ones (a failed check reads 0, a hand edit anything) reads as the
// nearest shipped chapter, logged, and is stored back so.
TEST_F(ProfileFixture, AStoredChapterReadsWithinTheShippedChapters) {
    testsupport::ScopedAssets assets;
    assets.ShipChapters(3);
    struct Case {
        int stored, read;
    };
    const Case cases[] = {{0, 1}, {-4, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {2147483647, 3}};
    for (const Case& c : cases) {
        Restart().SetInt_ChapterNumber(c.stored);
        engine::LogCapture log;
        GameManager& gm = Restart();
        EXPECT_EQ(gm.Int_ChapterNumber(), c.read) << c.stored;
        EXPECT_EQ(Prefs::GetInt("ChapterNum"), c.read) << c.stored;
        EXPECT_EQ(log.Contains("profile: chapter " + std::to_string(c.stored) +
                               " from the store is outside the shipped chapters 1..3"),
                  c.stored != c.read)
            << c.stored;
    }
    // A value whose check fails reads as 0, so as the first chapter.
    Restart().SetInt_ChapterNumber(3);
    Raw().SetInt("ChapterNum", 2);
    EXPECT_EQ(Restart().Int_ChapterNumber(), 1);
}

TEST_F(ProfileFixture, TicketsAsInitReadsThem) {
    ASSERT_TRUE(Prefs::SetInt("Admission", -3));
    ASSERT_TRUE(Prefs::SetInt("Time_Admission", 700));
    GameManager& gm = Start();
    EXPECT_EQ(gm.Int_admission(), -3);
    EXPECT_EQ(Prefs::GetInt("Admission", 99), 0);
    EXPECT_EQ(gm.Int_Time_Admission(), 700);
    gm.Admission_CreateOrEmpoly(false);
    EXPECT_EQ(gm.Int_admission(), 0);
    EXPECT_EQ(Prefs::GetInt("Admission", 99), 0);
}

// The stored roulette flag is read as a boolean in any case; a text that is not one reads false.
TEST_F(ProfileFixture, TheStoredRouletteFlag) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"True", true}, {"TRUE", true}, {"true", true}, {"False", false}, {"", false}, {"yes", false}};
    for (const auto& [text, flag] : cases) {
        ASSERT_TRUE(Prefs::SetString("SpinDateTime", DateTime::Now().TicksText()));
        ASSERT_TRUE(Prefs::SetString("UseSpin", text));
        GameManager& gm = Restart();
        EXPECT_EQ(gm.isUseSpin(), flag) << text;
        EXPECT_EQ(Prefs::GetString("UseSpin"), flag ? "True" : "False") << text;
    }
}

// An index outside its range changes nothing and is logged; reads answer 0.
TEST_F(ProfileFixture, IndexArgumentsOutOfRangeDoNothing) {
    GameManager& gm = Start();
    const size_t keys = Raw().Keys().size();
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"SetItemNum(-1)", [&] { gm.SetItemNum(-1, 9); }},
        {"SetItemNum(4)", [&] { gm.SetItemNum(4, 9); }},
        {"SetBoostNum(3)", [&] { gm.SetBoostNum(3, 9); }},
        {"UseBoostNum(-1)", [&] { gm.UseBoostNum(-1); }},
        {"PlusBoostNum(3)", [&] { gm.PlusBoostNum(3, 9); }},
        {"SavePictureIsNewData(18)", [&] { gm.SavePictureIsNewData(1, 18); }},
        {"SavePictureIsLookData(-1)", [&] { gm.SavePictureIsLookData(0, -1); }},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        c.call();
        EXPECT_EQ(log.Lines(engine::LogLevel::Error).size(), 1u) << c.name;
        EXPECT_TRUE(log.Contains("nothing changed")) << c.name;
    }
    EXPECT_EQ(Raw().Keys().size(), keys);
    EXPECT_TRUE(gm.PictureA.empty());
    EXPECT_TRUE(gm.LookPicture.empty());
    EXPECT_EQ(gm.GetItemNum(4), 0);
    EXPECT_EQ(gm.GetBoostNum(-1), 0);
    EXPECT_EQ(gm.iItemNum, (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ(gm.BoostNum, (std::array<int, 3>{1, 1, 1}));
}

TEST_F(ProfileFixture, BoostsStarsAndTheStarBoxLadder) {
    GameManager& gm = Start();
    gm.UseBoostNum(1);
    gm.UseBoostNum(1);  // never below 0
    EXPECT_EQ(gm.GetBoostNum(1), 0);
    EXPECT_EQ(Prefs::GetInt("Boost_1", -1), 0);
    gm.PlusBoostNum(1, 3);
    EXPECT_EQ(Prefs::GetInt("Boost_1", -1), 3);

    gm.SetStarBoxCount(310);
    EXPECT_EQ(gm.StarBoxCount(), 300);
    EXPECT_EQ(Prefs::GetInt("StarCount"), 300);

    struct Step {
        bool first, second;
        int goal;
    };
    for (const Step& s : {Step{false, false, 10}, Step{true, false, 30}, Step{true, true, 50}}) {
        Prefs::DeleteKey("FirstStarBoxCount");
        Prefs::DeleteKey("SecondBoxStarCount");
        if (s.first) Prefs::SetInt("FirstStarBoxCount", 1);
        if (s.second) Prefs::SetInt("SecondBoxStarCount", 1);
        EXPECT_EQ(gm.GetStarBoxGoalCount(), s.goal);
        gm.SetStarBoxCount(s.goal - 1);
        EXPECT_FALSE(gm.IsStarBoxCountPossible()) << s.goal;
        gm.SetStarBoxCount(s.goal);
        EXPECT_TRUE(gm.IsStarBoxCountPossible()) << s.goal;
    }
}

// The gallery state on a fresh install, read through the registry of the built tables.
TEST_F(ProfileFixture, TheGalleryStateOfAFreshInstall) {
    GameManager& gm = Start();
    auto* reader = engine::GameObject::Create("TableReader")->AddComponent<TableReader>();
    eng->RunFrame();  // its first frame: registered, tables loaded with the manager as host
    ASSERT_EQ(TableReader::Instance(), reader);
    gm.LoadPictureIsNew();
    EXPECT_TRUE(gm.LoadPictrue);
    EXPECT_EQ(gm.NowLevel, 1);
    EXPECT_EQ(gm.PastLevel, 1);
    EXPECT_EQ(gm.PictureLevel, 0);
    EXPECT_EQ(gm.PicturePastLevel, 0);
    for (int i = 0; i < 18; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "%02d", i);
        EXPECT_EQ(gm.PictureA.at(i), i == 0 ? 1 : 0) << i;
        EXPECT_EQ(gm.LookPicture.at(i), 1) << i;
        EXPECT_EQ(Prefs::GetInt(std::string("PictureIsNewData_") + key, -1), i == 0 ? 1 : 0) << i;
        EXPECT_EQ(Prefs::GetInt(std::string("PictureIsLookData_") + key, -1), 1) << i;
    }
    for (const char* k : {"DisBlockNowLevel", "DisBlockPastLevel", "PictureLevel", "PicturePastLevel",
                          "Plus_DisBlockSave", "DisBlockPastBlock"})
        EXPECT_TRUE(Prefs::HasKey(k)) << k;
    ASSERT_EQ(gm.GalleryData.size(), 18u);
    EXPECT_EQ(gm.GalleryMentData.size(), 18u);
    for (size_t i = 1; i < gm.GalleryData.size(); ++i)
        EXPECT_LT(gm.GalleryData[i - 1]->Index(), gm.GalleryData[i]->Index());
    EXPECT_EQ(gm.LevelToCount.size(), 18u);
    EXPECT_EQ(gm.Picture_SpriteName.at(0), gm.GalleryData[0]->PictureName()->str());
    EXPECT_EQ(gm.RewardGold.at(17), gm.GalleryData[17]->RewardGold());
    EXPECT_EQ(gm.SaveJsonData().size(), 18u);
    EXPECT_EQ(gm.SaveJsonReword().size(), 18u);

    // Picture 0 is unlocked with its reward unclaimed: the badge waits on the gauge level and chapter.
    gm.NowLevel = 5;
    gm.SetInt_ChapterNumber(2);
    EXPECT_TRUE(gm.NoGetGelleryReward());  // 5 / 3 = 1 < 2
    gm.SetInt_ChapterNumber(1);
    EXPECT_FALSE(gm.NoGetGelleryReward());
    gm.SetInt_ChapterNumber(2);
    for (auto& entry : gm.SaveJsonReword()) entry = "false";
    EXPECT_FALSE(gm.NoGetGelleryReward());

    // A stored gallery state is read back as it was stored.
    gm.SavePictureIsNewData(1, 5);
    gm.SavePictureIsLookData(0, 5);
    gm.NowLevel = 4;
    gm.SaveDisBlockNowLevel();
    gm.LoadPictureIsNew();
    EXPECT_EQ(gm.PictureA.at(5), 1);
    EXPECT_EQ(gm.LookPicture.at(5), 0);
    EXPECT_EQ(gm.NowLevel, 4);
}

// Fewer than 18 gallery rows: the rows there are taken, the rest stay empty, and it is logged.
TEST_F(ProfileFixture, AShortGalleryTableFillsWhatItHas) {
    GameManager& gm = Start();
    engine::LogCapture log;
    gm.GalleryData.clear();
    gm.LoadPictureTable();
    EXPECT_TRUE(gm.LevelToCount.empty());
    EXPECT_TRUE(log.Contains("the gallery table holds 0 pictures, 18 are needed"));
    // Without a registry the gallery lists cannot load: logged, the flags still come from the store.
    gm.LoadPictureIsNew();
    EXPECT_TRUE(log.Contains("no table registry"));
    EXPECT_EQ(gm.PictureA.size(), 18u);
}

TEST_F(ProfileFixture, TodayAsTheGalleryWritesIt) {
    GameManager& gm = Start();
    clock.SetLocal(2025, 3, 7, 23, 59, 59);
    EXPECT_EQ(gm.NowDateTime_YYYYMMDD(), "2025. 03. 07");
    EXPECT_EQ(gm.DateTime_YYYYMMDD, "2025. 03. 07");
    clock.Advance(1);
    EXPECT_EQ(gm.NowDateTime_YYYYMMDD(), "2025. 03. 08");
}

// A registry made without a host (as from a scene) reads the game manager's language and progress.
TEST_F(ProfileFixture, TheManagerIsTheTableRegistrysHost) {
    GameManager& gm = Start();
    gm.SetInt_ChapterNumber(1);
    TableReader reader;
    EXPECT_EQ(reader.LanguageSuffix(), "Jpn");
    gm.meCurLanguageType = LanguageType::English;
    EXPECT_EQ(reader.LanguageSuffix(), "Eng");
    ASSERT_TRUE(Prefs::SetString("1_2_1", "2024-01-31-16-00-00"));
    EXPECT_EQ(gm.GetStoredString("1_2_1"), "2024-01-31-16-00-00");
    EXPECT_EQ(gm.GetStoredString("1_3_1"), std::nullopt);
    Raw().SetString("1_2_1", "2000-01-01-00-00-00");  // edited by hand
    EXPECT_EQ(gm.GetStoredString("1_2_1"), "");
    // The chapter advance of the registry stores through the manager.
    gm.SetInt_IsEpAllEnd(1);
    reader.CloudCheckLoadTable();
    EXPECT_EQ(gm.Int_ChapterNumber(), std::min(2, std::max(reader.TotalChapterNum(), 1)));
    EXPECT_EQ(Prefs::GetInt("ChapterNum"), gm.Int_ChapterNumber());
}

// The stage lists come from the stored stars and clear flags; a clear flag is stored for each stage
// that had none, and a hand-edited star count reads as 0.
TEST_F(ProfileFixture, TheLevelTablesReadTheStoredStageProgress) {
    GameManager& gm = Start();
    ASSERT_TRUE(Prefs::SetInt("miStarNum_2", 3));
    ASSERT_TRUE(Prefs::SetInt("miStageClear_2", 0));
    ASSERT_TRUE(Prefs::SetInt("miStarNum_3", 2));
    Raw().SetInt("miStarNum_3", 3);
    ASSERT_TRUE(gm.LoadLevelTables(gm.StoredStageProgress()));
    ASSERT_GE(gm.miMaxStageNo, 3);
    EXPECT_EQ(gm.StageStarCount[0], "-1");
    EXPECT_EQ(gm.StageStarCount[1], "3");
    EXPECT_EQ(gm.StageStarCount[2], "0");
    EXPECT_EQ(gm.StageClearBool[0], "1");
    EXPECT_EQ(gm.StageClearBool[1], "0");
    for (int i = 1; i <= gm.miMaxStageNo; ++i) {
        EXPECT_EQ(Prefs::GetInt("miStageClear_" + std::to_string(i), -1), i == 2 ? 0 : 1) << i;
        EXPECT_NE(gm.mStageTable->Get(i), nullptr) << i;
    }
}

// What the profile stores by itself never names the private key in the log.
TEST_F(ProfileFixture, TheSecretsNeverReachTheLog) {
    engine::LogCapture log;
    GameManager& gm = Start();
    gm.SetiCoin(3);
    Raw().SetInt("iCoin", 4);
    Restart();
    const auto& prefs = engine::Settings::Json().at("playerPrefs");
    const std::string key = prefs.at("privateKey").get<std::string>();
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.find(key), std::string::npos) << line;
        for (const auto& word : prefs.at("keys"))
            EXPECT_EQ(line.find("_" + word.get<std::string>() + "_"), std::string::npos) << line;
    }
}

}  // namespace
