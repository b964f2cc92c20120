/*
 * Fills the row stores from the binary tables, and reads and writes three JSON lists. The table
 * loaders go through LoadTable, which opens one table, empties the matching store and adds the
 * rows one by one under their ids. Progress, language and the two gallery lists live in the host,
 * which Host() looks up at each use. Start runs the loads in an order that matters: the chapter is
 * settled before its quiz dialogue is read for good. The list files pass through ReadList and
 * WriteList, and a text that cannot be used as it stands is first copied aside.
 */
#include "game/data/TableReader.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/GameObject.h"
#include "engine/LocalTime.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"
#include "game/data/MemoryTableReaderHost.h"
#include "game/data/TableCheck.h"
#include "platform/Device.h"
#include "platform/Files.h"

namespace {
// Not owned, and shared by the registries that were given no host of their own.
TableReaderHost* gDefaultHost = nullptr;
}  // namespace

void TableReader::SetDefaultHost(TableReaderHost* host) {
    gDefaultHost = host;
}

TableReader::TableReader() = default;

TableReader::TableReader(TableReaderHost& host) : host_(&host) {}

// Taken out of the registration here, so that Instance() does not hand out a destroyed object.
TableReader::~TableReader() {
    engine::Registered<TableReader>::Forget(this);
}

TableReader* TableReader::Instance() {
    return engine::Registered<TableReader>::Get();
}

TableReaderHost& TableReader::Host() const {
    if (host_) return *host_;
    if (gDefaultHost) return *gDefaultHost;
    // Used before any game manager is there: Japanese tables, chapter 1, nothing stored. Its first use
    // is logged as an error, since the progress it reports is not the player's.
    static MemoryTableReaderHost detached = [] {
        // One object serves every registry without a host, so progress set on it stays for the
        // rest of the process.
        MemoryTableReaderHost h;
        h.epFirstLook = 0;
        return h;
    }();
    static bool told = false;
    if (!told) {
        told = true;
        engine::LogError("TableReader used without a game manager: chapter 1, nothing stored");
    }
    return detached;
}

void TableReader::Start() {
    // From here on the registry keeps this host: a later SetDefaultHost, nullptr included, does
    // not reach it. The host must therefore outlive its use here.
    if (!host_) host_ = gDefaultHost;
    if (GetGameObject()) engine::GameObject::DontDestroyOnLoad(GetGameObject());
    RegisteredComponent::Start();
    // The prologue table and the default gallery files are needed on the first start only.
    if (Host().FirstAccess() == 1) {
        ReadTable();
        SaveDataResetOrFirst();
    }
    // Runs before the quiz dialogue load below because it may advance the stored chapter; the
    // other way round, the dialogue of the finished chapter would stay loaded.
    CloudCheckLoadTable();
    ReadTable_BGM();
    ReadTable_Effect_Popup();
    ReadTable_Effect_Block();
    ReadTable_Voice();
    ReadQuizTable(false);
    ReadQuizDialogTable(Host().Int_ChapterNumber());
    ReadQuizReviewTable();
    ReadGalleryDataTable();
    ReadMentDataTable();
    ReadTutorialTable();
}

// Any language other than Korean and Japanese reads the English tables.
std::string TableReader::LanguageSuffix(LanguageType languageType) {
    switch (languageType) {
        case LanguageType::Korean:
            return "Kor";
        case LanguageType::Japanese:
            return "Jpn";
        default:
            return "Eng";
    }
}

std::string TableReader::LanguageSuffix() const {
    return LanguageSuffix(Host().CurLanguageType());
}

// Loads the table first and replaces the store only once that worked. `key` is the row's id
// accessor and `add` the member that files the row in the same store as `store`; the two must
// match, or rows land in a store that was not emptied. With ids 1, 2, 2, 3 the store ends up
// holding 1 and 2, and the result is false.
template <class TAll, class TRow>
bool TableReader::LoadTable(TableStore<TRow>& store, const std::string& path,
                            bool (TableReader::*add)(int, TableRow<TRow>), int32_t (TRow::*key)() const) {
    auto table = BinaryTable<TAll>::Load(path);
    if (!table) return false;  // logged; the old store stays
    store = TableStore<TRow>();
    const int count = table->TableDialogArrayLength();
    for (int j = 0; j < count; ++j) {
        TableRow<TRow> row(table, table->GetTableDialogArray(j));  // shares the table's bytes
        // Read before the row is moved into the store, since the message below still needs the id.
        const int id = ((*row).*key)();
        if (!(this->*add)(id, std::move(row))) {
            engine::LogError("Duplicate row id " + std::to_string(id) + " in " + path + " at row " +
                             std::to_string(j) + "; the rest of the table is not loaded");
            return false;
        }
    }
    return true;
}

bool TableReader::ReadTable() {
    return LoadTable<GameTable::TableAll>(db, "Table/Dialog_Pr/GameTablePr_" + LanguageSuffix(),
                                          &TableReader::Add, &Talk::Index);
}

// Chapter 3 in Japanese is "Table/Dialog/GameTable_Ch3_Jpn". ShippedChapterCount counts the
// entries of this same folder.
bool TableReader::ReadEpTable(int chapter) {
    return LoadTable<GameTableEp::TableAll>(
        db_episode, "Table/Dialog/GameTable_Ch" + std::to_string(chapter) + "_" + LanguageSuffix(),
        &TableReader::AddEp, &EpCut::TableIndex);
}

bool TableReader::ReadQuizTable(bool reload) {
    bool ok = LoadTable<GameTableQuiz::TableAll>(
        db_quiz, "Table/Dialog_Quiz/GameTableQuiz_" + LanguageSuffix(), &TableReader::AddQuiz, &Quiz::Index);
    // A reload swaps the quiz texts only: the key lists hold no language text, and wrong answers
    // not yet saved must not be mixed with the file again.
    if (reload) return ok;
    // The 60 developer keys, each once however often the table is loaded.
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 10; ++j) {
            // Runs from "1_1_1" to "6_10_1", in the form TableCheck::IsQuizKey accepts.
            std::string key = std::to_string(i) + "_" + std::to_string(j) + "_1";
            if (std::find(cheatQuizList.begin(), cheatQuizList.end(), key) == cheatQuizList.end())
                cheatQuizList.push_back(std::move(key));
        }
    // Without a file the current list is written at once; an empty one gives "[]".
    if (platform::Files::Exists(kQuizFile))
        LoadJsonFile();
    else
        SaveJsonFile(false);
    return ok;
}

bool TableReader::ReadQuizDialogTable(int chapter) {
    return LoadTable<GameTableQuizDialog::TableAll>(
        db_quizDialog, "Table/Dialog_Quiz/GameTableQuiz" + std::to_string(chapter) + "_" + LanguageSuffix(),
        &TableReader::AddQuizDialog, &QuizTalk::Index);
}

bool TableReader::ReadQuizReviewTable() {
    return LoadTable<GameTableQuizReview::TableAll>(
        db_quizReview, "Table/Dialog_Quiz/GameTableQuizReview_" + LanguageSuffix(),
        &TableReader::AddQuizReview, &QuizReviewTalk::Index);
}

bool TableReader::ReadTutorialTable() {
    return LoadTable<GameTableTutorial::TableAll>(
        db_Tutorial, "Table/LobbyTutorial_Table/GameTable_Tutorial_" + LanguageSuffix(),
        &TableReader::AddTutorial, &TutorialTalk::Index);
}

bool TableReader::ReadGalleryDataTable() {
    return LoadTable<PictureDataTitle::TableAll>(
        PictureDb, "Table/Picturetable/GameTablePictureData_" + LanguageSuffix(), &TableReader::AddGallery,
        &Picture::Index);
}

bool TableReader::ReadMentDataTable() {
    return LoadTable<PictureDataMent::TableAll>(PictureMent,
                                                "Table/Picturetable/GameTableMentData_" + LanguageSuffix(),
                                                &TableReader::AddMent, &PictureComment::Index);
}

// The sound tables carry no language suffix, so DevReloadLanguageTables leaves them alone.
bool TableReader::ReadTable_BGM() {
    return LoadTable<GameTableBGM::TableAll>(db_BGM, "Table/SoundTable/GameTableBGM", &TableReader::AddBGM,
                                             &Music::Index);
}

bool TableReader::ReadTable_Effect_Popup() {
    return LoadTable<GameTableSound::TableAll>(db_Effect_Popup, "Table/SoundTable/GameTableEffect_Popup",
                                               &TableReader::AddEffect_Popup, &Effect::Index);
}

bool TableReader::ReadTable_Effect_Block() {
    return LoadTable<GameTableSound::TableAll>(db_Effect_Block,
                                               "Table/SoundTable/GameTableEffect_Block_Blocker",
                                               &TableReader::AddEffect_Block, &Effect::Index);
}

bool TableReader::ReadTable_Voice() {
    return LoadTable<GameTableVoice::TableAll>(db_Voice, "Table/SoundTable/GameTableVoice",
                                               &TableReader::AddVoice, &VoiceRow::Index);
}

// Three files make one chapter: 30 entries give 10. The division drops a remainder, so 31 still
// give 10, and any other file put in this folder would distort the count.
int TableReader::ShippedChapterCount() {
    return static_cast<int>(engine::Resources::List("Table/Dialog/").size() / 3);
}

void TableReader::CloudCheckLoadTable() {
    totalChapterNum = ShippedChapterCount();
    // With 12 chapters shipped, a finished chapter 11 becomes chapter 12, episode 1. A finished
    // chapter 12 keeps its flag, so the story moves on at the first call after a thirteenth is
    // shipped. Clearing the flag limits the advance to one chapter per completion.
    if (Host().Int_IsEpAllEnd() == 1 && Host().Int_ChapterNumber() < totalChapterNum) {
        Host().SetInt_IsEpAllEnd(0);
        Host().SetInt_ChapterNumber(Host().Int_ChapterNumber() + 1);
        Host().SetInt_EpisodeNumber(1);
        Host().SetInt_EpFirstLook(0);
    }
    // Without a stored chapter key the episode table is that of chapter 1, whatever number the
    // host reports.
    ReadEpTable(Host().HasKey("ChapterNum") ? Host().Int_ChapterNumber() : 1);
    ReadQuizDialogTable(Host().Int_ChapterNumber());
}

void TableReader::DevReloadLanguageTables() {
    // The prologue only while it is in use (first start); every other language table in any case, the
    // review talk included, so that no table stays in the old language.
    if (Host().FirstAccess() == 1) ReadTable();
    // The chapter is only read here; unlike CloudCheckLoadTable, a reload neither advances the
    // story nor recounts the chapters.
    ReadQuizDialogTable(Host().Int_ChapterNumber());
    ReadEpTable(Host().Int_ChapterNumber());
    ReadQuizTable(true);
    ReadQuizReviewTable();
    ReadGalleryDataTable();
    ReadMentDataTable();
    ReadTutorialTable();
}

// ---- JSON files

int TableReader::Compare(const std::string& a, const std::string& b) {
    return platform::Device::CompareStrings(a, b);
}

// Writes the list as one compact JSON array of strings, in the order given.
bool TableReader::WriteList(const char* file, const std::vector<std::string>& list) {
    nlohmann::json arr = nlohmann::json::array();
    for (auto& s : list) arr.push_back(s);
    // Invalid UTF-8 in an entry is replaced rather than aborting the write.
    const std::string text = arr.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!platform::Files::WriteAtomic(file, text)) {
        engine::LogError(std::string("Cannot save ") + file);
        return false;
    }
    return true;
}

void TableReader::KeepAside(const char* file, const std::string& text, const std::string& why) {
    std::string copy;
    // Takes the first free name, so with ".bad1" present the copy becomes ".bad2". When all 99 are
    // taken, the last one is overwritten.
    for (int n = 1; n <= 99; ++n) {
        copy = std::string(file) + ".bad" + std::to_string(n);
        if (!platform::Files::Exists(copy)) break;
    }
    const bool kept = platform::Files::WriteAtomic(copy, text);
    engine::LogError(std::string(file) + ": " + why +
                     (kept ? "; kept as " + copy : "; no copy could be kept"));
}

std::optional<std::vector<std::string>> TableReader::ReadList(const char* file) {
    auto text = platform::Files::Read(file);
    if (!text) return std::nullopt;
    std::string_view body = *text;
    // A leading UTF-8 byte order mark is not part of the JSON; the copy kept aside still has it.
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    // With exceptions turned off, malformed text comes back as a discarded value, tested below.
    auto doc = nlohmann::json::parse(body, nullptr, false);
    std::vector<std::string> out;
    if (doc.is_discarded() || !doc.is_array()) {
        KeepAside(file, *text, "not a JSON array; read as empty");
        return out;
    }
    for (auto& e : doc) {
        // One wrong entry voids the whole list: ["1_1_1", 5] reads as empty. The result is an
        // empty list and not nullopt, so callers do not take the file for missing.
        if (!e.is_string()) {
            KeepAside(file, *text, "an entry is not a string; read as empty");
            return std::vector<std::string>{};
        }
        out.push_back(e.get<std::string>());
    }
    return out;
}

// Sorts the list in place, so positions held from before the call no longer fit, even when the
// write fails.
bool TableReader::SaveJsonFile(bool /*flag*/) {
    std::sort(incorrectQuizList.begin(), incorrectQuizList.end(),
              [](const std::string& a, const std::string& b) { return Compare(a, b) < 0; });
    if (!WriteList(kQuizFile, incorrectQuizList)) return false;
    engine::LogDebug("Quiz Json Save Complete");
    return true;
}

// Merges the file into the list in memory. Bad and repeated keys are skipped one by one while the
// good ones are still taken.
void TableReader::LoadJsonFile() {
    auto keys = ReadList(kQuizFile);
    if (!keys) {
        engine::LogError(std::string(kQuizFile) + " cannot be read");
        return;
    }
    std::vector<std::string> refused;
    // Two sets, because a key already in memory is normal on a second load, while a key met twice
    // in the file is a fault to report.
    std::set<std::string> present(incorrectQuizList.begin(), incorrectQuizList.end());
    std::set<std::string> inFile;
    for (auto& key : *keys) {
        if (!TableCheck::IsQuizKey(key)) {
            refused.push_back("bad key \"" + key + "\"");
            continue;
        }
        if (!inFile.insert(key).second) {
            refused.push_back("duplicate key " + key);
            continue;
        }
        // The list is not cleared first: a key it already holds is taken once, with a fresh retry time.
        if (present.insert(key).second) incorrectQuizList.push_back(key);
        // The retry time is stored in the profile under the quiz key itself; without one the quiz
        // may be retried at once.
        incQuiz_WaitTimeList[key] = Host().GetStoredString(key).value_or(kMinRetryTime);
    }
    if (!refused.empty()) {
        std::string why = "skipped " + refused.front();
        if (refused.size() > 1) why += " and " + std::to_string(refused.size() - 1) + " more";
        // Read again because ReadList returns only the parsed entries, and the copy should hold
        // the text of the file.
        KeepAside(kQuizFile, platform::Files::Read(kQuizFile).value_or(""), why);
    }
    engine::LogDebug("Quiz Json Load Complete");
}

std::string TableReader::CultureMinDateTime() {
    std::tm first{};
    // tm_year counts from 1900, so year 1 is -1899. The month stays 0 for January, and tm_isdst -1
    // leaves daylight saving to mktime.
    first.tm_year = 1 - 1900;
    first.tm_mday = 1;
    first.tm_isdst = -1;
    return platform::Device::FormatDateTime(std::mktime(&first));
}

std::string TableReader::NotYetMarker() const {
    return Host().MinDateTimeText();
}

// "1/1/0001 12:00:00 AM" gives 1, 1, 1, 12, 0, 0 and is a marker; "2024. 01. 12" fails at 2024.
bool TableReader::IsNotYetDate(const std::string& entry) const {
    if (entry == NotYetMarker() || entry == "01/01/0001 00:00:00") return true;
    // Any rendering of 1 January of year 1 at midnight, whatever the culture: every number in it is 0, 1
    // or 12 (midnight as 12 AM), with the year written 1, 01 or 0001. An unlock date has a real year.
    bool anyNumber = false;
    size_t i = 0;
    while (i < entry.size()) {
        if (entry[i] < '0' || entry[i] > '9') {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < entry.size() && entry[j] >= '0' && entry[j] <= '9') ++j;
        size_t digits = i;
        while (digits < j && entry[digits] == '0') ++digits;  // leading zeros
        // With leading zeros gone, "0001" is "1" and "00" is empty, which stands for 0 and passes.
        const std::string_view value(entry.data() + digits, j - digits);
        if (!value.empty() && value != "1" && value != "12") return false;
        anyNumber = true;
        i = j;
    }
    // Text without a single digit is no date, so it does not count as the marker.
    return anyNumber;
}

// Only ever lengthens a list: existing entries stay, and one of 18 or more is left as it is. Five
// dates get 13 markers added.
void TableReader::PadPictureList(std::vector<std::string>& list, bool rewards) const {
    if (list.size() >= static_cast<size_t>(kPictureCount)) return;
    if (rewards) {
        list.resize(static_cast<size_t>(kPictureCount), "True");
        return;
    }
    // Only a wholly empty list gets today's date, which unlocks the first picture; the other 17
    // get the marker.
    if (list.empty()) list.push_back(Host().NowDateTime_YYYYMMDD());
    // The marker is rendered once: the culture is looked up per rendering.
    list.resize(static_cast<size_t>(kPictureCount), NotYetMarker());
}

// Empties both lists in memory, but writes defaults only for a file that does not exist. Where one
// does, its list stays empty until LoadDateJsonFile or LoadDateJsonRewordFile reads it.
void TableReader::SaveDataResetOrFirst() {
    auto& rewards = Host().SaveJsonReword();
    rewards.clear();
    if (!platform::Files::Exists(kRewardFile)) {
        PadPictureList(rewards, true);
        WriteList(kRewardFile, rewards);
    }
    auto& dates = Host().SaveJsonData();
    dates.clear();
    if (platform::Files::Exists(kUnlockFile)) return;
    PadPictureList(dates, false);
    WriteList(kUnlockFile, dates);
}

bool TableReader::SaveDateJsonFile() {
    return WriteList(kUnlockFile, Host().SaveJsonData());
}

bool TableReader::SaveDataJsonRewordFile() {
    return WriteList(kRewardFile, Host().SaveJsonReword());
}

// Defaults are written back only when ReadList gives nullopt. A malformed or short file is padded
// in memory and stays unchanged on disk until SaveDateJsonFile.
void TableReader::LoadDateJsonFile() {
    auto& dates = Host().SaveJsonData();
    dates.clear();
    auto read = ReadList(kUnlockFile);
    if (read) dates = std::move(*read);
    PadPictureList(dates, false);
    if (!read) WriteList(kUnlockFile, dates);
}

// Works like LoadDateJsonFile, except that each missing entry becomes "True".
void TableReader::LoadDateJsonRewordFile() {
    auto& rewards = Host().SaveJsonReword();
    rewards.clear();
    auto read = ReadList(kRewardFile);
    if (read) rewards = std::move(*read);
    PadPictureList(rewards, true);
    if (!read) WriteList(kRewardFile, rewards);
}
