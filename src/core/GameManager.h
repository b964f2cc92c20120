#pragma once
#include <memory>
#include <string>

#include "data/LanguageType.h"

class MessageTable;
class MissionTitleTable;
class EpisodeTitleTable;
class MissionDescTable;
class EpisodeDescTable;
class DictionaryTable;
class DialogTalkTable;

// The game's long-lived hub. A new manager registers itself as the instance (so a test makes its own)
// and the registration is forgotten when the registered manager goes.
class GameManager {
  public:
    GameManager();
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // The registered manager; makes and keeps one on first use when none is registered.
    static GameManager* Instance();
    static GameManager* sInstance;

    // Text lookups by the country code (defined with the text tables, data/GameManagerText.cpp).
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

    // Text tables, held for the whole run.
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
};
