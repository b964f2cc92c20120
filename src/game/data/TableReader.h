#pragma once
// TableReader: the registry of the binary tables. Loads each table by language (and chapter for the
// episode and quiz dialogues) from the resources under "Table/", keeps the rows in file order and hands
// them out; counts the chapters, opens the next chapter when the current story is complete, keeps the
// wrong-answer quiz list with its retry times, and reads and writes the three JSON files of the data
// folder ("QuizIncList.json", "PictureUnLockDateData.json", "PictureGetRewardDateData.json").
//
// A scene object: on its first frame it survives scene loads, registers itself as `instance` and loads
// every table. It reads the game's progress through a TableReaderHost: the one given at construction,
// else the default host the game manager sets (SetDefaultHost).
//
// Loaders replace their store; a missing or malformed table leaves the old store as it was. Rows are
// handed out as TableRow handles: one still held after its store was replaced reads the old table. A row id
// seen twice in one table is logged as an error and the rest of that table is not loaded; the other tables
// still load. Look-ups on a store that holds nothing return an empty list or nullptr.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Singleton.h"
#include "game/data/BinaryTable.h"
#include "game/data/TableReaderHost.h"
#include "game/data/TableStore.h"
#include "game/data/schemas/GameTableBGM_generated.h"
#include "game/data/schemas/GameTableEp_generated.h"
#include "game/data/schemas/GameTableQuizDialog_generated.h"
#include "game/data/schemas/GameTableQuizReview_generated.h"
#include "game/data/schemas/GameTableQuiz_generated.h"
#include "game/data/schemas/GameTableSound_generated.h"
#include "game/data/schemas/GameTableTutorial_generated.h"
#include "game/data/schemas/GameTableVoice_generated.h"
#include "game/data/schemas/GameTable_generated.h"
#include "game/data/schemas/PictureDataMent_generated.h"
#include "game/data/schemas/PictureDataTitle_generated.h"

class TableReader : public engine::RegisteredComponent<TableReader, engine::RegisterOn::Start> {
  public:
    using Talk = GameTable::TableDialog;
    using EpCut = GameTableEp::TableDialog;
    using Quiz = GameTableQuiz::TableDialog;
    using QuizTalk = GameTableQuizDialog::TableDialog;
    using QuizReviewTalk = GameTableQuizReview::TableDialog;
    using TutorialTalk = GameTableTutorial::TableDialog;
    using Picture = PictureDataTitle::TableDialog;
    using PictureComment = PictureDataMent::TableDialog;
    using Music = GameTableBGM::TableDialog;
    using Effect = GameTableSound::TableDialog;
    using VoiceRow = GameTableVoice::TableDialog;

    static constexpr int kPictureCount = TableReaderHost::kPictureCount;
    static constexpr const char* kQuizFile = "QuizIncList.json";
    static constexpr const char* kUnlockFile = "PictureUnLockDateData.json";
    static constexpr const char* kRewardFile = "PictureGetRewardDateData.json";
    // Retry time of a quiz that may be retried at once.
    static constexpr const char* kMinRetryTime = "0001-01-01-00-00-00";

    TableReader();
    explicit TableReader(TableReaderHost& host);
    ~TableReader() override;
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    // The registry; registered by Start, forgotten when it goes.
    static TableReader* Instance();
    // The host of registries made without one (from a scene); nullptr clears it.
    static void SetDefaultHost(TableReaderHost* host);

    // First frame: survives scene loads, registers the instance and loads every table in start-up order.
    void Start() override;

    // "Kor", "Jpn" or "Eng" for the game manager's language type at this moment.
    std::string LanguageSuffix() const;
    static std::string LanguageSuffix(LanguageType languageType);

    // Loaders (false, logged, when the table could not be loaded in full).
    bool ReadTable();
    bool ReadEpTable(int chapter);
    bool ReadQuizTable(bool reload);
    bool ReadQuizDialogTable(int chapter);
    bool ReadQuizReviewTable();
    bool ReadTutorialTable();
    bool ReadGalleryDataTable();
    bool ReadMentDataTable();
    bool ReadTable_BGM();
    bool ReadTable_Effect_Popup();
    bool ReadTable_Effect_Block();
    bool ReadTable_Voice();

    // Chapter count, chapter advance and the chapter's loads; also after a cloud save was applied.
    void CloudCheckLoadTable();
    int TotalChapterNum() const { return totalChapterNum; }
    // The chapters the assets hold: each has its episode table in the three languages.
    static int ShippedChapterCount();

    // Adding a row under its id; false when the id is already there.
    bool Add(int id, TableRow<Talk> row) { return db.Add(id, std::move(row)); }
    bool AddEp(int id, TableRow<EpCut> row) { return db_episode.Add(id, std::move(row)); }
    bool AddQuiz(int id, TableRow<Quiz> row) { return db_quiz.Add(id, std::move(row)); }
    bool AddQuizDialog(int id, TableRow<QuizTalk> row) { return db_quizDialog.Add(id, std::move(row)); }
    bool AddQuizReview(int id, TableRow<QuizReviewTalk> row) { return db_quizReview.Add(id, std::move(row)); }
    bool AddTutorial(int id, TableRow<TutorialTalk> row) { return db_Tutorial.Add(id, std::move(row)); }
    bool AddGallery(int id, TableRow<Picture> row) { return PictureDb.Add(id, std::move(row)); }
    bool AddMent(int id, TableRow<PictureComment> row) { return PictureMent.Add(id, std::move(row)); }
    bool AddBGM(int id, TableRow<Music> row) { return db_BGM.Add(id, std::move(row)); }
    bool AddEffect_Popup(int id, TableRow<Effect> row) { return db_Effect_Popup.Add(id, std::move(row)); }
    bool AddEffect_Block(int id, TableRow<Effect> row) { return db_Effect_Block.Add(id, std::move(row)); }
    bool AddVoice(int id, TableRow<VoiceRow> row) { return db_Voice.Add(id, std::move(row)); }

    // The row with an id, or nullptr.
    TableRow<Talk> Get(int id) const { return db.Get(id); }
    TableRow<EpCut> GetEp(int id) const { return db_episode.Get(id); }
    TableRow<Quiz> GetQuiz(int id) const { return db_quiz.Get(id); }
    TableRow<QuizTalk> GetQuizDialog(int id) const { return db_quizDialog.Get(id); }
    TableRow<QuizReviewTalk> GetQuizReview(int id) const { return db_quizReview.Get(id); }
    TableRow<TutorialTalk> GetTutorial(int id) const { return db_Tutorial.Get(id); }
    TableRow<Picture> GetGallery(int id) const { return PictureDb.Get(id); }
    TableRow<PictureComment> GetMent(int id) const { return PictureMent.Get(id); }
    TableRow<Music> GetBGM(int id) const { return db_BGM.Get(id); }
    TableRow<Effect> GetEffect_Popup(int id) const { return db_Effect_Popup.Get(id); }
    TableRow<Effect> GetEffect_Block(int id) const { return db_Effect_Block.Get(id); }
    TableRow<VoiceRow> GetVoice(int id) const { return db_Voice.Get(id); }
    TableRow<Talk> GetTalk(int id) const { return Get(id); }
    TableRow<EpCut> GetTalkEp(int id) const { return GetEp(id); }

    // Every row in file order; empty when the store holds none.
    std::vector<TableRow<Talk>> GetAll() const { return db.GetAll(); }
    std::vector<TableRow<EpCut>> GetEpAll() const { return db_episode.GetAll(); }
    std::vector<TableRow<Quiz>> GetQuizAll() const { return db_quiz.GetAll(); }
    std::vector<TableRow<QuizTalk>> GetQuizDialogAll() const { return db_quizDialog.GetAll(); }
    std::vector<TableRow<QuizReviewTalk>> GetQuizReviewAll() const { return db_quizReview.GetAll(); }
    std::vector<TableRow<TutorialTalk>> GetTutorlaAll() const { return db_Tutorial.GetAll(); }
    std::vector<TableRow<Picture>> GetGalleryAll() const { return PictureDb.GetAll(); }
    std::vector<TableRow<PictureComment>> GetMentAll() const { return PictureMent.GetAll(); }
    std::vector<TableRow<Music>> GetAllBGM() const { return db_BGM.GetAll(); }
    std::vector<TableRow<Effect>> GetAllEffect_Popup() const { return db_Effect_Popup.GetAll(); }
    std::vector<TableRow<Effect>> GetAllEffect_Block() const { return db_Effect_Block.GetAll(); }
    std::vector<TableRow<VoiceRow>> GetAllVoice() const { return db_Voice.GetAll(); }

    // The JSON files. Saves return false (logged) when the file could not be written.
    bool SaveJsonFile(bool flag = false);
    void LoadJsonFile();
    void SaveDataResetOrFirst();
    bool SaveDateJsonFile();
    bool SaveDataJsonRewordFile();
    void LoadDateJsonFile();
    void LoadDateJsonRewordFile();
    // Locale-aware order of two texts: negative, 0 or positive.
    static int Compare(const std::string& a, const std::string& b);

    // The minimum date-time (1 January of year 1, 00:00:00 local time) in the device culture's format:
    // what a host reports as its MinDateTimeText.
    static std::string CultureMinDateTime();
    // The "not yet" marker written for a picture without an unlock date.
    std::string NotYetMarker() const;
    // True for the marker whatever culture rendered it: the current rendering, the invariant one, or any
    // text whose numbers are all 0, 1 or 12 (1 January of year 1 at midnight, in any order and format).
    bool IsNotYetDate(const std::string& entry) const;

    // Developer tools: reload the language tables after a language change.
    void DevReloadLanguageTables();

  private:
    template <class TAll, class TRow>
    bool LoadTable(TableStore<TRow>& store, const std::string& path,
                   bool (TableReader::*add)(int, TableRow<TRow>), int32_t (TRow::*key)() const);
    bool WriteList(const char* file, const std::vector<std::string>& list);
    // The file's strings; nullopt when the file is missing. A malformed file is kept aside and read as empty.
    std::optional<std::vector<std::string>> ReadList(const char* file);
    void KeepAside(const char* file, const std::string& text, const std::string& why);
    void PadPictureList(std::vector<std::string>& list, bool rewards) const;

    TableReaderHost& Host() const;

    TableReaderHost* host_ = nullptr;

  public:
    // Stores and lists, in the registry's declaration order.
    TableStore<EpCut> db_episode;
    TableStore<TutorialTalk> db_Tutorial;
    int totalChapterNum = 0;
    TableStore<Picture> PictureDb;
    TableStore<PictureComment> PictureMent;
    TableStore<Talk> db;
    TableStore<Quiz> db_quiz;
    TableStore<QuizTalk> db_quizDialog;
    TableStore<QuizReviewTalk> db_quizReview;
    // Wrong-answer quiz keys, their retry times ("yyyy-MM-dd-HH-mm-ss") and the developer quiz keys.
    std::vector<std::string> incorrectQuizList;
    std::map<std::string, std::string> incQuiz_WaitTimeList;
    std::vector<std::string> cheatQuizList;
    TableStore<Music> db_BGM;
    TableStore<Effect> db_Effect_Popup;
    TableStore<Effect> db_Effect_Block;
    TableStore<VoiceRow> db_Voice;
};
