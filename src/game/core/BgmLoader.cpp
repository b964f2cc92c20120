/*
 * Builds two lookups from the music table, key to resource path and in-game key to number, and
 * turns each request for music into a path handed to SoundManager. Init must fill them before any
 * lookup, which Instance ensures for callers that go through it. LobbyAudio and LobbyAudioInt hold
 * the chosen in-game track: Init takes them from the stored choice or the default, GameBGMChange
 * replaces and stores them, and GoGame plays that path. The situation methods go through PlayKey,
 * where an unknown key ends in silence.
 */
#include "game/core/BgmLoader.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "game/core/LobbyBgmChoice.h"
#include "game/core/SoundManager.h"
#include "game/core/SoundTableRows.h"

BgmLoader* BgmLoader::Instance() {
    BgmLoader* loader = engine::FindOrCreateInstance<BgmLoader>(kObjectName);
    if (loader && !loader->mbInitialised) loader->Init();
    return loader;
}

void BgmLoader::Init() {
    // Set before any other work, so a call to Instance() made while this runs does not start a
    // second Init.
    mbInitialised = true;
    if (GetGameObject()) engine::GameObject::DontDestroyOnLoad(GetGameObject());
    // The path map is static and outlives a loader. Without the clear, keys left from an earlier
    // Init would be reported as duplicates below.
    test_BGMClip.clear();
    bgmKeyList.clear();
    TableReader* tables = TableReader::Instance();
    if (!tables) engine::LogError("music: no table registry; no track is known");
    data_BGM =
        SoundTableRows::Readable(tables ? tables->GetAllBGM() : std::vector<TableRow<TableReader::Music>>{});
    for (const auto& row : data_BGM) {
        if (!SoundTableRows::HasPath(*row)) continue;
        const std::string key = TableText(row->KeyName());
        // emplace keeps the entry already there. The continue also stops a repeated in-game key
        // from taking a number, so the numbers have no gaps.
        if (!test_BGMClip.emplace(key, TableText(row->Path())).second) {
            engine::LogError("music: duplicate key \"" + key + "\" in row " + std::to_string(row->Index()) +
                             " ignored; the first row is kept");
            continue;
        }
        if (key.find(kInGamePrefix) != std::string::npos) {
            // The current size is the next number: with BGM_Lobby, BGM_InGame_1 and BGM_InGame_2
            // in that order, the last two get 0 and 1. Each key added here is already in
            // test_BGMClip, which later at() calls rely on.
            const int number = static_cast<int>(bgmKeyList.size());
            bgmKeyList.emplace(key, number);
        }
    }

    // The stored choice names a resource path: only the path of an in-game track is taken, with that
    // track's number whatever number was stored beside it.
    std::optional<LobbyBgmChoice::Stored> stored = LobbyBgmChoice::Read();
    if (stored) {
        // The path decides and the number is only a hint. If the stored number is 3 but the path
        // belongs only to track 1, 1 is used and written back.
        if (auto number = InGameNumberOf(stored->path, stored->number)) {
            LobbyAudio = stored->path;
            LobbyAudioInt = *number;
            if (stored->number != *number) {
                engine::LogWarning("music: stored \"" + std::string(LobbyBgmChoice::kNumberKey) +
                                   "\" does not match the stored track; its number " +
                                   std::to_string(*number) + " is stored");
                LobbyBgmChoice::Write(LobbyAudio, LobbyAudioInt);
            }
            return;
        }
        const char* why = IsTablePath(stored->path) ? "\" is not an in-game track of the music table; \""
                                                    : "\" is not a track of the music table; \"";
        engine::LogError("music: stored \"" + std::string(LobbyBgmChoice::kPathKey) + "\" \"" + stored->path +
                         why + kDefaultInGameKey + "\" plays instead");
    }
    // This fallback is not written to the store, so the old choice stays there until a track is
    // chosen. If the default key is missing too, the path is empty and GoGame stops the music.
    LobbyAudio = PathOf(kDefaultInGameKey);
    auto number = bgmKeyList.find(kDefaultInGameKey);
    LobbyAudioInt = number != bgmKeyList.end() ? number->second : 0;
}

std::optional<int> BgmLoader::InGameNumberOf(const std::string& path, int preferred) const {
    std::optional<int> found;
    // The map runs in text order, where BGM_InGame_10 comes before BGM_InGame_2, so the first hit
    // need not have the lowest number and the minimum is tracked.
    for (const auto& [key, number] : bgmKeyList) {
        if (test_BGMClip.at(key) != path) continue;
        if (number == preferred) return number;  // two tracks may share a path
        if (!found || number < *found) found = number;
    }
    return found;
}

bool BgmLoader::IsTablePath(const std::string& path) const {
    for (const auto& [key, p] : test_BGMClip)
        if (p == path) return true;
    return false;
}

std::string BgmLoader::PathOf(const std::string& key) const {
    auto it = test_BGMClip.find(key);
    if (it != test_BGMClip.end()) return it->second;
    engine::LogError("music: no track \"" + key + "\" in the music table; the music stays silent");
    return {};
}

void BgmLoader::PlayKey(const std::string& key, bool loop) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    const std::string path = PathOf(key);
    // An unknown key stops the current music instead of letting the previous situation's track
    // play on.
    if (path.empty()) {
        sound->StopBGM();
        return;
    }
    sound->PlayMusicBGM(path, loop);
}

void BgmLoader::GoLobby() {
    PlayKey("BGM_Lobby", true);
}

void BgmLoader::GoQuiz() {
    PlayKey("BGM_Quiz", true);
}

void BgmLoader::GoGallery() {
    PlayKey("BGM_Gallery", true);
}

void BgmLoader::GoFever() {
    PlayKey("BGM_Finale", true);
}

void BgmLoader::GoMetronome() {
    PlayKey("BGM_MoveFive", true);
}

void BgmLoader::GoFail() {
    PlayKey("BGM_StageFailPopup", false);
}

void BgmLoader::PlayNeedle() {
    PlayKey("BGM_RecordNeedle", true);
}

void BgmLoader::GoGame() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    if (LobbyAudio.empty()) {
        // No in-game track is known (logged when it was chosen).
        sound->StopBGM();
        return;
    }
    sound->PlayMusicBGM(LobbyAudio, true);
}

void BgmLoader::PlayMusic(const std::string& name) {
    // Tested here because PlayKey would stop the music for an unknown name; this way the current
    // track keeps playing.
    if (!test_BGMClip.count(name)) return;
    PlayKey(name, true);
}

void BgmLoader::GameBGMChange(const std::string& name) {
    auto it = bgmKeyList.find(name);
    if (it == bgmKeyList.end()) return;
    // Only changes the choice and stores it; nothing starts playing until GoGame or another play
    // call.
    LobbyAudio = test_BGMClip.at(name);
    LobbyAudioInt = it->second;
    LobbyBgmChoice::Write(LobbyAudio, LobbyAudioInt);
}

void BgmLoader::ActiveTalkBGMChange(int num) {
    // num counts from 0 and the keys from 1, so 0 gives BGM_InGame_1. For a number without a
    // track, the music stops and the earlier choice stays.
    const std::string key = kInGamePrefix + std::to_string(num + 1);
    if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM();
    PlayKey(key, true);
    GameBGMChange(key);
}

bool BgmLoader::NowGameBgm(int MusicIndex) const {
    auto it = test_BGMClip.find(kInGamePrefix + std::to_string(MusicIndex + 1));
    // Compares paths, not keys, so two in-game tracks that share a path both count as chosen.
    return it != test_BGMClip.end() && it->second == LobbyAudio;
}

bool BgmLoader::isPlayingAndLooping() const {
    SoundManager* sound = SoundManager::Instance();
    // Not the opposite of the next method: while the source loops, or when there is no
    // SoundManager, both return false.
    return sound && !sound->isLoop_MusicBgm() && !sound->isPlaying_MusicBgm();
}

bool BgmLoader::isPlaingAndLooping_Playing() const {
    SoundManager* sound = SoundManager::Instance();
    return sound && !sound->isLoop_MusicBgm() && sound->isPlaying_MusicBgm();
}
