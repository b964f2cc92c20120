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
// Loaders replace their store; a missing or malformed table leaves the old store as it was. A row id seen
// twice in one table is logged as an error and the rest of that table is not loaded; the other tables
// still load. Look-ups on a store that holds nothing return an empty list or nullptr.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/BinaryTable.h"
#include "data/TableReaderHost.h"
#include "data/TableStore.h"
#include "data/schemas/GameTableBGM_generated.h"
#include "data/schemas/GameTableEp_generated.h"
#include "data/schemas/GameTableQuizDialog_generated.h"
#include "data/schemas/GameTableQuizReview_generated.h"
#include "data/schemas/GameTableQuiz_generated.h"
#include "data/schemas/GameTableSound_generated.h"
#include "data/schemas/GameTableTutorial_generated.h"
#include "data/schemas/GameTableVoice_generated.h"
#include "data/schemas/GameTable_generated.h"
#include "data/schemas/PictureDataMent_generated.h"
#include "data/schemas/PictureDataTitle_generated.h"
#include "engine/Component.h"

class TableReader : public engine::Component {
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

    static constexpr int kPictureCount = 18;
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

    // The registry; set by Start, cleared when it goes.
    static TableReader* instance;
    // The host of registries made without one (from a scene); nullptr clears it.
    static void SetDefaultHost(TableReaderHost* host);

    // First frame: survives scene loads, registers the instance and loads every table in start-up order.
    void Start() override;
    void OnDestroy() override;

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

    // Adding a row under its id; false when the id is already there.
    bool Add(int id, const Talk* row) { return db.Add(id, row); }
    bool AddEp(int id, const EpCut* row) { return db_episode.Add(id, row); }
    bool AddQuiz(int id, const Quiz* row) { return db_quiz.Add(id, row); }
    bool AddQuizDialog(int id, const QuizTalk* row) { return db_quizDialog.Add(id, row); }
    bool AddQuizReview(int id, const QuizReviewTalk* row) { return db_quizReview.Add(id, row); }
    bool AddTutorial(int id, const TutorialTalk* row) { return db_Tutorial.Add(id, row); }
    bool AddGallery(int id, const Picture* row) { return PictureDb.Add(id, row); }
    bool AddMent(int id, const PictureComment* row) { return PictureMent.Add(id, row); }
    bool AddBGM(int id, const Music* row) { return db_BGM.Add(id, row); }
    bool AddEffect_Popup(int id, const Effect* row) { return db_Effect_Popup.Add(id, row); }
    bool AddEffect_Block(int id, const Effect* row) { return db_Effect_Block.Add(id, row); }
    bool AddVoice(int id, const VoiceRow* row) { return db_Voice.Add(id, row); }

    // The row with an id, or nullptr.
    const Talk* Get(int id) const { return db.Get(id); }
    const EpCut* GetEp(int id) const { return db_episode.Get(id); }
    const Quiz* GetQuiz(int id) const { return db_quiz.Get(id); }
    const QuizTalk* GetQuizDialog(int id) const { return db_quizDialog.Get(id); }
    const QuizReviewTalk* GetQuizReview(int id) const { return db_quizReview.Get(id); }
    const TutorialTalk* GetTutorial(int id) const { return db_Tutorial.Get(id); }
    const Picture* GetGallery(int id) const { return PictureDb.Get(id); }
    const PictureComment* GetMent(int id) const { return PictureMent.Get(id); }
    const Music* GetBGM(int id) const { return db_BGM.Get(id); }
    const Effect* GetEffect_Popup(int id) const { return db_Effect_Popup.Get(id); }
    const Effect* GetEffect_Block(int id) const { return db_Effect_Block.Get(id); }
    const VoiceRow* GetVoice(int id) const { return db_Voice.Get(id); }
    const Talk* GetTalk(int id) const { return Get(id); }
    const EpCut* GetTalkEp(int id) const { return GetEp(id); }

    // Every row in file order; empty when the store holds none.
    std::vector<const Talk*> GetAll() const { return db.GetAll(); }
    std::vector<const EpCut*> GetEpAll() const { return db_episode.GetAll(); }
    std::vector<const Quiz*> GetQuizAll() const { return db_quiz.GetAll(); }
    std::vector<const QuizTalk*> GetQuizDialogAll() const { return db_quizDialog.GetAll(); }
    std::vector<const QuizReviewTalk*> GetQuizReviewAll() const { return db_quizReview.GetAll(); }
    std::vector<const TutorialTalk*> GetTutorlaAll() const { return db_Tutorial.GetAll(); }
    std::vector<const Picture*> GetGalleryAll() const { return PictureDb.GetAll(); }
    std::vector<const PictureComment*> GetMentAll() const { return PictureMent.GetAll(); }
    std::vector<const Music*> GetAllBGM() const { return db_BGM.GetAll(); }
    std::vector<const Effect*> GetAllEffect_Popup() const { return db_Effect_Popup.GetAll(); }
    std::vector<const Effect*> GetAllEffect_Block() const { return db_Effect_Block.GetAll(); }
    std::vector<const VoiceRow*> GetAllVoice() const { return db_Voice.GetAll(); }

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
    // text whose only four-digit number is the year 0001.
    bool IsNotYetDate(const std::string& entry) const;

#ifdef TQ_DEV_BUILD
    // Developer tools: reload the language tables after a language change.
    void DevReloadLanguageTables();
#endif

    std::vector<std::string> incorrectQuizList;
    std::map<std::string, std::string> incQuiz_WaitTimeList;
    std::vector<std::string> cheatQuizList;

  private:
    template <class TAll, class TRow>
    bool LoadTable(TableStore<TRow>& store, const std::string& path,
                   bool (TableReader::*add)(int, const TRow*), int32_t (TRow::*key)() const);
    bool WriteList(const char* file, const std::vector<std::string>& list);
    // The file's strings; nullopt when the file is missing. A malformed file is kept aside and read as empty.
    std::optional<std::vector<std::string>> ReadList(const char* file);
    void KeepAside(const char* file, const std::string& text, const std::string& why);
    void PadPictureList(std::vector<std::string>& list, bool rewards) const;

    TableReaderHost& Host() const;

    TableReaderHost* host_ = nullptr;

  public:
    // Stores, in the registry's declaration order.
    TableStore<EpCut> db_episode;
    TableStore<TutorialTalk> db_Tutorial;
    int totalChapterNum = 0;
    TableStore<Picture> PictureDb;
    TableStore<PictureComment> PictureMent;
    TableStore<Talk> db;
    TableStore<Quiz> db_quiz;
    TableStore<QuizTalk> db_quizDialog;
    TableStore<QuizReviewTalk> db_quizReview;
    TableStore<Music> db_BGM;
    TableStore<Effect> db_Effect_Popup;
    TableStore<Effect> db_Effect_Block;
    TableStore<VoiceRow> db_Voice;
};
