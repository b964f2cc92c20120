/*
 * Loads voice clips by key and plays them one at a time through a single audio source. Instance
 * sets the source up before handing the manager out, and LodingVoice starts the coroutine that
 * fills the clip map and raises VoiceManagerLoadingComplete. Each play method first calls
 * BeginLine, which refuses or stops the current line, and then PlayLine, which looks up the key.
 */
#include "game/core/VoiceManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Singleton.h"

VoiceManager* VoiceManager::Instance() {
    VoiceManager* vm = engine::FindOrCreateInstance<VoiceManager>(kObjectName);
    if (vm && !vm->mbInitialised) vm->Init();
    return vm;
}

void VoiceManager::Init() {
    // Set first, so a source that could not be created is not requested again on each Instance
    // call.
    mbInitialised = true;
    oAudioSource = platform::AudioBackend::Current().CreateSource();
}

void VoiceManager::Start() {
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void VoiceManager::LodingVoice() {
    VoiceManagerLoadingComplete = false;
    StartCoroutine("Co_LoadVoice", Co_LoadVoice());
}

engine::Routine VoiceManager::Co_LoadVoice() {
    test_VoiceClip.clear();
    TableReader* tables = TableReader::Instance();
    if (!tables) engine::LogError("voice: no table registry; no voice is loaded");
    data_Voice = SoundTableRows::Readable(tables ? tables->GetAllVoice()
                                                 : std::vector<TableRow<TableReader::VoiceRow>>{});
    SoundTableRows::LoadClips(data_Voice, "voice", test_VoiceClip, [](const std::string&) {});
    // Raised even when there was no table registry, so code waiting for it goes on with an empty
    // clip map.
    VoiceManagerLoadingComplete = true;
    co_await engine::NextFrame();
}

void VoiceManager::SetVoiceOff(int ONTrue) {
    SetVoiceOnTrue = ONTrue;
    if (!oAudioSource) return;
    const bool off = ONTrue == 1;
    oAudioSource->SetMute(off);
    // Touches only the line playing now; a later line sets its own volume in PlayLine.
    if (oAudioSource->IsPlaying()) oAudioSource->SetVolume(off ? 0.0f : 1.0f);
}

void VoiceManager::Stop_Voice() {
    if (!oAudioSource) return;
    oAudioSource->Stop();
    oAudioSource->SetClip(nullptr);
}

bool VoiceManager::IsPlayVoice() const {
    return oAudioSource && oAudioSource->IsPlaying();
}

bool VoiceManager::BeginLine() {
    if (SetVoiceOnTrue == 1 || !oAudioSource) return false;
    Stop_Voice();
    return true;
}

// Uses the source without a test, so call it only after BeginLine has returned true. BeginLine has
// already stopped the previous line by then, so an unknown key leaves silence.
void VoiceManager::PlayLine(const std::string& key, float volume) {
    auto clip = test_VoiceClip.find(key);
    if (clip == test_VoiceClip.end()) {
        engine::LogWarning("voice: no line \"" + key + "\" is loaded");
        return;
    }
    oAudioSource->SetClip(clip->second);
    oAudioSource->SetVolume(volume);
    oAudioSource->Play();
}

void VoiceManager::Play_Voice(const std::string& voiceKey, float volume) {
    if (BeginLine()) PlayLine(voiceKey, volume);
}

void VoiceManager::RandomLobbyVoice(int RandomInt, float volume) {
    if (!BeginLine()) return;
    // The upper bound is excluded, hence 5 for a highest number of 4. Passing 2 plays
    // "Voice_FirstLobby2".
    const int n = RandomInt == kRandomLine ? engine::Random::Range(1, 5) : RandomInt;
    PlayLine("Voice_FirstLobby" + std::to_string(n), volume);
}

void VoiceManager::RandomGameStartVoice(int RandomInt, float volume) {
    if (!BeginLine()) return;
    const int n = RandomInt == kRandomLine ? engine::Random::Range(1, 4) : RandomInt;
    PlayLine("Voice_StageStart_" + std::to_string(n), volume);
}

void VoiceManager::GameFail(int RandomInt, float volume) {
    if (!BeginLine()) return;
    // Any number of 0 or less draws, which also covers kRandomLine.
    const int n = RandomInt <= 0 ? engine::Random::Range(1, 3) : RandomInt;
    PlayLine("Voice_Fail_" + std::to_string(n), volume);
}

void VoiceManager::RandomSuffleVoice(float volume) {
    if (!BeginLine()) return;
    PlayLine("Voice_Shuffle_" + std::to_string(engine::Random::Range(1, 3)), volume);
}

void VoiceManager::GameClearVoice(const std::string& voiceKey, int num, float volume) {
    if (BeginLine()) PlayLine(voiceKey + std::to_string(num), volume);
}
