// The game manager's cloud copy of the profile: the payload, the save and the first-start load.
#include <algorithm>
#include <charconv>
#include <climits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/Log.h"
#include "engine/Time.h"
#include "game/core/DateTime.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/LocalClock.h"
#include "game/data/StageTable.h"
#include "game/data/TableCheck.h"
#include "game/data/TableReader.h"
#include "platform/Device.h"
#include "services/Services.h"

namespace {

using Json = nlohmann::json;
using Prefs = EncryptedPlayerPrefs;
using services::SavedGame;
using services::ServiceStatus;

services::GamesService& Games() {
    return services::Services::Games();
}

// What a load could not take from the payload; logged once at its end.
using Notes = std::vector<std::string>;

std::string Text(int value) {
    return std::to_string(value);
}

// A whole number as the payload writes it (decimal text) or as a JSON integer, within 32 bits.
std::optional<int> ReadInt(const Json& value) {
    if (value.is_number_integer()) {
        // is_number_integer is also true for unsigned values, so these are handled first: read as
        // int64_t, a very large one would change its value. 3000000000 is refused here. A fraction
        // such as 5.0 is neither integer nor string and gives nullopt.
        if (value.is_number_unsigned()) {
            const uint64_t u = value.get<uint64_t>();
            if (u > static_cast<uint64_t>(INT_MAX)) return std::nullopt;
            return static_cast<int>(u);
        }
        const int64_t v = value.get<int64_t>();
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return static_cast<int>(v);
    }
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    int out = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must be consumed: "12x" stops at the x and is refused, and "99999999999"
    // fails as out of range. from_chars also takes no leading space or plus sign.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return out;
}

std::optional<DateTime> ReadTicks(const Json& value) {
    if (value.is_string()) return DateTime::ParseTicks(value.get_ref<const std::string&>());
    // The parser stores non-negative integers as unsigned, so a negative number falls through to
    // nullopt. The upper bound is checked before the cast to a signed tick count.
    if (value.is_number_unsigned() && value.get<uint64_t>() <= static_cast<uint64_t>(DateTime::MaxTicks))
        return DateTime(static_cast<int64_t>(value.get<uint64_t>()));
    return std::nullopt;
}

// "yyyy-MM-dd-HH-mm-ss", the form of a quiz's retry time.
bool IsRetryTime(const Json& value) {
    if (!value.is_string()) return false;
    const std::string& t = value.get_ref<const std::string&>();
    if (t.size() != 19) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        // Nineteen characters with dashes at these five positions, as in 2024-01-05-09-30-00. Only
        // the shape is checked, not whether the month or hour is in range.
        const bool dash = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
        if (dash ? t[i] != '-' : (t[i] < '0' || t[i] > '9')) return false;
    }
    return true;
}

// A scalar key as a whole number; nullopt (noted) when it is missing or unreadable.
std::optional<int> Int(const Json& payload, const char* key, Notes& notes) {
    auto it = payload.find(key);
    if (it == payload.end()) {
        notes.push_back(std::string(key) + " (missing)");
        return std::nullopt;
    }
    auto value = ReadInt(*it);
    if (!value) notes.push_back(std::string(key) + " (not a whole number)");
    return value;
}

// An array key; nullptr when it is absent (an empty list is not written) or not an array (noted).
const Json* Array(const Json& payload, const char* key, Notes& notes) {
    auto it = payload.find(key);
    if (it == payload.end()) return nullptr;
    if (!it->is_array()) {
        notes.push_back(std::string(key) + " (not a list)");
        return nullptr;
    }
    return &*it;
}

// How many entries of a list apply to a local list of `local` entries; the rest are noted.
size_t Usable(const Json& list, size_t local, const char* key, Notes& notes) {
    // With 12 entries and 10 local ones, the first 10 are applied and one note covers the rest. A
    // list shorter than the local one leaves the local tail as it was.
    if (list.size() > local)
        notes.push_back(std::string(key) + " entries from " + std::to_string(local) + " on (no local entry)");
    return std::min(list.size(), local);
}

void NoteEntry(Notes& notes, const char* key, size_t i) {
    notes.push_back(std::string(key) + "[" + std::to_string(i) + "]");
}

// A list of texts applied entry by entry onto a local list of the same meaning.
void ApplyTexts(const Json& payload, const char* key, std::vector<std::string>& local, Notes& notes) {
    const Json* list = Array(payload, key, notes);
    if (!list) return;
    const size_t n = Usable(*list, local.size(), key, notes);
    for (size_t i = 0; i < n; ++i) {
        if ((*list)[i].is_string())
            local[i] = (*list)[i].get<std::string>();
        else
            NoteEntry(notes, key, i);
    }
}

// A list of whole numbers: set(i, value) for each readable entry below `local`.
template <class Set>
void ApplyInts(const Json& payload, const char* key, size_t local, Notes& notes, Set set) {
    const Json* list = Array(payload, key, notes);
    if (!list) return;
    const size_t n = Usable(*list, local, key, notes);
    // i is the position in the payload list. An unreadable entry is noted and skipped without
    // shifting the later ones, so each value still reaches its own local slot.
    for (size_t i = 0; i < n; ++i) {
        if (auto v = ReadInt((*list)[i]))
            set(i, *v);
        else
            NoteEntry(notes, key, i);
    }
}

using F = ProfileField;

const char* CloudKey(ProfileField f) {
    return ProfileFieldOf(f).cloudKey;
}

// A whole-number profile value as the payload writes it (decimal text).
void PutField(nlohmann::ordered_json& j, const GameManager& gm, ProfileField f) {
    // The row holds the cloud key together with pointers to the getter and setter. PutField and
    // TakeField both go through it, so a field is written and read under the same key.
    const ProfileFieldRow& row = ProfileFieldOf(f);
    j[row.cloudKey] = Text((gm.*row.get)());
}

// A whole-number profile value taken from the payload through its setter; nullopt (noted) when it is
// missing or unreadable.
std::optional<int> TakeField(const Json& payload, GameManager& gm, ProfileField f, Notes& notes) {
    const ProfileFieldRow& row = ProfileFieldOf(f);
    const std::optional<int> value = Int(payload, row.cloudKey, notes);
    if (value) (gm.*row.set)(*value);
    return value;
}

Json TextArray(const std::vector<std::string>& texts) {
    Json out = Json::array();
    for (const auto& t : texts) out.push_back(t);
    return out;
}

}  // namespace

CloudState::CloudState() = default;
CloudState::~CloudState() = default;

std::string CloudState::SlotName(const std::string& userId) {
    // kSlotName must contain {0}: without it find gives npos and replace throws. The 3 is the
    // length of that placeholder.
    std::string name = kSlotName;
    name.replace(name.find("{0}"), 3, userId);
    return name;
}

// ---- The payload

nlohmann::ordered_json CloudState::CreateJson() {
    // The payload is a snapshot of the profile at the time of the call. ordered_json keeps the
    // order of the assignments below, while UnpackJson looks keys up by name and does not depend
    // on it. Numbers are written as text, a form ReadInt accepts.
    GameManager& gm = Hub();
    nlohmann::ordered_json j;
    // Provisional, and empty while nobody is signed in; GoogleSave sets the id again just before
    // it writes.
    j["ID"] = gm.GoogleLogInCheck() ? Games().UserId() : std::string();
    PutField(j, gm, F::iClearLevel);
    PutField(j, gm, F::iCoin);
    const std::string attend = gm.AttendTime().TicksText();
    j["AttendTime"] = attend;
    engine::LogDebug("save tick " + attend);

    Json items = Json::array(), boosts = Json::array();
    for (int i = 0; i < ProfileState::kItemCount; ++i) items.push_back(Text(gm.GetItemNum(i)));
    for (int i = 0; i < ProfileState::kBoostCount; ++i) boosts.push_back(Text(gm.GetBoostNum(i)));
    j[CloudKey(F::ItemNum)] = items;
    j[CloudKey(F::BoostNum)] = boosts;

    j["NowLevel"] = Text(gm.NowLevel);
    j["DisBlockPastBlock"] = Text(gm.DisBlockPastBlock);
    // An empty list leaves its key out, and a load that finds no key keeps the local list.
    if (!gm.SaveJsonReword().empty()) j["PictureReward"] = TextArray(gm.SaveJsonReword());
    if (!gm.SaveJsonData().empty()) j["PictureData"] = TextArray(gm.SaveJsonData());
    if (!gm.PictureA.empty()) {
        Json pictures = Json::array();
        // Walks the positions from 0 instead of the map's own entries and writes 0 for a missing
        // one, because the load takes the position in the array as the picture index.
        for (int i = 0; i < static_cast<int>(gm.PictureA.size()); ++i) {
            auto it = gm.PictureA.find(i);
            pictures.push_back(Text(it != gm.PictureA.end() ? it->second : 0));
        }
        j["PictureA"] = pictures;
    }

    if (TableReader* reader = TableReader::Instance(); reader && !reader->incorrectQuizList.empty()) {
        Json keys = Json::array(), times = Json::array();
        for (const auto& key : reader->incorrectQuizList) {
            keys.push_back(key);
            // Keys and times are parallel arrays that the load pairs by index, so a quiz without a
            // known time still needs an entry.
            auto t = reader->incQuiz_WaitTimeList.find(key);
            times.push_back(t != reader->incQuiz_WaitTimeList.end()
                                ? t->second
                                : std::string(TableReader::kMinRetryTime));
        }
        j["IncQuizList"] = keys;
        j["IncQuizWaitTimeList"] = times;
    }

    for (F f : {F::FirstAccess, F::IsEpReward, F::IsPreReserveReward}) PutField(j, gm, f);
    j["StarBoxGoalCount"] = Text(gm.GetStarBoxGoalCount());
    for (F f : {F::StarCount, F::ChapterNum, F::EpisodeNum, F::EpFirstLook, F::IsEpAllEnd, F::EpProgressValue,
                F::IsRewarding, F::GetPreMusic})
        PutField(j, gm, f);

    if (gm.mStageTable && !gm.mStageTable->GetDic().empty()) {
        // A row holds 0 stars until a stage list has shown it, so the stored best counts as well.
        Json stars = Json::array();
        // The stage number itself is not written. The load reads entry i as stage i + 1, so the
        // dictionary has to yield the stages from 1 upwards without gaps.
        for (const auto& [number, row] : gm.mStageTable->GetDic()) {
            const int stored = gm.StoredStageProgress().StoredStars(number).value_or(0);
            // A row still at 0 with 3 stored stars is written as 3, so the cloud copy does not
            // lose a result that the row has not picked up yet.
            stars.push_back(Text(std::max(row.miStarNum, stored)));
        }
        j["StarValue"] = stars;
    }
    if (!gm.StageClearBool.empty()) j["StageClearBool"] = TextArray(gm.StageClearBool);
    return j;
}

// ---- Save

void CloudState::SaveToCloud() {
    // Without a network the request is dropped, not queued. A payload already waiting from an
    // earlier request stays.
    if (!platform::Device::IsNetworkReachable()) {
        engine::LogDebug("save to data local bad network ");
        return;
    }
    // A later request replaces one still waiting: it holds everything the earlier one did.
    mPendingSave = std::make_unique<nlohmann::ordered_json>(CreateJson());
    engine::LogDebug("Start Saving....");
    StartSave();
}

void CloudState::StartSave() {
    // One coroutine at a time, since m_SaveData and isSaving serve a single write. A request that
    // arrives while it runs is found by the loop in GoogleSave.
    if (!Hub().IsCoroutineRunning("GoogleSave")) Hub().StartCoroutine("GoogleSave", GoogleSave());
}

void CloudState::WritePendingSave() {
    // Gives a payload that GoogleSave put back after a timeout another chance. It is sent as it
    // was built, not taken again from the profile.
    if (mPendingSave && platform::Device::IsNetworkReachable()) StartSave();
}

engine::Routine CloudState::GoogleSave() {
    // Each round takes one payload. A request made during the write fills mPendingSave again and
    // gets the next round, so the newest state is written last.
    while (mPendingSave) {
        // Asks for sign-in again each time kSignInRetrySeconds pass, without a final deadline. The
        // payload stays in mPendingSave meanwhile, so a newer request can still replace it.
        while (!Hub().GoogleLogInCheck()) {
            Hub().GoogleLogIn({}, {});
            const double retry = engine::Time::GameTimeAsDouble() + kSignInRetrySeconds;
            auto signedInOrRetry = [this, retry] {
                return Hub().GoogleLogInCheck() || engine::Time::GameTimeAsDouble() >= retry;
            };
            co_await engine::WaitUntil(signedInOrRetry);
        }
        std::unique_ptr<nlohmann::ordered_json> payload = std::move(mPendingSave);
        // The id of the player the slot belongs to, whoever was signed in when the save was asked.
        const std::string user = Games().UserId();
        (*payload)["ID"] = user;
        // Compact output on one line. The replace handler swaps invalid UTF-8 for a replacement
        // character where dump would otherwise throw. The text is kept in a member because the
        // open callback needs it later.
        m_SaveData = payload->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        isSaving = true;
        // The flag and the new id must be set before the slot is opened: OpenSavedGame captures
        // the id, and its callback ignores an answer unless both match.
        const uint64_t save = ++mSaveId;
        OpenSavedGame(SlotName(user), true);
        // A single deadline covers both opening the slot and committing the data.
        const double deadline = engine::Time::GameTimeAsDouble() + kSaveWaitSeconds;
        auto writtenOrLate = [this, deadline] {
            return !isSaving || engine::Time::GameTimeAsDouble() >= deadline;
        };
        co_await engine::WaitUntil(writtenOrLate);
        // True only when the wait ended by time. An answer with an error status also clears
        // isSaving, and that round ends without putting its payload back.
        if (isSaving && save == mSaveId) {
            // The service did not answer: a late answer is dropped, and the payload waits again unless
            // a newer one (holding all it held) came meanwhile.
            ++mSaveId;
            isSaving = false;
            if (!mPendingSave) mPendingSave = std::move(payload);
            engine::LogWarning(
                "cloud save: the games service did not answer in time; the save waits for "
                "the next save or sign-in");
            co_return;
        }
    }
}

void CloudState::OpenSavedGame(const std::string& fileName, bool saved) {
    std::weak_ptr<char> life = Hub().LifeToken();
    // Both ids are captured so that late answers can be told apart. If save 4 times out, mSaveId
    // becomes 5 and an answer carrying 4 is ignored. The life token is tested first, because this
    // must not be touched once it has expired.
    const uint64_t load = mLoadId, save = mSaveId;
    Games().OpenSavedGame(fileName, services::ConflictPolicy::LongestPlaytime,
                          [this, life, saved, load, save](ServiceStatus status, const SavedGame& game) {
                              if (life.expired()) return;
                              if (saved) {
                                  if (save == mSaveId && isSaving) OnSavedGameOpenedToSave(status, game);
                              } else if (load == mLoadId && isLoading) {
                                  OnSavedGameOpenedToRead(status, game);
                              }
                          });
}

void CloudState::OnSavedGameOpenedToSave(ServiceStatus status, const SavedGame& game) {
    if (status != ServiceStatus::Ok) {
        engine::LogDebug("Open Fail");
        // Clearing the flag releases the wait in GoogleSave, which then goes on to the next
        // pending payload, if there is one.
        isSaving = false;
        return;
    }
    SaveGame(game, std::vector<uint8_t>(m_SaveData.begin(), m_SaveData.end()));
}

std::chrono::milliseconds CloudState::NextPlayedTime(std::chrono::milliseconds slotPlayed) {
    const double now = engine::Time::RealTimeAsDouble();
    const auto since =
        std::chrono::milliseconds(static_cast<int64_t>(std::max(now - mPlayedMark, 0.0) * 1000.0));
    // Takes the larger of the slot's time and the last one written here, plus the time since the
    // last mark. Slot 5000 ms, written 7000 ms and 1.5 s elapsed give 8500 ms. With no time
    // elapsed the result is 7001 ms, so the value grows strictly even for two writes in quick
    // succession.
    const auto next = std::max(slotPlayed, mPlayedWritten) + std::max(since, std::chrono::milliseconds(1));
    mPlayedWritten = next;
    mPlayedMark = now;
    return next;
}

void CloudState::SaveGame(const SavedGame& game, std::vector<uint8_t> savedData) {
    // Played time grows with every write, so the service's longest-played rule keeps the newest copy.
    const auto played = NextPlayedTime(game.playedTime);
    const std::string description =
        "Saved at " +
        platform::Device::FormatDateTime(std::chrono::system_clock::to_time_t(LocalClock::NowPoint()));
    std::weak_ptr<char> life = Hub().LifeToken();
    // The commit is a second asynchronous step and captures the id again. A timeout raises
    // mSaveId, so a late commit answer cannot clear the flag of a newer save.
    const uint64_t save = mSaveId;
    Games().CommitSavedGame(game, std::move(savedData), description, played,
                            [this, life, save](ServiceStatus status, const SavedGame& written) {
                                if (!life.expired() && save == mSaveId) OnSavedGameWritten(status, written);
                            });
}

void CloudState::OnSavedGameWritten(ServiceStatus status, const SavedGame& /*game*/) {
    // Cleared on failure as well, since GoogleSave waits for this flag and would otherwise run
    // into its timeout and queue the payload again.
    isSaving = false;
    engine::LogDebug(status == ServiceStatus::Ok ? "===========Save Complete============="
                                                 : "===========Save Fail!!!=============");
}

// ---- Load

void CloudState::LoadFromCloud() {
    isLoading = true;
    // Raised before the checks below, so even a call that returns early cancels a load in
    // progress: its callbacks no longer match and its wait ends.
    const uint64_t load = ++mLoadId;
    // The cloud copy is applied only while FirstAccess() is 1; with another value the local
    // profile stands.
    if (Hub().FirstAccess() != 1) {
        engine::LogDebug("Use Local Save Data");
        isLoading = false;
        return;
    }
    if (!platform::Device::IsNetworkReachable()) {
        engine::LogDebug("First Access But Bad Network");
        isLoading = false;
        return;
    }
    Hub().RestartCoroutine("GoogleLoad", GoogleLoad(load));
}

void CloudState::GiveUpLoad(uint64_t load, const char* why) {
    // GoogleLoad calls this after its wait whatever the outcome. A load that has finished or been
    // replaced returns here without a warning.
    if (load != mLoadId || !isLoading) return;
    ++mLoadId;  // a late answer of this load is dropped
    isLoading = false;
    engine::LogWarning(std::string("cloud load: ") + why + "; the local profile is kept");
}

engine::Routine CloudState::GoogleLoad(uint64_t load) {
    // A single deadline for the whole load, shared by the sign-in attempts and the service's
    // answers.
    const double deadline = engine::Time::GameTimeAsDouble() + kLoadWaitSeconds;
    while (!Hub().GoogleLogInCheck()) {
        if (engine::Time::GameTimeAsDouble() >= deadline) {
            GiveUpLoad(load, "nobody signed in in time");
            co_return;
        }
        Hub().GoogleLogIn({}, {});
        // Capped by the deadline: with 2 seconds left the wait ends after 2 seconds, even if
        // kSignInRetrySeconds is longer.
        const double retry = std::min(engine::Time::GameTimeAsDouble() + kSignInRetrySeconds, deadline);
        auto signedInOrRetry = [this, retry] {
            return Hub().GoogleLogInCheck() || engine::Time::GameTimeAsDouble() >= retry;
        };
        co_await engine::WaitUntil(signedInOrRetry);
    }
    engine::LogDebug("Try to Load Data");
    OpenSavedGame(SlotName(Games().UserId()), false);
    // Ends when a newer load took over, when a callback finished this one by clearing isLoading,
    // or when time ran out.
    auto over = [this, load, deadline] {
        return load != mLoadId || !isLoading || engine::Time::GameTimeAsDouble() >= deadline;
    };
    co_await engine::WaitUntil(over);
    GiveUpLoad(load, "the games service did not answer in time");
}

void CloudState::OnSavedGameOpenedToRead(ServiceStatus status, const SavedGame& game) {
    if (status != ServiceStatus::Ok) {
        engine::LogDebug("Load Fail");
        isLoading = false;
        return;
    }
    LoadGameData(game);
}

void CloudState::LoadGameData(const SavedGame& game) {
    std::weak_ptr<char> life = Hub().LifeToken();
    // Opening and reading are separate requests, so the load id is captured again and an answer
    // that arrives after GiveUpLoad is dropped.
    const uint64_t load = mLoadId;
    Games().ReadSavedGame(game, [this, life, load](ServiceStatus status, const std::vector<uint8_t>& data) {
        if (!life.expired() && load == mLoadId && isLoading) OnSavedGameDataToRead(status, data);
    });
}

void CloudState::OnSavedGameDataToRead(ServiceStatus status, const std::vector<uint8_t>& data) {
    if (status != ServiceStatus::Ok) {
        engine::LogDebug("================Load Fail!!!!!=============");
        isLoading = false;
        return;
    }
    engine::LogDebug("================Load Success=============");
    std::string text(data.begin(), data.end());
    while (!text.empty() && text.back() == '\0') text.pop_back();
    // Trailing zero bytes are gone by now, so a slot that holds nothing else arrives as empty text
    // and counts as nothing to load.
    UnpackJson(text);
}

void CloudState::UnpackJson(const std::string& data) {
    // Everything up to the id check can refuse the payload as a whole, before the profile is
    // touched. After it, values are applied one by one: a missing or unreadable one keeps its
    // local value and adds a note, and the rest still go in. The order matters where a step uses
    // the chapter number.
    GameManager& gm = Hub();
    if (data.empty()) {
        engine::LogDebug("====Load할 내용이 없습니다====");
        isLoading = false;
        return;
    }
    // The last argument turns parse exceptions off, so broken text comes back as a discarded value
    // that the next line tests.
    const Json payload = Json::parse(data, nullptr, false);
    if (payload.is_discarded() || !payload.is_object()) {
        engine::LogError("cloud load: the slot does not hold a JSON object; the local profile is kept");
        isLoading = false;
        return;
    }
    // Only the signed-in player's own copy; neither id is written to the log.
    const std::string user = gm.GoogleLogInCheck() ? Games().UserId() : std::string();
    auto id = payload.find("ID");
    // An empty user id is refused on its own, so a payload with an empty ID cannot match while
    // nobody is signed in.
    if (user.empty() || id == payload.end() || !id->is_string() ||
        id->get_ref<const std::string&>() != user) {
        engine::LogWarning("로드한 데이터의 아이디와 현재 로그인중인 계정의 아이디가 다릅니다.");
        isLoading = false;
        return;
    }

    Notes notes;
    TakeField(payload, gm, F::iClearLevel, notes);
    // The second coin value follows only when the coin count was read, and it takes what the
    // getter returns after the setter ran.
    if (TakeField(payload, gm, F::iCoin, notes)) gm.SetiCoinDiff(gm.iCoin());
    if (auto it = payload.find("AttendTime"); it == payload.end()) {
        notes.push_back("AttendTime (missing)");
    } else if (auto when = ReadTicks(*it)) {
        gm.SetAttendTime(*when);
    } else {
        notes.push_back("AttendTime (not a tick count)");
    }

    ApplyInts(payload, CloudKey(F::ItemNum), ProfileState::kItemCount, notes,
              [&gm](size_t i, int v) { gm.SetItemNum(static_cast<int>(i), v); });
    ApplyInts(payload, CloudKey(F::BoostNum), ProfileState::kBoostCount, notes,
              [&gm](size_t i, int v) { gm.SetBoostNum(static_cast<int>(i), v); });

    // The gallery.
    if (auto v = Int(payload, "NowLevel", notes)) {
        gm.NowLevel = *v;
        // Kept one below NowLevel: a loaded 5 gives 4.
        gm.PictureLevel = *v - 1;
    }
    if (auto v = Int(payload, "DisBlockPastBlock", notes)) gm.DisBlockPastBlock = *v;
    ApplyTexts(payload, "PictureReward", gm.SaveJsonReword(), notes);
    ApplyInts(payload, "PictureA", ProfileState::kPictureCount, notes,
              [&gm](size_t i, int v) { gm.SavePictureIsNewData(v, static_cast<int>(i)); });
    ApplyTexts(payload, "PictureData", gm.SaveJsonData(), notes);
    // The unlocks already shown catch up, up to the chapter reached before this load.
    for (;;) {
        // PastLevel rises one step per pass while its picture's chapter has been reached and it is
        // below NowLevel. With PastLevel 2, NowLevel 5, chapter 1 reached and pictures 2, 3 and 4
        // in chapters 1, 1 and 2, it stops at 4. At kPictureCount the last picture is looked up
        // instead. The cloud's ChapterNum is applied further down; moving it above this loop would
        // let more steps through.
        auto chapter = gm.Picture_Chapter.find(
            gm.PastLevel == ProfileState::kPictureCount ? ProfileState::kPictureCount - 1 : gm.PastLevel);
        if (chapter == gm.Picture_Chapter.end() || chapter->second > gm.Int_ChapterNumber()) break;
        if (gm.NowLevel == 0 || gm.PastLevel > static_cast<int>(gm.LevelToCount.size()) ||
            gm.PastLevel >= gm.NowLevel)
            break;
        ++gm.PastLevel;
        ++gm.PicturePastLevel;
        gm.SaveDisBlockPastLevell();
        gm.SavePicturePastLevel();
    }
    // The lists and levels above were changed directly in memory, not through setters, so they are
    // saved explicitly here.
    gm.SaveJsonDataFile();
    gm.SaveJsonDataRewordFile();
    gm.SavePictureLevel();
    gm.SaveDisBlockNowLevel();
    gm.SaveDisBlockPastBlock();
    gm.SavePicturePastLevel();

    // Wrong-answer quizzes: the local ones keep their retry times, new ones come with the cloud's.
    TableReader* reader = TableReader::Instance();
    const Json* quizzes = Array(payload, "IncQuizList", notes);
    if (!reader) {
        engine::LogError("cloud load: no table registry; the wrong-answer quizzes are not merged");
    } else {
        const Json* times = Array(payload, "IncQuizWaitTimeList", notes);
        const size_t count = quizzes ? quizzes->size() : 0;
        for (size_t i = 0; i < count; ++i) {
            const Json& key = (*quizzes)[i];
            // Quiz keys become store keys: nothing else may come in this way.
            if (!key.is_string() || !TableCheck::IsQuizKey(key.get_ref<const std::string&>())) {
                notes.push_back("IncQuizList[" + std::to_string(i) + "] (not a quiz key)");
                continue;
            }
            const std::string& quiz = key.get_ref<const std::string&>();
            std::string time = TableReader::kMinRetryTime;
            // Times are matched by the quiz's index in the payload. A missing or misshapen time
            // leaves kMinRetryTime and is noted, also when the quiz turns out to be known locally.
            if (times && i < times->size() && IsRetryTime((*times)[i]))
                time = (*times)[i].get<std::string>();
            else
                notes.push_back("IncQuizWaitTimeList[" + std::to_string(i) + "] (retry at once)");
            engine::LogDebug("cloud quiz " + quiz + " " + time);
            auto& list = reader->incorrectQuizList;
            if (std::find(list.begin(), list.end(), quiz) != list.end()) continue;
            list.push_back(quiz);
            reader->incQuiz_WaitTimeList[quiz] = time;
            // A time already stored under this quiz's key is not overwritten.
            if (!Prefs::HasKey(quiz)) Prefs::SetString(quiz, time);
        }
        reader->SaveJsonFile();
    }

    TakeField(payload, gm, F::FirstAccess, notes);
    const auto epReward = TakeField(payload, gm, F::IsEpReward, notes);
    TakeField(payload, gm, F::IsPreReserveReward, notes);
    if (auto goal = Int(payload, "StarBoxGoalCount", notes)) {
        // The goal itself is not stored but turned into flags: 50 sets both and 30 only the first.
        // Any other value leaves the flags as they are; none is cleared here.
        if (*goal == 50) {
            Prefs::SetInt("FirstStarBoxCount", 1);
            Prefs::SetInt("SecondBoxStarCount", 1);
        } else if (*goal == 30) {
            Prefs::SetInt("FirstStarBoxCount", 1);
        }
    }
    TakeField(payload, gm, F::StarCount, notes);
    const auto chapter = Int(payload, CloudKey(F::ChapterNum), notes);
    // Read with Int instead of TakeField because the number passes through ReadChapter before it
    // is set.
    if (chapter) gm.SetInt_ChapterNumber(ProfileState::ReadChapter(*chapter, "the cloud"));
    TakeField(payload, gm, F::EpisodeNum, notes);
    // Worked out again when either input was read; if neither was, the current reward chapter
    // stays. Both values come from the getters, so one that was not in the payload counts with its
    // local value.
    if (chapter || epReward) {
        // The chapter whose reward box is shown: never below the first.
        const int c = gm.Int_ChapterNumber(), r = gm.IsEpReward();
        // Chapter 5 with 3 gives 2. Chapter 5 with 5 gives 1, and so does chapter 2 with 4, where
        // the difference is negative.
        gm.SetNowRewardChapter(c == r ? 1 : std::max(c - r, 1));
    }
    for (F f : {F::EpFirstLook, F::IsEpAllEnd, F::EpProgressValue, F::IsRewarding, F::GetPreMusic})
        TakeField(payload, gm, f, notes);
    if (reader) reader->CloudCheckLoadTable();

    // Stages: entry i is stage i + 1; stages the local table lacks are skipped.
    const size_t stages = gm.mStageTable ? gm.mStageTable->GetDic().size() : 0;
    // Without a stage table the limit is 0, so the lambda never runs and can use the pointer
    // unchecked. Entry 0 sets stage 1, both in the table row and in the stored progress, which
    // CreateJson compares when it saves.
    ApplyInts(payload, "StarValue", stages, notes, [&gm](size_t i, int v) {
        const int stage = static_cast<int>(i) + 1;
        if (StageData* row = gm.mStageTable->Get(stage)) row->miStarNum = v;
        gm.StoredStageProgress().SetStars(stage, v);
    });
    // The limit is the local list's size, so entries beyond it are noted, not appended. The texts
    // must be whole numbers to be taken.
    ApplyInts(payload, "StageClearBool", gm.StageClearBool.size(), notes, [&gm](size_t i, int v) {
        gm.SetStageClear(static_cast<int>(i) + 1, v, gm.StoredStageProgress());
    });

    if (!notes.empty()) {
        std::string line = "cloud load: kept the local value of";
        // Joins the notes into one line, for example: NowLevel (missing), PictureA[3].
        for (size_t i = 0; i < notes.size(); ++i) line += (i ? ", " : " ") + notes[i];
        engine::LogWarning(line);
    }
    // Cleared last, once everything is applied. This ends the wait in GoogleLoad, and GiveUpLoad
    // then returns without doing anything.
    isLoading = false;
}

// ---- Developer tools

#ifdef TQ_DEV_BUILD
void CloudState::DeleteCloudData() {
    // Does not start a sign-in or wait for one, unlike save and load.
    if (!Hub().GoogleLogInCheck()) {
        engine::LogDebug("=====Delete Fail=====");
        return;
    }
    DeleteGameData(SlotName(Games().UserId()));
}

void CloudState::DeleteGameData(const std::string& fileName) {
    std::weak_ptr<char> life = Hub().LifeToken();
    // Opens the slot directly because the callback in the class's own OpenSavedGame leads only to
    // a save or a load. The service deletes by the opened game, not by file name, so opening comes
    // first.
    Games().OpenSavedGame(fileName, services::ConflictPolicy::LongestPlaytime,
                          [this, life](ServiceStatus status, const SavedGame& game) {
                              if (!life.expired()) DeleteSavedGame(status, game);
                          });
}

void CloudState::DeleteSavedGame(ServiceStatus status, const SavedGame& game) {
    if (status != ServiceStatus::Ok) {
        engine::LogDebug("=====Delete Fail=====");
        return;
    }
    // This callback captures nothing and only logs, so it needs no life check.
    Games().DeleteSavedGame(game, [](ServiceStatus deleted) {
        engine::LogDebug(deleted == ServiceStatus::Ok ? "=====Delete Success=====" : "=====Delete Fail=====");
    });
}
#endif
