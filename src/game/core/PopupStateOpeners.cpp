// What the popups report to the games service and play on the sound manager.
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

void PopupState::ReportGoldAchievement() {
    GameManager& gm = Hub();
    gm.mStateMent = AchieveState::Gold;
    gm.UnlockAchievement(static_cast<int>(AchieveState::Gold), 0);
}

void PopupState::PlayPopupSound(const std::string& key, float pitch) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerEffectOneShot(key, pitch);
}
