// The clips the build made for the sound tables: every row has one, of a plausible length, that the
// game can read, at its kind's level, and loops that join without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "AudioBuffer.h"
#include "ClipFile.h"
#include "ClipLevel.h"
#include "RecipeParser.h"
#include "SoundCheck.h"
#include "VoiceLines.h"
#include "engine/Resources.h"
#include "platform/AudioClipInfo.h"
#include "platform/HeadlessAudio.h"
#include "platform/sdl/SdlAudio.h"

namespace fs = std::filesystem;

namespace {

enum class Kind { Effect, EffectLoop, Music, MusicOnce, Voice };

// Played looping by the game: the two idle loops of the reward boxes and the colour bomb's sweep.
const std::set<std::string> kEffectLoops = {"Effect_StarOpen_Idle", "Effect_DarumaOpen_Idle",
                                            "Effect_UseColorBomb_2"};
// The one music clip played once.
const std::set<std::string> kMusicOnce = {"BGM_StageFailPopup"};

struct Row {
    std::string table;
    std::string key;
    std::string path;
    Kind kind;
};

struct Clip {
    Row row;
    fs::path file;
    AudioBuffer audio;
};

std::vector<Row> ShippedRows() {
    std::vector<Row> rows;
    const fs::path dir = fs::path(TQ_SOURCE_DIR) / "content/binary/SoundTable";
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file);
        const auto json = nlohmann::json::parse(in);
        const std::string table = file.stem().string();
        for (const auto& r : json.at("TableDialogArray")) {
            Row row{table, r.at("keyName"), r.at("path"), Kind::Effect};
            if (row.path == "none") continue;
            if (table == "GameTableBGM")
                row.kind = kMusicOnce.count(row.key) ? Kind::MusicOnce : Kind::Music;
            else if (table == "GameTableVoice")
                row.kind = Kind::Voice;
            else
                row.kind = kEffectLoops.count(row.key) ? Kind::EffectLoop : Kind::Effect;
            rows.push_back(row);
        }
    }
    return rows;
}

class ShippedSounds : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        rows_ = new std::vector<Row>(ShippedRows());
        clips_ = new std::vector<Clip>();
        for (const auto& row : *rows_) {
            Clip clip{row, engine::Resources::Locate(row.path), {}};
            std::string error;
            if (!clip.file.empty() && ClipFile::Read(clip.file.string(), clip.audio, &error))
                clips_->push_back(std::move(clip));
        }
    }
    static void TearDownTestSuite() {
        delete rows_;
        delete clips_;
        rows_ = nullptr;
        clips_ = nullptr;
    }
    static std::vector<Row>* rows_;
    static std::vector<Clip>* clips_;
};
std::vector<Row>* ShippedSounds::rows_ = nullptr;
std::vector<Clip>* ShippedSounds::clips_ = nullptr;

}  // namespace

TEST_F(ShippedSounds, EveryRowHasAClipTheGameCanLoad) {
    ASSERT_GT(rows_->size(), 100u) << "the sound tables were not found";
    platform::HeadlessAudio audio;
    for (const auto& row : *rows_) {
        SCOPED_TRACE(row.table + " " + row.key);
        const fs::path file = engine::Resources::Locate(row.path);
        ASSERT_FALSE(file.empty()) << "no clip under build/assets for " << row.path;
        const bool music = row.kind == Kind::Music || row.kind == Kind::MusicOnce;
        EXPECT_EQ(file.extension(), music ? ".ogg" : ".wav");
        auto bytes = engine::Resources::LoadBytes(row.path);
        ASSERT_TRUE(bytes);
        const auto info = platform::AudioClipInfo::Read(*bytes);
        ASSERT_TRUE(info) << file << " is not a WAV or Ogg Vorbis file the game reads";
        EXPECT_EQ(info->sampleRate == 44100 || info->sampleRate == 22050, true) << info->sampleRate;
        EXPECT_TRUE(audio.LoadClip(row.path));
    }
    EXPECT_EQ(clips_->size(), rows_->size()) << "some clips do not decode";
}

TEST_F(ShippedSounds, TheMixerDecodesEveryClipWhole) {
    // What the window build plays: SDL_mixer decodes each clip at its device rate on the dummy device.
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    for (const auto& clip : *clips_) {
        SCOPED_TRACE(clip.row.key);
        auto loaded = audio.LoadClip(clip.row.path);
        ASSERT_TRUE(loaded);
        EXPECT_NEAR(loaded->Length(), clip.audio.Seconds(), 0.005);
    }
}

TEST_F(ShippedSounds, LengthsFitWhatTheClipsMark) {
    for (const auto& clip : *clips_) {
        SCOPED_TRACE(clip.row.key);
        const double seconds = clip.audio.Seconds();
        // The length the game's clip info reads from the header must be the decoded one: the effect
        // counts are released and the looping source advances by it.
        auto info = platform::AudioClipInfo::Read(*engine::Resources::LoadBytes(clip.row.path));
        ASSERT_TRUE(info);
        EXPECT_NEAR(info->lengthSeconds, seconds, 0.001);
        switch (clip.row.kind) {
            case Kind::Effect:
                EXPECT_GT(seconds, 0.02);
                EXPECT_LT(seconds, 3.0);
                break;
            case Kind::EffectLoop:
                EXPECT_GE(seconds, 1.0);
                EXPECT_LE(seconds, 3.0);
                break;
            case Kind::Music:
                EXPECT_GT(seconds, 20.0);
                EXPECT_LE(seconds, 120.0);
                break;
            case Kind::MusicOnce:
                EXPECT_GT(seconds, 2.0);
                EXPECT_LT(seconds, 10.0);
                break;
            case Kind::Voice:
                EXPECT_GT(seconds, 0.3);
                EXPECT_LT(seconds, 4.0);
                break;
        }
    }
}

TEST_F(ShippedSounds, LevelsSitAtTheirKindsWithoutClipping) {
    for (const auto& clip : *clips_) {
        SCOPED_TRACE(clip.row.key);
        const double peakDb = AudioBuffer::ToDb(clip.audio.Peak());
        EXPECT_LT(peakDb, -0.5) << "too close to clipping";
        ClipLevel level = ClipLevel::Effect();
        if (clip.row.kind == Kind::EffectLoop) level = ClipLevel::EffectLoop();
        if (clip.row.kind == Kind::Music || clip.row.kind == Kind::MusicOnce) level = ClipLevel::Music();
        if (clip.row.kind == Kind::Voice) level = ClipLevel::Voice();
        const double loud = clip.audio.LoudestRmsDb(level.windowSeconds);
        // Never louder than the kind's level; quieter only as far as a recipe's trim or the peak
        // ceiling of a very spiky sound takes it, never near silence.
        EXPECT_LT(loud, level.targetDb + 0.6);
        EXPECT_GT(loud, level.targetDb - 16.0);
    }
}

TEST_F(ShippedSounds, KindsAreBalancedAtTheGamesVolumes) {
    // What the player hears: the loudness at the volume the game plays the kind at, measured as a
    // listener takes it in: a short sound by its loudest moment, music and loops over their length.
    std::map<Kind, std::vector<double>> heard;
    for (const auto& clip : *clips_) {
        double volume = 0.5, window = ClipLevel::Effect().windowSeconds;
        if (clip.row.kind == Kind::EffectLoop) volume = 0.25, window = ClipLevel::EffectLoop().windowSeconds;
        if (clip.row.kind == Kind::Music) volume = 0.7, window = ClipLevel::Music().windowSeconds;
        if (clip.row.kind == Kind::Voice) volume = 1.0, window = ClipLevel::Voice().windowSeconds;
        if (clip.row.kind == Kind::MusicOnce) continue;
        heard[clip.row.kind].push_back(clip.audio.LoudestRmsDb(window) + AudioBuffer::ToDb(volume));
    }
    auto median = [&](Kind k) {
        auto v = heard[k];
        EXPECT_FALSE(v.empty());
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double voice = median(Kind::Voice), effect = median(Kind::Effect), music = median(Kind::Music),
                 loop = median(Kind::EffectLoop);
    // Voices over effects over music, and idle loops under the music; none drowns another.
    EXPECT_GT(voice, effect) << voice << " " << effect;
    EXPECT_GT(effect, music) << effect << " " << music;
    EXPECT_GT(music, loop - 3.0) << music << " " << loop;
    EXPECT_LT(voice - music, 14.0);
    EXPECT_LT(effect - music, 12.0);
}

TEST_F(ShippedSounds, LoopsJoinWithoutAClick) {
    size_t loops = 0;
    for (const auto& clip : *clips_) {
        if (clip.row.kind != Kind::Music && clip.row.kind != Kind::EffectLoop) continue;
        SCOPED_TRACE(clip.row.key);
        ++loops;
        const auto join = soundcheck::MeasureJoin(clip.audio);
        EXPECT_TRUE(join.Clean()) << "join step " << join.step << ", steps around it up to " << join.around;
        // The ring-out folded onto the start: the first moments are not quieter than the last ones
        // by more than a phrase's breath.
        const size_t tenth = clip.audio.SampleRate() / 10;
        const double end = soundcheck::RmsDb(clip.audio, clip.audio.Frames() - tenth, tenth);
        const double start = soundcheck::RmsDb(clip.audio, 0, tenth);
        EXPECT_GT(start, end - 20.0) << "start " << start << " dB, end " << end << " dB";
    }
    EXPECT_EQ(loops, 12u + kEffectLoops.size());
}

TEST_F(ShippedSounds, MusicTracksAreDistinct) {
    // Each track its own tune: no two music clips of the same length and level.
    std::vector<std::pair<double, double>> seen;
    for (const auto& clip : *clips_) {
        if (clip.row.kind != Kind::Music) continue;
        const std::pair<double, double> id{clip.audio.Seconds(), clip.audio.RmsDb()};
        for (const auto& s : seen)
            EXPECT_FALSE(std::fabs(s.first - id.first) < 0.01 && std::fabs(s.second - id.second) < 0.05)
                << clip.row.key;
        seen.push_back(id);
    }
}

TEST(SoundSources, EverySourceBelongsToARowAndNoClipIsInTheSources) {
    std::set<std::string> keys;
    for (const auto& row : ShippedRows()) keys.insert(row.key);
    const fs::path root = fs::path(TQ_SOURCE_DIR) / "content/sound";
    size_t sources = 0;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        const fs::path& p = e.path();
        std::ifstream in(p, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> found;
        if (p.extension() == ".recipe") {
            RecipeParser parser({120.0, 44100});
            parser.Parse(p.string(), text);
            EXPECT_TRUE(parser.Ok()) << parser.Errors().front();
            for (const auto& r : parser.Recipes()) found.push_back(r.key);
        } else if (p.extension() == ".abc") {
            found.push_back(p.stem().string());
        } else if (p.extension() == ".txt" && p.parent_path().filename() == "voices") {
            VoiceLines lines;
            lines.Parse(p.string(), text);
            EXPECT_TRUE(lines.Ok()) << lines.Errors().front();
            for (const auto& l : lines.Lines()) found.push_back(l.key);
        } else {
            // Rendered clips are made by the build into its assets folder, never kept with the sources.
            EXPECT_TRUE(p.extension() != ".wav" && p.extension() != ".ogg" && p.extension() != ".mid") << p;
        }
        for (const auto& key : found) {
            ++sources;
            EXPECT_TRUE(keys.count(key)) << p.filename() << ": " << key << " is in no sound table";
        }
    }
    EXPECT_EQ(sources, keys.size());
}
