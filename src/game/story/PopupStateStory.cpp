// The popups' share of the game manager: the openers of the story's panels (the opening scene and its
// replay, the unlock toasts).
#include <string>

#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/data/TableReader.h"
#include "game/story/Panel_Unlock.h"
#include "game/story/panel_DialogLobby.h"

namespace {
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
    panel->TalkDateChange(1);
    engine::LogDebug("ShowPanel_Dialog: the opening scene, " + std::to_string(panel->talkData.size()) +
                     " rows");
    // On the stack before it shows: a scene that ends at its first row closes inside Show.
    PushUIFocus(panel->GetGameObject());
    panel->Show();
}

void PopupState::ShowPanel_Dialog_Recollection(int EpsodeNumber) {
    auto* panel = InstantiatePopup<panel_DialogLobby>("ShowPanel_Dialog_Recollection");
    if (!panel) return;
    // The prologue table is read at start on a first access only.
    if (TableReader* tables = TableReader::Instance(); tables && tables->db.Empty()) tables->ReadTable();
    panel->isReplay = true;
    panel->TalkDateChange(EpsodeNumber);
    engine::LogDebug("ShowPanel_Dialog_Recollection: scene " + std::to_string(EpsodeNumber) + ", " +
                     std::to_string(panel->talkData.size()) + " rows");
    PushUIFocus(panel->GetGameObject());
    panel->Show();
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
