#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/LanguageType.h"

class MessageTable;
class MissionTitleTable;
class EpisodeTitleTable;
class MissionDescTable;
class EpisodeDescTable;
class DictionaryTable;
class DialogTalkTable;
class TalkMotionTable;
class CharacterMotionTable;
class MapTable;
class StageTable;
class StageProgressStore;

// The game data's share of the game manager: the language, the text tables behind LM and the level
// tables. The manager derives from it, so the fields read as GameManager::Instance()->miMaxStageNo.
// Text lookups live in DataStateText.cpp, the level tables in DataStateLevels.cpp.
class DataState {
  public:
    DataState();
    ~DataState();
    DataState(const DataState&) = delete;
    DataState& operator=(const DataState&) = delete;

    // Text lookups by the country code.
    std::string GetMessageStr(const std::string& id) const;
    std::string GetDialogTalkStr(const std::string& id) const;
    std::string GetMissionTitleStr(const std::string& id) const;
    std::string GetEpisodeTitleStr(const std::string& id) const;
    std::string GetDictionaryStr(const std::string& korText) const;
    std::string GetDictionaryStrByCountry(const std::string& korText) const;

    // Language of the binary tables and of the dictionary column.
    LanguageType meCurLanguageType = LanguageType::Korean;
    // "Kr", "En" or "Jp": picks the text table of every lookup; empty until the start-up sets it.
    std::string mCountryStr;
    // The language of the binary tables, and its country code for the text tables.
    void SetLanguage(LanguageType type);

    // Text tables, held for the whole run. LoadMessageTables loads the three message tables
    // ("Table/Message_Kor", "_Eng", "_Jpn"); a table that cannot be read stays empty (logged).
    void LoadMessageTables();
    std::unique_ptr<MessageTable> mMessageTable_Kor;
    std::unique_ptr<MessageTable> mMessageTable_Eng;
    std::unique_ptr<MessageTable> mMessageTable_Jpn;
    std::unique_ptr<MissionTitleTable> mMissionTitleTable_Kor;
    std::unique_ptr<MissionTitleTable> mMissionTitleTable_Jpn;
    std::unique_ptr<MissionTitleTable> mMissionTitleTable_Eng;
    std::unique_ptr<EpisodeTitleTable> mEpisodeTitleTable_Kor;
    std::unique_ptr<EpisodeTitleTable> mEpisodeTitleTable_Jpn;
    std::unique_ptr<EpisodeTitleTable> mEpisodeTitleTable_Eng;
    std::unique_ptr<MissionDescTable> mMissionDescTable_Kor;
    std::unique_ptr<MissionDescTable> mMissionDescTable_Eng;
    std::unique_ptr<MissionDescTable> mMissionDescTable_Jpn;
    std::unique_ptr<EpisodeDescTable> mEpisodeDescTable_Kor;
    std::unique_ptr<EpisodeDescTable> mEpisodeDescTable_Eng;
    std::unique_ptr<EpisodeDescTable> mEpisodeDescTable_Jpn;
    std::unique_ptr<DictionaryTable> mDictionaryTable;
    std::unique_ptr<DialogTalkTable> mDialogTalkTable_Kor;
    std::unique_ptr<DialogTalkTable> mDialogTalkTable_Jpn;
    std::unique_ptr<DialogTalkTable> mDialogTalkTable_Eng;
    // The motion of each talk line, and each character's motions (name -> code); loaded by the loading
    // screen after the talk lines.
    std::unique_ptr<TalkMotionTable> mTalkMotionTable;
    std::unique_ptr<CharacterMotionTable> motionTable_Tavrin;
    std::unique_ptr<CharacterMotionTable> motionTable_Nerel;

    // Level tables: creates the map table and loads "Table/MapData_Kor", then the stage table from
    // "Table/StageData_Kor", which fills miMaxStageNo, StageStarCount and StageClearBool from the stored
    // values of `store`. false when a table could not be read (logged); refused rows alone do not fail it.
    bool LoadLevelTables(StageProgressStore& store);

    std::unique_ptr<MapTable> mMapTable;
    std::unique_ptr<StageTable> mStageTable;
    // Number of the last stage of the stage table: stages 1..miMaxStageNo all exist (the stages end before
    // the first number refused at load or held by no row).
    int miMaxStageNo = 0;
    // One entry per stage, element stage - 1: the best star count ("-1" when none is stored), and "1"
    // while the stage's one-time clear gift is still to give, "0" once given.
    std::vector<std::string> StageStarCount;
    std::vector<std::string> StageClearBool;
    // The clear gift flag of a stage (1: still to give, 0: given), kept and stored in `store` at once. A
    // stage outside the list is refused (logged).
    void SetStageClear(int stage, int value, StageProgressStore& store);
    // A new best star count of a stage: its row, its StageStarCount entry and `store`. A stage outside
    // the list is refused (logged).
    void SetStageBestStars(int stage, int stars, StageProgressStore& store);
};
