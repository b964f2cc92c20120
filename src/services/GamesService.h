#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "services/ServiceStatus.h"

namespace services {

// One saved-game slot as the service describes it. `open` is true for a slot returned by an open
// and not yet committed.
struct SavedGame {
    std::string name;
    std::string description;
    std::chrono::milliseconds playedTime{0};
    int64_t modifiedMs = 0;  // milliseconds since 1970, 0 for a slot never written
    bool open = false;
};

// How an open settles two versions of a slot saved on different devices.
enum class ConflictPolicy { LongestPlaytime, MostRecentlySaved };

// What a "show" call puts on screen: the achievements list or the leaderboard.
struct ShownList {
    enum class Kind { None, Achievements, Leaderboard };
    struct Row {
        std::string id;      // achievement id or player id
        std::string label;   // achievement name or player
        double percent = 0;  // achievements: progress 0..100
        bool unlocked = false;
        int64_t score = 0;  // leaderboard
        int rank = 0;       // leaderboard, from 1
    };
    Kind kind = Kind::None;
    std::string id;  // the leaderboard id
    std::vector<Row> rows;
};

// Sign-in, achievements, one leaderboard and saved games. Every answer arrives through a callback
// run by DispatchCompleted on the main loop, never inside the call that asked.
class GamesService {
  public:
    using Done = std::function<void(ServiceStatus)>;
    using Opened = std::function<void(ServiceStatus, const SavedGame&)>;
    using Read = std::function<void(ServiceStatus, const std::vector<uint8_t>&)>;

    virtual ~GamesService() = default;

    // Sets the client up (saved games on); every other call needs it first.
    virtual void Activate() = 0;
    // Silent: only a player who signed in before, without asking. Interactive: may ask the player.
    virtual void SignIn(bool silent, Done done) = 0;
    virtual void SignOut() = 0;
    virtual bool IsSignedIn() const = 0;
    // Empty when nobody is signed in.
    virtual std::string UserId() const = 0;

    // progress in percent; 100 unlocks.
    virtual void ReportProgress(const std::string& achievementId, double percent, Done done = {}) = 0;
    virtual void Increment(const std::string& achievementId, int steps, Done done = {}) = 0;
    virtual void ShowAchievements() = 0;
    virtual void SubmitScore(const std::string& leaderboardId, int64_t score, Done done = {}) = 0;
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;

    virtual void OpenSavedGame(const std::string& name, ConflictPolicy policy, Opened done) = 0;
    virtual void ReadSavedGame(const SavedGame& slot, Read done) = 0;
    // Writes the data with its description and played time; the slot must come from an open.
    virtual void CommitSavedGame(const SavedGame& slot, std::vector<uint8_t> data, std::string description,
                                 std::chrono::milliseconds playedTime, Opened done) = 0;
    virtual void DeleteSavedGame(const SavedGame& slot, Done done) = 0;

    // Runs the callbacks of finished calls; once per frame. Returns how many ran.
    virtual int DispatchCompleted() = 0;
};

}  // namespace services
