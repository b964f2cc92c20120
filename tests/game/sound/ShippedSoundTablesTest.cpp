// The shipped sound tables against the players: every key the code plays is there, keys are unique, the
// in-game tracks are numbered as the music room expects, and every row with a path has a clip of a
// plausible length among the built assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/Paths.h"
#include "engine/Resources.h"
#include "game/core/SoundTableRows.h"
#include "game/data/TableReader.h"
#include "platform/AudioClipInfo.h"

namespace {

// Reads the four shipped sound tables when it is made. A table that cannot be read is reported at
// once, but the test goes on with the others.
struct ShippedTables {
    TableReader reader;
    ShippedTables() {
        EXPECT_TRUE(reader.ReadTable_Effect_Popup());
        EXPECT_TRUE(reader.ReadTable_Effect_Block());
        EXPECT_TRUE(reader.ReadTable_Voice());
        EXPECT_TRUE(reader.ReadTable_BGM());
    }
    // Keys of the rows that are readable and have a path, in table order with repeats kept. A key
    // whose row has no path is left out, so the tests treat it as missing.
    template <class TRow>
    static std::vector<std::string> Keys(const std::vector<TableRow<TRow>>& rows) {
        std::vector<std::string> keys;
        for (const auto& row : SoundTableRows::Readable(rows))
            if (SoundTableRows::HasPath(*row)) keys.push_back(TableText(row->KeyName()));
        return keys;
    }
};

TEST(ShippedSoundTables, HoldEveryKeyThePlayersAskForOnce) {
    ShippedTables t;
    std::vector<std::string> effects = ShippedTables::Keys(t.reader.GetAllEffect_Popup());
    // Both effect tables go into one list, so a key that stands once in each also counts as a
    // repeat.
    for (const auto& k : ShippedTables::Keys(t.reader.GetAllEffect_Block())) effects.push_back(k);
    const std::set<std::string> effectSet(effects.begin(), effects.end());
    // The set drops repeats, so it is smaller than the list as soon as one key occurs twice.
    EXPECT_EQ(effectSet.size(), effects.size()) << "an effect key is in the tables twice";
    for (const char* key : {"Effect_UseBomb", "Effect_UseColorBomb_1", "Effect_UseBombX2",
                            "Effect_UseLineBomb", "Effect_UseColorBombX2", "Effect_UseColorBomb_2",
                            "Effect_StarOpen_Idle", "Effect_DarumaOpen_Idle", "Effect_ButtonNormal"})
        EXPECT_TRUE(effectSet.count(key)) << key;

    const std::vector<std::string> voices = ShippedTables::Keys(t.reader.GetAllVoice());
    const std::set<std::string> voiceSet(voices.begin(), voices.end());
    EXPECT_EQ(voiceSet.size(), voices.size()) << "a voice key is in the table twice";
    // Five single keys, to which the numbered groups below add 23 more.
    std::vector<std::string> wanted = {"Voice_AttendReward", "Voice_StarPopup_Warning",
                                       "Voice_Roulette_Warning", "Voice_PreReserveReward",
                                       "Voice_BuyBoost_Skill"};
    // Counts from 1 up to and including last: ("Voice_Fail_", 2) adds Voice_Fail_1 and
    // Voice_Fail_2. The prefix must bring its own underscore; Voice_FirstLobby has none.
    auto numbered = [&](const std::string& prefix, int last) {
        for (int n = 1; n <= last; ++n) wanted.push_back(prefix + std::to_string(n));
    };
    numbered("Voice_FirstLobby", 4);
    numbered("Voice_StageStart_", 3);
    numbered("Voice_Fail_", 2);
    numbered("Voice_Shuffle_", 2);
    numbered("Voice_Clear_Star_", 3);
    numbered("Voice_Finale_Best_", 3);
    numbered("Voice_Finale_Good_", 3);
    numbered("Voice_Finale_NotBad_", 3);
    for (const auto& key : wanted) EXPECT_TRUE(voiceSet.count(key)) << key;

    // Music: the fixed keys, and "BGM_InGame_" + n as the n-th in-game track in table order.
    const std::vector<std::string> music = ShippedTables::Keys(t.reader.GetAllBGM());
    // Used for the lookups only. The numbering below goes through the list, because the set has
    // lost the table order.
    const std::set<std::string> musicSet(music.begin(), music.end());
    EXPECT_EQ(musicSet.size(), music.size()) << "a music key is in the table twice";
    for (const char* key : {"BGM_Lobby", "BGM_Quiz", "BGM_Gallery", "BGM_Finale", "BGM_MoveFive",
                            "BGM_StageFailPopup", "BGM_RecordNeedle", "BGM_InGame_1"})
        EXPECT_TRUE(musicSet.count(key)) << key;
    // Counts only in-game rows, so other music may stand between them. If BGM_InGame_3 came right
    // after BGM_InGame_1, the check would want BGM_InGame_2 and fail.
    int track = 0;
    for (const auto& key : music) {
        if (key.find("BGM_InGame_") == std::string::npos) continue;
        EXPECT_EQ(key, "BGM_InGame_" + std::to_string(++track));
    }
    // Without any in-game row the loop would have compared nothing.
    EXPECT_GE(track, 1);
}

// One sound table with its clip folder and the lengths its clips must lie between.
struct ClipKind {
    // Selects the tables in the test body and also ends the test's name.
    const char* name;
    const char* folder;
    // Both bounds are exclusive: with a minimum of 0.0 an empty clip still fails.
    double minSeconds;
    double maxSeconds;
};

void PrintTo(const ClipKind& kind, std::ostream* os) {
    *os << kind.name;
}

class ShippedSoundClips : public ::testing::TestWithParam<ClipKind> {};

// Collects key and path of each row of the kind, then loads every clip and reads its length from
// the file's bytes.
TEST_P(ShippedSoundClips, EveryRowWithAPathHasAClipOfPlausibleLength) {
    const ClipKind kind = GetParam();
    // A missing folder means the sounds have not been built, so the kind is skipped. Once the
    // folder is there, each missing clip is a failure.
    if (!std::filesystem::is_directory(engine::Paths::AssetsDir() / kind.folder))
        GTEST_SKIP() << "no clips under " << kind.folder << " yet: the sounds are not built";
    ShippedTables t;
    struct Clip {
        std::string key, path;
    };
    std::vector<Clip> clips;
    // Generic because each table has its own row type.
    auto collect = [&](const auto& rows) {
        for (const auto& row : SoundTableRows::Readable(rows))
            if (SoundTableRows::HasPath(*row))
                clips.push_back({TableText(row->KeyName()), TableText(row->Path())});
    };
    const std::string name = kind.name;
    // Any name other than "effects" and "voices" ends in the music branch, so a new kind needs a
    // branch of its own.
    if (name == "effects") {
        collect(t.reader.GetAllEffect_Popup());
        collect(t.reader.GetAllEffect_Block());
    } else if (name == "voices") {
        collect(t.reader.GetAllVoice());
    } else {
        collect(t.reader.GetAllBGM());
    }
    // An empty list would let the loop pass without looking at a single clip.
    ASSERT_FALSE(clips.empty());
    for (const Clip& c : clips) {
        auto bytes = engine::Resources::LoadBytes(c.path);
        if (!bytes) {
            // Recorded without ending the test, so one run reports every clip that is missing or
            // unreadable.
            ADD_FAILURE() << c.key << ": no clip at " << c.path;
            continue;
        }
        auto info = platform::AudioClipInfo::Read(*bytes);
        if (!info) {
            ADD_FAILURE() << c.key << ": " << c.path << " is not a WAV or Ogg Vorbis sound";
            continue;
        }
        // The fail tune plays once; every other music row loops.
        const double min = c.key == "BGM_StageFailPopup" ? 1.0 : kind.minSeconds;
        // A music row of exactly 20 s fails, while the fail tune passes with anything above 1 s.
        // The upper bound is the same for both.
        EXPECT_GT(info->lengthSeconds, min) << c.key;
        EXPECT_LT(info->lengthSeconds, kind.maxSeconds) << c.key;
    }
}

// Gives three tests, ending in /effects, /voices and /music, so one kind can be skipped while the
// others run.
INSTANTIATE_TEST_SUITE_P(Kinds, ShippedSoundClips,
                         ::testing::Values(ClipKind{"effects", "Sound/Effect", 0.0, 3.0},
                                           ClipKind{"voices", "Sound/Voice", 0.2, 10.0},
                                           ClipKind{"music", "Sound/BGM", 20.0, 600.0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
