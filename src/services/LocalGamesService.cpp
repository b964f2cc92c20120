/*
 * Answers game-service calls from JSON files and settings on the device. A typical call passes
 * Refuse, checks its names, loads a whole file with LoadJson, changes it in memory and writes it
 * back with StoreJson. Callbacks are posted to queue_ and run from DispatchCompleted, while the
 * show calls fill shown_ for the game to draw. Activate must come first, then SignIn, which sets
 * the user_ that file paths and leaderboard entries are built from. A saved game must be opened
 * before it is read or committed, and a commit hands it back closed.
 */
#include "services/LocalGamesService.h"

#include <algorithm>
#include <chrono>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/Base64.h"
#include "platform/Device.h"
#include "platform/Files.h"

namespace services {

namespace {

constexpr const char* kPlayerFile = "games/player.json";
constexpr const char* kLeaderboardFile = "games/leaderboards.json";

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string Mode() {
    return engine::Settings::GetString("gamesService.mode", "online");
}

void Log(const std::string& what) {
    engine::LogDebug("games service: " + what);
}

// Achievement names and ids from the settings; empty when none are configured.
nlohmann::json KnownAchievements() {
    const auto& all = engine::Settings::Json();
    // Each level is checked before it is read, because operator[] on a const json is undefined for
    // a missing key.
    if (!all.is_object() || !all.contains("gamesService") || !all["gamesService"].is_object())
        return nlohmann::json::object();
    auto known = all["gamesService"].value("achievements", nlohmann::json::object());
    return known.is_object() ? known : nlohmann::json::object();
}

}  // namespace

// Accepted names become file names and JSON keys. With no slash allowed and no leading dot, a name
// such as "../x" cannot lead out of the slots folder. The ranges are spelled out so that the
// result does not depend on the locale.
bool LocalGamesService::IsSlotName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.';
    });
}

// The order decides which status wins: a signed-out player in "failing" mode gets NotSignedIn, not
// Failed, and "offline" wins over both. SignIn passes false for both flags, so of the two modes
// only "offline" stops it.
std::optional<ServiceStatus> LocalGamesService::Refuse(bool needsUser, bool storage) const {
    if (!activated_) {
        engine::LogWarning("games service: used before Activate");
        return ServiceStatus::NotActivated;
    }
    const std::string mode = Mode();
    if (mode == "offline") return ServiceStatus::Offline;
    if (needsUser && user_.empty()) return ServiceStatus::NotSignedIn;
    if (storage && mode == "failing") return ServiceStatus::Failed;
    return std::nullopt;
}

// The status is logged at once, but done runs later from the queue, so a caller must not expect
// its callback before this returns. An empty done is allowed and posts nothing.
void LocalGamesService::Answer(Done done, ServiceStatus status) {
    if (status != ServiceStatus::Ok) Log(std::string("call answered ") + ServiceStatusName(status));
    if (done) queue_.Post([done = std::move(done), status] { done(status); });
}

std::string LocalGamesService::Hidden(std::string text) const {
    // An empty id would match at every position and the loop below would insert masks without end.
    if (user_.empty()) return text;
    // The search resumes 8 characters on, the length of "<player>", so an id that also occurs
    // inside the mask, such as "play", is not replaced again.
    for (size_t at = text.find(user_); at != std::string::npos; at = text.find(user_, at + 8))
        text.replace(at, user_.size(), "<player>");
    return text;
}

// Callers make sure that user_ is set first, through Refuse(true, ...) or a test of their own;
// otherwise the path would be the bare "games/" folder.
std::string LocalGamesService::UserFolder() const {
    return "games/" + user_;
}

// A file that cannot be read counts as an empty object, so first use needs no setup. Text that is
// not a JSON object gives nullopt and sets *error to Failed; callers then return before any
// StoreJson, which keeps the damaged file from being overwritten. *error is left untouched on
// success.
std::optional<nlohmann::json> LocalGamesService::LoadJson(const std::string& name,
                                                          ServiceStatus* error) const {
    auto text = platform::Files::Read(name);
    if (!text) return nlohmann::json::object();
    auto value = nlohmann::json::parse(*text, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        engine::LogError("games service: " + Hidden(name) + " is unreadable; left as it is");
        *error = ServiceStatus::Failed;
        return std::nullopt;
    }
    return value;
}

bool LocalGamesService::StoreJson(const std::string& name, const nlohmann::json& value) const {
    return platform::Files::WriteAtomic(name, value.dump(1));
}

void LocalGamesService::Activate() {
    activated_ = true;
    Log("activated with saved games");
}

// A stored id is reused by silent and interactive sign-in alike. Without a usable one, a silent
// call answers NotSignedIn and only an interactive call creates the player. user_ is set last, so
// a failed load or store leaves the earlier sign-in state as it was.
void LocalGamesService::SignIn(bool silent, Done done) {
    if (auto refused = Refuse(false, false)) return Answer(std::move(done), *refused);
    ServiceStatus error = ServiceStatus::Ok;
    auto player = LoadJson(kPlayerFile, &error);
    if (!player) return Answer(std::move(done), error);
    std::string id = player->value("id", "");
    // The id becomes a folder name in UserFolder, so a stored one has to pass the same test as a
    // slot name.
    if (!IsSlotName(id)) {
        if (silent) return Answer(std::move(done), ServiceStatus::NotSignedIn);
        id = "local-" + platform::Device::DeviceId().substr(0, 16);
        if (!StoreJson(kPlayerFile, {{"id", id}})) return Answer(std::move(done), ServiceStatus::Failed);
    }
    user_ = id;
    Log("signed in");
    Answer(std::move(done), ServiceStatus::Ok);
}

// The player file stays on disk, so a later silent sign-in finds the same id. The shown list is
// closed because it may hold this player's progress.
void LocalGamesService::SignOut() {
    user_.clear();
    SetShown({});
}

// Every change of shown_ goes through here, so the revision moves even when one empty list
// replaces another.
void LocalGamesService::SetShown(ShownList list) {
    shown_ = std::move(list);
    ++shownRevision_;
}

// With steps above 0 the percent argument is ignored and worked out from the stored count; with 0
// the percent is taken and the stored steps stay as they are. A stored 70 stays 70 when 40 is
// reported, and a report of 130 is stored as 100.
ServiceStatus LocalGamesService::ChangeAchievement(const std::string& id, double percent, int steps) {
    if (auto refused = Refuse(true, true)) return *refused;
    const nlohmann::json known = KnownAchievements();
    // With no achievements configured, any well-formed id is accepted.
    bool listed = known.empty();
    for (const auto& [name, value] : known.items())
        if (value.is_string() && value.get<std::string>() == id) listed = true;
    if (!IsSlotName(id) || !listed) {
        engine::LogError("games service: unknown achievement \"" + id + "\"");
        return ServiceStatus::BadInput;
    }
    const std::string file = UserFolder() + "/achievements.json";
    ServiceStatus error = ServiceStatus::Ok;
    auto all = LoadJson(file, &error);
    if (!all) return error;
    // operator[] adds a null entry for a new id, which the next line turns into zero progress.
    auto& entry = (*all)[id];
    if (!entry.is_object()) entry = {{"percent", 0.0}, {"steps", 0}};
    if (steps > 0) {
        const int total = std::max(1, engine::Settings::GetInt("gamesService.achievementSteps." + id, 1));
        // With a total of 10, 3 steps stored and 4 added, now is 7 and percent becomes 70. The
        // count stops at the total.
        const int now = std::min(total, entry.value("steps", 0) + steps);
        entry["steps"] = now;
        percent = 100.0 * now / total;
    }
    // Progress only rises.
    entry["percent"] = std::clamp(std::max(percent, entry.value("percent", 0.0)), 0.0, 100.0);
    return StoreJson(file, *all) ? ServiceStatus::Ok : ServiceStatus::Failed;
}

void LocalGamesService::ReportProgress(const std::string& achievementId, double percent, Done done) {
    Answer(std::move(done), ChangeAchievement(achievementId, percent, 0));
}

void LocalGamesService::Increment(const std::string& achievementId, int steps, Done done) {
    // Zero has to stop here, because ChangeAchievement takes 0 steps to mean a plain percent
    // report.
    if (steps <= 0) return Answer(std::move(done), ServiceStatus::BadInput);
    Answer(std::move(done), ChangeAchievement(achievementId, 0.0, steps));
}

void LocalGamesService::ShowAchievements() {
    // There is no callback to carry a status, so a refused call or an unreadable file leaves the
    // list on screen unchanged.
    if (Refuse(true, true)) return;
    ServiceStatus error = ServiceStatus::Ok;
    auto all = LoadJson(UserFolder() + "/achievements.json", &error);
    if (!all) return;
    ShownList list;
    list.kind = ShownList::Kind::Achievements;
    nlohmann::json known = KnownAchievements();
    // Without configured names, the achievements that have stored progress are listed under their
    // own ids. Otherwise every configured one gets a row, at 0 percent if nothing is stored.
    if (known.empty())
        for (const auto& [id, v] : all->items()) known[id] = id;
    for (const auto& [name, value] : known.items()) {
        if (!value.is_string()) continue;
        ShownList::Row row;
        row.id = value.get<std::string>();
        row.label = name;
        const auto entry = all->value(row.id, nlohmann::json::object());
        row.percent = entry.is_object() ? entry.value("percent", 0.0) : 0.0;
        row.unlocked = row.percent >= 100.0;
        list.rows.push_back(row);
    }
    SetShown(std::move(list));
}

// All players share one file, keyed by leaderboard and then by player id. A lower score than the
// stored one still answers Ok and leaves the best in place: 80 after 100 keeps 100.
void LocalGamesService::SubmitScore(const std::string& leaderboardId, int64_t score, Done done) {
    if (auto refused = Refuse(true, true)) return Answer(std::move(done), *refused);
    if (!IsSlotName(leaderboardId)) return Answer(std::move(done), ServiceStatus::BadInput);
    ServiceStatus error = ServiceStatus::Ok;
    auto all = LoadJson(kLeaderboardFile, &error);
    if (!all) return Answer(std::move(done), error);
    auto& board = (*all)[leaderboardId];
    if (!board.is_object()) board = nlohmann::json::object();
    // A board keeps each player's best score.
    if (!board.contains(user_) || !board[user_].is_number_integer() || board[user_].get<int64_t>() < score)
        board[user_] = score;
    Answer(std::move(done), StoreJson(kLeaderboardFile, *all) ? ServiceStatus::Ok : ServiceStatus::Failed);
}

void LocalGamesService::ShowLeaderboard(const std::string& leaderboardId) {
    if (Refuse(true, true)) return;
    ServiceStatus error = ServiceStatus::Ok;
    auto all = LoadJson(kLeaderboardFile, &error);
    if (!all) return;
    ShownList list;
    list.kind = ShownList::Kind::Leaderboard;
    list.id = leaderboardId;
    // A leaderboard without scores gives an empty list, which is still shown.
    const auto board = all->value(leaderboardId, nlohmann::json::object());
    for (const auto& [player, score] : board.items()) {
        if (!score.is_number_integer()) continue;
        ShownList::Row row;
        row.id = player;
        row.label = player;
        row.score = score.get<int64_t>();
        list.rows.push_back(row);
    }
    // Equal scores keep the order in which the board lists its players, so the ranking is the same
    // at each showing.
    std::stable_sort(list.rows.begin(), list.rows.end(),
                     [](const auto& a, const auto& b) { return a.score > b.score; });
    // Ranks are plain positions, with no sharing on a tie: scores 50, 50 and 30 get ranks 1, 2 and
    // 3.
    for (size_t i = 0; i < list.rows.size(); ++i) list.rows[i].rank = static_cast<int>(i) + 1;
    SetShown(std::move(list));
}

namespace {

SavedGame FromVersion(const std::string& name, const nlohmann::json& v) {
    SavedGame slot;
    slot.name = name;
    slot.description = v.value("description", "");
    slot.playedTime = std::chrono::milliseconds(v.value("playedTimeMs", int64_t{0}));
    slot.modifiedMs = v.value("modifiedMs", int64_t{0});
    return slot;
}

// The -1 default makes a version without a played time fail the test, just as a negative time
// does.
bool IsVersion(const nlohmann::json& v) {
    return v.is_object() && v.contains("data") && v["data"].is_string() &&
           v.value("playedTimeMs", int64_t{-1}) >= 0;
}

}  // namespace

// Opening settles conflicts: of several stored versions the policy picks one, and the file is
// rewritten with that one alone before the slot is handed out. A slot with no stored version opens
// Ok with only its name set, which is how a new save starts.
void LocalGamesService::OpenSavedGame(const std::string& name, ConflictPolicy policy, Opened done) {
    // This moves done away, so it may be called only once; every path returns right after it.
    auto answer = [&](ServiceStatus status, SavedGame slot) {
        if (status != ServiceStatus::Ok)
            Log("open of " + Hidden(name) + " answered " + ServiceStatusName(status));
        queue_.Post([done = std::move(done), status, slot = std::move(slot)] {
            if (done) done(status, slot);
        });
    };
    SavedGame none;
    none.name = name;
    if (auto refused = Refuse(true, true)) return answer(*refused, none);
    if (!IsSlotName(name)) return answer(ServiceStatus::BadInput, none);
    const std::string file = UserFolder() + "/slots/" + name + ".json";
    ServiceStatus error = ServiceStatus::Ok;
    auto stored = LoadJson(file, &error);
    if (!stored) return answer(error, none);
    std::vector<nlohmann::json> versions;
    for (const auto& v : stored->value("versions", nlohmann::json::array()))
        if (IsVersion(v)) versions.push_back(v);
    SavedGame slot = none;
    if (!versions.empty()) {
        // The chosen measure decides and the other breaks a tie. With A played 5000 ms and
        // modified at 10, and B played 3000 ms and modified at 20, LongestPlaytime keeps A and any
        // other policy keeps B.
        auto better = [policy](const nlohmann::json& a, const nlohmann::json& b) {
            const int64_t pa = a.value("playedTimeMs", int64_t{0}), pb = b.value("playedTimeMs", int64_t{0});
            const int64_t ma = a.value("modifiedMs", int64_t{0}), mb = b.value("modifiedMs", int64_t{0});
            if (policy == ConflictPolicy::LongestPlaytime) return pa != pb ? pa > pb : ma > mb;
            return ma != mb ? ma > mb : pa > pb;
        };
        // "Better" stands in for "less", so the minimum is the best version; on a full tie the
        // earliest in the file wins.
        auto winner = *std::min_element(versions.begin(), versions.end(), better);
        if (versions.size() > 1) {
            Log("slot " + Hidden(name) + ": " + std::to_string(versions.size()) + " versions, kept \"" +
                winner.value("description", "") + "\"");
            // If the winner cannot be stored, the open fails and the slot is returned closed.
            if (!StoreJson(file, {{"versions", nlohmann::json::array({winner})}}))
                return answer(ServiceStatus::Failed, none);
        }
        slot = FromVersion(name, winner);
    }
    slot.open = true;
    answer(ServiceStatus::Ok, slot);
}

// The bytes come from the file as it is now, not from the handle, which supplies only the name and
// the open flag.
void LocalGamesService::ReadSavedGame(const SavedGame& slot, Read done) {
    auto answer = [&](ServiceStatus status, std::vector<uint8_t> data) {
        queue_.Post([done = std::move(done), status, data = std::move(data)] {
            if (done) done(status, data);
        });
    };
    if (auto refused = Refuse(true, true)) return answer(*refused, {});
    if (!slot.open || !IsSlotName(slot.name)) return answer(ServiceStatus::BadInput, {});
    ServiceStatus error = ServiceStatus::Ok;
    auto stored = LoadJson(UserFolder() + "/slots/" + slot.name + ".json", &error);
    if (!stored) return answer(error, {});
    const auto versions = stored->value("versions", nlohmann::json::array());
    // A slot with nothing saved is not an error: it answers Ok with no bytes.
    if (versions.empty() || !IsVersion(versions[0])) return answer(ServiceStatus::Ok, {});
    auto data = platform::Base64::Decode(versions[0]["data"].get<std::string>());
    if (!data) {
        engine::LogError("games service: slot " + Hidden(slot.name) + " holds malformed data");
        return answer(ServiceStatus::Failed, {});
    }
    answer(ServiceStatus::Ok, std::move(*data));
}

void LocalGamesService::CommitSavedGame(const SavedGame& slot, std::vector<uint8_t> data,
                                        std::string description, std::chrono::milliseconds playedTime,
                                        Opened done) {
    SavedGame written = slot;
    // The handle given back is closed whatever the status, so the slot must be opened again before
    // the next read or commit.
    written.open = false;
    auto answer = [&](ServiceStatus status) {
        if (status != ServiceStatus::Ok)
            Log("commit of " + Hidden(slot.name) + " answered " + ServiceStatusName(status));
        // written is copied at this point, so the callback sees the fields as they were when the
        // answer was made.
        queue_.Post([done = std::move(done), status, written] {
            if (done) done(status, written);
        });
    };
    if (auto refused = Refuse(true, true)) return answer(*refused);
    if (!slot.open || !IsSlotName(slot.name) || playedTime.count() < 0)
        return answer(ServiceStatus::BadInput);
    written.description = std::move(description);
    written.playedTime = playedTime;
    written.modifiedMs = NowMs();
    nlohmann::json version = {{"data", platform::Base64::Encode(data)},
                              {"description", written.description},
                              {"playedTimeMs", playedTime.count()},
                              {"modifiedMs", written.modifiedMs}};
    // The new version replaces the whole list, so versions added since the open are dropped.
    const bool ok = StoreJson(UserFolder() + "/slots/" + slot.name + ".json",
                              {{"versions", nlohmann::json::array({version})}});
    answer(ok ? ServiceStatus::Ok : ServiceStatus::Failed);
}

// Unlike a read or a commit, this works on a slot that is not open.
void LocalGamesService::DeleteSavedGame(const SavedGame& slot, Done done) {
    if (auto refused = Refuse(true, true)) return Answer(std::move(done), *refused);
    if (!IsSlotName(slot.name)) return Answer(std::move(done), ServiceStatus::BadInput);
    platform::Files::Remove(UserFolder() + "/slots/" + slot.name + ".json");
    Answer(std::move(done), ServiceStatus::Ok);
}

// The version is added behind the stored ones and nothing is settled until the next OpenSavedGame.
// Refuse is not asked, so a conflict can be set up in "offline" or "failing" mode too, but a
// player must be signed in.
bool LocalGamesService::InjectConflict(const std::string& name, const std::vector<uint8_t>& data,
                                       const std::string& description, std::chrono::milliseconds playedTime,
                                       int64_t modifiedMs) {
    if (user_.empty() || !IsSlotName(name)) return false;
    const std::string file = UserFolder() + "/slots/" + name + ".json";
    ServiceStatus error = ServiceStatus::Ok;
    auto stored = LoadJson(file, &error);
    if (!stored) return false;
    auto versions = stored->value("versions", nlohmann::json::array());
    versions.push_back({{"data", platform::Base64::Encode(data)},
                        {"description", description},
                        {"playedTimeMs", playedTime.count()},
                        {"modifiedMs", modifiedMs}});
    return StoreJson(file, {{"versions", versions}});
}

}  // namespace services
