#include "game/core/LobbyBgmChoice.h"

#include "platform/PreferenceStore.h"

// Kept in the preference store of the data folder until the profile's tamper-checked store takes the
// two keys over.
std::optional<LobbyBgmChoice::Stored> LobbyBgmChoice::Read() {
    platform::PreferenceStore& store = platform::PreferenceStore::Shared();
    if (!store.HasKey(kPathKey)) return std::nullopt;
    return Stored{store.GetString(kPathKey), store.GetInt(kNumberKey)};
}

void LobbyBgmChoice::Write(const std::string& path, int number) {
    platform::PreferenceStore& store = platform::PreferenceStore::Shared();
    store.Commit(platform::PreferenceStore::Batch().SetString(kPathKey, path).SetInt(kNumberKey, number));
}
