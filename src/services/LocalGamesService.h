#pragma once
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/MainThreadQueue.h"
#include "services/GamesService.h"

namespace services {

// The games service kept on this device, under "games/" in the data folder: one local player,
// achievements, leaderboards and saved-game slots. The settings key "gamesService.mode" makes it
// "offline" (every call answers Offline) or "failing" (sign-in works, every other call answers
// Failed); anything else is online. Achievement names and ids come from "gamesService.achievements".
class LocalGamesService : public GamesService {
  public:
    void Activate() override;
    void SignIn(bool silent, Done done) override;
    void SignOut() override;
    bool IsSignedIn() const override { return !user_.empty(); }
    std::string UserId() const override { return user_; }

    void ReportProgress(const std::string& achievementId, double percent, Done done = {}) override;
    void Increment(const std::string& achievementId, int steps, Done done = {}) override;
    void ShowAchievements() override;
    void SubmitScore(const std::string& leaderboardId, int64_t score, Done done = {}) override;
    void ShowLeaderboard(const std::string& leaderboardId) override;

    void OpenSavedGame(const std::string& name, ConflictPolicy policy, Opened done) override;
    void ReadSavedGame(const SavedGame& slot, Read done) override;
    void CommitSavedGame(const SavedGame& slot, std::vector<uint8_t> data, std::string description,
                         std::chrono::milliseconds playedTime, Opened done) override;
    void DeleteSavedGame(const SavedGame& slot, Done done) override;

    int DispatchCompleted() override { return queue_.DispatchCompleted(); }

    // What the game draws after a show call, until it closes the list.
    const ShownList& Shown() const { return shown_; }
    // Changes whenever a list is shown or closed.
    int ShownRevision() const { return shownRevision_; }
    void CloseShown() { SetShown({}); }
    // Another device's version of a slot, so an open meets a conflict (tests, developer tools).
    bool InjectConflict(const std::string& name, const std::vector<uint8_t>& data,
                        const std::string& description, std::chrono::milliseconds playedTime,
                        int64_t modifiedMs);
    // Slot names the service accepts: letters, digits, "_", "-", ".", at most 100, not starting with ".".
    static bool IsSlotName(const std::string& name);

  private:
    // nullopt when the call may go on; else the status to answer with.
    std::optional<ServiceStatus> Refuse(bool needsUser, bool storage) const;
    void Answer(Done done, ServiceStatus status);
    std::string UserFolder() const;
    // The text with the player's id masked: ids never reach the log.
    std::string Hidden(std::string text) const;
    std::optional<nlohmann::json> LoadJson(const std::string& name, ServiceStatus* error) const;
    bool StoreJson(const std::string& name, const nlohmann::json& value) const;
    ServiceStatus ChangeAchievement(const std::string& id, double percent, int steps);
    void SetShown(ShownList list);

    platform::MainThreadQueue queue_;
    bool activated_ = false;
    std::string user_;
    ShownList shown_;
    int shownRevision_ = 0;
};

}  // namespace services
