// The popups' share of the game manager: the openers of the story's panels (the opening scene and its
// replay, the recollection room, the unlock toasts, the quiz and the missed-question list).
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/core/GameManager.h"
#include "game/data/TableReader.h"
#include "game/story/Panel_DialogeQuiz.h"
#include "game/story/Panel_Recollection.h"
#include "game/story/Panel_Unlock.h"
#include "game/story/QuizListPopup.h"
#include "game/story/panel_DialogLobby.h"
#include "ui/UITweener.h"

namespace {
// Shared by the three unlock toasts, which have Show in common but are instantiated as different
// types. A null toast, from a popup that could not be made, is dropped without a log line.
template <class Toast>
void OpenToast(PopupState& popups, Toast* toast, const char* opener) {
    if (!toast) return;
    engine::LogDebug(std::string(opener) + ": the toast is shown");
    toast->Show();
    popups.PushUIFocus(toast->GetGameObject());
}
}  // namespace

void PopupState::ShowPanel_Dialog() {
    auto* panel = InstantiatePopup<panel_DialogLobby>("ShowPanel_Dialog");
    if (!panel) return;
    // The rows are chosen before Show, which plays them; the log line below counts them too.
    panel->TalkDateChange(1);
    engine::LogDebug("ShowPanel_Dialog: the opening scene, " + std::to_string(panel->talkData.size()) +
                     " rows");
    // On the stack before it shows: a scene that ends at its first row closes inside Show.
    PushUIFocus(panel->GetGameObject());
    panel->Show();
}

// Replays one talk scene by number. The order is fixed: the table must be loaded before
// TalkDateChange picks rows from it, and isReplay is set before the scene is prepared and shown.
void PopupState::ShowPanel_Dialog_Recollection(int EpsodeNumber) {
    auto* panel = InstantiatePopup<panel_DialogLobby>("ShowPanel_Dialog_Recollection");
    if (!panel) return;
    // The prologue table is read at start on a first access only.
    if (TableReader* tables = TableReader::Instance(); tables && tables->db.Empty()) tables->ReadTable();
    panel->isReplay = true;
    panel->TalkDateChange(EpsodeNumber);
    engine::LogDebug("ShowPanel_Dialog_Recollection: scene " + std::to_string(EpsodeNumber) + ", " +
                     std::to_string(panel->talkData.size()) + " rows");
    // As in ShowPanel_Dialog, the push comes first because the scene can close itself inside Show.
    PushUIFocus(panel->GetGameObject());
    panel->Show();
}

void PopupState::ShowPanel_Recollection() {
    auto* room = InstantiatePopup<Panel_Recollection>("ShowPanel_Recollection");
    if (!room) return;
    // ClearEpsode is set by the room's Awake and not by Show, so it can be logged here.
    engine::LogDebug("ShowPanel_Recollection: " + std::to_string(room->ClearEpsode) + " chapters open");
    room->Show();
    PushUIFocus(room->GetGameObject());
}

void PopupState::ShowUnlockDarumaPopup() {
    OpenToast(*this, InstantiatePopup<Panel_UnlockDaruma>("ShowUnlockDarumaPopup"), "ShowUnlockDarumaPopup");
}

void PopupState::ShowUnlockEpisodePopup() {
    OpenToast(*this, InstantiatePopup<Panel_UnlockEpisode>("ShowUnlockEpisodePopup"),
              "ShowUnlockEpisodePopup");
}

void PopupState::ShowUnlockBGMPopup() {
    OpenToast(*this, InstantiatePopup<Panel_UnlockBGM>("ShowUnlockBGMPopup"), "ShowUnlockBGMPopup");
}

// Opens either the current episode's quiz or the review of one missed question. `keyStr` is used
// only for a review; the other path takes its episode from the game manager.
void PopupState::ShowPanel_DialogQuiz(bool reviewOn, std::string keyStr) {
    auto* panel = InstantiatePopup<Panel_DialogeQuiz>("ShowPanel_DialogQuiz");
    if (!panel) return;
    PushUIFocus(panel->GetGameObject());
    if (reviewOn) {
        // The review mark is set before the question is prepared, and both come before Show.
        panel->isQuizReview = true;
        panel->QuizReviewSetting(engine::Random::Range(1, 4), keyStr);
    } else {
        panel->TalkDateChange(Hub().Int_EpisodeNumber());
        panel->SettingQuiz();
    }
    engine::LogDebug(std::string("ShowPanel_DialogQuiz: ") +
                     (reviewOn ? "the review of " + keyStr : "the episode's quiz") + ", " +
                     std::to_string(panel->talkData.size()) + " rows, " + std::to_string(panel->quizCount) +
                     " questions");
    panel->Show();
}

void PopupState::ShowQuizListPopup(bool flag) {
    auto* popup = InstantiatePopup<QuizListPopup>("ShowQuizListPopup");
    if (!popup) return;
    // The flag opens the list without the animation of its inner "Popup" object. Only tweens of
    // group 0 are switched off, and this must come before Show; tweens of other groups still run.
    if (flag)
        if (engine::GameObject* inner = popup->GetGameObject()->Find("Popup"))
            for (auto* tween : inner->GetComponents<engine::ui::UITweener>())
                if (tween->tweenGroup == 0) tween->SetEnabled(false);
    const TableReader* tables = TableReader::Instance();
    engine::LogDebug("ShowQuizListPopup: " + std::to_string(tables ? tables->incorrectQuizList.size() : 0) +
                     " missed questions");
    popup->Show();
    // The cells answer a tap only while their popup has the focus, so the list does not react
    // until this push.
    PushUIFocus(popup->GetGameObject());
}
