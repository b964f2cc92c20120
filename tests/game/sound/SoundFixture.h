#pragma once
#include <fstream>
#include <nlohmann/json.hpp>
// A world for the sound players: the headless audio backend (its time moving with the frames), a
// scratch assets folder for the clips, a fresh data folder, a table registry holding the rows a test
// gives it, and an engine on the fixed clock.
#include <flatbuffers/flatbuffers.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "game/data/BinaryTable.h"
#include "game/data/TableReader.h"
#include "platform/HeadlessAudio.h"
#include "support/AudioBytes.h"
#include "support/ScopedAssets.h"
#include "support/ScopedSettings.h"
#include "support/TempDir.h"

namespace soundtest {

struct Row {
    int index;
    std::string key;
    std::string path;
    std::string readOnly = "read";
};

// One table of sound rows of schema TAll (the rows share the table's bytes).
template <class TAll, class TBuilder>
std::vector<TableRow<typename BinaryTable<TAll>::Row>> MakeRows(const std::vector<Row>& specs) {
    using TRow = typename BinaryTable<TAll>::Row;
    flatbuffers::FlatBufferBuilder fbb;
    std::vector<flatbuffers::Offset<TRow>> offsets;
    for (const Row& s : specs) {
        auto readOnly = fbb.CreateString(s.readOnly);
        auto key = fbb.CreateString(s.key);
        auto path = fbb.CreateString(s.path);
        TBuilder b(fbb);
        b.add_Index(s.index);
        b.add_ReadOnly(readOnly);
        b.add_KeyName(key);
        b.add_Path(path);
        offsets.push_back(b.Finish());
    }
    auto vec = fbb.CreateVector(offsets);
    auto rootStart = fbb.StartTable();
    fbb.AddOffset(4, vec);
    fbb.Finish(flatbuffers::Offset<TAll>(fbb.EndTable(rootStart)));
    auto table = BinaryTable<TAll>::FromBytes(fbb.GetBufferPointer(), fbb.GetSize(), "test rows");
    std::vector<TableRow<TRow>> rows;
    for (int j = 0; j < table->TableDialogArrayLength(); ++j)
        rows.emplace_back(table, table->GetTableDialogArray(j));
    return rows;
}

// A silent WAV clip of that length (8 kHz mono keeps the files small).
inline std::string Wav(double seconds) {
    auto bytes = testsupport::WavBytes(seconds, 8000, 1);
    return std::string(bytes.begin(), bytes.end());
}

class SoundWorld {
  public:
    SoundWorld() {
        platform::AudioBackend::SetCurrent(&audio);
        engine::Registered<TableReader>::Set(&tables);
        eng.AddFrameHook(engine::FramePhase::Input,
                         [this] { audio.Update(engine::Time::UnscaledDeltaTime()); });
    }
    ~SoundWorld() {
        engine::Time::SetTimeScale(1.0f);
        engine::Registered<TableReader>::Forget(&tables);
        platform::AudioBackend::SetCurrent(nullptr);
    }

    // A clip file under the scratch assets ("Sound/Effect/Pop" gets "Sound/Effect/Pop.wav").
    void Clip(const std::string& path, double seconds) { assets.Put(path + ".wav", Wav(seconds)); }

    void EffectPopup(const std::vector<Row>& rows) {
        for (auto& r : MakeRows<GameTableSound::TableAll, GameTableSound::TableDialogBuilder>(rows))
            tables.AddEffect_Popup(r->Index(), r);
    }
    void EffectBlock(const std::vector<Row>& rows) {
        for (auto& r : MakeRows<GameTableSound::TableAll, GameTableSound::TableDialogBuilder>(rows))
            tables.AddEffect_Block(r->Index(), r);
    }
    void Voices(const std::vector<Row>& rows) {
        for (auto& r : MakeRows<GameTableVoice::TableAll, GameTableVoice::TableDialogBuilder>(rows))
            tables.AddVoice(r->Index(), r);
    }
    void Music(const std::vector<Row>& rows) {
        for (auto& r : MakeRows<GameTableBGM::TableAll, GameTableBGM::TableDialogBuilder>(rows))
            tables.AddBGM(r->Index(), r);
    }

    // Plays that started since the last call (and forgets them).
    std::vector<platform::HeadlessAudio::PlayRecord> TakePlays() {
        auto plays = audio.Plays();
        audio.ClearPlays();
        return plays;
    }

    // The shipped settings: the stored choices go through the tamper-checked store and its key.
    testsupport::ScopedSettings settings{
        nlohmann::json::parse(std::ifstream(std::string(TQ_SOURCE_DIR) + "/config/settings.json"))};
    testsupport::ScopedAssets assets;
    testsupport::ScopedDataDir data;
    platform::HeadlessAudio audio;
    TableReader tables;
    engine::Engine eng;
};

}  // namespace soundtest
