// The lobby's talk through the running game on a manual clock: the greeting by case, taps on the
// characters and the reply, the special talk and its shortcuts, the idle talk, the tap gate, the stale
// tappable bubble, a language change between lines, and the bubbles' room for every shipped line.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EntryRun.h"
#include "TalkLog.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "game/core/DateTime.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/core/VoiceManager.h"
#include "game/data/DialogTalkTable.h"
#include "game/data/LM.h"
#include "game/story/DialogManager.h"
#include "game/story/panel_DialogLobby.h"
#include "services/LocalGamesService.h"
#include "services/Services.h"
#include "ui/BoxCollider.h"
#include "ui/UILabel.h"

namespace {

using engine::GameObject;

using talklog::Lines;

// The lobby reached on a profile past its first access, the entry's own greeting over, the game's talk
// manager talking; voices off so nothing plays unless a test plays it.
struct LobbyTalking {
    // Owns the running game. The three pointers below are borrowed from it and stay null until
    // Start succeeds, so a test asserts Start before it uses any of them.
    EntryRun e;
    GameManager* gm = nullptr;
    LobbyUI* ui = nullptr;
    DialogManager* talk = nullptr;

    // Returns false when the entry does not start, when the hub, the lobby or the talk manager is
    // absent, or when the game has not come to rest after the greeting. `hour` is the clock's
    // local hour at the start.
    bool Start(int hour = 10) {
        // Both settings come before e.Start: the callback handed to it stamps the attendance with
        // DateTime::Now(), which has to read the clock's day.
        e.fakeTalk = false;
        e.clock.SetLocal(2024, 6, 1, hour, 0, 0);
        if (!e.Start([](GameManager& hub) {
                hub.SetFirstAccess(0);
                hub.SetInt_IsPreReserveReward(1);
                hub.SetAttendTime(DateTime::Now());
            }))
            return false;
        gm = e.Hub();
        ui = e.Lobby();
        talk = DialogManager::Instance();
        if (!gm || !ui || !talk) return false;
        if (VoiceManager* voice = VoiceManager::Instance()) voice->SetVoiceOff(1);
        // The entry's greeting over.
        e.RunSeconds(12);
        return e.Rested();
    }
    // Every lobby talk stopped and reset as on a new lobby visit; the idle loop from 0.
    void Quiet() {
        // Talks are stopped before their data and the idle count are reset. The two frames that
        // follow already belong to the new idle count, so tests leave a margin of a tenth of a
        // second or more around the 25 s mark.
        talk->AllStopDialog();
        talk->ResetLobbyDialogData();
        talk->ResetWaitTime();
        e.Run().RunFrames(2);
    }
    // Left is Tavrin, whose line ids start with "m_"; right is Nerel, whose ids start with "w_".
    // Each `left` flag in these tests follows that pairing.
    GameObject* Bubble(bool left) { return (left ? ui->LeftTalkBox : ui->RightTalkBox).Get(); }
    bool Shown(bool left) { return Bubble(left)->ActiveInHierarchy(); }
    engine::ui::BoxCollider* TapArea(bool left) {
        return Bubble(left)
            ->Find(left ? "LobbyIn_Texture" : "LobbyInRight_Texture")
            ->GetComponent<engine::ui::BoxCollider>();
    }
    // Clicks the character, which asks for a touch talk. TapBubble clicks the texture inside the
    // bubble instead, which is where a special talk's shortcut sits.
    bool Tap(bool left) {
        return e.Run().Click(LobbyRunPath(left ? "Characters/player_left" : "Characters/player_right"));
    }
    bool TapBubble(bool left) {
        return e.Run().Click(LobbyRunPath(left ? "Characters/LeftTalkBox/LobbyIn_Texture"
                                               : "Characters/RightTalkBox/LobbyInRight_Texture"));
    }
    static std::string LobbyRunPath(const std::string& inLobby) { return "UI Root/LobbyUI/" + inLobby; }
    // Seconds of game time until the next "Talk:" line (at most `limit`); the line in `id`.
    double UntilLine(engine::LogCapture& log, std::string& id, double limit = 10) {
        // Lines already in the log are left out by this count. If several new lines arrive in one
        // frame, `id` gets the first; on a timeout it is empty and the result is about `limit`.
        const size_t before = Lines(log).size();
        const double start = engine::Time::GameTimeAsDouble();
        // The limit is handed on as frames at 60 to the second, so the default 10 s becomes 600
        // frames.
        e.Run().RunUntil([&] { return Lines(log).size() > before; }, static_cast<int64_t>(limit * 60));
        const std::vector<std::string> lines = Lines(log);
        id = lines.size() > before ? lines[before] : std::string();
        return engine::Time::GameTimeAsDouble() - start;
    }
};

// Reads only the collider's own switch, not whether the bubble is showing, so it also tells of a
// shortcut left on in a bubble that has gone.
bool TapAreaOn(LobbyTalking& t, bool left) {
    engine::ui::BoxCollider* area = t.TapArea(left);
    return area && area->Enabled();
}

// The first episode of chapter 1 cleared and not seen yet: the unlock sequence moves the story on and
// holds the lobby's taps for the greeting.
void FirstSeen(GameManager& gm) {
    // Starting from episode 1 makes the story's move visible: the test of the held taps reads
    // episode 2 one frame after StartLobby.
    gm.SetInt_ChapterNumber(1);
    gm.SetInt_EpisodeNumber(1);
    gm.SetiClearLevel(10);
    gm.SetInt_EpFirstLook(1);
}

// --- The greeting ---------------------------------------------------------------------------------------

TEST(LobbyTalk, TheGreetingSaysTheFirstMatchingCaseAfterItsVoice) {
    // One running game serves every case, so the loop below has to put back the flags, the game
    // state and the clock before each profile is applied.
    LobbyTalking t;
    ASSERT_TRUE(t.Start());
    GameManager& gm = *t.gm;
    // Writes the leave time as tick text counted back from the current clock, so it must be called
    // after the case's hour is set. With the clock at 14:00 on 1 June, 30 hours gives 08:00 on 31
    // May.
    auto leftAgo = [&](double hours) {
        EncryptedPlayerPrefs::SetString(
            "EndGameDate",
            DateTime(DateTime::Now().Ticks - static_cast<int64_t>(hours * 3600 * DateTime::TicksPerSecond))
                .TicksText());
    };
    struct Case {
        const char* name;
        int hour;
        std::function<void()> profile;
        std::string line;           // Tavrin's talk id, up to its number
        std::vector<double> waits;  // the seconds before it (one of)
        std::function<void()> after;
    };
    const std::vector<Case> cases = {
        {"first access",
         10,
         [&] { gm.SetFirstAccess(1); },
         "m_Lobby_In_FirstAccess",
         {3.0},
         [&] {
             EXPECT_EQ(gm.FirstAccess(), 0);
             EXPECT_EQ(gm.FirstLobby(), 0);
         }},
        {"an episode first seen",
         10,
         [&] { FirstSeen(gm); },
         "m_Lobby_In_ClearEp",
         {3.5},
         [&] { EXPECT_FALSE(t.talk->waitEpFirstLookSetting); }},
        {"a clear in a streak of 2",
         10,
         [&] {
             gm.ChangeGameState(GameState::ResultClear);
             gm.SetContinueStage(2);
         },
         "m_Lobby_In_StageClear0",
         {3.5},
         [&] { EXPECT_EQ(gm.mGameState, GameState::None); }},
        {"a clear in a streak of 3",
         10,
         [&] {
             // Three is the boundary: a streak of 2 gets StageClear0 after 3.5 s, while 3 gets
             // StageClear1 after 5 s.
             gm.ChangeGameState(GameState::ResultClear);
             gm.SetContinueStage(3);
         },
         "m_Lobby_In_StageClear1",
         {5.0},
         nullptr},
        {"a failed stage",
         10,
         [&] { gm.ChangeGameState(GameState::ResultFail); },
         "m_Lobby_In_StageFail0",
         {0.5},
         [&] { EXPECT_EQ(gm.mGameState, GameState::None); }},
        {"first lobby at 07:30, left 2 h before",
         7,
         [&] {
             gm.SetFirstLobby(1);
             leftAgo(2);
         },
         "m_Lobby_In_Morning",
         {3.0, 5.0},
         [&] { EXPECT_EQ(gm.FirstLobby(), 0); }},
        {"first lobby, left 30 h before",
         14,
         [&] {
             // A long absence wins over the time of day: at 14:00 without a leave time the default
             // line is expected, with 30 hours away it is the meeting-again one.
             gm.SetFirstLobby(1);
             leftAgo(30);
         },
         "m_Lobby_In_MeetAgain",
         {3.0, 5.0},
         nullptr},
        {"first lobby at 14:00, never left",
         14,
         [&] {
             gm.SetFirstLobby(1);
             // The case before this one stored a leave time of 30 hours ago, and Quiet does not
             // touch the preferences here, so the key has to be deleted or that absence could
             // choose the line.
             EncryptedPlayerPrefs::DeleteKey("EndGameDate");
         },
         "m_Lobby_In_Default",
         {3.0, 5.0},
         nullptr},
        {"first lobby at 07:30, a leave time that does not read",
         7,
         [&] {
             gm.SetFirstLobby(1);
             // This text stays stored for the 18:00 and 12:00 cases below, which set no leave time
             // of their own. They too show that an unreadable value leaves the choice to the hour.
             EncryptedPlayerPrefs::SetString("EndGameDate", "not a date");
         },
         "m_Lobby_In_Morning",
         {3.0, 5.0},
         nullptr},
        {"first lobby at 18:00",
         18,
         [&] { gm.SetFirstLobby(1); },
         "m_Lobby_In_Evening0",
         {3.0, 5.0},
         nullptr},
        {"first lobby at 12:00", 12, [&] { gm.SetFirstLobby(1); }, "m_Lobby_In_Noon", {3.0, 5.0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's talk is stopped first; only then are the flags and the state
        // cleared, so nothing from that talk can act on the new profile.
        t.Quiet();
        gm.SetFirstAccess(0);
        gm.SetFirstLobby(0);
        gm.ChangeGameState(GameState::None);
        // Hour 7 runs at 07:30 and the others on the full hour. This precedes the profile because
        // leftAgo reads the clock.
        t.e.clock.SetLocal(2024, 6, 1, c.hour, c.hour == 7 ? 30 : 0, 0);
        c.profile();
        engine::LogCapture log;
        t.talk->StartLobby();
        std::string id;
        const double waited = t.UntilLine(log, id);
        EXPECT_EQ(id.substr(0, c.line.size()), c.line);
        bool onTime = false;
        // First-lobby cases accept either of two waits. The 0.05 s allowance is three frames at 60
        // to the second.
        for (double w : c.waits) onTime = onTime || std::abs(waited - w) < 0.05;
        EXPECT_TRUE(onTime) << "after " << waited << " s";
        EXPECT_TRUE(t.Shown(true));
        if (c.after) c.after();
        // Nerel says the same 2.5 s later, and the greeting ends.
        std::string second;
        EXPECT_NEAR(t.UntilLine(log, second), 2.5, 0.05);
        // Dropping the two letters "m_" and adding "w_" gives the partner line: "m_Lobby_In_Noon"
        // must be answered by "w_Lobby_In_Noon".
        EXPECT_EQ(second, "w_" + id.substr(2));
        // Nerel's line lasts 2.5 s, so after 2.6 s the playing, touch and tap-gate flags must all
        // be down again.
        t.e.RunSeconds(2.6);
        EXPECT_FALSE(t.talk->lobby_PlayingDialog);
        EXPECT_FALSE(t.talk->lobby_CharacterTouchState);
        EXPECT_FALSE(t.talk->waitEpFirstLookSetting);
    }
}

// In a seeded run (the bot's, a replay) the first lobby's greeting draws alike at every hour, so the run
// deals the same boards whatever the time of day.
TEST(LobbyTalk, TheFirstLobbysGreetingDrawsAlikeAtEveryHourOfASeededRun) {
    LobbyTalking t;
    ASSERT_TRUE(t.Start());
    // Set only after Start, so the entry itself runs unseeded. The destructor clears the flag when
    // the test leaves early through a failed assertion too, so later tests are not left in a
    // seeded run.
    struct Seeded {
        Seeded() { engine::Random::SetSeededRun(true); }
        ~Seeded() { engine::Random::SetSeededRun(false); }
    } seeded;
    // Holds, for each hour, the number the generator gives right after the greeting's first line.
    std::vector<uint32_t> next;
    for (int hour : {7, 12, 14, 18, 19, 23}) {
        SCOPED_TRACE(hour);
        t.Quiet();
        t.gm->SetFirstLobby(1);
        EncryptedPlayerPrefs::DeleteKey("EndGameDate");
        t.e.clock.SetLocal(2024, 6, 1, hour, 0, 0);
        // Seeded after Quiet has run its frames, so that any draw made there cannot shift the
        // sequence being compared.
        engine::Random::InitState(42);
        engine::LogCapture log;
        t.talk->StartLobby();
        std::string id;
        t.UntilLine(log, id);
        EXPECT_EQ(id.substr(0, 11), "m_Lobby_In_");
        // Probes the generator's position: had one hour's greeting drawn once more than another's,
        // its stream would be one step ahead and this number would differ.
        next.push_back(engine::Random::Shared().NextU32());
    }
    for (uint32_t n : next) EXPECT_EQ(n, next.front());
}

TEST(LobbyTalk, AnEpisodeClearHoldsTheLobbysTapsUntilItsWaitIsOver) {
    LobbyTalking t;
    ASSERT_TRUE(t.Start());
    t.Quiet();
    t.gm->SetFirstLobby(0);
    FirstSeen(*t.gm);
    t.talk->StartLobby();
    t.e.Run().RunFrames(1);
    EXPECT_EQ(t.gm->Int_EpisodeNumber(), 2) << "the unlock sequence moved the story on";
    // With the single frame above this is about 3.32 s, still short of the 3.5 s wait of this
    // greeting; the 0.3 s further down brings it to about 3.62 s.
    t.e.RunSeconds(3.3);
    EXPECT_TRUE(t.talk->waitEpFirstLookSetting) << "held through the episode-clear voice";
    EXPECT_TRUE(t.ui->EntryWaiting());
    t.e.RunSeconds(0.3);
    EXPECT_FALSE(t.talk->waitEpFirstLookSetting);
}

TEST(LobbyTalk, AClearInALongStreakWhileAVoicePlaysSpeaksAtOnce) {
    LobbyTalking t;
    ASSERT_TRUE(t.Start());
    t.Quiet();
    VoiceManager* voice = VoiceManager::Instance();
    ASSERT_NE(voice, nullptr);
    // Start switched voices off. They have to be on here because the case depends on a voice that
    // is really sounding.
    voice->SetVoiceOff(0);
    voice->Play_Voice("Voice_FirstAccess", 1.0f);
    if (!voice->IsPlayVoice()) GTEST_SKIP() << "voices do not play in this build";
    t.gm->SetFirstLobby(0);
    t.gm->ChangeGameState(GameState::ResultClear);
    // A streak of 4 takes the same line as 3, which otherwise waits 5 s. Seeing it within two
    // frames shows that the wait was dropped.
    t.gm->SetContinueStage(4);
    engine::LogCapture log;
    t.talk->StartLobby();
    t.e.Run().RunFrames(2);
    EXPECT_EQ(Lines(log), std::vector<std::string>{"m_Lobby_In_StageClear1"});
}

// The soft-lock: a greeting that finds the idle talk showing says nothing and changes nothing but the
// tap gate, which it releases.
TEST(LobbyTalk, AGreetingSkippedForTheIdleTalkReleasesTheTapGate) {
    LobbyTalking t;
    ASSERT_TRUE(t.Start());
    t.Quiet();
    // Just past the 25 s idle mark, so the first idle line is still showing when the greeting is
    // asked for.
    t.e.RunSeconds(25.2);
    ASSERT_TRUE(t.talk->lobby_WaitDialog) << "the idle talk shows";
    t.gm->SetFirstAccess(1);
    // Raised by hand, so the check below sees StartLobby release it even though no greeting is
    // said.
    t.talk->waitEpFirstLookSetting = true;
    engine::LogCapture log;
    t.talk->StartLobby();
    t.e.Run().RunFrames(2);
    EXPECT_FALSE(t.talk->waitEpFirstLookSetting);
    // The first access is not used up by a greeting that was never spoken.
    EXPECT_EQ(t.gm->FirstAccess(), 1);
    for (const std::string& id : Lines(log)) EXPECT_EQ(id.find("FirstAccess"), std::string::npos) << id;
    EXPECT_TRUE(t.ui->TakesTaps());
}

// --- Taps -----------------------------------------------------------------------------------------------

TEST(LobbyTalk, ATouchTalkTakesNoTapInItsFirstSecondAndCutsToTheReplyInItsLast) {
    LobbyTalking t;
    ASSERT_TRUE(t.Start());
    t.Quiet();
    t.talk->lobby_IsLeftTalk = {1, 3};  // both with Nerel's reply
    engine::LogCapture log;
    ASSERT_TRUE(t.Tap(true));
    // Half a second in, on the other character: the tap is delivered but must add no line.
    t.e.RunSeconds(0.5);
    ASSERT_TRUE(t.Tap(false));
    t.e.RunSeconds(0.1);
    EXPECT_EQ(Lines(log), std::vector<std::string>{"m_Lobby_In_TouchLeft1"})
        << "the first second takes no tap";
    // Now 1.2 s into the talk, past the deaf first second and well before the reply would come by
    // itself at 2.5 s.
    t.e.RunSeconds(0.6);
    ASSERT_TRUE(t.talk->lobby_CharacterTouchState);
    ASSERT_TRUE(t.Tap(true));
    t.e.Run().RunFrames(1);
    EXPECT_EQ(Lines(log), (std::vector<std::string>{"m_Lobby_In_TouchLeft1", "w_Lobby_In_TouchLeft1"}));
    EXPECT_FALSE(t.Shown(true));
    EXPECT_TRUE(t.Shown(false));
    // The reply fires once and its timer ends the touch state 2.5 s later.
    t.e.RunSeconds(1.1);
    EXPECT_TRUE(t.talk->playingDel);
    t.e.RunSeconds(1.5);
    EXPECT_FALSE(t.talk->playingDel);
    EXPECT_FALSE(t.talk->lobby_CharacterTouchState);
    // Still two lines after the point where the uncut reply would have come, so the cut did not
    // leave a second reply pending.
    EXPECT_EQ(Lines(log).size(), 2u);
}

TEST(LobbyTalk, ATouchTalkRepliesAfterTwoAndAHalfSecondsOrEndsWithoutAReplyLine) {
    struct Case {
        int entry;
        bool reply;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.entry);
        // Built anew for each case, so both start from the same state of the touch talk's pool and
        // counters.
        LobbyTalking t;
        ASSERT_TRUE(t.Start());
        t.Quiet();
        // A pool of one entry makes the pick certain, and also empties it so that the refill can
        // be checked at the end.
        t.talk->lobby_IsLeftTalk = {c.entry};
        engine::LogCapture log;
        ASSERT_TRUE(t.Tap(true));
        // 2.45 s is just before the change and 2.55 s just after it. Entry 1 then goes on to the
        // reply; entry 0 ends its touch state at the same moment.
        t.e.RunSeconds(2.45);
        EXPECT_EQ(Lines(log).size(), 1u);
        t.e.RunSeconds(0.1);
        if (c.reply) {
            EXPECT_EQ(Lines(log).back(), "w_Lobby_In_TouchLeft1");
            EXPECT_TRUE(t.talk->lobby_CharacterTouchState);
            EXPECT_FALSE(t.Shown(true)) << "Tavrin's bubble hidden when Nerel answers";
            t.e.RunSeconds(2.6);
        }
        EXPECT_FALSE(t.talk->lobby_CharacterTouchState);
        EXPECT_EQ(Lines(log).size(), c.reply ? 2u : 1u);
        // The pool was refilled once empty.
        EXPECT_EQ(t.talk->lobby_IsLeftTalk.size(), 9u);
    }
}

TEST(LobbyTalk, EverySixthTouchTalkIsASpecialTalkTappableForItsLineOnly) {
    LobbyTalking t;
    ASSERT_TRUE(t.Start());
    t.Quiet();
    engine::LogCapture log;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(t.Tap(true));
        // A line and its reply take 5 s, so each talk is over before the next tap. Five rounds
        // last 26 s, but each tap restarts the idle count, so the idle talk does not cut in.
        t.e.RunSeconds(5.2);
    }
    for (const std::string& id : Lines(log)) EXPECT_EQ(id.find("ActiveTalk"), std::string::npos) << id;
    // Entries 0 to 2 are the left character's and 3 to 5 the right's, so 4 is index 1 on the
    // right: 4 - 3 = 1. It is set after the five ordinary talks, ready for the sixth.
    t.talk->lobby_ActiveTalk = {4};  // Nerel's second
    const size_t before = Lines(log).size();
    ASSERT_TRUE(t.Tap(true));
    t.e.Run().RunFrames(1);
    ASSERT_GT(Lines(log).size(), before);
    EXPECT_EQ(Lines(log)[before], "w_Lobby_In_ActiveTalkRight1") << "the pool's character speaks";
    // The left character was tapped, yet the side now names the speaker and not the one touched.
    EXPECT_FALSE(t.talk->touchLeftClick);
    EXPECT_EQ(t.talk->activeIndex, 1);
    // The count towards the next special talk starts again from 0.
    EXPECT_EQ(t.talk->active_Point, 0);
    EXPECT_TRUE(TapAreaOn(t, false));
    t.e.RunSeconds(2.4);
    EXPECT_TRUE(TapAreaOn(t, false));
    t.e.RunSeconds(0.2);
    EXPECT_FALSE(TapAreaOn(t, false)) << "its line gone, the bubble takes no tap";
    // Another line in that bubble never carries the old shortcut.
    t.talk->Toggle_TalkBoxCollider(true);
    // Called directly with the collider switched on just before, so it is the new line itself that
    // has to switch it off.
    t.talk->RightTalk(Situation::Lobby_In_Wait0);
    EXPECT_FALSE(TapAreaOn(t, false));
}

TEST(LobbyTalk, EachSpecialTalkShortcutReachesItsOpener) {
    LobbyTalking t;
    ASSERT_TRUE(t.Start());
    struct Case {
        int entry;
        std::vector<std::string> reached;  // any of these in the log, or a popup over the lobby
    };
    const Case cases[] = {
        {0, {"ShowRoulettePopup", "Roulette"}},
        {1, {"Daruma"}},
        {2, {"StarBox"}},
        {3, {"ShowPanel_Recollection", "Recollection"}},
        {4, {"ShowPanel_music", "Music", "music"}},
        {5, {"LeaderBoard", "Leaderboard", "leaderboard", "LogIn"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Closes whatever the previous shortcut opened until the lobby is on top or nothing has
        // the focus. The pause gives each popup time to go before the next look.
        while (t.gm->PeekUIFocus() && t.gm->PeekUIFocus() != t.ui->GetGameObject()) {
            t.gm->HidePopup();
            t.e.RunSeconds(0.4);
        }
        t.Quiet();
        // A sign-in in progress counts as a reached opener below, so one left over from an earlier
        // case would make this one pass wrongly.
        t.gm->isProgressLogIn = false;
        // Stands for five touch talks already made, so the next tap is the sixth and gives the
        // special talk.
        t.talk->active_Point = 5;
        t.talk->lobby_ActiveTalk = {c.entry};
        const bool left = c.entry < 3;
        ASSERT_TRUE(t.Tap(!left));  // either character; the pool names the speaker
        t.e.RunSeconds(0.5);
        ASSERT_TRUE(t.Shown(left));
        // Opened after the talk's own line is out, so only what the bubble's tap writes is
        // searched for the marks.
        engine::LogCapture log;
        ASSERT_TRUE(t.TapBubble(left));
        t.e.RunSeconds(0.3);
        // The leaderboard is the games service's own list (or its sign-in first).
        auto* games = dynamic_cast<services::LocalGamesService*>(&services::Services::Games());
        // Read before CloseShown, which takes the list away again so that the next case does not
        // find it.
        const bool board = games && games->Shown().kind == services::ShownList::Kind::Leaderboard;
        if (games) games->CloseShown();
        // Any one sign is enough: another panel on top, a sign-in under way, the leaderboard list,
        // or a log line holding one of the case's marks.
        bool reached = t.gm->PeekUIFocus() != t.ui->GetGameObject() || t.gm->isProgressLogIn || board;
        for (const std::string& line : log.Lines())
            for (const std::string& mark : c.reached)
                reached = reached || line.find(mark) != std::string::npos;
        EXPECT_TRUE(reached);
    }
}

// --- The idle talk --------------------------------------------------------------------------------------

TEST(LobbyTalk, TheIdleTalkComesEveryTwentyFiveSecondsAndTakesNoTap) {
    LobbyTalking t;
    ASSERT_TRUE(t.Start());
    t.Quiet();
    engine::LogCapture log;
    t.e.RunSeconds(24.9);
    EXPECT_TRUE(Lines(log).empty());
    t.e.RunSeconds(0.2);
    ASSERT_EQ(Lines(log).size(), 1u);
    EXPECT_EQ(Lines(log)[0].substr(0, 15), "m_Lobby_In_Wait");
    EXPECT_TRUE(t.talk->lobby_WaitDialog);
    ASSERT_TRUE(t.Tap(true));
    t.e.RunSeconds(0.5);
    EXPECT_FALSE(t.talk->co_LobbyCharacterDialog) << "a tap during the idle talk starts nothing";
    // Adds up to 30.2 s since Quiet: the idle talk began at 25 s and its two lines take 2.5 s
    // each.
    t.e.RunSeconds(4.6);  // both lines over at 30 s
    EXPECT_FALSE(t.talk->lobby_WaitDialog);
    ASSERT_EQ(Lines(log).size(), 2u);
    // The next one 25 s after this one ended.
    t.e.RunSeconds(24.6);
    EXPECT_EQ(Lines(log).size(), 2u);
    t.e.RunSeconds(0.5);
    ASSERT_EQ(Lines(log).size(), 3u);
    EXPECT_EQ(Lines(log)[2].substr(0, 15), "m_Lobby_In_Wait");
    // A tap on a character 10 s after that one ended starts the count again.
    t.e.RunSeconds(15);
    ASSERT_TRUE(t.Tap(false));
    // Counts the idle lines of both characters, so the touch talk's own lines do not disturb the
    // comparison.
    auto idleLines = [&] {
        int n = 0;
        for (const std::string& id : Lines(log)) n += id.find("_Lobby_In_Wait") != std::string::npos;
        return n;
    };
    const int before = idleLines();
    t.e.RunSeconds(24.8);
    EXPECT_EQ(idleLines(), before);
    t.e.RunSeconds(0.4);
    EXPECT_EQ(idleLines(), before + 1);
}

TEST(LobbyTalk, TheStartButtonStopsEveryLobbyTalk) {
    LobbyTalking t;
    ASSERT_TRUE(t.Start());
    t.Quiet();
    ASSERT_TRUE(t.Tap(true));
    t.e.RunSeconds(0.2);
    ASSERT_TRUE(t.Shown(true));
    // The two calls are made directly on the talk manager, without a click on the button. They
    // must both hide the bubble in view and end the idle loop, which 30 s of silence then shows.
    t.talk->ResetWaitTime();
    t.talk->StopWaitDialog();
    EXPECT_FALSE(t.Shown(true));
    engine::LogCapture log;
    t.e.RunSeconds(30);
    EXPECT_TRUE(Lines(log).empty()) << "the idle loop stays stopped";
}

TEST(LobbyTalk, ALanguageChangeBetweenTwoLinesShowsTheNextInTheNewLanguage) {
    LobbyTalking t;
    ASSERT_TRUE(t.Start());
    t.Quiet();
    t.gm->SetLanguage(LanguageType::English);
    // Kept from before the change, so the last check can tell that the reply really is in another
    // language and not merely equal to the table.
    const std::string englishReply = LM::GetDialogTalk("w_Lobby_In_TouchLeft1");
    t.talk->lobby_IsLeftTalk = {1};
    ASSERT_TRUE(t.Tap(true));
    t.e.RunSeconds(0.2);
    auto text = [&](bool left) {
        return t.Bubble(left)->Find("Label")->GetComponent<engine::ui::UILabel>()->Text();
    };
    EXPECT_EQ(text(true), LM::GetDialogTalk("m_Lobby_In_TouchLeft1"));
    t.gm->SetLanguage(LanguageType::Japanese);
    // 2.6 s after the tap in all, just into the reply, whose text has to be looked up when it is
    // shown and not when the talk began.
    t.e.RunSeconds(2.4);
    ASSERT_TRUE(t.Shown(false));
    EXPECT_EQ(text(false), LM::GetDialogTalk("w_Lobby_In_TouchLeft1"));
    EXPECT_NE(text(false), englishReply);
}

TEST(LobbyTalk, ASceneChangeInTheMiddleOfEachLobbyTalkLeavesNothingRunning) {
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        LobbyTalking t;
        ASSERT_TRUE(t.Start());
        t.Quiet();
        if (which == 0) {
            t.gm->SetFirstLobby(1);
            t.talk->StartLobby();  // the greeting
        } else if (which == 1) {
            t.talk->lobby_IsLeftTalk = {1};
            ASSERT_TRUE(t.Tap(true));
            t.e.RunSeconds(2.6);  // in the reply
        } else {
            t.e.RunSeconds(25.5);  // in the idle talk
        }
        // Leaves each talk unfinished: the greeting is still in its wait of at least 3 s, the
        // reply is at 3.1 of 5 s, and the idle talk is in its first line at 26 s.
        t.e.RunSeconds(0.5);
        t.gm->miStageNo = 1;
        t.gm->LoadGame();
        ASSERT_TRUE(t.e.Run().RunUntil([&] { return t.gm->mSceneType == SceneType::Game; }, 60 * 20));
        // Longer than the 5 s a pair of lines takes, so a talk that outlived the scene change
        // would have had time to reach its next step.
        t.e.RunSeconds(6);
        EXPECT_FALSE(t.talk->lobby_PlayingDialog);
        EXPECT_FALSE(t.talk->lobby_WaitDialog);
        EXPECT_FALSE(t.talk->co_LobbyCharacterDialog && t.talk->lobby_CharacterTouchState);
        EXPECT_FALSE(engine::Engine::Current()->Routines().IsRunning(t.talk->co_LobbyWait));
    }
}

TEST(LobbyTalk, EveryShippedLobbyLineFitsItsBubbleInEachLanguage) {
    LobbyTalking t;
    ASSERT_TRUE(t.Start());
    int checked = 0;
    for (bool left : {true, false}) {
        t.Bubble(left)->SetActive(true);
        auto* label = t.Bubble(left)->Find("Label")->GetComponent<engine::ui::UILabel>();
        // The label's own size, read before any line is set, is the room that each printed text is
        // measured against.
        const engine::Vector2 room = label->Size();
        for (LanguageType language : {LanguageType::Korean, LanguageType::Japanese, LanguageType::English}) {
            t.gm->SetLanguage(language);
            // The Korean table supplies the ids for all three languages, while LM::GetDialogTalk
            // supplies the text in the language just set.
            for (const auto& [id, row] : t.gm->mDialogTalkTable_Kor->GetDic()) {
                // Keeps lobby lines only, and sends "m_" ids to the left bubble and the rest to
                // the right one, as they are shown in play.
                if (id.find("_Lobby_In_") == std::string::npos || id.starts_with("m_") != left) continue;
                label->SetText(LM::GetDialogTalk(id));
                const engine::Vector2 printed = label->PrintedSize();
                EXPECT_LE(printed.x, room.x + 0.5f) << id << " in " << static_cast<int>(language);
                EXPECT_LE(printed.y, room.y + 0.5f) << id << " in " << static_cast<int>(language);
                ++checked;
            }
        }
    }
    // Guards against a loop that passes because it matched nothing. Each id counts once per
    // language, so more than 150 checks means more than 50 lines.
    EXPECT_GT(checked, 150);
}

TEST(StoryShotTest, LobbyTalk) {
    LobbyTalking t;
    // Start is not used here because it sets up a profile past its first access; `gm`, `ui` and
    // `talk` in the fixture therefore stay null, and the test fetches its own.
    t.e.fakeTalk = false;
    t.e.clock.SetLocal(2024, 6, 1, 10, 0, 0);
    // A fresh profile: the opening story, the gift, the first day's attendance, then the greeting.
    ASSERT_TRUE(t.e.Start());
    GameManager* gm = t.e.Hub();
    ASSERT_NE(gm, nullptr);
    // Past the opening story (its back key closes it into the gift) and the gift (its close).
    ASSERT_TRUE(t.e.Run().RunUntil(
        [&] {
            // The condition also acts: each time it is evaluated with the story panel present it
            // presses back, until the gift popup is on top.
            if (!engine::GameObject::FindObjectsOfType<panel_DialogLobby>().empty()) t.e.Run().PressBackKey();
            return t.e.TopName() == "PreReserve_Popup";
        },
        60 * 10));
    t.e.RunSeconds(0.5);
    engine::GameObject* close = t.e.Top()->Find("Popup/BtnClose");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(t.e.Run().Click(close));
    LobbyUI* ui = t.e.Lobby();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(t.e.Run().RunUntil([&] { return ui->LeftTalkBox->ActiveInHierarchy(); }, 60 * 10));
    t.e.RunSeconds(0.5);  // its fade-in over
    // The picture goes into a "shots" folder beside the assets folder, created when absent. It is
    // not compared with a reference; the test asks only that it is saved and that the bubble is
    // still up.
    const std::filesystem::path shots = std::filesystem::path(TQ_ASSETS_DIR).parent_path() / "shots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(t.e.Run().SaveScreenshot((shots / "story_lobby_talk.png").string()));
    EXPECT_TRUE(ui->LeftTalkBox->ActiveInHierarchy());
}

}  // namespace
