// What the popups report to the games service and play on the sound manager, counted for tests.
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

void PopupState::ReportGoldAchievement() {
    ++mGoldReports;
    GameManager& gm = Hub();
    gm.mStateMent = AchieveState::Gold;
    gm.UnlockAchievement(static_cast<int>(AchieveState::Gold), 0);
}

void PopupState::PlayPopupSound(const std::string& key, float pitch) {
    ++mPopupSounds[key];
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerEffectOneShot(key, pitch);
}

int PopupState::PopupSoundsPlayed(const std::string& key) const {
    auto it = mPopupSounds.find(key);
    return it == mPopupSounds.end() ? 0 : it->second;
}
