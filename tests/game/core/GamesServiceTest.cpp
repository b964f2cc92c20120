// The games service as the game uses it: the auto sign-in flag, sign-in by purpose, which game event
// unlocks which achievement, and the leaderboard of the cleared level.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CloudFixture.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "game/GameComponents.h"
#include "game/ingame/MsgPopupUI.h"
#include "ui/UIComponents.h"
#include "ui/UILabel.h"

namespace {

using Prefs = EncryptedPlayerPrefs;
using testsupport::CloudFixture;
using Kind = services::ShownList::Kind;

// The popups' components, so that the games service's messages open from their template.
void RegisterPopups() {
    engine::ui::RegisterUIComponents();
    RegisterGameComponents();
}

// The texts of the OK message popups opened since the last call, in the order opened, appended to
// shown; each popup read is closed.
void TakeMessages(GameManager& gm, std::vector<std::string>& shown) {
    std::vector<std::string> taken;
    while (engine::GameObject* top = gm.PeekUIFocus()) {
        auto* popup = top->GetComponent<MsgPopupUI>();
        if (!popup) break;
        EXPECT_EQ(popup->meMsgPopupType, MsgPopupType::OK);
        engine::GameObject* label = top->Find("Popup/Center/Msg/Label");
        auto* text = label ? label->GetComponent<engine::ui::UILabel>() : nullptr;
        taken.push_back(text ? text->Text() : "");
        gm.PopUIFocus();
        engine::GameObject::Destroy(top);
    }
    shown.insert(shown.end(), taken.rbegin(), taken.rend());
}

// The manager's first frame stores the auto sign-in flag: true on a first run and for a value that
// fails its check, as stored otherwise.
TEST_F(CloudFixture, GamesAutoSignInIsReadOnTheFirstFrame) {
    Boot();
    EXPECT_EQ(Prefs::GetString("isAutoLogin"), "True");
    EXPECT_TRUE(gm->isAutoLogin());
    gm->SetisAutoLogin(false);
    Boot();
    EXPECT_FALSE(gm->isAutoLogin());
    EXPECT_EQ(Prefs::GetString("isAutoLogin"), "False");
    Raw().SetString("isAutoLogin", "false ");  // edited by hand: the check fails
    Boot();
    EXPECT_TRUE(gm->isAutoLogin());
    EXPECT_EQ(Prefs::GetString("isAutoLogin"), "True");
}

// The silent sign-in finds only a player who signed in before; any successful sign-in sets the flag, a
// failed one leaves it, and signing out clears it.
TEST_F(CloudFixture, GamesSignInSetsTheAutoSignInFlag) {
    std::vector<std::string> shown;
    RegisterPopups();
    Boot();
    gm->SetisAutoLogin(false);
    gm->GoogleNoTryLogIn();
    eng->RunFrame();
    EXPECT_FALSE(gm->GoogleLogInCheck());
    EXPECT_FALSE(gm->isAutoLogin());

    int succeeded = 0, failed = 0;
    gm->GoogleLogIn([&] { ++succeeded; }, [&] { ++failed; });
    EXPECT_FALSE(gm->isProgressLogIn);
    eng->RunFrame();
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(gm->isAutoLogin());

    gm->GoogleLogOut();
    EXPECT_FALSE(gm->GoogleLogInCheck());
    EXPECT_FALSE(gm->isAutoLogin());
    TakeMessages(*gm, shown);
    EXPECT_EQ(shown, std::vector<std::string>{"Not Connected"});
    gm->GoogleNoTryLogIn();  // the player is known now
    eng->RunFrame();
    EXPECT_TRUE(gm->GoogleLogInCheck());
    EXPECT_TRUE(gm->isAutoLogin());

    // A service that cannot be reached: the failure action runs and the flag stays.
    gm->GoogleLogOut();
    testsupport::ScopedShippedSettings offline(nlohmann::json{{"gamesService", {{"mode", "offline"}}}});
    gm->GoogleLogIn([&] { ++succeeded; }, [&] { ++failed; });
    eng->RunFrame();
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(gm->isAutoLogin());
}

// Each purpose does what follows its sign-in; purposes outside 1..6 make no attempt.
TEST_F(CloudFixture, GamesSignInByPurpose) {
    struct Case {
        int type;
        bool fails;
        Kind list;
        const char* message;  // nullptr: none
        bool lobby;
        int attempts;
    };
    const std::vector<Case> cases = {
        {1, false, Kind::None, nullptr, true, 1},          {1, true, Kind::None, nullptr, true, 1},
        {2, false, Kind::Achievements, nullptr, false, 1}, {2, true, Kind::None, nullptr, false, 1},
        {3, false, Kind::Leaderboard, nullptr, false, 1},  {3, true, Kind::None, nullptr, false, 1},
        {4, false, Kind::None, nullptr, false, 1},         {5, false, Kind::None, nullptr, false, 1},
        {6, false, Kind::None, "Connected", false, 1},     {6, true, Kind::None, nullptr, false, 1},
        {0, false, Kind::None, nullptr, false, 0},         {7, false, Kind::None, nullptr, false, 0},
    };
    useSpy = true;
    RegisterPopups();
    for (const auto& c : cases) {
        FreshInstall();
        std::vector<std::string> shown;
        spy->failSignIn = c.fails;
        gm->TryGoogleLogIn(c.type);
        EXPECT_EQ(gm->isProgressLogIn, c.attempts == 0) << c.type;  // cleared once the request is out
        eng->RunFrame();
        EXPECT_EQ(spy->signIns, c.attempts) << c.type;
        EXPECT_EQ(spy->inner.Shown().kind, c.list) << c.type << " " << c.fails;
        if (c.list == Kind::Leaderboard) {
            EXPECT_EQ(spy->inner.Shown().id, "tq_lb_cleared_level");
        }
        TakeMessages(*gm, shown);
        EXPECT_EQ(shown, c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.type << " " << c.fails;
        EXPECT_EQ(gm->IsCoroutineRunning("Co_LoadLobby"), c.lobby) << c.type << " " << c.fails;
    }
}

// Which event and score unlock which achievement; mStateMent is None after every report.
TEST_F(CloudFixture, GamesAchievementsByKindAndScore) {
    struct Case {
        int kind, score;
        const char* id;  // nullptr: nothing reported
    };
    const std::vector<Case> cases = {
        {1, 0, "tq_ach_gold"},
        {1, 12345, "tq_ach_gold"},
        {2, 7, "tq_ach_music"},
        {3, 0, "tq_ach_memory"},
        {4, 0, "tq_ach_reward_daruma"},
        {4, 1, "tq_ach_reward_starbox"},
        {4, 2, "tq_ach_reward_roulette"},
        {4, 3, "tq_ach_reward_gallery"},
        {4, 4, nullptr},
        {4, -1, nullptr},
        {5, 0, "tq_ach_active_talk"},
        {6, 0, "tq_ach_buy_product"},
        {7, 0, "tq_ach_buy_admission"},
        {8, 0, "tq_ach_quiz"},
        {9, 0, "tq_ach_star_collect"},
        {10, 0, "tq_ach_use_item"},
        {11, 1, "tq_ach_clear_1"},
        {11, 10, "tq_ach_clear_10"},
        {11, 11, nullptr},
        {11, 200, "tq_ach_clear_200"},
        {11, 400, "tq_ach_clear_400"},
        {11, 600, "tq_ach_clear_600"},
        {11, 601, nullptr},
        {12, 0, "tq_ach_stage_fail"},
        {13, 3, "tq_ach_star_3"},
        {13, 2, "tq_ach_star_2"},
        {13, 1, "tq_ach_star_1"},
        {13, 0, nullptr},
        {13, 4, nullptr},
        {0, 0, nullptr},
        {14, 1, nullptr},
        {-1, 1, nullptr},
    };
    useSpy = true;
    Boot();
    SignIn();
    for (const auto& c : cases) {
        spy->reported.clear();
        gm->mStateMent = static_cast<AchieveState>(c.kind);
        gm->UnlockAchievement(c.kind, c.score);
        EXPECT_EQ(spy->reported, c.id ? std::vector<std::string>{c.id} : std::vector<std::string>{})
            << c.kind << " " << c.score;
        EXPECT_EQ(gm->mStateMent, AchieveState::None) << c.kind << " " << c.score;
    }
    // Every one of the 22 configured achievements is known to the service and unlocks at its report.
    spy->inner.ShowAchievements();
    const auto& rows = spy->inner.Shown().rows;
    std::set<std::string> unlocked;
    for (const auto& row : rows)
        if (row.unlocked) unlocked.insert(row.id);
    EXPECT_EQ(rows.size(), 22u);
    EXPECT_EQ(unlocked.size(), 22u);
    for (const auto& [name, id] : engine::Settings::Json()["gamesService"]["achievements"].items())
        EXPECT_EQ(engine::Settings::GetInt("gamesService.achievementSteps." + id.get<std::string>()), 1)
            << name;
}

// The leaderboard keeps the highest cleared level reported.
TEST_F(CloudFixture, GamesRankingReportsTheClearedLevel) {
    Boot();
    SignIn();
    gm->ReportRanking(12);
    gm->ReportRanking(40);
    gm->ReportRanking(31);
    eng->RunFrame();
    Local().ShowLeaderboard(GamesState::LeaderboardId());
    const auto& shown = Local().Shown();
    ASSERT_EQ(shown.rows.size(), 1u);
    EXPECT_EQ(shown.rows[0].score, 40);

    // Without an identifier nothing is reported, and it is logged.
    testsupport::ScopedShippedSettings none(nlohmann::json{{"gamesService", {{"leaderboardId", nullptr}}}});
    engine::LogCapture log;
    gm->ReportRanking(50);
    EXPECT_TRUE(log.Contains("no leaderboard id is set"));
}

}  // namespace
