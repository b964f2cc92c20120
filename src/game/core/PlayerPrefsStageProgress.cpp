/*
 * Passes stage progress reads and writes unchanged to the encrypted store, so users of
 * StageProgressStore needn't know where the values are kept.
 */
#include "game/core/PlayerPrefsStageProgress.h"

#include "game/core/EncryptedPlayerPrefs.h"

bool PlayerPrefsStageProgress::HasKey(const std::string& key) {
    return EncryptedPlayerPrefs::HasKey(key);
}

int PlayerPrefsStageProgress::GetInt(const std::string& key) {
    return EncryptedPlayerPrefs::GetInt(key);
}

void PlayerPrefsStageProgress::SetInt(const std::string& key, int value) {
    EncryptedPlayerPrefs::SetInt(key, value);
}
