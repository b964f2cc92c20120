// The popups' share of the game manager: the opener of the episode comic.
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/AchieveState.h"
#include "game/core/GameManager.h"
#include "game/story/Panel_Episode.h"

void PopupState::ShowEpisodePanel() {
    auto* panel = InstantiatePopup<Panel_Episode>("ShowEpisodePanel");
    if (!panel) return;
    GameManager& gm = Hub();
    const bool replay = gm.Int_EpisodeReplay() == 1;
    if (replay) {
        // The report names its kind itself (and leaves mStateMent at None, as setting it first would).
        gm.UnlockAchievement(static_cast<int>(AchieveState::Memory), 0);
        panel->reviewEpCount = 1;
        panel->SettingEpData(1);
    } else {
        panel->SettingEpData(gm.Int_EpisodeNumber());
    }
    engine::LogDebug(std::string("ShowEpisodePanel: ") +
                     (replay ? "the replay from episode 1"
                             : "episode " + std::to_string(gm.Int_EpisodeNumber()) + " of chapter " +
                                   std::to_string(gm.Int_ChapterNumber())) +
                     ", " + std::to_string(panel->EptalkData.size()) + " cuts");
    panel->Show();
    PushUIFocus(panel->GetGameObject());
}
