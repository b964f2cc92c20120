// The cloud copy of the profile through the local games service: save, reinstall and restore; the newer
// of two conflicting copies; payloads that are malformed in every way the slot can hold; the bounded
// first-start wait and the bounded write; saves asked while nobody is signed in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "CloudFixture.h"
#include "engine/Log.h"
#include "game/data/StageTable.h"
#include "platform/Base64.h"
#include "support/ScopedAssets.h"

namespace {

using Prefs = EncryptedPlayerPrefs;
using nlohmann::json;
using nlohmann::ordered_json;
using testsupport::CloudFixture;

const std::vector<std::string> kPayloadKeys = {"ID",
                                               "Stage",
                                               "Coin",
                                               "AttendTime",
                                               "ItemCount",
                                               "BoostCount",
                                               "NowLevel",
                                               "DisBlockPastBlock",
                                               "PictureReward",
                                               "PictureData",
                                               "PictureA",
                                               "IncQuizList",
                                               "IncQuizWaitTimeList",
                                               "FirstAccess",
                                               "IsEpReward",
                                               "IsPreReserveReward",
                                               "StarBoxGoalCount",
                                               "StarCount",
                                               "ChapterNum",
                                               "EpisodeNum",
                                               "EpFirstLook",
                                               "IsEpAllEnd",
                                               "EpProgressValue",
                                               "isRewarding",
                                               "GetPreMusic",
                                               "StarValue",
                                               "StageClearBool"};

std::vector<std::string> Keys(const ordered_json& payload) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : payload.items()) keys.push_back(key);
    return keys;
}

// Every payload value away from what a fresh install holds.
void FillProfile(GameManager& gm) {
    gm.SetiClearLevel(37);
    gm.SetiCoin(1234);
    gm.SetAttendTime(*DateTime::FromCivil(2024, 1, 30, 8, 15, 0));
    for (int i = 0; i < 4; ++i) gm.SetItemNum(i, 5 + i);
    for (int i = 0; i < 3; ++i) gm.SetBoostNum(i, 9 + i);
    gm.NowLevel = 4;
    gm.SaveDisBlockNowLevel();
    gm.DisBlockPastBlock = 17;
    gm.SaveDisBlockPastBlock();
    gm.SaveJsonReword()[2] = "false";
    ASSERT_TRUE(gm.SaveJsonDataRewordFile());
    gm.SaveJsonData()[1] = "2024. 01. 20";
    ASSERT_TRUE(gm.SaveJsonDataFile());
    gm.SavePictureIsNewData(1, 3);
    TableReader* reader = TableReader::Instance();
    ASSERT_NE(reader, nullptr);
    reader->incorrectQuizList = {"1_2_1", "1_3_2"};
    reader->incQuiz_WaitTimeList = {{"1_2_1", "2024-01-31-16-00-00"}, {"1_3_2", "0001-01-01-00-00-00"}};
    Prefs::SetString("1_2_1", "2024-01-31-16-00-00");
    Prefs::SetString("1_3_2", "0001-01-01-00-00-00");
    ASSERT_TRUE(reader->SaveJsonFile());
    gm.SetFirstAccess(0);
    gm.SetIsEpReward(1);
    gm.SetInt_IsPreReserveReward(1);
    Prefs::SetInt("FirstStarBoxCount", 1);
    Prefs::SetInt("SecondBoxStarCount", 1);
    gm.SetStarBoxCount(25);
    gm.SetInt_ChapterNumber(reader->TotalChapterNum());  // the last: the re-check opens nothing
    gm.SetInt_EpisodeNumber(4);
    gm.SetInt_EpFirstLook(1);
    gm.SetInt_IsEpAllEnd(1);
    gm.SetEpProgressValue(6);
    gm.SetIsRewarding(1);
    gm.SetInt_GetPreMusic(1);
    // Stars of stages 1 and 2 are stored but no stage list has shown them yet; stage 3's are shown only.
    Prefs::SetInt("miStarNum_1", 3);
    Prefs::SetInt("miStarNum_2", 2);
    ASSERT_NE(gm.mStageTable->Get(3), nullptr);
    gm.mStageTable->Get(3)->miStarNum = 1;
    gm.StageClearBool[0] = "0";
    Prefs::SetInt("miStageClear_1", 0);
}

// Saved, reinstalled, restored: every one of the 27 keys comes back, stored, and no log line names the
// player.
TEST_F(CloudFixture, ACloudSaveRestoresEveryKeyAfterAReinstall) {
    testsupport::ScopedAssets assets;
    assets.ShipChapters(2);  // a chapter away from the first
    engine::LogCapture log;
    GameManager& first = Boot();
    SignIn();
    const std::string user = services::Services::Games().UserId();
    ASSERT_FALSE(user.empty());
    FillProfile(first);
    first.SaveToCloud();
    ASSERT_TRUE(WaitForSave());
    EXPECT_TRUE(log.Contains("===========Save Complete============="));
    const ordered_json saved = first.CreateJson();
    ASSERT_EQ(Keys(saved), kPayloadKeys);
    EXPECT_EQ(saved["StarValue"][0], "3");  // the stored best, though the row still holds 0
    EXPECT_EQ(saved["StarValue"][1], "2");
    EXPECT_EQ(saved["StarValue"][2], "1");
    const json slot = Slot();
    ASSERT_TRUE(slot.contains("versions"));
    EXPECT_EQ(slot["versions"][0]["description"].get<std::string>().rfind("Saved at ", 0), 0u);

    GameManager& gm = Reinstall();
    EXPECT_EQ(gm.FirstAccess(), 1);
    SignIn();
    const ordered_json fresh = gm.CreateJson();
    for (const auto& key : kPayloadKeys)
        if (key != "ID") {
            EXPECT_TRUE(!fresh.contains(key) || fresh[key] != saved[key]) << key;
        }

    gm.LoadFromCloud();
    EXPECT_TRUE(gm.isLoading);
    ASSERT_TRUE(WaitForLoad());
    EXPECT_TRUE(log.Contains("================Load Success============="));
    const ordered_json restored = gm.CreateJson();
    for (const auto& key : kPayloadKeys) EXPECT_EQ(restored[key], saved[key]) << key;
    EXPECT_EQ(gm.mStageTable->Get(1)->miStarNum, 3);
    EXPECT_EQ(Prefs::GetInt("miStarNum_1"), 3);
    EXPECT_EQ(Prefs::GetInt("miStageClear_1", -1), 0);
    EXPECT_EQ(Prefs::GetString("1_2_1"), "2024-01-31-16-00-00");
    EXPECT_EQ(gm.iCoinDiff(), 1234);
    EXPECT_EQ(gm.PictureLevel, 3);

    // Every value was stored as it was applied: a further start reads the same profile.
    GameManager& again = Boot();
    TableReader::Instance()->LoadJsonFile();
    SignIn();
    const ordered_json reread = again.CreateJson();
    for (const auto& key : kPayloadKeys) EXPECT_EQ(reread[key], saved[key]) << key;
    EXPECT_EQ(again.FirstAccess(), 0);

    for (const auto& line : log.Lines()) EXPECT_EQ(line.find(user), std::string::npos) << line;
}

// Two copies of one account meet in the slot: the newer progress wins, whichever arrived first, also
// when the older was saved later in its day (23:00 against 09:00 the next morning).
TEST_F(CloudFixture, TheNewerCloudSaveWinsAConflict) {
    clock.SetLocal(2024, 3, 1, 23, 0, 0);
    GameManager& a = Boot();
    SignIn();
    a.SetFirstAccess(0);
    a.SetiCoin(100);
    RunSeconds(30);
    a.SaveToCloud();
    ASSERT_TRUE(WaitForSave());
    const json older = Slot()["versions"][0];

    clock.SetLocal(2024, 3, 2, 9, 0, 0);
    GameManager& b = Reinstall();
    b.LoadFromCloud();
    ASSERT_TRUE(WaitForLoad());
    EXPECT_EQ(b.iCoin(), 100);
    RunSeconds(10);
    b.SetiCoin(200);
    b.SaveToCloud();
    ASSERT_TRUE(WaitForSave());
    const json newer = Slot()["versions"][0];
    EXPECT_GT(newer["playedTimeMs"].get<int64_t>(), older["playedTimeMs"].get<int64_t>());
    EXPECT_GE(newer["playedTimeMs"].get<int64_t>() - older["playedTimeMs"].get<int64_t>(), 10'000);

    const std::string file = SlotFile();
    for (const auto& versions : {json::array({older, newer}), json::array({newer, older})}) {
        ASSERT_TRUE(platform::Files::WriteAtomic(file, json{{"versions", versions}}.dump()));
        GameManager& c = Reinstall();
        c.LoadFromCloud();
        ASSERT_TRUE(WaitForLoad());
        EXPECT_EQ(c.iCoin(), 200) << versions.dump();
    }
}

std::string dump(const json& p) {
    return p.dump();
}

// A payload of the signed-in player with every value away from the local profile of the table below.
json FullPayload(const ordered_json& local, const std::string& user, int chapter) {
    json p;
    p["ID"] = user;
    p["Stage"] = "52";
    p["Coin"] = "4321";
    p["AttendTime"] = DateTime::FromCivil(2023, 12, 25, 7, 0, 0)->TicksText();
    p["ItemCount"] = {"21", "22", "23", "24"};
    p["BoostCount"] = {"31", "32", "33"};
    p["NowLevel"] = "6";
    p["DisBlockPastBlock"] = "44";
    p["PictureReward"] = json::array();
    p["PictureData"] = json::array();
    p["PictureA"] = json::array();
    for (size_t i = 0; i < local["PictureReward"].size(); ++i) p["PictureReward"].push_back("false");
    for (size_t i = 0; i < local["PictureData"].size(); ++i) p["PictureData"].push_back("2023. 12. 24");
    for (const auto& x : local["PictureA"]) p["PictureA"].push_back(x == "1" ? "0" : "1");
    p["IncQuizList"] = {"1_1_1", "2_1_1"};
    p["IncQuizWaitTimeList"] = {"2030-01-01-00-00-00", "2024-02-01-00-00-00"};
    p["FirstAccess"] = "0";
    p["IsEpReward"] = "1";
    p["IsPreReserveReward"] = "1";
    p["StarBoxGoalCount"] = "30";
    p["StarCount"] = "12";
    p["ChapterNum"] = std::to_string(chapter);
    p["EpisodeNum"] = "3";
    p["EpFirstLook"] = "1";
    p["IsEpAllEnd"] = "1";
    p["EpProgressValue"] = "5";
    p["isRewarding"] = "1";
    p["GetPreMusic"] = "1";
    p["StarValue"] = json::array();
    p["StageClearBool"] = json::array();
    for (size_t i = 0; i < local["StageClearBool"].size(); ++i) {
        p["StarValue"].push_back("2");
        p["StageClearBool"].push_back("0");
    }
    return p;
}

// Malformed payloads, each applied field by field over the same local profile: what can be read is
// taken, everything else keeps its local value, nothing crashes, the load ends and the fault is logged.
TEST_F(CloudFixture, MalformedCloudPayloadsKeepWhatTheyCannotSay) {
    testsupport::ScopedAssets assets;
    assets.ShipChapters(2);  // the payload's chapter differs from the local one
    using Expect = std::function<void(ordered_json & expected, const ordered_json& local)>;
    struct Case {
        const char* name;
        std::function<std::string(json& payload, size_t stages)> text;
        Expect expect;  // on top of the whole payload applied
        const char* logged;
    };
    auto keepAll = [](ordered_json& e, const ordered_json& local) { e = local; };
    auto keep = [](std::vector<std::string> keys) {
        return [keys](ordered_json& e, const ordered_json& local) {
            for (const auto& k : keys) e[k] = local[k];
        };
    };
    auto nothing = [](ordered_json&, const ordered_json&) {};
    const std::vector<Case> cases = {
        {"well formed", [](json& p, size_t) { return dump(p); }, nothing, nullptr},
        {"not JSON", [](json&, size_t) { return std::string("{\"ID\": \"x\", \"Coin\": "); }, keepAll,
         "does not hold a JSON object"},
        {"a JSON array", [](json&, size_t) { return std::string("[\"4321\"]"); }, keepAll,
         "does not hold a JSON object"},
        {"a JSON number", [](json&, size_t) { return std::string("4321"); }, keepAll,
         "does not hold a JSON object"},
        {"invalid UTF-8", [](json& p, size_t) { return dump(p).replace(9, 1, "\xff\xfe"); }, keepAll,
         "does not hold a JSON object"},
        {"another player's",
         [](json& p, size_t) {
             p["ID"] = "local-someone-else";
             return dump(p);
         },
         keepAll, "아이디가 다릅니다"},
        {"no ID",
         [](json& p, size_t) {
             p.erase("ID");
             return dump(p);
         },
         keepAll, "아이디가 다릅니다"},
        {"an ID that is not text",
         [](json& p, size_t) {
             p["ID"] = 7;
             return dump(p);
         },
         keepAll, "아이디가 다릅니다"},
        {"missing keys",
         [](json& p, size_t) {
             for (const char* k :
                  {"Stage", "Coin", "AttendTime", "NowLevel", "StarBoxGoalCount", "ChapterNum", "IsEpAllEnd",
                   "ItemCount", "PictureA", "StarValue", "StageClearBool"})
                 p.erase(k);
             return dump(p);
         },
         keep({"Stage", "Coin", "AttendTime", "NowLevel", "StarBoxGoalCount", "ChapterNum", "IsEpAllEnd",
               "ItemCount", "PictureA", "StarValue", "StageClearBool"}),
         "Coin (missing)"},
        {"wrong types",
         [](json& p, size_t) {
             p["Coin"] = true;
             p["Stage"] = json::object();
             p["AttendTime"] = "yesterday";
             p["NowLevel"] = "6.5";
             p["StarCount"] = "12abc";
             p["EpisodeNum"] = nullptr;
             p["GetPreMusic"] = " 1";
             p["ItemCount"] = "21";
             p["PictureData"] = 3;
             p["StageClearBool"] = json::object();
             return dump(p);
         },
         keep({"Coin", "Stage", "AttendTime", "NowLevel", "StarCount", "EpisodeNum", "GetPreMusic",
               "ItemCount", "PictureData", "StageClearBool"}),
         "Coin (not a whole number)"},
        {"numbers written as JSON numbers",
         [](json& p, size_t) {
             p["Coin"] = 4321;
             p["Stage"] = 52;
             p["ItemCount"] = {21, 22, 23, 24};
             return dump(p);
         },
         nothing, nullptr},
        {"numbers out of range",
         [](json& p, size_t) {
             p["Coin"] = "99999999999";
             p["Stage"] = 99999999999;
             p["AttendTime"] = "-5";
             p["StarCount"] = "-99999999999";
             return dump(p);
         },
         keep({"Coin", "Stage", "AttendTime", "StarCount"}), "Coin (not a whole number)"},
        {"an attendance time past the calendar",
         [](json& p, size_t) {
             p["AttendTime"] = "99999999999999999999";
             return dump(p);
         },
         keep({"AttendTime"}), "AttendTime (not a tick count)"},
        {"lists shorter than the local ones",
         [](json& p, size_t) {
             p["ItemCount"] = json::array({"21"});
             p["BoostCount"] = json::array();
             p["PictureReward"] = json::array({"false"});
             p["PictureData"] = json::array();
             p["PictureA"] = json::array({p["PictureA"][0]});
             p["StarValue"] = json::array({"2"});
             p["StageClearBool"] = json::array({"0", "0"});
             return dump(p);
         },
         [](ordered_json& e, const ordered_json& local) {
             auto prefix = [&](const char* k, size_t n) {
                 for (size_t i = n; i < local[k].size(); ++i) e[k][i] = local[k][i];
             };
             prefix("ItemCount", 1);
             prefix("BoostCount", 0);
             prefix("PictureReward", 1);
             prefix("PictureData", 0);
             prefix("PictureA", 1);
             prefix("StarValue", 1);
             prefix("StageClearBool", 2);
         },
         nullptr},
        {"lists longer than the local ones",
         [](json& p, size_t) {
             for (const char* k : {"ItemCount", "BoostCount", "PictureReward", "PictureData", "PictureA",
                                   "StarValue", "StageClearBool"})
                 for (int i = 0; i < 7; ++i) p[k].push_back(p[k][0]);
             return dump(p);
         },
         nothing, "entries from 4 on (no local entry)"},
        {"unreadable entries",
         [](json& p, size_t) {
             p["ItemCount"] = {"21", "x", true, "24"};
             p["PictureReward"][1] = 5;
             p["PictureA"][2] = json::object();
             p["StarValue"][0] = "three";
             p["StageClearBool"][1] = nullptr;
             return dump(p);
         },
         [](ordered_json& e, const ordered_json& local) {
             e["ItemCount"][1] = local["ItemCount"][1];
             e["ItemCount"][2] = local["ItemCount"][2];
             e["PictureReward"][1] = local["PictureReward"][1];
             e["PictureA"][2] = local["PictureA"][2];
             e["StarValue"][0] = local["StarValue"][0];
             e["StageClearBool"][1] = local["StageClearBool"][1];
         },
         "ItemCount[1]"},
        {"store keys posing as quiz keys, and too few retry times",
         [](json& p, size_t) {
             p["IncQuizList"] = {"1_1_1", "FirstStarBoxCount", "../iCoin", "1_2", 5, "2_1_1", "3_1_1"};
             p["IncQuizWaitTimeList"] = {"2030-01-01-00-00-00", "x", "x", "x", "x", "soon"};
             p["StarBoxGoalCount"] = "10";
             return dump(p);
         },
         [](ordered_json& e, const ordered_json& local) {
             e["IncQuizList"] = {"1_1_1", "2_1_1", "3_1_1"};
             e["IncQuizWaitTimeList"] = {local["IncQuizWaitTimeList"][0], TableReader::kMinRetryTime,
                                         TableReader::kMinRetryTime};
             e["StarBoxGoalCount"] = "10";
         },
         "IncQuizList[1] (not a quiz key)"},
    };

    for (const auto& c : cases) {
        GameManager& gm = FreshInstall();
        SignIn();
        gm.SetAttendTime(*DateTime::FromCivil(2024, 1, 29, 12, 0, 0));
        TableReader* reader = TableReader::Instance();
        reader->incorrectQuizList = {"1_1_1"};
        reader->incQuiz_WaitTimeList = {{"1_1_1", "2024-01-31-16-00-00"}};
        const ordered_json local = gm.CreateJson();
        const std::string user = services::Services::Games().UserId();
        json payload = FullPayload(local, user, reader->TotalChapterNum());
        const size_t stages = local["StageClearBool"].size();
        ASSERT_GE(stages, 3u);

        // Expected: the whole payload, merged quizzes, then what the case keeps local.
        ordered_json expected = ordered_json::parse(payload.dump());
        expected["IncQuizList"] = {"1_1_1", "2_1_1"};
        expected["IncQuizWaitTimeList"] = {"2024-01-31-16-00-00", "2024-02-01-00-00-00"};
        const std::string text = c.text(payload, stages);
        c.expect(expected, local);

        engine::LogCapture log;
        gm.isLoading = true;
        gm.UnpackJson(text);
        EXPECT_FALSE(gm.isLoading) << c.name;
        const ordered_json now = gm.CreateJson();
        for (const auto& key : kPayloadKeys)
            EXPECT_EQ(now.contains(key) ? now[key] : ordered_json(), expected[key]) << c.name << ": " << key;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        }
        for (const auto& line : log.Lines()) EXPECT_EQ(line.find(user), std::string::npos) << line;
        // Nothing past the stage table, and no store key from a quiz entry that is not a quiz key.
        EXPECT_FALSE(Prefs::HasKey("miStarNum_" + std::to_string(stages + 1))) << c.name;
        EXPECT_FALSE(Prefs::HasKey("miStageClear_" + std::to_string(stages + 1))) << c.name;
        EXPECT_EQ(gm.StageClearBool.size(), stages) << c.name;
        EXPECT_FALSE(Prefs::HasKey("1_2")) << c.name;
        if (std::string(c.name).rfind("store keys", 0) == 0) {
            EXPECT_FALSE(Prefs::HasKey("FirstStarBoxCount"));
            EXPECT_FALSE(Prefs::HasKey("../iCoin"));
            EXPECT_EQ(Prefs::GetString("3_1_1"), TableReader::kMinRetryTime);
        }
    }
}

// Values the load derives: the reward-box chapter (never below 1) and the star-box flags from the goal.
TEST_F(CloudFixture, TheCloudLoadDerivesTheRewardChapterAndStarBoxFlags) {
    testsupport::ScopedAssets assets;
    assets.ShipChapters(3);
    struct Case {
        int chapter, epReward, rewardChapter;
        int goal;
        bool first, second;
    };
    const std::vector<Case> cases = {
        {3, 1, 2, 10, false, false},
        {2, 2, 1, 30, true, false},
        {2, 5, 1, 50, true, true},  // more boxes than chapters: the first chapter, not a negative one
        {1, 0, 1, 40, false, false},
    };
    for (const auto& c : cases) {
        GameManager& gm = FreshInstall();
        SignIn();
        gm.UnpackJson(json{{"ID", services::Services::Games().UserId()},
                           {"ChapterNum", std::to_string(c.chapter)},
                           {"IsEpReward", std::to_string(c.epReward)},
                           {"StarBoxGoalCount", std::to_string(c.goal)}}
                          .dump());
        EXPECT_EQ(gm.NowRewardChapter(), c.rewardChapter) << c.chapter << " " << c.epReward;
        EXPECT_EQ(Prefs::GetInt("NowRewardChapter"), c.rewardChapter);
        EXPECT_EQ(Prefs::HasKey("FirstStarBoxCount"), c.first) << c.goal;
        EXPECT_EQ(Prefs::HasKey("SecondBoxStarCount"), c.second) << c.goal;
        EXPECT_EQ(gm.iCoin(), 500);  // the keys the payload lacks keep their local values
    }
}

// A cloud chapter outside the shipped ones is taken as the nearest shipped chapter, and the start asks
// for that chapter's tables.
TEST_F(CloudFixture, ACloudChapterReadsWithinTheShippedChapters) {
    testsupport::ScopedAssets assets;
    assets.ShipChapters(3);
    struct Case {
        const char* payload;
        int read;
    };
    const Case cases[] = {{"0", 1}, {"-2", 1}, {"2", 2}, {"3", 3}, {"7", 3}, {"2147483647", 3}};
    for (const Case& c : cases) {
        GameManager& gm = FreshInstall();
        SignIn();
        engine::LogCapture log;
        gm.UnpackJson(json{{"ID", services::Services::Games().UserId()}, {"ChapterNum", c.payload}}.dump());
        EXPECT_EQ(gm.Int_ChapterNumber(), c.read) << c.payload;
        EXPECT_EQ(Prefs::GetInt("ChapterNum"), c.read) << c.payload;
        EXPECT_EQ(log.Contains("from the cloud is outside the shipped chapters 1..3"),
                  c.read != std::stoi(c.payload))
            << c.payload;
        EXPECT_TRUE(log.Lines(engine::LogLevel::Error).size() == (c.read != std::stoi(c.payload) ? 1u : 0u))
            << c.payload << ": only the chapter's own line, no missing table";
    }
}

// The gallery's shown unlocks catch up with the restored level, as far as the chapter reached allows.
TEST_F(CloudFixture, TheCloudLoadCatchesTheGalleryUp) {
    GameManager& gm = Boot();
    SignIn();
    ASSERT_EQ(gm.LevelToCount.size(), 18u);
    for (int i = 0; i < 18; ++i) gm.Picture_Chapter[i] = i < 3 ? 1 : 2;
    gm.UnpackJson(json{{"ID", services::Services::Games().UserId()}, {"NowLevel", "6"}}.dump());
    EXPECT_EQ(gm.NowLevel, 6);
    EXPECT_EQ(gm.PictureLevel, 5);
    EXPECT_EQ(gm.PastLevel, 3);  // picture 3 belongs to chapter 2
    EXPECT_EQ(gm.PicturePastLevel, 2);
    EXPECT_EQ(Prefs::GetInt("DisBlockPastLevel"), 3);
    EXPECT_EQ(Prefs::GetInt("PicturePastLevel"), 2);
    EXPECT_EQ(Prefs::GetInt("DisBlockNowLevel"), 6);
    EXPECT_EQ(Prefs::GetInt("PictureLevel"), 5);
}

// What the slot holds besides a payload: nothing (a new player) or a payload padded with NULs.
TEST_F(CloudFixture, TheCloudSlotOfANewPlayerOrPaddedWithNuls) {
    GameManager& gm = Boot();
    SignIn();
    engine::LogCapture log;
    gm.LoadFromCloud();
    ASSERT_TRUE(WaitForLoad());
    EXPECT_TRUE(log.Contains("====Load할 내용이 없습니다===="));
    EXPECT_EQ(gm.FirstAccess(), 1);

    const std::string text = json{{"ID", services::Services::Games().UserId()}, {"Coin", "77"}}.dump();
    const std::string padded = text + std::string(5, '\0');
    json version = {{"data", platform::Base64::Encode(std::vector<uint8_t>(padded.begin(), padded.end()))},
                    {"description", "Saved at"},
                    {"playedTimeMs", 1000},
                    {"modifiedMs", 1}};
    ASSERT_TRUE(platform::Files::WriteAtomic(SlotFile(), json{{"versions", json::array({version})}}.dump()));
    gm.LoadFromCloud();
    ASSERT_TRUE(WaitForLoad());
    EXPECT_EQ(gm.iCoin(), 77);
}

// The first-start load never holds the title for longer than its bound: a service offline, a sign-in
// that keeps failing, or a service that never answers the open. Storage failures and the early ends
// clear it at once. The local profile stays, and a late answer is dropped.
TEST_F(CloudFixture, TheFirstStartCloudWaitIsBounded) {
    struct Case {
        const char* name;
        nlohmann::json settings;
        bool failSignIn, holdOpens;
        bool firstRun, reachable;
        double clearsAfter;  // seconds of game time; 0: at once
        const char* logged;
        int signIns;
    };
    auto mode = [](const char* m) { return json{{"gamesService", {{"mode", m}}}}; };
    const json online = mode("online"), offline = mode("offline"), failing = mode("failing");
    const double bound = CloudState::kLoadWaitSeconds;
    const std::vector<Case> cases = {
        {"service offline", offline, false, false, true, true, bound, "nobody signed in in time", 5},
        {"sign-in fails", online, true, false, true, true, bound, "nobody signed in in time", 5},
        {"open never answered", online, false, true, true, true, bound, "did not answer in time", 1},
        {"storage failing", failing, false, false, true, true, 0.1, "Load Fail", 1},
        {"not the first run", online, false, false, false, true, 0, "Use Local Save Data", 0},
        {"no network", online, false, false, true, false, 0, "First Access But Bad Network", 0},
    };
    for (const auto& c : cases) {
        // A copy in the cloud that would change the coins, were it read.
        useSpy = false;
        GameManager& writer = FreshInstall();
        SignIn();
        writer.SetiCoin(999);
        writer.SaveToCloud();
        ASSERT_TRUE(WaitForSave());

        json patch = c.settings;
        patch["device"] = {{"networkReachable", c.reachable}};
        testsupport::ScopedShippedSettings settingsOfTheCase(patch);
        useSpy = true;
        GameManager& gm = Reinstall();
        spy->failSignIn = c.failSignIn;
        spy->holdOpens = c.holdOpens;
        if (!c.firstRun) gm.SetFirstAccess(0);
        ASSERT_EQ(gm.iCoin(), 500);
        engine::LogCapture log;
        gm.LoadFromCloud();
        if (c.clearsAfter == 0) {
            EXPECT_FALSE(gm.isLoading) << c.name;
        } else {
            EXPECT_TRUE(gm.isLoading) << c.name;
            if (c.clearsAfter > 1) {
                RunSeconds(c.clearsAfter - 0.5);
                EXPECT_TRUE(gm.isLoading) << c.name;
            }
            RunSeconds(c.clearsAfter > 1 ? 0.6 : c.clearsAfter);
            EXPECT_FALSE(gm.isLoading) << c.name;
        }
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_EQ(spy->signIns, c.signIns) << c.name;
        // Whatever answers late changes nothing.
        spy->failSignIn = false;
        spy->ReleaseHeld();
        RunSeconds(3);
        EXPECT_EQ(gm.iCoin(), 500) << c.name;
        EXPECT_EQ(gm.FirstAccess(), c.firstRun ? 1 : 0) << c.name;
        EXPECT_FALSE(gm.isLoading) << c.name;
    }
}

// Saves asked while nobody is signed in wait as one: one sign-in attempt every 2 s (not one per save),
// one write at the sign-in, holding the last profile and the id of the player signed in by then.
TEST_F(CloudFixture, CloudSavesWhileSignedOutAreWrittenOnceAtTheSignIn) {
    useSpy = true;
    GameManager& gm = Boot();
    spy->failSignIn = true;
    for (int coins : {10, 20, 30}) {
        gm.SetiCoin(coins);
        gm.SaveToCloud();
        RunSeconds(0.5);
    }
    EXPECT_TRUE(gm.HasPendingSave());
    EXPECT_FALSE(gm.isSaving);
    RunSeconds(4);  // 5.5 s since the first save: attempts at 0, 2 and 4 s
    EXPECT_EQ(spy->signIns, 3);
    EXPECT_EQ(spy->commits, 0);

    spy->failSignIn = false;
    RunSeconds(2);
    ASSERT_TRUE(WaitForSave());
    EXPECT_EQ(spy->commits, 1);
    EXPECT_FALSE(gm.HasPendingSave());
    const std::string user = services::Services::Games().UserId();
    ASSERT_FALSE(user.empty());
    const json written = json::parse(gm.m_SaveData);
    EXPECT_EQ(written["ID"], user);
    EXPECT_EQ(written["Coin"], "30");

    // That copy is this player's: a reinstall restores it.
    useSpy = false;
    GameManager& again = Reinstall();
    again.LoadFromCloud();
    ASSERT_TRUE(WaitForLoad());
    EXPECT_EQ(again.iCoin(), 30);

    // Without a network nothing is kept for later.
    testsupport::ScopedShippedSettings offline(json{{"device", {{"networkReachable", false}}}});
    engine::LogCapture log;
    again.SaveToCloud();
    EXPECT_FALSE(again.HasPendingSave());
    EXPECT_FALSE(again.IsCoroutineRunning("GoogleSave"));
    EXPECT_TRUE(log.Contains("save to data local bad network "));
}

// A save while another is being written goes after it, with the newer profile; the played times of the
// two writes rise.
TEST_F(CloudFixture, ACloudSaveDuringAWriteFollowsIt) {
    useSpy = true;
    GameManager& gm = Boot();
    SignIn();
    spy->holdOpens = true;
    gm.SetiCoin(1);
    gm.SaveToCloud();
    eng->RunFrame();
    EXPECT_TRUE(gm.isSaving);
    gm.SetiCoin(2);
    gm.SaveToCloud();
    gm.SetiCoin(3);
    gm.SaveToCloud();
    EXPECT_TRUE(gm.HasPendingSave());
    spy->ReleaseHeld();
    eng->RunFrames(2);
    const int64_t firstPlayed = Slot()["versions"][0]["playedTimeMs"].get<int64_t>();
    EXPECT_EQ(SlotPayload()["Coin"], "1");
    EXPECT_EQ(spy->Held(), 1u);  // the next one opened as soon as the first was written
    spy->holdOpens = false;
    spy->ReleaseHeld();
    ASSERT_TRUE(WaitForSave());
    EXPECT_EQ(spy->commits, 2);
    EXPECT_EQ(SlotPayload()["Coin"], "3");
    EXPECT_GT(Slot()["versions"][0]["playedTimeMs"].get<int64_t>(), firstPlayed);
}

// A save the service never answers (its open or its commit) gives up after its bound: isSaving clears,
// a late answer changes nothing, and the payload (or a newer one asked meanwhile) is written at the next
// save or the next sign-in.
TEST_F(CloudFixture, ACloudSaveTheServiceNeverAnswersIsGivenUp) {
    struct Case {
        const char* name;
        bool holdCommit;      // else the open is held
        bool resumeBySignIn;  // else by the next save
    };
    const Case cases[] = {
        {"open, next save", false, false},
        {"open, next sign-in", false, true},
        {"commit, next save", true, false},
        {"commit, next sign-in", true, true},
    };
    const double bound = CloudState::kSaveWaitSeconds;
    for (const Case& c : cases) {
        useSpy = true;
        GameManager& gm = FreshInstall();
        SignIn();
        spy->holdOpens = !c.holdCommit;
        spy->holdCommits = c.holdCommit;
        engine::LogCapture log;
        gm.SetiCoin(1);
        gm.SaveToCloud();
        RunSeconds(bound - 0.5);
        EXPECT_TRUE(gm.isSaving) << c.name;
        EXPECT_EQ(spy->Held(), 1u) << c.name;
        gm.SetiCoin(2);
        gm.SaveToCloud();  // waits behind the unanswered one
        RunSeconds(0.6);
        EXPECT_FALSE(gm.isSaving) << c.name;
        EXPECT_TRUE(gm.HasPendingSave()) << c.name;
        EXPECT_FALSE(gm.IsCoroutineRunning("GoogleSave")) << c.name;
        EXPECT_TRUE(log.Contains("cloud save: the games service did not answer in time")) << c.name;

        // The late answer: the open's is not followed by a commit, the commit's clears nothing.
        spy->holdOpens = spy->holdCommits = false;
        spy->ReleaseHeld();
        RunSeconds(1);
        EXPECT_EQ(spy->commits, c.holdCommit ? 1 : 0) << c.name;
        EXPECT_TRUE(gm.HasPendingSave()) << c.name;

        if (c.resumeBySignIn) {
            services::Services::Games().SignOut();
            SignIn();
        } else {
            gm.SetiCoin(3);
            gm.SaveToCloud();
        }
        ASSERT_TRUE(WaitForSave()) << c.name;
        EXPECT_EQ(spy->commits, c.holdCommit ? 2 : 1) << c.name;
        EXPECT_EQ(SlotPayload()["Coin"], c.resumeBySignIn ? "2" : "3") << c.name;
        EXPECT_FALSE(gm.HasPendingSave()) << c.name;
    }
}

// Without wrong answers neither quiz key is written.
TEST_F(CloudFixture, ACloudPayloadWithoutWrongAnswersHasNoQuizKeys) {
    GameManager& gm = Boot();
    const ordered_json payload = gm.CreateJson();
    EXPECT_FALSE(payload.contains("IncQuizList"));
    EXPECT_FALSE(payload.contains("IncQuizWaitTimeList"));
    EXPECT_EQ(payload["ID"], "");  // nobody signed in yet: filled in when it is written
    for (const auto& [key, value] : payload.items())
        EXPECT_TRUE(value.is_array() || value.is_string()) << key;
}

#ifdef TQ_DEV_BUILD
TEST_F(CloudFixture, TheDeveloperDeletesTheCloudSlot) {
    GameManager& gm = Boot();
    engine::LogCapture log;
    gm.DeleteCloudData();
    EXPECT_TRUE(log.Contains("=====Delete Fail====="));
    SignIn();
    gm.SaveToCloud();
    ASSERT_TRUE(WaitForSave());
    ASSERT_TRUE(platform::Files::Exists(SlotFile()));
    gm.DeleteCloudData();
    eng->RunFrames(2);
    EXPECT_TRUE(log.Contains("=====Delete Success====="));
    EXPECT_FALSE(platform::Files::Exists(SlotFile()));
}
#endif

}  // namespace
