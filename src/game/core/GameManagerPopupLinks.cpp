// Where the popups reach parts of the game manager that are built elsewhere.
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"

void PopupState::LinkUnlockAchievementGold() {
    ++mGoldReports;
}

void PopupState::PlayPopupSound(const std::string& key, float pitch) {
    ++mPopupSounds[key];
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerEffectOneShot(key, pitch);
}

int PopupState::PopupSoundsPlayed(const std::string& key) const {
    auto it = mPopupSounds.find(key);
    return it == mPopupSounds.end() ? 0 : it->second;
}
