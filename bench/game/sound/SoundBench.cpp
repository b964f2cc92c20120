// The sound players' costs: the start-up load of every effect and voice clip of the shipped tables, and
// one frame of the effect queue draining 30 plays onto the sources.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Singleton.h"
#include "game/core/SoundManager.h"
#include "game/core/SoundTableRows.h"
#include "game/core/VoiceManager.h"
#include "platform/HeadlessAudio.h"
#include "platform/sdl/SdlAudio.h"
#include "support/AudioBytes.h"

namespace {

namespace fs = std::filesystem;

// The shipped sound tables, with the built clips when there are any; else beside copies of the tables,
// a WAV for every row (effects 0.4 s, voices 1.5 s, 22.05 kHz mono) in a scratch assets folder.
class SoundAssets {
  public:
    SoundAssets() : built_(TQ_ASSETS_DIR) {
        engine::Log::SetStderr(false);
        engine::Paths::SetAssetsDir(built_);
        shipped_ = fs::is_directory(built_ / "Sound/Effect") && fs::is_directory(built_ / "Sound/Voice");
        if (!shipped_) MakeScratch();
        engine::Resources::ClearCache();
        reader_.ReadTable_Effect_Popup();
        reader_.ReadTable_Effect_Block();
        reader_.ReadTable_Voice();
        engine::Registered<TableReader>::Set(&reader_);
    }
    ~SoundAssets() {
        engine::Registered<TableReader>::Forget(&reader_);
        engine::Paths::SetAssetsDir(built_);
        engine::Resources::ClearCache();
        if (!scratch_.empty()) fs::remove_all(scratch_);
    }
    bool Shipped() const { return shipped_; }

  private:
    void MakeScratch() {
        scratch_ = fs::temp_directory_path() / ("tq_sound_bench_" + std::to_string(getpid()));
        fs::create_directories(scratch_ / "Table/SoundTable");
        for (const char* t : {"GameTableEffect_Popup", "GameTableEffect_Block_Blocker", "GameTableVoice"})
            fs::copy_file(built_ / "Table/SoundTable" / (std::string(t) + ".bin"),
                          scratch_ / "Table/SoundTable" / (std::string(t) + ".bin"),
                          fs::copy_options::overwrite_existing);
        engine::Paths::SetAssetsDir(scratch_);
        engine::Resources::ClearCache();
        TableReader tables;
        tables.ReadTable_Effect_Popup();
        tables.ReadTable_Effect_Block();
        tables.ReadTable_Voice();
        const auto effect = testsupport::WavBytes(0.4);
        const auto voice = testsupport::WavBytes(1.5);
        auto write = [&](const auto& rows, const std::vector<uint8_t>& bytes) {
            for (const auto& row : SoundTableRows::Readable(rows)) {
                if (!SoundTableRows::HasPath(*row)) continue;
                fs::path file = scratch_ / (TableText(row->Path()) + ".wav");
                fs::create_directories(file.parent_path());
                std::ofstream(file, std::ios::binary)
                    .write(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<std::streamsize>(bytes.size()));
            }
        };
        write(tables.GetAllEffect_Popup(), effect);
        write(tables.GetAllEffect_Block(), effect);
        write(tables.GetAllVoice(), voice);
    }

    fs::path built_;
    fs::path scratch_;
    bool shipped_ = false;
    TableReader reader_;
};

// Every effect and voice clip loaded as the loading screen does, the files read afresh each time.
void RunLoad(benchmark::State& state, platform::AudioBackend& audio) {
    SoundAssets assets;
    platform::AudioBackend::SetCurrent(&audio);
    {
        engine::Engine eng;
        SoundManager* sound = SoundManager::Instance();
        VoiceManager* voice = VoiceManager::Instance();
        for (auto _ : state) {
            state.PauseTiming();
            engine::Resources::ClearCache();
            sound->test_Clips.clear();
            voice->test_VoiceClip.clear();
            state.ResumeTiming();
            sound->LoadingSound();
            voice->LodingVoice();
            benchmark::DoNotOptimize(sound->test_Clips.size() + voice->test_VoiceClip.size());
        }
        state.counters["effects"] = static_cast<double>(sound->test_Clips.size());
        state.counters["voices"] = static_cast<double>(voice->test_VoiceClip.size());
        state.counters["shipped"] = assets.Shipped() ? 1 : 0;
    }
    platform::AudioBackend::SetCurrent(nullptr);
}

void BM_SoundLoadAtStartUp_Headless(benchmark::State& state) {
    platform::HeadlessAudio audio;
    RunLoad(state, audio);
}
BENCHMARK(BM_SoundLoadAtStartUp_Headless)->Unit(benchmark::kMillisecond);

// Through SDL_mixer on the dummy device: each clip decoded and converted to the device's format.
void BM_SoundLoadAtStartUp_SdlMixer(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::SdlAudio audio;
    if (!audio.Open()) {
        state.SkipWithError("no SDL audio device");
        return;
    }
    RunLoad(state, audio);
}
BENCHMARK(BM_SoundLoadAtStartUp_SdlMixer)->Unit(benchmark::kMillisecond);

// 30 different effects played in a frame and the drain onto 30 idle sources. With playsTimed the plays
// are timed too (with their count releases scheduled), as the game's frame sees them; else only the
// drain is.
void RunThirtyPlays(benchmark::State& state, bool playsTimed) {
    SoundAssets assets;
    platform::HeadlessAudio audio;
    platform::AudioBackend::SetCurrent(&audio);
    {
        engine::Engine eng;
        SoundManager* sound = SoundManager::Instance();
        sound->LoadingSound();
        eng.RunFrame();
        std::vector<std::string> keys(sound->audioKey.begin(), sound->audioKey.begin() + 30);
        for (auto _ : state) {
            state.PauseTiming();
            for (auto& source : sound->maEffectWaveAudioSource) source->Stop();
            audio.ClearPlays();
            for (auto& [key, live] : sound->testSoundCount) live = 0;
            eng.Delayed().Clear();
            if (!playsTimed)
                for (const auto& key : keys) sound->PlayerEffectOneShot(key, 1.0f);
            state.ResumeTiming();
            if (playsTimed)
                for (const auto& key : keys) sound->PlayerEffectOneShot(key, 1.0f);
            sound->Update();
        }
        state.counters["plays"] = static_cast<double>(audio.Plays().size());
    }
    platform::AudioBackend::SetCurrent(nullptr);
}

void BM_QueueDrainOf30Plays(benchmark::State& state) {
    RunThirtyPlays(state, false);
}
BENCHMARK(BM_QueueDrainOf30Plays)->Unit(benchmark::kMicrosecond);

void BM_ThirtyPlaysAndTheirDrain(benchmark::State& state) {
    RunThirtyPlays(state, true);
}
BENCHMARK(BM_ThirtyPlaysAndTheirDrain)->Unit(benchmark::kMicrosecond);

}  // namespace
