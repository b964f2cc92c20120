// Voices: one source, so a new line cuts the old one; the key forms of the random lines; voices off.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "SoundFixture.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/core/VoiceManager.h"

namespace {

// World for the voice tests: 16 good lines, then one row without a file and one that repeats a
// key. The manager is fetched in SetUp but loaded by Load, so a test can start capturing the log
// first.
struct Voices : ::testing::Test {
    soundtest::SoundWorld w;
    VoiceManager* vm = nullptr;

    void SetUp() override {
        std::vector<soundtest::Row> rows;
        int index = 1;
        // Adds a line whose file is named after its key, so the path of a playing clip tells which
        // key was played. The running index gives each row its own place in the load order.
        auto line = [&](const std::string& key, double seconds) {
            w.Clip("Sound/Voice/" + key, seconds);
            rows.push_back({index++, key, "Sound/Voice/" + key});
        };
        for (int n = 1; n <= 4; ++n) line("Voice_FirstLobby" + std::to_string(n), 1.0);
        for (int n = 1; n <= 3; ++n) line("Voice_StageStart_" + std::to_string(n), 1.0);
        for (int n = 1; n <= 2; ++n) line("Voice_Fail_" + std::to_string(n), 1.0);
        for (int n = 1; n <= 2; ++n) line("Voice_Shuffle_" + std::to_string(n), 1.0);
        for (int n = 1; n <= 3; ++n) line("Voice_Finale_Best_" + std::to_string(n), 1.0);
        line("Voice_AttendReward", 2.0);
        line("Voice_StarPopup_Warning", 2.0);
        rows.push_back({index++, "Voice_Missing", "Sound/Voice/Voice_Missing"});
        // Repeats an earlier key but points at another line's clip, so the path kept shows which
        // of the two rows won.
        rows.push_back({index++, "Voice_AttendReward", "Sound/Voice/Voice_FirstLobby1"});
        w.Voices(rows);
        vm = VoiceManager::Instance();
        ASSERT_NE(vm, nullptr);
    }
    void Load() {
        vm->LodingVoice();
        w.eng.RunFrame();
        ASSERT_TRUE(vm->VoiceManagerLoadingComplete);
    }
    // The path of the one clip that sounds, or a count such as "2 sounding", so a failed
    // comparison shows whether the old line was left running.
    std::string Sounding() const {
        auto playing = w.audio.Playing();
        return playing.size() == 1 ? playing[0] : std::to_string(playing.size()) + " sounding";
    }
};

TEST_F(Voices, LoadSkipsAClipThatFailsAndKeepsTheFirstRowOfAKey) {
    engine::LogCapture log;
    Load();
    // The good lines are 4 + 3 + 2 + 2 + 3 + 2 = 16; the missing and the repeated row add none.
    EXPECT_EQ(vm->test_VoiceClip.size(), 16u);
    EXPECT_EQ(vm->test_VoiceClip.count("Voice_Missing"), 0u);
    EXPECT_EQ(vm->test_VoiceClip.at("Voice_AttendReward")->Path(), "Sound/Voice/Voice_AttendReward");
    EXPECT_TRUE(log.Contains("voice: clip failed to load for \"Voice_Missing\""));
    EXPECT_TRUE(log.Contains("voice: duplicate key \"Voice_AttendReward\""));
}

TEST_F(Voices, ANewLineCutsOffTheLineThatPlays) {
    Load();
    vm->Play_Voice("Voice_AttendReward", 1.0f);
    // Ten frames are far less than the 2 s line, so it is still sounding when the next one starts.
    w.eng.RunFrames(10);
    EXPECT_TRUE(vm->IsPlayVoice());
    vm->Play_Voice("Voice_StarPopup_Warning", 1.0f);
    EXPECT_EQ(Sounding(), "Sound/Voice/Voice_StarPopup_Warning");
    w.eng.RunFrames(150);  // 2.5 s: the second line has ended too
    EXPECT_FALSE(vm->IsPlayVoice());
    auto plays = w.TakePlays();
    // One record for each accepted line, in order of the calls.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FLOAT_EQ(plays[1].volume, 1.0f);

    // A key that is not loaded stops the line and plays nothing.
    vm->Play_Voice("Voice_AttendReward", 1.0f);
    engine::LogCapture log;
    vm->Play_Voice("Voice_Missing", 1.0f);
    // The old line is cut before the new key is found to be missing, so a bad key leaves silence
    // and an empty source, not the old voice.
    EXPECT_FALSE(vm->IsPlayVoice());
    EXPECT_EQ(vm->oAudioSource->Clip(), nullptr);
    EXPECT_TRUE(log.Contains("voice: no line \"Voice_Missing\" is loaded"));
    vm->Play_Voice("Voice_AttendReward", 1.0f);
    vm->Stop_Voice();
    EXPECT_FALSE(vm->IsPlayVoice());
    EXPECT_EQ(vm->oAudioSource->Clip(), nullptr);
}

struct KeyForm {
    const char* what;
    std::function<void(VoiceManager&)> play;
    std::set<std::string> keys;  // every key it may play, and every one it plays over many draws
};

TEST_F(Voices, EachOperationPlaysItsKeyFormAndDrawsItsNumbersWhenAsked) {
    Load();
    // A fixed seed makes the draws the same on each run, so the check of the drawn sets cannot
    // pass one time and fail the next.
    engine::Random::InitState(14);
    const std::vector<KeyForm> forms = {
        {"lobby, drawn",
         [](VoiceManager& v) { v.RandomLobbyVoice(-999, 1.0f); },
         {"Voice_FirstLobby1", "Voice_FirstLobby2", "Voice_FirstLobby3", "Voice_FirstLobby4"}},
        {"lobby, given", [](VoiceManager& v) { v.RandomLobbyVoice(3, 1.0f); }, {"Voice_FirstLobby3"}},
        {"stage start, drawn",
         [](VoiceManager& v) { v.RandomGameStartVoice(-999, 1.0f); },
         {"Voice_StageStart_1", "Voice_StageStart_2", "Voice_StageStart_3"}},
        {"stage start, given",
         [](VoiceManager& v) { v.RandomGameStartVoice(2, 1.0f); },
         {"Voice_StageStart_2"}},
        {"fail, 0", [](VoiceManager& v) { v.GameFail(0, 1.0f); }, {"Voice_Fail_1", "Voice_Fail_2"}},
        {"fail, drawn", [](VoiceManager& v) { v.GameFail(-999, 1.0f); }, {"Voice_Fail_1", "Voice_Fail_2"}},
        {"fail, given", [](VoiceManager& v) { v.GameFail(2, 1.0f); }, {"Voice_Fail_2"}},
        {"shuffle",
         [](VoiceManager& v) { v.RandomSuffleVoice(1.0f); },
         {"Voice_Shuffle_1", "Voice_Shuffle_2"}},
        {"finale",
         [](VoiceManager& v) { v.GameClearVoice("Voice_Finale_Best_", 2, 1.0f); },
         {"Voice_Finale_Best_2"}},
    };
    // Comparing whole sets catches both a key that should not be played and one that is never
    // drawn. The longest list has 4 keys, and 60 fair draws would miss a given one with a chance
    // of (3/4)^60, about 3 in 100 million. In the calls above, -999 asks for a draw, and GameFail
    // draws on 0 as well.
    for (const KeyForm& form : forms) {
        std::set<std::string> played;
        for (int i = 0; i < 60; ++i) {
            form.play(*vm);
            // Checked before the clip is read below, and as an ASSERT, since a source that was
            // never started may hold no clip to dereference.
            ASSERT_TRUE(vm->IsPlayVoice()) << form.what;
            played.insert(vm->oAudioSource->Clip()->Path().substr(std::string("Sound/Voice/").size()));
        }
        EXPECT_EQ(played, form.keys) << form.what;
    }
}

TEST_F(Voices, VoicesOffSilencesTheLineAtOnceAndRefusesNewOnes) {
    Load();
    vm->Play_Voice("Voice_AttendReward", 1.0f);
    // Discards the record of the first line, so that a play seen further down must be a new one.
    w.TakePlays();
    vm->SetVoiceOff(1);
    // The field keeps the number passed in, so 1 here stands for voices off, whatever its name
    // suggests.
    EXPECT_EQ(vm->SetVoiceOnTrue, 1);
    EXPECT_TRUE(vm->oAudioSource->Mute());
    EXPECT_FLOAT_EQ(vm->oAudioSource->Volume(), 0.0f);
    EXPECT_TRUE(vm->IsPlayVoice());  // the line runs on, silent

    // Refusal comes before the cut: with voices off these calls leave the running line alone,
    // while with voices on even an unknown key would stop it.
    vm->Play_Voice("Voice_StarPopup_Warning", 1.0f);
    vm->RandomLobbyVoice(-999, 1.0f);
    vm->GameFail(1, 1.0f);
    EXPECT_TRUE(w.TakePlays().empty());
    EXPECT_EQ(Sounding(), "Sound/Voice/Voice_AttendReward");  // not cut off either

    vm->SetVoiceOff(0);
    EXPECT_FALSE(vm->oAudioSource->Mute());
    EXPECT_FLOAT_EQ(vm->oAudioSource->Volume(), 1.0f);
    vm->Play_Voice("Voice_StarPopup_Warning", 0.5f);
    auto plays = w.TakePlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_FALSE(plays[0].muted);
    // The volume passed in is used as it is, unlike for sound effects, which play at a level of
    // their own.
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
}

}  // namespace
