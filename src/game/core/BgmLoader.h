#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Singleton.h"
#include "game/data/TableReader.h"

// The music by situation ("BgmLoader Instance", kept across scene loads): maps the music table's keys to
// resource paths and plays them on the music source of SoundManager; remembers the chosen in-game track.
class BgmLoader : public engine::RegisteredComponent<BgmLoader> {
  public:
    static constexpr const char* kObjectName = "BgmLoader Instance";
    static constexpr const char* kInGamePrefix = "BGM_InGame_";
    static constexpr const char* kDefaultInGameKey = "BGM_InGame_1";

    // The registered loader; else the first one found; else a new one. The one found or made reads the
    // music table and the stored choice once (Init). None while the application quits.
    static BgmLoader* Instance();
    void Init();
    bool Initialised() const { return mbInitialised; }
    // Nothing: calling it makes sure the loader exists.
    void StartObject() {}

    void GoLobby();
    void GoQuiz();
    void GoGallery();
    void GoFever();
    void GoMetronome();
    void GoFail();
    void PlayNeedle();
    // The chosen in-game track.
    void GoGame();
    // A known key plays looping; others do nothing.
    void PlayMusic(const std::string& name);
    // Chooses (and stores) the in-game track `name`; keys that are not in-game tracks do nothing.
    void GameBGMChange(const std::string& name);
    // Plays "BGM_InGame_" + (num + 1) and chooses it.
    void ActiveTalkBGMChange(int num);
    // The in-game track of that number (from 0) is the chosen one.
    bool NowGameBgm(int MusicIndex) const;
    // The music source neither loops nor plays: a track played once has ended.
    bool isPlayingAndLooping() const;
    // The music source plays without looping.
    bool isPlaingAndLooping_Playing() const;

    static const std::map<std::string, std::string>& Test_BgmClip() { return test_BGMClip; }

    // Every music key with its resource path.
    static inline std::map<std::string, std::string> test_BGMClip;
    // The in-game tracks, numbered from 0 in table order.
    std::map<std::string, int> bgmKeyList;
    std::vector<TableRow<TableReader::Music>> data_BGM;
    // The chosen in-game track's path and number.
    std::string LobbyAudio;
    int LobbyAudioInt = 0;

  private:
    // The path of a key; empty (logged) when the table has no such key.
    std::string PathOf(const std::string& key) const;
    void PlayKey(const std::string& key, bool loop);
    bool IsTablePath(const std::string& path) const;
    // The number of the in-game track with that path (`preferred` when that one has it, else the
    // first); nullopt when no in-game track has it.
    std::optional<int> InGameNumberOf(const std::string& path, int preferred) const;

    bool mbInitialised = false;
};
