/*
 * Keeps the chosen track under two separate keys; the path key alone decides whether a choice
 * exists, so Read never checks for the number's key.
 */
#include "game/core/LobbyBgmChoice.h"

#include "game/core/EncryptedPlayerPrefs.h"

// Kept in the profile's tamper-checked store.
std::optional<LobbyBgmChoice::Stored> LobbyBgmChoice::Read() {
    if (!EncryptedPlayerPrefs::HasKey(kPathKey)) return std::nullopt;
    return Stored{EncryptedPlayerPrefs::GetString(kPathKey), EncryptedPlayerPrefs::GetInt(kNumberKey)};
}

void LobbyBgmChoice::Write(const std::string& path, int number) {
    EncryptedPlayerPrefs::SetString(kPathKey, path);
    EncryptedPlayerPrefs::SetInt(kNumberKey, number);
}
