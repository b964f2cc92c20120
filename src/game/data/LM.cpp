/*
 * Forwards each text request to the live game manager's tables, or to a default-built set when
 * there is no manager, and turns a language type into the country code those tables are picked by.
 */
#include "game/data/LM.h"

#include "game/core/GameManager.h"

namespace {
// The manager's tables; none (every lookup empty) when there is no manager, as while the app quits.
const DataState& Texts() {
    static const DataState none;
    const GameManager* gm = GameManager::Instance();
    return gm ? static_cast<const DataState&>(*gm) : none;
}
}  // namespace

std::string LM::GetMsg(const std::string& id) {
    return Texts().GetMessageStr(id);
}

std::string LM::GetDialogTalk(const std::string& id) {
    return Texts().GetDialogTalkStr(id);
}

std::string LM::GetMissionTitle(const std::string& id) {
    return Texts().GetMissionTitleStr(id);
}

std::string LM::GetEpisodeTitle(const std::string& id) {
    return Texts().GetEpisodeTitleStr(id);
}

std::string LM::GetDic(const std::string& korText) {
    return Texts().GetDictionaryStr(korText);
}

std::string LM::GetDicByCountry(const std::string& korText) {
    return Texts().GetDictionaryStrByCountry(korText);
}

std::string LM::GetLanguageTypeStr(LanguageType type) {
    switch (type) {
        case LanguageType::Korean:
            return "Kr";
        case LanguageType::English:
            return "En";
        case LanguageType::Japanese:
            return "Jp";
    }
    // Reached by a value cast from outside the enum; the id lookups take this empty code as
    // unknown and answer an empty string without logging.
    return "";
}
