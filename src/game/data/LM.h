#pragma once
#include <string>

#include "game/data/LanguageType.h"

// The localized text lookup: every screen gets its texts here, in the language of the game manager's
// country code, with each "[n]" turned into a line feed. Holds no state; each call forwards to the
// game manager's lookup of the same kind.
class LM {
  public:
    // Interface message; a missing id logs "Missing Message String : " + id at error level.
    static std::string GetMsg(const std::string& id);
    // A character's talk line; missing ids log "Missing Dialog String : " + id (as do both titles).
    static std::string GetDialogTalk(const std::string& id);
    static std::string GetMissionTitle(const std::string& id);
    static std::string GetEpisodeTitle(const std::string& id);
    // Translations of a Korean text through the dictionary table.
    static std::string GetDic(const std::string& korText);
    static std::string GetDicByCountry(const std::string& korText);
    // "Kr", "En", "Jp"; the empty string for any other value.
    static std::string GetLanguageTypeStr(LanguageType type);
};
