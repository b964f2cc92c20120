#pragma once
#include <functional>
#include <string>

#include "game/core/AchieveState.h"
#include "game/core/HubPart.h"
#include "game/core/LogInType.h"

// The games service on the game manager: sign-in (silent at the title, by purpose from the lobby and
// the options, without callbacks from the cloud save), achievements chosen by game event and the
// leaderboard of the cleared level. Identifiers are settings ("gamesService.achievements.<name>",
// "gamesService.leaderboardId"). The sign-in flag itself is the stored profile's isAutoLogin. Operations
// are in GamesState.cpp.
class GamesState : public HubPart<GamesState> {
  public:
    using LogInCallBack = std::function<void()>;

    // The kind a caller is about to report; UnlockAchievement sets it back to None.
    AchieveState mStateMent = AchieveState::None;
    // Set when TryGoogleLogIn begins, cleared once GoogleLogIn has sent its request.
    bool isProgressLogIn = false;

    // Sets the service client up (saved games on). The title calls it once at its start.
    void InitLogIn();
    // The manager's first frame: isAutoLogin read ("true" when absent or unreadable) and stored.
    void LoadAutoLogin();
    // A silent sign-in; success sets isAutoLogin.
    void GoogleNoTryLogIn();
    // A sign-in for a purpose of eLogInType; other values make no attempt.
    void TryGoogleLogIn(int type);
    // Asks the service to sign the player in; success sets isAutoLogin. Either callback may be empty.
    void GoogleLogIn(LogInCallBack successCB, LogInCallBack failCB);
    bool GoogleLogInCheck() const;
    // isAutoLogin off, signed out, "Not Connected" shown.
    void GoogleLogOut();

    // Reports the achievement of kind caseNum (AchieveState 1..13) and score as unlocked; kinds and
    // scores without an identifier report nothing. mStateMent is None afterwards in every case.
    void UnlockAchievement(int caseNum, int score);
    // The cleared level to the leaderboard.
    void ReportRanking(int score);

    // The configured identifier for a kind and score; empty when that pair reports nothing.
    static std::string AchievementId(int caseNum, int score);
    static std::string LeaderboardId();
};
