/*
 * Offers static shorthands for the text lookups, each passed on to the registered GameManager.
 * Instance makes a manager when none is registered, so the pointer is set on every call.
 */
#include "data/LM.h"

#include "core/GameManager.h"

std::string LM::GetMsg(const std::string& id) {
    return GameManager::Instance()->GetMessageStr(id);
}

std::string LM::GetDialogTalk(const std::string& id) {
    return GameManager::Instance()->GetDialogTalkStr(id);
}

std::string LM::GetMissionTitle(const std::string& id) {
    return GameManager::Instance()->GetMissionTitleStr(id);
}

std::string LM::GetEpisodeTitle(const std::string& id) {
    return GameManager::Instance()->GetEpisodeTitleStr(id);
}

std::string LM::GetDic(const std::string& korText) {
    return GameManager::Instance()->GetDictionaryStr(korText);
}

std::string LM::GetDicByCountry(const std::string& korText) {
    return GameManager::Instance()->GetDictionaryStrByCountry(korText);
}

// Gives the codes that GameManager::mCountryStr takes; a value outside the three languages falls
// out of the switch to an empty string.
std::string LM::GetLanguageTypeStr(LanguageType type) {
    switch (type) {
        case LanguageType::Korean:
            return "Kr";
        case LanguageType::English:
            return "En";
        case LanguageType::Japanese:
            return "Jp";
    }
    return "";
}
