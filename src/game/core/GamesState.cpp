// The game manager's games service: sign-in, achievements and the leaderboard.
#include <memory>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/core/GameManager.h"
#include "services/Services.h"

namespace {

services::GamesService& Games() {
    return services::Services::Games();
}

// The settings name of the achievement a kind and score report, or nullptr.
const char* AchievementName(int caseNum, int score) {
    // The number is cast without a range check, so a value that matches no case ends in default
    // and gives nullptr.
    switch (static_cast<AchieveState>(caseNum)) {
        case AchieveState::Gold:
            return "Gold";
        case AchieveState::Music:
            return "Music";
        case AchieveState::Memory:
            return "Memory";
        case AchieveState::Reward: {
            // 0 the daruma box, 1 the star box, 2 the roulette, 3 a gallery picture.
            static const char* const names[] = {"Reward0", "Reward1", "Reward2", "Reward3"};
            // The score is the array index here, so the range test has to come before the read: 3
            // gives "Reward3", 4 or -1 gives nullptr.
            return score >= 0 && score < 4 ? names[score] : nullptr;
        }
        case AchieveState::ActiveTalk:
            return "ActiveTalk";
        case AchieveState::BuyProduct:
            return "BuyProduct";
        case AchieveState::BuyAdmission:
            return "BuyAdmission";
        case AchieveState::Quiz:
            return "Quiz";
        case AchieveState::StarCollect:
            return "StarCollect";
        case AchieveState::UseItem:
            return "UseItem";
        case AchieveState::StageClear:
            // These are exact matches and not thresholds: 10 gives "StageClear10" while 11 gives
            // nullptr, so a milestone is reported only by a call with that very number.
            switch (score) {
                case 1:
                    return "StageClear1";
                case 10:
                    return "StageClear10";
                case 200:
                    return "StageClear200";
                case 400:
                    return "StageClear400";
                case 600:
                    return "StageClear600";
                default:
                    return nullptr;
            }
        case AchieveState::StageFail:
            return "StageFail";
        case AchieveState::GetStar:
            switch (score) {
                case 3:
                    return "GetStar3";
                case 2:
                    return "GetStar2";
                case 1:
                    return "GetStar1";
                default:
                    return nullptr;
            }
        default:
            return nullptr;
    }
}

// Calling an empty std::function throws, and callers here pass {} for a callback they don't need.
void RunCallBack(const GamesState::LogInCallBack& cb) {
    if (cb) cb();
}

}  // namespace

void GamesState::InitLogIn() {
    Games().Activate();
}

void GamesState::LoadAutoLogin() {
    GameManager& gm = Hub();
    gm.SetisAutoLogin(gm.isAutoLogin());
}

void GamesState::GoogleNoTryLogIn() {
    // The reply can come after the manager is gone. The handler holds only a weak token and tests
    // it before it touches this or Hub().
    std::weak_ptr<char> life = Hub().LifeToken();
    // No callback is involved: any status but Ok is dropped without a message, and the stored flag
    // keeps its value.
    Games().SignIn(true, [this, life](services::ServiceStatus status) {
        if (life.expired() || status != services::ServiceStatus::Ok) return;
        Hub().SetisAutoLogin(true);
        Hub().WritePendingSave();
    });
}

void GamesState::TryGoogleLogIn(int type) {
    isProgressLogIn = true;
    GameManager& gm = Hub();
    switch (static_cast<eLogInType>(type)) {
        case eLogInType::Title: {
            // The same function serves success and failure, so the player gets to the lobby
            // whether or not the sign-in works. Its reference to the manager is used only after
            // GoogleLogIn's handler has tested the life token.
            auto lobby = [&gm] { gm.LoadLobby(); };
            GoogleLogIn(lobby, lobby);
            break;
        }
        case eLogInType::Achieve:
            GoogleLogIn([] { Games().ShowAchievements(); }, {});
            break;
        case eLogInType::LeaderBoard:
            GoogleLogIn([] { Games().ShowLeaderboard(LeaderboardId()); }, {});
            break;
        case eLogInType::Save:
        case eLogInType::Load:
            // With both callbacks empty, a success still sets the auto sign-in flag and writes the
            // pending save, which GoogleLogIn does for each purpose.
            GoogleLogIn({}, {});
            break;
        case eLogInType::Option:
            GoogleLogIn(
                [this] { Hub().ShowMsgPopup(MsgPopupType::OK, "Connected", nullptr, nullptr, false); }, {});
            break;
        default:
            break;
    }
}

void GamesState::GoogleLogIn(LogInCallBack successCB, LogInCallBack failCB) {
    std::weak_ptr<char> life = Hub().LifeToken();
    // The callbacks are moved into the handler, which owns them until the reply. If the manager
    // has gone by then, neither one runs.
    Games().SignIn(false, [this, life, successCB = std::move(successCB),
                           failCB = std::move(failCB)](services::ServiceStatus status) {
        if (life.expired()) return;
        if (status == services::ServiceStatus::Ok) {
            Hub().SetisAutoLogin(true);
            Hub().WritePendingSave();
            // The callback runs last, so it finds the flag stored and the pending save already
            // handed on, even when it goes on to load another scene.
            RunCallBack(successCB);
        } else {
            RunCallBack(failCB);
        }
    });
    // The flag is cleared when SignIn returns and the reply handler doesn't touch it, so false
    // doesn't mean that the reply has arrived.
    isProgressLogIn = false;
}

bool GamesState::GoogleLogInCheck() const {
    return Games().IsSignedIn();
}

void GamesState::GoogleLogOut() {
    Hub().SetisAutoLogin(false);
    Games().SignOut();
    Hub().ShowMsgPopup(MsgPopupType::OK, "Not Connected", nullptr, nullptr, false);
}

// An empty result has two causes. A pair without a name is normal and stays silent; a name without
// a setting is logged as an error. StageClear with score 10, for example, reads
// "gamesService.achievements.StageClear10".
std::string GamesState::AchievementId(int caseNum, int score) {
    const char* name = AchievementName(caseNum, score);
    if (!name) return {};
    std::string id = engine::Settings::GetString(std::string("gamesService.achievements.") + name);
    if (id.empty()) engine::LogError(std::string("games service: no achievement id is set for ") + name);
    return id;
}

std::string GamesState::LeaderboardId() {
    std::string id = engine::Settings::GetString("gamesService.leaderboardId");
    if (id.empty()) engine::LogError("games service: no leaderboard id is set");
    return id;
}

void GamesState::UnlockAchievement(int caseNum, int score) {
    const std::string id = AchievementId(caseNum, score);
    // Progress is a percentage, so 100.0 reports the achievement as complete in one step.
    if (!id.empty()) Games().ReportProgress(id, 100.0);
    mStateMent = AchieveState::None;
}

void GamesState::ReportRanking(int score) {
    // LeaderboardId has already logged a missing setting, so an empty identifier just skips the
    // submission.
    const std::string id = LeaderboardId();
    if (!id.empty()) Games().SubmitScore(id, static_cast<int64_t>(score));
}
