#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "game/core/HubPart.h"
#include "services/GamesService.h"

// The cloud copy of the profile on the game manager: one JSON object of 27 keys in the signed-in
// player's saved-game slot, written after results, rewards, spending and story steps, and read back at
// the very first start while the title waits (isLoading). Saves asked while nobody is signed in wait as
// one pending save for the next sign-in; the first-start load waits for a sign-in at most
// kLoadWaitSeconds, then the local profile is kept. A payload is applied field by field: what is missing
// or unreadable keeps the local value (logged). A write the service leaves unanswered for kSaveWaitSeconds
// is given up: its payload waits again for the next save or sign-in. Operations are in CloudState.cpp.
class CloudState : public HubPart<CloudState> {
  public:
    // The slot name: {0} is the signed-in player's id.
    static constexpr const char* kSlotName = "{0}_TarselQuillon_Data";
    // Seconds of game time between two sign-in attempts of a save or load that waits for one.
    static constexpr double kSignInRetrySeconds = 2.0;
    // Game seconds the first-start load waits for the sign-in and the service before it gives up.
    static constexpr double kLoadWaitSeconds = 10.0;
    // Game seconds a save waits for the service to open and write its slot before it gives up.
    static constexpr double kSaveWaitSeconds = 10.0;

    CloudState();
    ~CloudState();
    CloudState(const CloudState&) = delete;
    CloudState& operator=(const CloudState&) = delete;

    // A save has its slot open and is writing.
    bool isSaving = false;
    // A cloud load is in progress; the title waits for it to clear.
    bool isLoading = false;
    // The payload text being written.
    std::string m_SaveData;

    static std::string SlotName(const std::string& userId);

    // Save: a snapshot of the profile now, written once somebody is signed in (nothing without a network).
    void SaveToCloud();
    // The payload of the current profile, keys in their fixed order; "ID" is the signed-in id or empty.
    nlohmann::ordered_json CreateJson();
    // The save routine ("GoogleSave"): writes the pending payload, and any that came meanwhile.
    engine::Routine GoogleSave();
    // Opens a slot for writing (saved) or reading.
    void OpenSavedGame(const std::string& fileName, bool saved);
    void OnSavedGameOpenedToSave(services::ServiceStatus status, const services::SavedGame& game);
    void SaveGame(const services::SavedGame& game, std::vector<uint8_t> savedData);
    void OnSavedGameWritten(services::ServiceStatus status, const services::SavedGame& game);
    // A payload waits for a sign-in or for the save before it to finish.
    bool HasPendingSave() const { return mPendingSave != nullptr; }
    // A sign-in succeeded: a payload left waiting by a save that gave up is written now.
    void WritePendingSave();

    // The first-start load (the title calls it, then waits for isLoading to clear).
    void LoadFromCloud();
    // The load routine ("GoogleLoad") of load number `load`.
    engine::Routine GoogleLoad(uint64_t load);
    void OnSavedGameOpenedToRead(services::ServiceStatus status, const services::SavedGame& game);
    void LoadGameData(const services::SavedGame& game);
    void OnSavedGameDataToRead(services::ServiceStatus status, const std::vector<uint8_t>& data);
    // Applies a payload of the signed-in player to the profile; clears isLoading.
    void UnpackJson(const std::string& data);

#ifdef TQ_DEV_BUILD
    // Developer tools: deletes the signed-in player's slot.
    void DeleteCloudData();
    void DeleteGameData(const std::string& fileName);
    void DeleteSavedGame(services::ServiceStatus status, const services::SavedGame& game);
#endif

    // The played time the next write of a slot last played `slotPlayed` carries: the played time before
    // it (the slot's or this run's last write, the longer) plus the real time played since, at least 1 ms.
    std::chrono::milliseconds NextPlayedTime(std::chrono::milliseconds slotPlayed);

  private:
    void GiveUpLoad(uint64_t load, const char* why);
    void StartSave();

    // The write in progress; answers of an earlier one (given up) are dropped.
    uint64_t mSaveId = 0;

    std::unique_ptr<nlohmann::ordered_json> mPendingSave;
    // The load in progress; answers of an earlier one are dropped.
    uint64_t mLoadId = 0;
    // The played time of this run's last write, and the real time it was made at.
    std::chrono::milliseconds mPlayedWritten{0};
    double mPlayedMark = 0;
};
