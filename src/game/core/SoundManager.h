#pragma once
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "game/core/AudioClipPlayData.h"
#include "game/core/SoundTableRows.h"
#include "game/data/TableReader.h"
#include "platform/Audio.h"

// The sound effects and the music source ("SoundManager Instance", kept across scene loads). Effects
// play by key from the two effect tables: one-shots wait in a queue drained once a frame onto 30
// sources, one clip at most once per frame and at most 30 live plays per key; two more sources play
// looping effects. The music source is driven by BgmLoader.
class SoundManager : public engine::RegisteredComponent<SoundManager> {
  public:
    static constexpr const char* kObjectName = "SoundManager Instance";
    static constexpr int miEffectWaveAudioSourceCount = 30;
    // Live plays of one key beyond which further plays are refused.
    static constexpr int kMaxLivePlaysPerKey = 30;
    static constexpr float kLoopEffectVolume = 0.25f;
    static constexpr float kBGMPlayVolume = 0.7f;

    // The registered manager; else the first one found; else a new "SoundManager Instance". The one
    // found or made is set up once (Init). None while the application quits.
    static SoundManager* Instance();

    // Effect sources, then the music source.
    void Init();
    bool Initialised() const { return mbInitialised; }

    // Clears SoundLoadingComplete and starts the load of both effect tables.
    void LoadingSound();

    // One play of the effect `type` (a loaded key; others do nothing).
    void PlayerEffectOneShot(const std::string& type, float fPitch = 1.0f);
    // Queues a play of the clip unless effects are muted or the clip already waits.
    void PlayEffectWave(const std::shared_ptr<const platform::AudioClip>& clip, float fPitch);
    // The loop source plays `type` looping (unless effects are muted), replacing what it played.
    void PlayerEffectLoop(const std::string& type, float fPitch = 1.0f);
    void StopLoopEffectSourceSound();
    void PlayColorBombLoopSound();
    void StopColorBombLoopSound();
    // Lowers the live count of `type` by one (not below 0).
    void SetCountSound(const std::string& type);
    // The first effect source that does not play, or nullptr.
    platform::AudioSource* GetEnableEffectWaveAudioSource() const;
    // Shakes the board for the bomb keys (the game manager's effects, ShakeCamera(0.15, 0.0125)).
    void shakeTypeCheck(const std::string& type);

    // Music (paths, not keys).
    void PlayBGM(const std::string& AudioClipName);
    void PlayMusicBGM(const std::string& AudioClipName, bool isLoop);
    void StopBGM();
    bool isLoop_MusicBgm() const;
    bool isPlaying_MusicBgm() const;
    // 1 mutes the music; any other value unmutes it.
    void SetBGMMute(int bBGMMute);

    const SoundClipMap& Test_Clips() const { return test_Clips; }

    void Start() override;
    void Update() override;

    std::array<std::unique_ptr<platform::AudioSource>, miEffectWaveAudioSourceCount> maEffectWaveAudioSource;
    float mfEffectWaveVolume = 0.5f;
    // 1 = effects muted; written directly from the stored "WaveMute".
    int mbEffectWaveMute = 0;
    std::unique_ptr<platform::AudioSource> mBGMAudioSource;
    float mfBGMVolume = 1.0f;
    // 1 = music muted; written directly from the stored "BgmMute", or through SetBGMMute.
    int mbBGMMute = 0;
    std::unique_ptr<platform::AudioSource> mColorBombSource;
    std::unique_ptr<platform::AudioSource> mLoopEffectSource;

    SoundClipMap test_Clips;
    // The loaded keys in load order.
    std::vector<std::string> audioKey;
    // Live plays per key.
    std::unordered_map<std::string, int> testSoundCount;
    std::deque<AudioClipPlayData> mAudioClipPlayDataQueue;
    bool SoundLoadingComplete = false;
    std::vector<TableRow<TableReader::Effect>> data_Effect_Popup;
    std::vector<TableRow<TableReader::Effect>> data_Effect_Block;

  private:
    engine::Routine Co_LoadSound();
    void LoadEffectRows(const std::vector<TableRow<TableReader::Effect>>& rows);
    void PlayOnSource(platform::AudioSource& source, const AudioClipPlayData& data) const;
    // Plays the clip looping on one of the two loop sources, at pitch 1 and the loop volume.
    static void PlayLooping(platform::AudioSource& source,
                            const std::shared_ptr<const platform::AudioClip>& clip);

    bool mbInitialised = false;
};
