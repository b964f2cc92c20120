/*
 * Plays the game's sound effects and music through the platform's audio sources. Loading fills a
 * map of clips by key, and one-shot effects are looked up there, limited per key and put in a
 * queue that Update empties onto a fixed pool of sources. Two looping effects and the music each
 * have a source of their own, outside that pool, so they never compete with one-shots. Instance
 * creates the pool and the music source, while the loop sources appear only when the loading
 * coroutine runs, so loops asked for earlier do nothing.
 */
#include "game/core/SoundManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "game/core/BgmLoader.h"
#include "game/core/GameManager.h"

namespace {

bool IsShakeKey(const std::string& type) {
    static const char* const kKeys[] = {"Effect_UseBomb", "Effect_UseColorBomb_1", "Effect_UseBombX2",
                                        "Effect_UseLineBomb", "Effect_UseColorBombX2"};
    return std::any_of(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return type == k; });
}

}  // namespace

SoundManager* SoundManager::Instance() {
    SoundManager* sm = engine::FindOrCreateInstance<SoundManager>(kObjectName);
    // Initialising here rather than in Start gives the first caller its sources at once, whether
    // or not the engine has started the object yet.
    if (sm && !sm->mbInitialised) sm->Init();
    return sm;
}

void SoundManager::Init() {
    mbInitialised = true;
    platform::AudioBackend& audio = platform::AudioBackend::Current();
    for (auto& source : maEffectWaveAudioSource) source = audio.CreateSource();
    mBGMAudioSource = audio.CreateSource();
}

void SoundManager::Start() {
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void SoundManager::LoadingSound() {
    // Lowered before the coroutine starts, so a caller that polls the flag cannot mistake an
    // earlier load's result for this one.
    SoundLoadingComplete = false;
    StartCoroutine("Co_LoadSound", Co_LoadSound());
}

engine::Routine SoundManager::Co_LoadSound() {
    test_Clips.clear();
    audioKey.clear();
    testSoundCount.clear();
    TableReader* tables = TableReader::Instance();
    // Without a registry both row lists are empty, yet the load runs to its end and raises the
    // flag, so whoever waits for it is not held up.
    if (!tables) engine::LogError("sound: no table registry; no effect is loaded");
    data_Effect_Popup = SoundTableRows::Readable(tables ? tables->GetAllEffect_Popup()
                                                        : std::vector<TableRow<TableReader::Effect>>{});
    data_Effect_Block = SoundTableRows::Readable(tables ? tables->GetAllEffect_Block()
                                                        : std::vector<TableRow<TableReader::Effect>>{});
    LoadEffectRows(data_Effect_Popup);
    LoadEffectRows(data_Effect_Block);
    platform::AudioBackend& audio = platform::AudioBackend::Current();
    // A repeated load keeps the loop sources it already has; only the clip tables are rebuilt.
    if (!mColorBombSource) mColorBombSource = audio.CreateSource();
    if (!mLoopEffectSource) mLoopEffectSource = audio.CreateSource();
    if (BgmLoader* music = BgmLoader::Instance()) music->StartObject();
    SoundLoadingComplete = true;
    // All the work is done before this first suspension, so the flag is already true when the
    // coroutine yields.
    co_await engine::NextFrame();
}

void SoundManager::LoadEffectRows(const std::vector<TableRow<TableReader::Effect>>& rows) {
    SoundTableRows::LoadClips(rows, "sound", test_Clips, [this](const std::string& key) {
        testSoundCount[key] = 0;
        audioKey.push_back(key);
    });
}

void SoundManager::PlayerEffectOneShot(const std::string& type, float fPitch) {
    auto clip = test_Clips.find(type);
    if (clip == test_Clips.end() || mbEffectWaveMute == 1) return;
    // The shake comes before the limit check, so a bomb whose sound is refused for too many live
    // plays still shakes the board.
    shakeTypeCheck(type);
    int& live = testSoundCount[type];
    if (live >= kMaxLivePlaysPerKey) return;
    // The count goes up per accepted request and comes down one clip length later. It also
    // includes requests that PlayEffectWave merges into an entry already waiting.
    ++live;
    PlayEffectWave(clip->second, fPitch);
    Invoke(clip->second->Length(), [this, type] { SetCountSound(type); });
}

void SoundManager::PlayEffectWave(const std::shared_ptr<const platform::AudioClip>& clip, float fPitch) {
    if (mbEffectWaveMute == 1 || !clip) return;
    // A clip waits in the queue at most once, so several requests between two updates are heard as
    // a single play, with the pitch of the first.
    for (const AudioClipPlayData& waiting : mAudioClipPlayDataQueue)
        if (waiting.mAudioClip == clip) return;
    mAudioClipPlayDataQueue.push_back({clip, fPitch});
}

// Finished sources are released first, then the queue is handed out. While effects are muted the
// queue is left as it is, and its entries wait for a later update.
void SoundManager::Update() {
    // A source that has finished lets go of its clip.
    for (auto& source : maEffectWaveAudioSource)
        if (source && source->Clip() && !source->IsPlaying()) source->SetClip(nullptr);
    while (!mAudioClipPlayDataQueue.empty() && mbEffectWaveMute != 1) {
        platform::AudioSource* source = GetEnableEffectWaveAudioSource();
        // The entry is moved out before the pop destroys it. It is popped even when no source is
        // free, which guarantees that the loop ends.
        AudioClipPlayData data = std::move(mAudioClipPlayDataQueue.front());
        mAudioClipPlayDataQueue.pop_front();
        if (source) PlayOnSource(*source, data);  // else every source plays: the entry is dropped
    }
}

void SoundManager::PlayOnSource(platform::AudioSource& source, const AudioClipPlayData& data) const {
    source.SetPitch(data.mfPitch);
    source.SetClip(data.mAudioClip);
    source.SetVolume(mfEffectWaveVolume);
    source.Play();
}

// The first idle source in array order, or null when all are busy. Update asks again for each
// entry, so a source started a moment before is passed over once it reports playing.
platform::AudioSource* SoundManager::GetEnableEffectWaveAudioSource() const {
    for (const auto& source : maEffectWaveAudioSource)
        if (source && !source->IsPlaying()) return source.get();
    return nullptr;
}

void SoundManager::SetCountSound(const std::string& type) {
    // Uses find because this delayed call can arrive after a reload has cleared the counts; a key
    // that is gone is ignored rather than added again, and a fresh 0 is not taken below zero.
    auto it = testSoundCount.find(type);
    if (it != testSoundCount.end() && it->second > 0) --it->second;
}

void SoundManager::shakeTypeCheck(const std::string& type) {
    if (!IsShakeKey(type)) return;
    // The game manager's board shake; none without a manager (it is not made for a sound).
    if (GameManager* gm = engine::Registered<GameManager>::Get()) gm->Effects().ShakeCamera(0.15f, 0.0125f);
}

// Each loop source holds one clip, so a new loop on it replaces the previous one. The colour bomb
// has its own source and can be stopped without ending the other loop.
void SoundManager::PlayLooping(platform::AudioSource& source,
                               const std::shared_ptr<const platform::AudioClip>& clip) {
    source.SetPitch(1.0f);
    source.SetClip(clip);
    source.SetLoop(true);
    source.SetVolume(kLoopEffectVolume);
    source.Play();
}

void SoundManager::PlayerEffectLoop(const std::string& type, float /*fPitch*/) {
    if (mbEffectWaveMute == 1 || !mLoopEffectSource) return;
    auto clip = test_Clips.find(type);
    if (clip == test_Clips.end()) {
        engine::LogWarning("sound: no loop \"" + type + "\" is loaded");
        return;
    }
    PlayLooping(*mLoopEffectSource, clip->second);
}

void SoundManager::StopLoopEffectSourceSound() {
    if (mLoopEffectSource) mLoopEffectSource->Stop();
}

void SoundManager::PlayColorBombLoopSound() {
    if (mbEffectWaveMute == 1 || !mColorBombSource) return;
    auto clip = test_Clips.find("Effect_UseColorBomb_2");
    if (clip == test_Clips.end()) return;
    PlayLooping(*mColorBombSource, clip->second);
}

void SoundManager::StopColorBombLoopSound() {
    if (mColorBombSource) mColorBombSource->Stop();
}

void SoundManager::PlayBGM(const std::string& AudioClipName) {
    PlayMusicBGM(AudioClipName, true);
}

void SoundManager::PlayMusicBGM(const std::string& AudioClipName, bool isLoop) {
    if (!mBGMAudioSource) return;
    // The old track stops before the mute and load checks, so a muted request or a missing clip
    // leaves silence rather than the previous music.
    if (mBGMAudioSource->IsPlaying()) mBGMAudioSource->Stop();
    if (mbBGMMute == 1) return;
    auto clip = platform::AudioBackend::Current().LoadClip(AudioClipName);
    if (!clip) {
        engine::LogError("music: clip failed to load: \"" + AudioClipName + "\"; the music stays silent");
        return;
    }
    mBGMAudioSource->SetPitch(1.0f);
    mBGMAudioSource->SetClip(std::move(clip));
    mBGMAudioSource->SetLoop(isLoop);
    mBGMAudioSource->SetVolume(kBGMPlayVolume);
    mBGMAudioSource->Play();
}

void SoundManager::StopBGM() {
    if (mBGMAudioSource) mBGMAudioSource->Stop();
}

// Reports the source's loop setting, which PlayMusicBGM sets for each track, and not whether
// anything is playing.
bool SoundManager::isLoop_MusicBgm() const {
    return mBGMAudioSource && mBGMAudioSource->Loop();
}

bool SoundManager::isPlaying_MusicBgm() const {
    return mBGMAudioSource && mBGMAudioSource->IsPlaying();
}

void SoundManager::SetBGMMute(int bBGMMute) {
    // Stored even when there is no source yet, because PlayMusicBGM reads it before starting a
    // track. Only the value 1 mutes.
    mbBGMMute = bBGMMute;
    if (!mBGMAudioSource) return;
    const bool mute = bBGMMute == 1;
    mBGMAudioSource->SetMute(mute);
    // A playing track is turned down to 0 rather than stopped, so unmuting brings the same track
    // back without a new PlayBGM call.
    if (mBGMAudioSource->IsPlaying()) mBGMAudioSource->SetVolume(mute ? 0.0f : mfBGMVolume);
}
