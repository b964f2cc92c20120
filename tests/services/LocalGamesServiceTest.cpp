#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/Files.h"
#include "services/LocalGamesService.h"
#include "support/ScopedSettings.h"
#include "support/TempDir.h"

using services::ConflictPolicy;
using services::LocalGamesService;
using services::SavedGame;
using services::ServiceStatus;
using services::ShownList;

namespace {

// Quiz takes 4 steps to unlock, so its progress is shown as steps done out of 4. Gold has no step
// entry and is reported in percent.
const nlohmann::json kIds = {{"gamesService",
                              {{"mode", "online"},
                               {"achievements", {{"Gold", "tq_ach_gold"}, {"Quiz", "tq_ach_quiz"}}},
                               {"achievementSteps", {{"tq_ach_quiz", 4}}}}}};

// Runs a call and the main loop's dispatch; returns the status the callback got.
template <typename Call>
ServiceStatus Await(LocalGamesService& s, Call call) {
    // Left empty until the callback runs, which tells an answer given too early or not at all from
    // a real status. If none comes, the check below fails and Failed is returned.
    std::optional<ServiceStatus> got;
    call([&](ServiceStatus st) { got = st; });
    EXPECT_FALSE(got.has_value()) << "answered inside the call";
    s.DispatchCompleted();
    EXPECT_TRUE(got.has_value());
    return got.value_or(ServiceStatus::Failed);
}

ServiceStatus SignIn(LocalGamesService& s, bool silent) {
    return Await(s, [&](auto done) { s.SignIn(silent, done); });
}

// The result starts as Failed with an empty slot, so a callback that never runs cannot pass for
// success. The returned slot is what reads, commits and deletes take.
std::pair<ServiceStatus, SavedGame> Open(LocalGamesService& s, const std::string& name,
                                         ConflictPolicy policy = ConflictPolicy::LongestPlaytime) {
    std::pair<ServiceStatus, SavedGame> got{ServiceStatus::Failed, {}};
    s.OpenSavedGame(name, policy, [&](ServiceStatus st, const SavedGame& g) { got = {st, g}; });
    s.DispatchCompleted();
    return got;
}

// An empty result can mean an empty slot or a failed read. Pass status when the two must be told
// apart.
std::vector<uint8_t> ReadSlot(LocalGamesService& s, const SavedGame& slot, ServiceStatus* status = nullptr) {
    std::vector<uint8_t> data;
    ServiceStatus st = ServiceStatus::Failed;
    s.ReadSavedGame(slot, [&](ServiceStatus got, const std::vector<uint8_t>& d) {
        st = got;
        data = d;
    });
    s.DispatchCompleted();
    if (status) *status = st;
    return data;
}

// Writes the text as raw bytes and returns the slot from the callback. That slot is closed, so a
// further commit needs a new Open.
std::pair<ServiceStatus, SavedGame> Commit(LocalGamesService& s, const SavedGame& slot,
                                           const std::string& text, const std::string& description,
                                           int playedMs) {
    std::pair<ServiceStatus, SavedGame> got{ServiceStatus::Failed, {}};
    s.CommitSavedGame(slot, std::vector<uint8_t>(text.begin(), text.end()), description,
                      std::chrono::milliseconds(playedMs), [&](ServiceStatus st, const SavedGame& g) {
                          got = {st, g};
                      });
    s.DispatchCompleted();
    return got;
}

std::string Text(const std::vector<uint8_t>& b) {
    return {b.begin(), b.end()};
}

}  // namespace

// A silent sign-in works only if an interactive one succeeded before in the same data folder. The
// second instance shares nothing with the first but that folder, so getting the same user id shows
// that the id is stored.
TEST(LocalGamesService, SignInSilentOnlyAfterAnInteractiveOne) {
    testsupport::ScopedDataDir data;
    testsupport::ScopedSettings settings(kIds);
    LocalGamesService games;
    EXPECT_EQ(SignIn(games, false), ServiceStatus::NotActivated);
    games.Activate();
    EXPECT_EQ(SignIn(games, true), ServiceStatus::NotSignedIn);
    EXPECT_FALSE(games.IsSignedIn());
    EXPECT_EQ(SignIn(games, false), ServiceStatus::Ok);
    ASSERT_TRUE(games.IsSignedIn());
    const std::string id = games.UserId();
    // rfind with position 0 matches only at the start, so this checks the prefix.
    EXPECT_EQ(id.rfind("local-", 0), 0u);

    LocalGamesService restarted;  // the next start of the game
    restarted.Activate();
    EXPECT_EQ(SignIn(restarted, true), ServiceStatus::Ok);
    EXPECT_EQ(restarted.UserId(), id);
    // Signing out clears the user id as well as the flag.
    restarted.SignOut();
    EXPECT_FALSE(restarted.IsSignedIn());
    EXPECT_EQ(restarted.UserId(), "");
}

// One instance is kept while the settings change around it, so the mode has to be looked up at
// each call and not once at activation.
TEST(LocalGamesService, OfflineAndFailingModes) {
    testsupport::ScopedDataDir data;
    LocalGamesService games;
    games.Activate();
    {
        // These settings end with the block, before the failing mode is installed.
        testsupport::ScopedSettings offline(nlohmann::json{{"gamesService", {{"mode", "offline"}}}});
        EXPECT_EQ(SignIn(games, false), ServiceStatus::Offline);
        EXPECT_FALSE(games.IsSignedIn());
    }
    testsupport::ScopedSettings failing(nlohmann::json{{"gamesService", {{"mode", "failing"}}}});
    // Sign-in still succeeds in failing mode; it is the calls after it that fail. This keeps the
    // failures below apart from NotSignedIn.
    EXPECT_EQ(SignIn(games, false), ServiceStatus::Ok);
    EXPECT_EQ(Await(games, [&](auto done) { games.ReportProgress("tq_ach_gold", 100, done); }),
              ServiceStatus::Failed);
    EXPECT_EQ(Await(games, [&](auto done) { games.SubmitScore("tq_lb", 5, done); }), ServiceStatus::Failed);
    EXPECT_EQ(Open(games, "slot").first, ServiceStatus::Failed);
    // Showing a list has no callback, so a refusal can be seen only by Shown staying None.
    games.ShowAchievements();
    EXPECT_EQ(games.Shown().kind, ShownList::Kind::None);
    // Nothing reached the storage.
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "games" / games.UserId()));
}

TEST(LocalGamesService, AchievementsUnlockIncrementAndShow) {
    testsupport::ScopedDataDir data;
    testsupport::ScopedSettings settings(kIds);
    LocalGamesService games;
    games.Activate();
    // Signed out: nothing is reported and nothing shows.
    EXPECT_EQ(Await(games, [&](auto done) { games.ReportProgress("tq_ach_gold", 100, done); }),
              ServiceStatus::NotSignedIn);
    games.ShowAchievements();
    EXPECT_EQ(games.Shown().kind, ShownList::Kind::None);
    ASSERT_EQ(SignIn(games, false), ServiceStatus::Ok);
    {
        // An unknown id is refused with BadInput and also logged, since a wrong id is a mistake in
        // the settings or the caller.
        engine::LogCapture log;
        EXPECT_EQ(Await(games, [&](auto done) { games.ReportProgress("tq_ach_nothing", 100, done); }),
                  ServiceStatus::BadInput);
        EXPECT_TRUE(log.Contains("unknown achievement"));
    }
    EXPECT_EQ(Await(games, [&](auto done) { games.ReportProgress("tq_ach_gold", 100, done); }),
              ServiceStatus::Ok);
    EXPECT_EQ(Await(games, [&](auto done) { games.Increment("tq_ach_quiz", 3, done); }), ServiceStatus::Ok);
    // Progress never falls back.
    EXPECT_EQ(Await(games, [&](auto done) { games.ReportProgress("tq_ach_gold", 10, done); }),
              ServiceStatus::Ok);

    // A second instance reads the progress from the data folder, which shows that the reports
    // above were stored and not only kept in memory.
    LocalGamesService later;
    later.Activate();
    ASSERT_EQ(SignIn(later, true), ServiceStatus::Ok);
    later.ShowAchievements();
    const ShownList& shown = later.Shown();
    ASSERT_EQ(shown.kind, ShownList::Kind::Achievements);
    ASSERT_EQ(shown.rows.size(), 2u);
    EXPECT_EQ(shown.rows[0].label, "Gold");
    // Gold was reported at 100 and then at 10. It is still unlocked, so the lower report did not
    // overwrite the higher one.
    EXPECT_TRUE(shown.rows[0].unlocked);
    EXPECT_EQ(shown.rows[1].label, "Quiz");
    EXPECT_FALSE(shown.rows[1].unlocked);
    // 3 of 4 steps give 75 percent.
    EXPECT_DOUBLE_EQ(shown.rows[1].percent, 75.0);
    // 3 + 5 = 8 steps, more than the 4 needed: going past the end unlocks the achievement and is
    // no error.
    EXPECT_EQ(Await(later, [&](auto done) { later.Increment("tq_ach_quiz", 5, done); }), ServiceStatus::Ok);
    later.ShowAchievements();
    EXPECT_TRUE(later.Shown().rows[1].unlocked);
    later.CloseShown();
    EXPECT_EQ(later.Shown().kind, ShownList::Kind::None);
}

TEST(LocalGamesService, LeaderboardKeepsTheBestScore) {
    testsupport::ScopedDataDir data;
    testsupport::ScopedSettings settings(kIds);
    LocalGamesService games;
    games.Activate();
    ASSERT_EQ(SignIn(games, false), ServiceStatus::Ok);
    // The best score comes second, so keeping either the first or the last value would fail: 10,
    // then 42, then 7 must leave 42.
    for (int score : {10, 42, 7})
        EXPECT_EQ(Await(games, [&](auto done) { games.SubmitScore("tq_lb_cleared_level", score, done); }),
                  ServiceStatus::Ok);
    games.ShowLeaderboard("tq_lb_cleared_level");
    ASSERT_EQ(games.Shown().kind, ShownList::Kind::Leaderboard);
    ASSERT_EQ(games.Shown().rows.size(), 1u);
    EXPECT_EQ(games.Shown().rows[0].score, 42);
    EXPECT_EQ(games.Shown().rows[0].rank, 1);
    EXPECT_EQ(games.Shown().rows[0].id, games.UserId());
    // The board id must not be able to step out of its folder, so a path is refused as bad input.
    EXPECT_EQ(Await(games, [&](auto done) { games.SubmitScore("../board", 1, done); }),
              ServiceStatus::BadInput);
}

TEST(LocalGamesService, SavedGameOpenReadCommitDelete) {
    testsupport::ScopedDataDir data;
    LocalGamesService games;
    games.Activate();
    EXPECT_EQ(Open(games, "x").first, ServiceStatus::NotSignedIn);
    ASSERT_EQ(SignIn(games, false), ServiceStatus::Ok);
    const std::string name = games.UserId() + "_TarselQuillon_Data";

    // Opening a name that was never saved succeeds and gives an empty slot with no played time, so
    // callers need no separate create step.
    auto [status, fresh] = Open(games, name);
    ASSERT_EQ(status, ServiceStatus::Ok);
    EXPECT_TRUE(fresh.open);
    EXPECT_EQ(fresh.playedTime.count(), 0);
    EXPECT_TRUE(ReadSlot(games, fresh).empty());

    // 43200000 ms is 12 hours. It must come back unchanged after the slot is opened again.
    auto [committed, written] = Commit(games, fresh, "{\"Coin\":\"700\"}", "Saved at noon", 43200000);
    ASSERT_EQ(committed, ServiceStatus::Ok);
    EXPECT_FALSE(written.open);
    EXPECT_GT(written.modifiedMs, 0);
    // A committed slot must be opened again before the next write.
    EXPECT_EQ(Commit(games, written, "{}", "again", 1).first, ServiceStatus::BadInput);

    auto [again, reopened] = Open(games, name);
    ASSERT_EQ(again, ServiceStatus::Ok);
    EXPECT_EQ(reopened.description, "Saved at noon");
    EXPECT_EQ(reopened.playedTime.count(), 43200000);
    EXPECT_EQ(Text(ReadSlot(games, reopened)), "{\"Coin\":\"700\"}");

    EXPECT_EQ(Await(games, [&](auto done) { games.DeleteSavedGame(reopened, done); }), ServiceStatus::Ok);
    // A deleted slot behaves like one that never existed: it opens with Ok and holds no data.
    auto [afterDelete, empty] = Open(games, name);
    EXPECT_EQ(afterDelete, ServiceStatus::Ok);
    EXPECT_TRUE(ReadSlot(games, empty).empty());
}

// Stores two versions of one slot and opens it under each policy. The local version has 8 hours
// played and was saved just now; the injected one has 20 hours but a save time of 1000 ms. The
// longest playtime therefore picks evening and the most recent save picks morning, so the two
// policies cannot be mixed up unnoticed.
TEST(LocalGamesService, ConflictsAreResolvedByThePolicy) {
    testsupport::ScopedDataDir data;
    LocalGamesService games;
    games.Activate();
    ASSERT_EQ(SignIn(games, false), ServiceStatus::Ok);
    auto text = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
    struct Case {
        ConflictPolicy policy;
        const char* expected;
    };
    for (auto c : {Case{ConflictPolicy::LongestPlaytime, "evening"},
                   Case{ConflictPolicy::MostRecentlySaved, "morning"}}) {
        const std::string name = "slot";
        auto [s0, fresh] = Open(games, name);
        ASSERT_EQ(Commit(games, fresh, "morning", "morning", 8 * 3600000).first, ServiceStatus::Ok);
        // Another device saved later in its day, but earlier in time.
        ASSERT_TRUE(games.InjectConflict(name, text("evening"), "evening", std::chrono::hours(20), 1000));
        auto [status, winner] = Open(games, name, c.policy);
        ASSERT_EQ(status, ServiceStatus::Ok);
        EXPECT_EQ(winner.description, c.expected);
        // The data must come from the same version as the description. The open after this uses
        // MostRecentlySaved in both rounds: in the first round it would return morning if the
        // losing version were still stored.
        EXPECT_EQ(Text(ReadSlot(games, winner)), c.expected);
        // Settled: the next open finds one version.
        EXPECT_EQ(Open(games, name, ConflictPolicy::MostRecentlySaved).second.description, c.expected);
        // Both rounds use the same name, so the slot is removed before the next one starts. The
        // result is not needed, hence the empty callback.
        games.DeleteSavedGame(winner, {});
    }
}

TEST(LocalGamesService, SlotNamesAndBrokenSlotsAreRefused) {
    testsupport::ScopedDataDir data;
    LocalGamesService games;
    games.Activate();
    ASSERT_EQ(SignIn(games, false), ServiceStatus::Ok);
    // Covers an empty name, paths, a leading dot, a space, 101 characters and an embedded zero
    // byte. The last one needs its explicit length, as a plain literal would end at the zero.
    const std::vector<std::string> names = {
        "", "../escape", "a/b", ".hidden", "a b", std::string(101, 'a'), std::string("a\0b", 3)};
    for (const std::string& bad : names) {
        EXPECT_EQ(Open(games, bad).first, ServiceStatus::BadInput) << bad;
        // A slot built by hand skips Open, so Commit has to check the name itself and cannot rely
        // on the open flag.
        SavedGame forged;
        forged.name = bad;
        forged.open = true;
        EXPECT_EQ(Commit(games, forged, "x", "x", 1).first, ServiceStatus::BadInput) << bad;
    }
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "games" / "escape.json"));

    const std::string file = "games/" + games.UserId() + "/slots/broken.json";
    ASSERT_TRUE(platform::Files::WriteAtomic(file, "{not json"));
    engine::LogCapture log;
    EXPECT_EQ(Open(games, "broken").first, ServiceStatus::Failed);
    EXPECT_TRUE(log.Contains("unreadable"));
    // A slot that cannot be parsed is left as it was, not replaced by an empty one, so its content
    // is not lost.
    EXPECT_EQ(platform::Files::Read(file).value_or(""), "{not json");
    // This file is valid JSON, but its data field cannot be decoded. Open looks only at the
    // version's details and succeeds; the fault shows up when the data is read.
    ASSERT_TRUE(platform::Files::WriteAtomic(file, R"({"versions":[{"data":"@@@","playedTimeMs":1}]})"));
    auto [status, slot] = Open(games, "broken");
    ASSERT_EQ(status, ServiceStatus::Ok);
    ServiceStatus readStatus = ServiceStatus::Ok;
    ReadSlot(games, slot, &readStatus);
    EXPECT_EQ(readStatus, ServiceStatus::Failed);
}
