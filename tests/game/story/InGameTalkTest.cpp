// The talk of a stage through the real game (headless, fixed clock, seeded): the entrance talk by case,
// the waiting talk over a run of moves, the special talk with its tap and music, the chain talk, the
// five-moves talk, the hide timers, what a scene change or a retry leaves, and the bubbles' room for
// every shipped line. Talks are asked for on a running stage, with the moves left set by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "StageRun.h"
#include "TalkLog.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/BgmLoader.h"
#include "game/core/VoiceManager.h"
#include "game/data/DialogTalkTable.h"
#include "game/data/LM.h"
#include "game/data/MapTable.h"
#include "game/data/TalkMotionTable.h"
#include "game/story/ChMotionController.h"
#include "game/story/ChMotionTextureLoader.h"
#include "game/story/DialogManager.h"
#include "ui/BoxCollider.h"
#include "ui/UILabel.h"
#include "ui/UITexture.h"

namespace {

using engine::GameObject;

using talklog::Lines;

// A stage played up to its input, its own entrance talk stopped, voices off so no start voice waits.
struct Talking {
    // Owns the running game. The three pointers below lead into it, are null until Start() has
    // succeeded and must not be used after this object is gone.
    StageRun stage;
    GameManager* gm = nullptr;
    FieldUI* field = nullptr;
    DialogManager* talk = nullptr;
    explicit Talking(int n) : stage(n) {}
    bool Start() {
        // ToPlay() carries the stage up to the player's input, so its own entrance talk may
        // already be running by then; Quiet() clears that away at the end.
        if (!stage.Start() || !stage.ToPlay()) return false;
        gm = stage.Hub();
        field = stage.Field();
        talk = DialogManager::Instance();
        if (!gm || !field || !talk) return false;
        // A missing voice manager is no failure. If there is one it is switched off, because a
        // start voice that plays holds the entrance talk back for 4 seconds and would upset the
        // times the tests count.
        if (VoiceManager* voice = VoiceManager::Instance()) {
            voice->Stop_Voice();
            voice->SetVoiceOff(1);
        }
        Quiet();
        return true;
    }
    // Every talk stopped, the stage's talk state as at its start.
    void Quiet() {
        // Stop first, then reset. The stop ends what runs; the reset also gives back what a stage
        // allows once, such as the special talk. A test that needs the stage to go on calls
        // GameAllStopDialog() alone.
        talk->GameAllStopDialog();
        talk->GameResetDialogData();
        stage.run->RunFrames(2);
    }
    void Seconds(double s) { stage.run.RunSeconds(s); }
    // The left bubble is Tavrin's, whose line ids begin with "m_", and the right one Nerel's, with
    // "w_".
    GameObject* Bubble(bool left) { return (left ? field->LeftTalkBox : field->RightTalkBox).Get(); }
    bool Shown(bool left) { return Bubble(left)->ActiveInHierarchy(); }
    std::string Text(bool left) {
        return Bubble(left)->Find("Label")->GetComponent<engine::ui::UILabel>()->Text();
    }
    engine::ui::BoxCollider* TapArea() {
        return Bubble(true)->Find("GameIn_Texture")->GetComponent<engine::ui::BoxCollider>();
    }
    // The stage's move budget made `budget` (its maps' moves: the first map takes them all).
    void Budget(int budget) {
        // The budget is the sum over the stage's maps, so the first map gets all of it and the
        // others 0: 20 + 0 + 0 makes 20. The const_cast writes into the table's own rows, so the
        // change outlasts this call.
        for (int i = 0; i < gm->mCurStageData.miMapCount; ++i)
            if (const MapData* map = gm->mMapTable->Get(gm->mCurStageData.mMapName[static_cast<size_t>(i)]))
                const_cast<MapData*>(map)->miMoveCount = i == 0 ? budget : 0;
        // If the first map isn't in the table, the sum can't come out right and this fails. The
        // ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(gm->GetMoveCount(), budget);
    }
    // A talk runs.
    bool Busy() const {
        // Four flags, because each kind of talk may set its own: entrance, waiting, five moves or
        // chain.
        return talk->playingDialog || talk->waitDialog || talk->fiveMoveDialog || talk->chainGimDialog;
    }
};

TEST(InGameTalk, TheEntranceTalkSaysTheFirstMatchingCaseFirstSpeakerFirst) {
    Talking t(38);
    ASSERT_TRUE(t.Start());
    // Each row leaves the other cases unmatched. Stage 20 is the tenth stage of episode 2, as 2 x
    // 10 = 20, while stage 5 in episode 9 is no episode's end. Both streak rows are one below the
    // best, yet a streak of 5 gives Continue0 and one of 4 gives Continue_close.
    const struct {
        const char* what;
        int stage;
        int episode;
        int stars;
        int streak, bestStreak;
        const char* first;  // a pattern of the two lines, in order
        const char* second;
    } cases[] = {
        {"an explanation stage", 38, 9, 0, 0, 0, "w_Game_In_Entrance_Explain38",
         "m_Game_In_Entrance_Explain38"},
        {"a mixed-blocks stage", 54, 9, 0, 0, 0, "w_Game_In_Entrance_Mix54", "m_Game_In_Entrance_Mix54"},
        {"an episode's tenth stage", 20, 2, 0, 0, 0, "m_Game_In_Entrance_Ep_Progress1",
         "w_Game_In_Entrance_Ep_Progress1"},
        {"star box 8 of 10", 5, 9, 8, 0, 0, "m_Game_In_Entrance_Star_Progress1",
         "w_Game_In_Entrance_Star_Progress1"},
        {"star box full: the streaks decide", 5, 9, 10, 5, 6, "m_Game_In_Entrance_Continue0",
         "w_Game_In_Entrance_Continue0"},
        {"streak 4 of 5", 5, 9, 0, 4, 5, "m_Game_In_Entrance_Continue_close",
         "w_Game_In_Entrance_Continue_close"},
        {"a plain stage", 5, 9, 0, 0, 0, "m_Game_In_Entrance[0-2]", "w_Game_In_Entrance[0-2]"},
    };
    // The star rows count on this goal: 8 is close to it and 10 fills it, which passes the choice
    // on to the streaks.
    ASSERT_EQ(t.gm->GetStarBoxGoalCount(), 10);
    for (const auto& c : cases) {
        // All the values the rows name are set again for each case, on the one running stage, so
        // nothing of the case before decides the next.
        t.gm->miStageNo = c.stage;
        t.gm->SetInt_EpisodeNumber(c.episode);
        t.gm->SetStarBoxCount(c.stars);
        t.gm->SetMaxContinueStage(c.bestStreak);
        t.gm->SetContinueStage(c.streak);
        engine::LogCapture log;
        t.talk->Game_StartTalk();
        t.stage.run->RunFrames(1);
        // The first letter of the first pattern tells who speaks first. For 'w' that is Nerel, so
        // Shown(false), the right bubble, has to be up and the left one down.
        const bool nerelFirst = c.first[0] == 'w';
        EXPECT_TRUE(t.Shown(!nerelFirst)) << c.what;
        EXPECT_FALSE(t.Shown(nerelFirst)) << c.what;
        t.Seconds(2.5);
        // The first line has gone when the second shows.
        EXPECT_TRUE(t.Shown(nerelFirst)) << c.what;
        EXPECT_FALSE(t.Shown(!nerelFirst)) << c.what;
        // Each line stays for 2.5 s. With the 2.5 s before and this 2.6 s, both have had their
        // time and a little more.
        t.Seconds(2.6);
        EXPECT_FALSE(t.Shown(true) || t.Shown(false)) << c.what;
        EXPECT_FALSE(t.talk->playingDialog) << c.what;
        const auto lines = Lines(log);
        ASSERT_EQ(lines.size(), 2u) << c.what;
        EXPECT_TRUE(std::regex_match(lines[0], std::regex(c.first))) << c.what << ": " << lines[0];
        EXPECT_TRUE(std::regex_match(lines[1], std::regex(c.second))) << c.what << ": " << lines[1];
        EXPECT_EQ(lines[0].substr(1), lines[1].substr(1)) << c.what;
    }
}

TEST(InGameTalk, AStartVoiceThatPlaysDelaysTheEntranceTalkFourSeconds) {
    Talking t(38);
    ASSERT_TRUE(t.Start());
    VoiceManager* voice = VoiceManager::Instance();
    // Start() has switched the voices off, so they come back on for this test alone.
    voice->SetVoiceOff(0);
    engine::LogCapture log;
    t.talk->Game_StartTalk();
    // The delay depends on a voice that really plays. Where none does, there is nothing to measure
    // and the test is skipped.
    if (!voice->IsPlayVoice()) GTEST_SKIP() << "the start voice does not play in this build";
    t.Seconds(3.9);
    EXPECT_TRUE(Lines(log).empty());
    // 3.9 s and 0.2 s make 4.1 s, just past the delay. Only the first speaker's line is there
    // then; the answer is still to come.
    t.Seconds(0.2);
    EXPECT_EQ(Lines(log), std::vector<std::string>{"w_Game_In_Entrance_Explain38"});
}

TEST(InGameTalk, TheWaitingTalkComesEveryFifteenPercentOfTheBudgetAndNeverBelowSeven) {
    // The interval is the whole part of 15 percent of the budget. For 20 moves that is 3; for 6 it
    // is 0.9, so 0, and no waiting talk comes. 7 moves would be the first to give 1.
    for (int budget : {20, 6}) {
        Talking t(5);
        ASSERT_TRUE(t.Start());
        t.Budget(budget);
        // A low clear level keeps the special talk out, which needs more than 200, so the lines
        // can only be cheer or help.
        t.gm->SetiClearLevel(10);
        std::vector<int> talkedAt;  // moves used
        // Goes through the stage move by move. With 17 of 20 left, 3 are used and a talk is due;
        // the last one comes at 2 left, which is 18 used.
        for (int left = budget - 1; left >= 1; --left) {
            t.gm->miMoveCount = left;
            engine::LogCapture log;
            t.talk->StartFieldTalk();
            if (t.talk->waitDialog) {
                talkedAt.push_back(budget - left);
                const auto lines = Lines(log);
                ASSERT_FALSE(lines.empty());
                EXPECT_TRUE(std::regex_match(lines[0], std::regex("m_Game_In_Wait_(Cheer[01]|Help[0-3])")))
                    << lines[0];
                // The talk's two lines take 5 s. They have to be over before the next move is
                // tried, or the running talk would stand in the way of a new one.
                t.Seconds(5.1);
                EXPECT_FALSE(t.talk->waitDialog);
                EXPECT_EQ(Lines(log).size(), 2u);
            } else {
                EXPECT_TRUE(Lines(log).empty());
            }
        }
        if (budget == 20)
            EXPECT_EQ(talkedAt, (std::vector<int>{3, 6, 9, 12, 15, 18}));
        else
            EXPECT_TRUE(talkedAt.empty());
    }
}

TEST(InGameTalk, CheerWhenTheGoalsLeftOutweighTheMovesLeftElseHelp) {
    Talking t(5);
    ASSERT_TRUE(t.Start());
    t.Budget(20);
    t.gm->SetiClearLevel(10);
    const float rate = t.field->CheckNowMissionState();
    ASSERT_GE(rate, 0.0f);
    // Cheer or help depends on two shares: goals left against moves left. At 17 of 20 the moves'
    // share is 0.85, below the goals' 1, so it is cheer. At 23 it is 1.15, above 1, so it is help.
    // Both are whole intervals from the budget, 3 and -3 moves used.
    const struct {
        int left;
        const char* pattern;
    } cases[] = {
        // Early, no goal done: the rate is 1, the moves' share below it.
        {17, "m_Game_In_Wait_Cheer[01]"},
        // Moves added beyond the budget: more than all of it left, and the goals' share below that.
        {23, "m_Game_In_Wait_Help[0-3]"},
    };
    // The cases rest on this rate. With a goal already done, the share would be lower and 17 moves
    // left might turn to help.
    ASSERT_FLOAT_EQ(rate, 1.0f);
    for (const auto& c : cases) {
        t.gm->miMoveCount = c.left;
        engine::LogCapture log;
        t.talk->StartFieldTalk();
        ASSERT_FALSE(Lines(log).empty()) << c.left;
        EXPECT_TRUE(std::regex_match(Lines(log)[0], std::regex(c.pattern))) << Lines(log)[0];
        t.Seconds(5.1);
    }
}

TEST(InGameTalk, AStageWithoutCountableGoalsHasTheFullMissionRate) {
    Talking t(5);
    ASSERT_TRUE(t.Start());
    // With a total of 0 there is no share to work out, and the rate is given as 1.
    t.field->originTotalMissionCnt = 0;
    EXPECT_FLOAT_EQ(t.field->CheckNowMissionState(), 1.0f);
}

// Waiting talks asked for at a multiple of the interval, the stage's talk reset between them, until
// the special talk shows (or `tries` run out): whether it showed.
bool SpecialWithin(Talking& t, int left, int tries, engine::LogCapture& log) {
    // The special talk is drawn by chance among the waiting talks, so it takes repeated tries.
    // With a budget of 20, left has to make the moves used a multiple of 3, as 17, 14 and 5 do;
    // otherwise no talk comes at all.
    t.Budget(20);
    for (int i = 0; i < tries; ++i) {
        t.gm->miMoveCount = left;
        // The log grows over the tries, so the count before the request is the index of the first
        // line this try adds.
        const size_t before = Lines(log).size();
        t.talk->StartFieldTalk();
        const auto lines = Lines(log);
        // Returns with the special talk still running, so the caller can look at its bubble or tap
        // it. On a miss the talk is ended and reset before the next try.
        if (lines.size() > before && lines[before] == "m_Game_In_Wait_ActiveLeft0") return true;
        t.Quiet();
    }
    return false;
}

TEST(InGameTalk, TheSpecialTalkComesAboveTheTwoHundredthStageWithMoreThanFiveMovesOnceAStage) {
    Talking t(5);
    ASSERT_TRUE(t.Start());
    {
        // This block tries each limit from its closed side: stage 200 with plenty of moves, then
        // stage 201 with only 5 left, which is 15 used and so due for a waiting talk.
        engine::LogCapture log;
        t.gm->SetiClearLevel(200);
        EXPECT_FALSE(SpecialWithin(t, 17, 30, log));
        t.gm->SetiClearLevel(201);
        EXPECT_FALSE(SpecialWithin(t, 5, 30, log)) << "five moves left";
    }
    engine::LogCapture log;
    t.gm->SetiClearLevel(201);
    ASSERT_TRUE(SpecialWithin(t, 14, 40, log));
    // Tappable while Tavrin's line shows, with its mark; not once his 2.5 s are up.
    t.stage.run->RunFrames(1);
    EXPECT_TRUE(t.TapArea()->Enabled());
    EXPECT_TRUE(t.Bubble(true)->Find("Mark")->ActiveSelf());
    // The first line's time is up and Nerel's answer shows, so the tap area and its mark have to
    // be off.
    t.Seconds(2.5);
    EXPECT_FALSE(t.TapArea()->Enabled());
    EXPECT_FALSE(t.Bubble(true)->Find("Mark")->ActiveSelf());
    EXPECT_EQ(Lines(log).back(), "w_Game_In_Wait_ActiveLeft0");
    t.Seconds(2.6);
    // Once a stage: the rest of its waiting talks are cheer or help.
    for (int i = 0; i < 20; ++i) {
        // Gives 14, 11, 8 and 5 in turn, all multiples of 3 used, so each of the 20 rounds is due
        // for a waiting talk.
        t.gm->miMoveCount = 14 - 3 * (i % 4);
        const size_t before = Lines(log).size();
        t.talk->StartFieldTalk();
        const auto lines = Lines(log);
        if (lines.size() > before) {
            EXPECT_NE(lines[before], "m_Game_In_Wait_ActiveLeft0");
        }
        // Stopped, not reset: the stage goes on.
        t.talk->GameAllStopDialog();
        t.stage.run->RunFrames(1);
    }
}

TEST(InGameTalk, ATapOnTheSpecialBubbleChangesTheTrackAndEndsTheTaps) {
    Talking t(5);
    ASSERT_TRUE(t.Start());
    engine::LogCapture log;
    t.gm->SetiClearLevel(500);
    BgmLoader* music = BgmLoader::Instance();
    // The tests of the tracks need more than one to choose from besides the track that plays, so
    // the list has to hold at least four.
    ASSERT_GE(music->bgmKeyList.size(), 4u);
    // Track 1 is made the playing one, so the check after the tap can tell that another has taken
    // its place.
    music->ActiveTalkBGMChange(1);
    ASSERT_TRUE(SpecialWithin(t, 14, 40, log));
    t.stage.run->RunFrames(1);
    // The click goes through the UI by the object's path, so it also tests that the bubble can be
    // hit and not just what its handler does.
    ASSERT_TRUE(t.stage.run->Click("UI Root/FieldUI/Top/LeftTalkBox/GameIn_Texture"));
    t.stage.run->RunFrames(2);
    EXPECT_FALSE(music->NowGameBgm(1));
    EXPECT_FALSE(t.TapArea()->Enabled());
}

TEST(InGameTalk, TheSpecialTrackIsAnotherOfTheLevelsBandAndTheDrawEnds) {
    Talking t(5);
    ASSERT_TRUE(t.Start());
    BgmLoader* music = BgmLoader::Instance();
    ASSERT_GE(music->bgmKeyList.size(), 4u);
    // The loader is asked about each number in turn until one plays. -1 means that none of them
    // does.
    auto playing = [&] {
        for (int i = 0; i < static_cast<int>(music->bgmKeyList.size()); ++i)
            if (music->NowGameBgm(i)) return i;
        return -1;
    };
    // The higher level has track 3 in its band, the two lower ones don't. Track 1 is missing from
    // all three sets because it plays before each draw.
    const struct {
        int level;
        std::set<int> tracks;  // from 0; the one playing before is 1
    } cases[] = {{500, {0, 2, 3}}, {400, {0, 2}}, {250, {0, 2}}};
    for (const auto& c : cases) {
        t.gm->SetiClearLevel(c.level);
        std::set<int> picked;
        // Sixty draws make it very unlikely that a track of the band is missed. Track 1 is put
        // back before each one, so all the draws leave out the same track.
        for (int i = 0; i < 60; ++i) {
            music->ActiveTalkBGMChange(1);
            t.talk->ActionSpecialTalk(true, 0);
            picked.insert(playing());
        }
        EXPECT_EQ(picked, c.tracks) << c.level;
    }
    // A table of one track: the draw ends, on it.
    const auto first = *music->bgmKeyList.begin();
    // first is a copy, so it outlives the list it came from. With one track left, a draw that
    // insisted on a different one would never end.
    music->bgmKeyList = {first};
    music->ActiveTalkBGMChange(first.second);
    t.talk->ActionSpecialTalk(true, 0);
    EXPECT_TRUE(music->NowGameBgm(first.second));
}

TEST(InGameTalk, TheChainTalkIsNerelsByBandAndTheCountGoesBackEveryTime) {
    Talking t(5);
    ASSERT_TRUE(t.Start());
    // A count of 2 is too small for a talk; 4, 7 and 12 each fall into another band, with three
    // lines to draw from. The order is mixed, so no row relies on a rising count.
    const struct {
        int count;
        const char* pattern;  // none: no talk
    } cases[] = {{2, nullptr},
                 {7, "w_Game_In_Gimmic[3-5]"},
                 {12, "w_Game_In_Gimmic[6-8]"},
                 {4, "w_Game_In_Gimmic[0-2]"}};
    for (const auto& c : cases) {
        engine::LogCapture log;
        t.gm->chainGimCount = c.count;
        t.talk->CheckChainGimmic();
        // The count goes back to 0 even when it was too small for a talk. Left as it was, it would
        // add to the next chain.
        EXPECT_EQ(t.gm->chainGimCount, 0) << c.count;
        const auto lines = Lines(log);
        if (!c.pattern) {
            EXPECT_TRUE(lines.empty()) << c.count;
            EXPECT_FALSE(t.talk->chainGimDialog);
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.count;
        EXPECT_TRUE(std::regex_match(lines[0], std::regex(c.pattern))) << lines[0];
        EXPECT_FALSE(t.Shown(true));
        // The chain talk is a single line, so 2.6 s are enough where the two-line talks need 5.1.
        t.Seconds(2.6);
        EXPECT_FALSE(t.talk->chainGimDialog);
        EXPECT_FALSE(t.Shown(false));
    }
}

TEST(InGameTalk, TheChainTalkEndsAWaitingTalkThatLaterWaitingTalksStillFollow) {
    Talking t(5);
    ASSERT_TRUE(t.Start());
    t.Budget(20);
    t.gm->SetiClearLevel(10);
    t.gm->miMoveCount = 17;
    t.talk->StartFieldTalk();
    ASSERT_TRUE(t.talk->waitDialog);
    engine::LogCapture log;
    t.gm->chainGimCount = 6;
    t.talk->CheckChainGimmic();
    // The waiting talk is ended by the request itself, with no frame run in between, and its
    // bubble goes with it.
    EXPECT_FALSE(t.talk->waitDialog);
    EXPECT_FALSE(t.Shown(true));
    t.Seconds(2.6);
    t.gm->miMoveCount = 14;
    t.talk->StartFieldTalk();
    // Moves left 14 make 6 used, the next multiple of 3. Had the talk that was cut off left
    // something set, no later waiting talk would come.
    EXPECT_TRUE(t.talk->waitDialog);
}

TEST(InGameTalk, FiveMovesLeftTavrinThenNerelAndASecondRequestFreesTheRest) {
    Talking t(5);
    ASSERT_TRUE(t.Start());
    t.Budget(20);
    t.gm->SetiClearLevel(10);
    engine::LogCapture log;
    t.talk->StartFiveMove();
    t.stage.run->RunFrames(1);
    ASSERT_EQ(Lines(log).size(), 1u);
    EXPECT_TRUE(std::regex_match(Lines(log)[0], std::regex("m_Game_In_MoveFive[01]")));
    EXPECT_TRUE(t.Shown(true));
    // The other talks wait meanwhile.
    t.gm->miMoveCount = 17;
    t.talk->StartFieldTalk();
    EXPECT_FALSE(t.talk->waitDialog);
    t.Seconds(2.5);
    ASSERT_EQ(Lines(log).size(), 2u);
    EXPECT_EQ(Lines(log)[1].substr(1), Lines(log)[0].substr(1));
    EXPECT_TRUE(t.Shown(false));
    EXPECT_FALSE(t.Shown(true));
    // A second request while it runs stops it, and nothing of it holds the stage's talk.
    t.talk->StartFiveMove();
    EXPECT_FALSE(t.talk->fiveMoveDialog);
    EXPECT_FALSE(t.talk->playingDialog);
    t.talk->StartFieldTalk();
    EXPECT_TRUE(t.talk->waitDialog);
    t.Seconds(5.1);
    // So does StopTalkBox.
    t.talk->StartFiveMove();
    ASSERT_TRUE(t.talk->fiveMoveDialog);
    t.talk->StopTalkBox();
    EXPECT_FALSE(t.talk->fiveMoveDialog || t.talk->playingDialog);
    EXPECT_FALSE(t.Shown(true));
}

TEST(InGameTalk, AShownLineTakesItsMotionAndTheTalksEndOnTheDefaultPortraits) {
    Talking t(38);
    ASSERT_TRUE(t.Start());
    const TalkMotionData* motion = t.gm->mTalkMotionTable->Get("w_Game_In_Entrance_Explain38");
    ASSERT_NE(motion, nullptr);
    // The line's motion gives a key into Nerel's portrait codes. at() throws for a key that isn't
    // there, which fails the test and doesn't add an empty entry.
    const std::string code = ChMotionTextureLoader::Instance()->nerel_sd_Dic().at(motion->mData);
    auto portrait = [&](bool left) {
        const std::string& path = (left ? t.field->playerLeft : t.field->playerRight)
                                      ->Find("sd_Parts")
                                      ->GetComponent<engine::ui::UITexture>()
                                      ->TexturePath();
        // Takes the file name after the last slash. Without a slash rfind gives npos, and npos + 1
        // is 0, so the whole path is kept.
        return path.substr(path.rfind('/') + 1);
    };
    t.talk->Game_StartTalk();
    EXPECT_EQ(portrait(false), "sd_w" + code);
    // Both lines are over after 5 s. The portraits have to go back to 01, or the next talk would
    // begin on the last one's motion.
    t.Seconds(5.2);
    EXPECT_EQ(portrait(false), "sd_w01");
    EXPECT_EQ(portrait(true), "sd_m01");
    // A lobby line shows nothing in a stage.
    engine::LogCapture log;
    t.talk->LeftTalk(Situation::Lobby_In_Default0);
    EXPECT_TRUE(Lines(log).empty());
    EXPECT_FALSE(t.Shown(true));
}

TEST(InGameTalk, ASceneChangeOrARetryInTheMiddleOfEachTalkLeavesNothingShownOrRunning) {
    using Begin = void (*)(Talking&);
    // Begin is a plain function pointer, so these lambdas can't capture anything; what they need
    // comes in through the Talking&.
    const struct {
        const char* what;
        Begin begin;
    } talks[] = {
        {"entrance", [](Talking& t) { t.talk->Game_StartTalk(); }},
        {"waiting",
         [](Talking& t) {
             t.gm->miMoveCount = t.gm->GetMoveCount() - 3;
             t.talk->StartFieldTalk();
         }},
        {"chain",
         [](Talking& t) {
             t.gm->chainGimCount = 9;
             t.talk->CheckChainGimmic();
         }},
        {"five moves", [](Talking& t) { t.talk->StartFiveMove(); }},
    };
    for (bool retry : {true, false}) {
        for (const auto& talk : talks) {
            // A fresh stage for each talk and each way out, eight in all, so that nothing left by
            // one pair can hide or cause a failure in the next.
            Talking t(5);
            ASSERT_TRUE(t.Start());
            t.Budget(20);
            talk.begin(t);
            // One second is inside the first line's 2.5 s, so the talk is cut off with a bubble up
            // and its answer still to come.
            t.Seconds(1.0);
            ASSERT_TRUE(t.Busy()) << talk.what;
            // The log begins after the talk's first line, so what it holds was said after the cut.
            engine::LogCapture log;
            if (retry) {
                t.gm->StartStageOnScreen();
                t.stage.run->RunFrames(1);
                EXPECT_FALSE(t.Shown(true) || t.Shown(false)) << talk.what;
                EXPECT_FALSE(t.Busy()) << talk.what;
                // Only the new stage's own entrance talk follows.
                t.Seconds(6.0);
                for (const auto& line : Lines(log))
                    EXPECT_NE(line.find("_Game_In_Entrance"), std::string::npos) << talk.what << ": " << line;
                continue;
            } else {
                // The stage's objects go with the scene, but the talk manager is still asked
                // afterwards, so its flags and handles have to be cleared and not just its bubbles
                // hidden.
                t.gm->LoadLobby();
                ASSERT_TRUE(t.stage.run->RunUntil(
                    [&] {
                        return t.stage.run->Engine().ActiveSceneName() == "Lobby" && t.stage.CurtainDown();
                    },
                    60 * 20));
                t.Seconds(6.0);
            }
            EXPECT_FALSE(t.Busy()) << talk.what;
            // The lobby's own greeting follows; nothing of the stage's talk does.
            for (const auto& line : Lines(log))
                EXPECT_EQ(line.find("_Game_In_"), std::string::npos) << talk.what << ": " << line;
            // The sum is 0 when none of the four talks still holds a handle.
            EXPECT_EQ(t.talk->intro_Talk + t.talk->Wait_Talk + t.talk->chain_Talk + t.talk->fiveMove_Talk, 0u)
                << talk.what;
        }
    }
}

TEST(InGameTalk, EveryShippedLineOfAStageFitsItsBubbleInEachLanguage) {
    Talking t(5);
    ASSERT_TRUE(t.Start());
    auto* label = t.Bubble(false)->Find("Label")->GetComponent<engine::ui::UILabel>();
    // The bubble is switched on so that its label is live while it is measured. Only the right
    // bubble's label is used, for the lines of both speakers.
    t.Bubble(false)->SetActive(true);
    const engine::Vector2 room = label->Size();
    int checked = 0;
    for (LanguageType language : {LanguageType::Korean, LanguageType::Japanese, LanguageType::English}) {
        t.gm->SetLanguage(language);
        // The ids come from the Korean table for all three languages; GetDialogTalk() then gives
        // the text in the language just set.
        for (const auto& [id, row] : t.gm->mDialogTalkTable_Kor->GetDic()) {
            if (id.find("_Game_In_") == std::string::npos) continue;
            label->SetText(LM::GetDialogTalk(id));
            const engine::Vector2 printed = label->PrintedSize();
            // Half a unit is left for rounding, since the printed size needn't be a whole number.
            EXPECT_LE(printed.x, room.x + 0.5f) << id << " in " << static_cast<int>(language);
            EXPECT_LE(printed.y, room.y + 0.5f) << id << " in " << static_cast<int>(language);
            ++checked;
        }
    }
    // Fails if the filter above matched next to nothing, in which case the size checks would have
    // passed without testing anything. The count runs over all three languages together.
    EXPECT_GT(checked, 200);
}

TEST(StoryShotTest, TalkBubble) {
    StageRun stage(21);
    // ToPlay() isn't called here, because the talk has to be caught while it runs and not after
    // the stage has reached its input.
    ASSERT_TRUE(stage.Start());
    // The first line of Nerel's explanation, once the talk tables are in.
    std::string firstLine;
    auto drawn = [&] {
        // The tables may not be loaded in the first frames, so the line is looked up again on each
        // call until it is there, then kept.
        if (firstLine.empty() && DialogManager::HasLine(false, Situation::Game_In_Entrance_Explain21)) {
            const std::string line = LM::GetDialogTalk("w_Game_In_Entrance_Explain21");
            firstLine = line.substr(0, line.find('\n'));
        }
        // The count waits until the line is known, so an empty text is never looked for. One
        // printed line of the talk is enough to tell that the bubble shows.
        return !firstLine.empty() && stage.run.CountDrawn(firstLine) > 0;
    };
    ASSERT_TRUE(stage.run->RunUntil(drawn, 60 * 40));
    // Its fade-in over.
    stage.run.RunSeconds(0.5);
    const std::filesystem::path shots = std::filesystem::path(TQ_ASSETS_DIR).parent_path() / "shots";
    // Does nothing if the folder is already there, and saves the screenshot from failing if it
    // isn't.
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(stage.run->SaveScreenshot((shots / "story_talk.png").string()));
    EXPECT_TRUE(stage.Field()->RightTalkBox->ActiveInHierarchy());
}

}  // namespace
