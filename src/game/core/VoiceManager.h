#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "game/core/SoundTableRows.h"
#include "game/data/TableReader.h"
#include "platform/Audio.h"

// The characters' voice lines ("VoiceManager Instance", kept across scene loads): one source, so a new
// line cuts off the one playing. Lines are loaded by key from the voice table and can be switched off.
class VoiceManager : public engine::RegisteredComponent<VoiceManager> {
  public:
    static constexpr const char* kObjectName = "VoiceManager Instance";
    // What the callers of the random lines pass to have the number drawn.
    static constexpr int kRandomLine = -999;

    // The registered manager; else the first one found; else a new one. The one found or made is set
    // up once (Init). None while the application quits.
    static VoiceManager* Instance();
    // The voice source.
    void Init();
    bool Initialised() const { return mbInitialised; }

    // Clears VoiceManagerLoadingComplete and starts the load of the voice table.
    void LodingVoice();
    // 1 switches voices off (a line playing goes silent); any other value on again.
    void SetVoiceOff(int ONTrue);

    void Play_Voice(const std::string& voiceKey, float volume);
    void Stop_Voice();
    // "Voice_FirstLobby" + number (no separator); -999 draws 1..4.
    void RandomLobbyVoice(int RandomInt, float volume);
    // "Voice_StageStart_" + number; -999 draws 1..3.
    void RandomGameStartVoice(int RandomInt, float volume);
    // "Voice_Fail_" + number; 0 or less draws 1..2.
    void GameFail(int RandomInt, float volume);
    // "Voice_Shuffle_" + 1..2.
    void RandomSuffleVoice(float volume);
    // voiceKey + num ("Voice_Finale_Best_" and the like).
    void GameClearVoice(const std::string& voiceKey, int num, float volume);
    bool IsPlayVoice() const;

    void Start() override;

    bool VoiceManagerLoadingComplete = false;
    // 1 = voices off; written directly from the stored "VoiceMute" and then passed to SetVoiceOff.
    int SetVoiceOnTrue = 0;
    std::unique_ptr<platform::AudioSource> oAudioSource;
    std::vector<TableRow<TableReader::VoiceRow>> data_Voice;
    SoundClipMap test_VoiceClip;

  private:
    engine::Routine Co_LoadVoice();
    // Steps 1 and 2 of every play: false when voices are off; else the line playing stops.
    bool BeginLine();
    void PlayLine(const std::string& key, float volume);

    bool mbInitialised = false;
};
