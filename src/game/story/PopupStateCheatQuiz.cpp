// The popups' share of the game manager: the developer quiz browser and the quiz it opens (developer
// builds only).
#ifdef TQ_DEV_BUILD
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/data/TableCheck.h"
#include "game/data/TableReader.h"
#include "game/story/Panel_DialogeQuiz.h"
#include "game/story/QuizCheatListPopup.h"

void PopupState::ShowQuizCheatListPopup() {
    auto* popup = InstantiatePopup<QuizCheatListPopup>("ShowQuizCheatListPopup");
    if (!popup) return;
    popup->Show();
    PushUIFocus(popup->GetGameObject());
}

void PopupState::ShowPanel_DialogCheatQuiz(bool, std::string keyStr) {
    auto* panel = InstantiatePopup<Panel_DialogeQuiz>("ShowPanel_DialogCheatQuiz");
    if (!panel) return;
    // "<chapter>_<episode>_<n>": the chapter's quiz talk, the episode's rows and questions.
    TableReader* tables = TableReader::Instance();
    if (!tables || !TableCheck::IsQuizKey(keyStr)) {
        engine::LogError("developer quiz: \"" + keyStr + "\" is no question key; nothing opens");
        engine::GameObject::Destroy(panel->GetGameObject());
        return;
    }
    const size_t first = keyStr.find('_');
    const size_t second = keyStr.find('_', first + 1);
    const std::string chapter = keyStr.substr(0, first);
    const std::string episode = keyStr.substr(first + 1, second - first - 1);
    if (!tables->ReadQuizDialogTable(std::stoi(chapter))) {
        // The current chapter's talk back in place of whatever the failed load left.
        tables->ReadQuizDialogTable(Hub().Int_ChapterNumber());
        engine::LogError("developer quiz: chapter " + chapter + " has no quiz talk; " + keyStr +
                         " does not open");
        engine::GameObject::Destroy(panel->GetGameObject());
        return;
    }
    PushUIFocus(panel->GetGameObject());
    panel->TalkDateChange(std::stoi(episode));
    panel->Cheat_SettingQuiz(chapter, episode);
    engine::LogDebug("ShowPanel_DialogCheatQuiz: " + keyStr + ", " + std::to_string(panel->talkData.size()) +
                     " rows, " + std::to_string(panel->quizCount) + " questions");
    panel->Show();
}
#endif
