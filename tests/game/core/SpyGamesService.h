/*
 * Stands between the code under test and a LocalGamesService, passing calls on and keeping two
 * queues of its own. Failed sign-ins wait in answers_ until DispatchCompleted; slot answers held
 * back collect in held_ until ReleaseHeld. An answer enters held_ only when the inner service
 * delivers it, so a test lets that happen first and releases afterwards.
 */
#pragma once
// The local games service with a test's hand on it: counts sign-ins and writes, can make every sign-in
// fail, and can hold the answers of slot opens and commits until the test lets them go.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "services/LocalGamesService.h"

namespace testsupport {

class SpyGamesService final : public services::GamesService {
  public:
    using Status = services::ServiceStatus;

    services::LocalGamesService inner;
    bool failSignIn = false;
    bool holdOpens = false;
    bool holdCommits = false;
    int signIns = 0;
    int commits = 0;
    std::vector<std::string> reported;  // achievement ids, in report order

    void Activate() override { inner.Activate(); }
    // The attempt is counted before the failure check, so failed sign-ins count too. A failure
    // never reaches the inner service and is queued, so the caller hears of it from
    // DispatchCompleted, not from within this call.
    void SignIn(bool silent, Done done) override {
        ++signIns;
        if (failSignIn) {
            answers_.push_back([done] {
                if (done) done(Status::Failed);
            });
            return;
        }
        inner.SignIn(silent, std::move(done));
    }
    void SignOut() override { inner.SignOut(); }
    bool IsSignedIn() const override { return inner.IsSignedIn(); }
    std::string UserId() const override { return inner.UserId(); }

    void ReportProgress(const std::string& id, double percent, Done done = {}) override {
        reported.push_back(id);
        inner.ReportProgress(id, percent, std::move(done));
    }
    void Increment(const std::string& id, int steps, Done done = {}) override {
        inner.Increment(id, steps, std::move(done));
    }
    void ShowAchievements() override { inner.ShowAchievements(); }
    void SubmitScore(const std::string& id, int64_t score, Done done = {}) override {
        inner.SubmitScore(id, score, std::move(done));
    }
    void ShowLeaderboard(const std::string& id) override { inner.ShowLeaderboard(id); }

    void OpenSavedGame(const std::string& name, services::ConflictPolicy policy, Opened done) override {
        if (!holdOpens) return inner.OpenSavedGame(name, policy, std::move(done));
        // The flag is read when the open is requested; changing it later does not affect this one.
        // Status and slot are copied because the reference need not outlive the callback.
        inner.OpenSavedGame(name, policy, [this, done](Status status, const services::SavedGame& game) {
            held_.push_back([done, status, game] { done(status, game); });
        });
    }
    void ReadSavedGame(const services::SavedGame& slot, Read done) override {
        inner.ReadSavedGame(slot, std::move(done));
    }
    void CommitSavedGame(const services::SavedGame& slot, std::vector<uint8_t> data, std::string description,
                         std::chrono::milliseconds playedTime, Opened done) override {
        ++commits;
        if (!holdCommits)
            return inner.CommitSavedGame(slot, std::move(data), std::move(description), playedTime,
                                         std::move(done));
        // The write still goes to the inner service; only its answer is kept from the caller.
        inner.CommitSavedGame(slot, std::move(data), std::move(description), playedTime,
                              [this, done](Status status, const services::SavedGame& game) {
                                  held_.push_back([done, status, game] { done(status, game); });
                              });
    }
    void DeleteSavedGame(const services::SavedGame& slot, Done done) override {
        inner.DeleteSavedGame(slot, std::move(done));
    }

    int DispatchCompleted() override {
        // The queue is moved out before it runs, so an answer that signs in again adds to the
        // emptied queue and waits for the next dispatch.
        auto answers = std::move(answers_);
        answers_.clear();
        for (auto& a : answers) a();
        return static_cast<int>(answers.size()) + inner.DispatchCompleted();
    }
    // The held answers, delivered now.
    void ReleaseHeld() {
        auto held = std::move(held_);
        held_.clear();
        for (auto& h : held) h();
    }
    // An open or commit the inner service has not yet answered is not included.
    size_t Held() const { return held_.size(); }

  private:
    std::vector<std::function<void()>> answers_;
    std::vector<std::function<void()>> held_;
};

}  // namespace testsupport
