// Sound effects: the load from the two effect tables, the per-frame queue over 30 sources, the per-key
// cap with its release after the clip's length, the bomb shake, mutes and the loop sources.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "SoundFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "game/core/BgmLoader.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/VoiceManager.h"
#include "support/GameFakes.h"

namespace {

using soundtest::Row;

// World for the effect tests: scratch clips and table rows, a game manager that takes the bomb
// shakes, and the sound manager, which Load fetches. Members are built top to bottom, so the
// engine in w exists before the manager's object is created, and the fake effects go away before
// the world does. Keep that order when adding members.
struct Effects : ::testing::Test {
    soundtest::SoundWorld w;
    // The game manager (woken, not set up) whose effects the bomb sounds shake, with fake effects.
    GameManager* gm = engine::GameObject::Create(GameManager::kObjectName)->AddComponent<GameManager>();
    std::unique_ptr<fakes::Effects> effects = std::make_unique<fakes::Effects>(*gm);
    // A reference into the fake, so it is usable while effects holds that object and no longer.
    std::vector<std::pair<float, float>>& shakes = effects->shakes;
    SoundManager* sm = nullptr;

    // Writes the files and rows but loads nothing, so a test can still look at the manager before
    // its load. The clip lengths matter: the tests below turn them into frame counts at 60 a
    // second, such as 0.5 s for Pop being 30 frames.
    void SetUp() override {
        w.Clip("Sound/Effect/Pop", 0.5);
        w.Clip("Sound/Effect/Button", 0.2);
        w.Clip("Sound/Effect/Bomb", 1.0);
        w.Clip("Sound/Effect/Sweep", 2.0);
        w.Clip("Sound/Effect/StarIdle", 1.0);
        w.Clip("Sound/Effect/DarumaIdle", 1.0);
        w.EffectPopup({{1, "Effect_ButtonNormal", "Sound/Effect/Button"},
                       {2, "Effect_StarOpen_Idle", "Sound/Effect/StarIdle"},
                       {3, "Effect_DarumaOpen_Idle", "Sound/Effect/DarumaIdle"}});
        // Both tables number their rows from 1. The indices do not clash, as the two tables are
        // filled and read apart.
        w.EffectBlock({{1, "Effect_MatchingBlock_Normal", "Sound/Effect/Pop"},
                       {2, "Effect_UseBomb", "Sound/Effect/Bomb"},
                       {3, "Effect_UseColorBomb_2", "Sound/Effect/Sweep"}});
    }

    // Brings the manager to the state most tests start from: loaded, one frame run and the play
    // record emptied. An ASSERT that fails here leaves this helper and not the calling test, which
    // then goes on with whatever state there is.
    void Load() {
        sm = SoundManager::Instance();
        ASSERT_NE(sm, nullptr);
        sm->LoadingSound();
        w.eng.RunFrame();
        ASSERT_TRUE(sm->SoundLoadingComplete);
        w.TakePlays();
    }
    // Plays of the key that still count towards its cap of 30. The at() throws for a key that was
    // not loaded, so a misspelt key fails the test instead of reading as 0.
    int Live(const std::string& key) { return sm->testSoundCount.at(key); }
};

TEST_F(Effects, ThePlayersAreMadeOnceUnderTheirNamesAndOutliveSceneLoads) {
    w.assets.Put("Scenes/Lobby.json", R"({ "objects": [ { "name": "UI Root" } ] })");
    w.assets.Put("Scenes/Game.json", R"({ "objects": [ { "name": "UI Root" } ] })");
    SoundManager* sound = SoundManager::Instance();
    VoiceManager* voice = VoiceManager::Instance();
    BgmLoader* music = BgmLoader::Instance();
    ASSERT_TRUE(sound && voice && music);
    EXPECT_EQ(sound->GetGameObject()->Name(), "SoundManager Instance");
    EXPECT_EQ(voice->GetGameObject()->Name(), "VoiceManager Instance");
    EXPECT_EQ(music->GetGameObject()->Name(), "BgmLoader Instance");
    // 30 effect sources and the music source; the voice source.
    EXPECT_EQ(w.audio.SourceCount(), 32);
    // Lobby comes twice so that going back to a scene is covered as well as going on to a new one.
    // The pointers must stay the same throughout, which shows the players are neither destroyed
    // nor made again.
    for (const char* scene : {"Lobby", "Game", "Lobby"}) {
        ASSERT_TRUE(w.eng.LoadSceneNow(scene));
        w.eng.RunFrame();
        EXPECT_EQ(SoundManager::Instance(), sound) << scene;
        EXPECT_EQ(VoiceManager::Instance(), voice) << scene;
        EXPECT_EQ(BgmLoader::Instance(), music) << scene;
    }
    // Still 32: a second set of players would have added its own sources.
    EXPECT_EQ(w.audio.SourceCount(), 32);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<SoundManager>().size(), 1u);
}

// Adding the component does not set it up; the first Instance() call finds it and does so. The
// last check shows that Instance() made no object of its own beside the placed one.
TEST_F(Effects, APlayerPlacedInTheSceneIsTheOneUsedAndIsSetUpOnFirstAccess) {
    auto* placed = engine::GameObject::Create("Audio")->AddComponent<SoundManager>();
    EXPECT_FALSE(placed->Initialised());
    EXPECT_EQ(SoundManager::Instance(), placed);
    EXPECT_TRUE(placed->Initialised());
    EXPECT_EQ(engine::GameObject::FindByName(SoundManager::kObjectName), nullptr);
}

// Uses a world of its own, since the fixture's rows would add keys to the counts. In index order
// the popup rows are A, Hidden, C, None, Missing, Broken and the block rows are B, A. Dropping the
// row marked "write", the one without a path, the two that fail to load and the second A leaves A,
// C, B.
TEST(EffectLoad, TakesReadRowsInIndexOrderAndSkipsRowsWithoutAClip) {
    soundtest::SoundWorld world;
    world.Clip("Sound/Effect/A", 0.3);
    world.Clip("Sound/Effect/A2", 0.3);
    world.Clip("Sound/Effect/B", 0.3);
    world.Clip("Sound/Effect/C", 0.3);
    world.Clip("Sound/Effect/Hidden", 0.3);
    // This file exists but holds no usable sound, while the Missing row has no file at all. The
    // two failures are told apart by key in the log.
    world.assets.Put("Sound/Effect/Broken.wav", "RIFF....WAVEjunk");
    world.EffectPopup({{3, "Effect_C", "Sound/Effect/C"},
                       {1, "Effect_A", "Sound/Effect/A"},
                       {2, "Effect_Hidden", "Sound/Effect/Hidden", "write"},
                       {4, "Effect_None", "none"},
                       {5, "Effect_Missing", "Sound/Effect/Missing"},
                       {6, "Effect_Broken", "Sound/Effect/Broken"}});
    world.EffectBlock({{2, "Effect_A", "Sound/Effect/A2"}, {1, "Effect_B", "Sound/Effect/B"}});
    // Must stand before the load, as the messages checked below are written during it.
    engine::LogCapture log;
    SoundManager* sound = SoundManager::Instance();
    sound->LoadingSound();
    EXPECT_TRUE(sound->SoundLoadingComplete);
    world.eng.RunFrame();

    EXPECT_EQ(sound->audioKey, (std::vector<std::string>{"Effect_A", "Effect_C", "Effect_B"}));
    EXPECT_EQ(sound->Test_Clips().at("Effect_A")->Path(), "Sound/Effect/A");  // the first row wins
    EXPECT_EQ(sound->testSoundCount.size(), 3u);
    EXPECT_EQ(sound->data_Effect_Popup.size(), 5u);  // the "read" rows, kept
    EXPECT_EQ(sound->data_Effect_Popup.front()->Index(), 1);
    EXPECT_TRUE(log.Contains("sound: clip failed to load for \"Effect_Missing\": \"Sound/Effect/Missing\""));
    EXPECT_TRUE(log.Contains("sound: clip failed to load for \"Effect_Broken\""));
    EXPECT_TRUE(log.Contains("sound: duplicate key \"Effect_A\" in row 2 ignored; the first row is kept"));
    EXPECT_FALSE(log.Contains("Effect_Hidden"));
    EXPECT_FALSE(log.Contains("Effect_None"));
    // The two loop sources came with the load, and the music player exists.
    EXPECT_EQ(world.audio.SourceCount(), 33);
    // Asked through the registry, because Instance() could make the player on the spot and so hide
    // that the load had not.
    EXPECT_NE(engine::Registered<BgmLoader>::Get(), nullptr);

    // A refused key must not leave an entry in the count map either, which a lookup that inserts
    // would do.
    for (const char* silent : {"Effect_Missing", "Effect_Broken", "Effect_Hidden", "Effect_None", "Nope"}) {
        sound->PlayerEffectOneShot(silent, 1.0f);
        EXPECT_EQ(sound->testSoundCount.count(silent), 0u) << silent;
    }
    // The queue is played out by the frame, so without this one a wrongly queued play would go
    // unseen.
    world.eng.RunFrame();
    EXPECT_TRUE(world.audio.Plays().empty());

    // A second load makes no more sources and ends with the same keys.
    sound->LoadingSound();
    world.eng.RunFrame();
    EXPECT_EQ(world.audio.SourceCount(), 33);
    EXPECT_EQ(sound->audioKey, (std::vector<std::string>{"Effect_A", "Effect_C", "Effect_B"}));
}

TEST_F(Effects, FivePlaysInOneFrameSoundOnceAndCountFiveUntilTheClipLengthHasPassed) {
    Load();
    // Taken before the plays, as the release is timed from the moment they were counted.
    const double playedAt = engine::Time::GameTimeAsDouble();
    for (int i = 0; i < 5; ++i) sm->PlayerEffectOneShot("Effect_MatchingBlock_Normal", 1.0f);
    EXPECT_EQ(Live("Effect_MatchingBlock_Normal"), 5);
    // Plays of one key within a frame share a queue entry, yet each adds to the count: five calls
    // give one entry and a count of 5.
    EXPECT_EQ(sm->mAudioClipPlayDataQueue.size(), 1u);
    w.eng.RunFrame();
    auto plays = w.TakePlays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].path, "Sound/Effect/Pop");
    // Half the volume, although 1.0 was passed.
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_TRUE(sm->mAudioClipPlayDataQueue.empty());

    auto released = [&] { return Live("Effect_MatchingBlock_Normal") < 5; };
    ASSERT_TRUE(w.eng.RunUntil(released, 120));
    // All five were counted in one frame, so all five go in one frame, a clip length (0.5 s) later.
    EXPECT_EQ(Live("Effect_MatchingBlock_Normal"), 0);
    // Releases happen on frames, so the measured time may be off by up to one frame, 1/60 s.
    EXPECT_NEAR(engine::Time::GameTimeAsDouble() - playedAt, 0.5, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(shakes.empty());  // not a bomb key
}

TEST_F(Effects, TheThirtyFirstLivePlayOfAKeyIsSilentButABombStillShakes) {
    Load();
    // One play a frame, because plays in the same frame would merge into one sound. Thirty frames
    // take 0.5 s and the clip lasts 1 s, so the first is still sounding when the last starts and
    // all 30 sources are taken.
    for (int i = 0; i < 30; ++i) {
        sm->PlayerEffectOneShot("Effect_UseBomb", 1.0f);
        w.eng.RunFrame();
    }
    EXPECT_EQ(Live("Effect_UseBomb"), 30);
    EXPECT_EQ(w.TakePlays().size(), 30u);  // one a frame, each on a source of its own
    EXPECT_EQ(sm->GetEnableEffectWaveAudioSource(), nullptr);

    sm->PlayerEffectOneShot("Effect_UseBomb", 1.0f);
    EXPECT_EQ(Live("Effect_UseBomb"), 30);
    EXPECT_TRUE(sm->mAudioClipPlayDataQueue.empty());  // refused, not queued
    // Thirty accepted plays and the refused one: the shake does not depend on the cap.
    ASSERT_EQ(shakes.size(), 31u);
    for (const auto& [seconds, amplitude] : shakes) {
        EXPECT_FLOAT_EQ(seconds, 0.15f);
        EXPECT_FLOAT_EQ(amplitude, 0.0125f);
    }

    // One clip length after the first play its count is released and the key plays again.
    auto released = [&] { return Live("Effect_UseBomb") < 30; };
    ASSERT_TRUE(w.eng.RunUntil(released, 120));
    sm->PlayerEffectOneShot("Effect_UseBomb", 1.0f);
    EXPECT_EQ(Live("Effect_UseBomb"), 30);
    w.eng.RunFrame();
    EXPECT_EQ(w.TakePlays().size(), 1u);
}

TEST_F(Effects, WithoutAShakeTheBombKeyStillPlays) {
    // The shakes reference points into the object destroyed here, so this test must not read it.
    effects.reset();  // the manager's own effects: no stage screen, no shake
    Load();
    sm->PlayerEffectOneShot("Effect_UseBomb", 1.0f);
    w.eng.RunFrame();
    EXPECT_EQ(w.TakePlays().size(), 1u);
}

TEST_F(Effects, WhileTheTimeScaleIsZeroLiveCountsAreNotReleased) {
    Load();
    // The world's destructor puts the scale back to 1, so a check that fails midway cannot leave
    // time stopped for later tests.
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) sm->PlayerEffectOneShot("Effect_ButtonNormal", 1.0f);
    w.eng.RunFrames(180);  // 3 s of real time, many clip lengths
    EXPECT_EQ(Live("Effect_ButtonNormal"), 30);
    sm->PlayerEffectOneShot("Effect_ButtonNormal", 1.0f);
    // Empty for two reasons: the queue was played out even at time scale zero, and the play above
    // was refused at the cap.
    EXPECT_TRUE(sm->mAudioClipPlayDataQueue.empty());
    engine::Time::SetTimeScale(1.0f);
    auto released = [&] { return Live("Effect_ButtonNormal") == 0; };
    // The clip lasts 0.2 s, or 12 frames, so 30 frames leave ample room once time moves again.
    EXPECT_TRUE(w.eng.RunUntil(released, 30));
}

TEST_F(Effects, EntriesQueuedBeforeAMuteWaitAndPlayOnTheFirstFrameAfterTheUnmute) {
    Load();
    sm->PlayerEffectOneShot("Effect_ButtonNormal", 1.0f);
    sm->PlayerEffectOneShot("Effect_MatchingBlock_Normal", 1.0f);
    sm->mbEffectWaveMute = 1;
    // While muted, plays are refused, and not counted.
    sm->PlayerEffectOneShot("Effect_UseBomb", 1.0f);
    EXPECT_EQ(Live("Effect_UseBomb"), 0);
    EXPECT_TRUE(shakes.empty());
    // Loops are refused too, and are not remembered: after the unmute the two queued effects are
    // the whole record.
    sm->PlayerEffectLoop("Effect_StarOpen_Idle", 1.0f);
    sm->PlayColorBombLoopSound();
    w.eng.RunFrames(5);
    EXPECT_TRUE(w.TakePlays().empty());
    EXPECT_EQ(sm->mAudioClipPlayDataQueue.size(), 2u);

    sm->mbEffectWaveMute = 0;
    w.eng.RunFrame();
    auto plays = w.TakePlays();
    ASSERT_EQ(plays.size(), 2u);
    // The queue keeps the order of the calls.
    EXPECT_EQ(plays[0].path, "Sound/Effect/Button");
    EXPECT_EQ(plays[1].path, "Sound/Effect/Pop");
}

// Gives 31 different keys one play each, so neither the cap nor the merging of equal keys comes
// into it and the 30 sources are the sole limit. K0 to K29 get a source; K30 finds none and is
// thrown away, not kept for a later frame.
TEST(EffectSources, WhenAllThirtyPlayAQueuedPlayIsDropped) {
    soundtest::SoundWorld world;
    std::vector<Row> rows;
    for (int i = 0; i < 31; ++i) {
        world.Clip("Sound/Effect/K" + std::to_string(i), 1.0);
        rows.push_back({i + 1, "Effect_K" + std::to_string(i), "Sound/Effect/K" + std::to_string(i)});
    }
    world.EffectBlock(rows);
    SoundManager* sound = SoundManager::Instance();
    sound->LoadingSound();
    world.eng.RunFrame();
    for (int i = 0; i < 31; ++i) sound->PlayerEffectOneShot("Effect_K" + std::to_string(i), 1.0f);
    world.eng.RunFrame();
    EXPECT_EQ(world.audio.Plays().size(), 30u);
    EXPECT_EQ(world.audio.Plays().back().path, "Sound/Effect/K29");
    EXPECT_TRUE(sound->mAudioClipPlayDataQueue.empty());
    EXPECT_EQ(sound->GetEnableEffectWaveAudioSource(), nullptr);
    EXPECT_EQ(sound->testSoundCount.at("Effect_K30"), 1);  // counted before it was dropped

    // Once the clips have ended the sources are free again and have let go of their clips.
    world.eng.RunFrames(70);
    for (const auto& source : sound->maEffectWaveAudioSource) {
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(source->Clip(), nullptr);
    }
    // The search starts at the first source, so with all free it returns number 0.
    EXPECT_EQ(sound->GetEnableEffectWaveAudioSource(), sound->maEffectWaveAudioSource[0].get());
}

TEST_F(Effects, LoopSourcesPlayQuietlyReplaceTheirLoopAndStop) {
    Load();
    sm->PlayerEffectLoop("Effect_StarOpen_Idle", 1.7f);
    sm->PlayerEffectLoop("Effect_DarumaOpen_Idle", 1.0f);
    sm->PlayColorBombLoopSound();
    // No frame is run before this: loops start at the call and do not pass through the queue.
    auto plays = w.TakePlays();
    ASSERT_EQ(plays.size(), 3u);
    for (const auto& p : plays) {
        EXPECT_TRUE(p.loop);
        EXPECT_FLOAT_EQ(p.volume, 0.25f);
    }
    EXPECT_EQ(sm->mLoopEffectSource->Pitch(), 1.0f);  // the pitch asked for is not used
    EXPECT_EQ(plays[2].path, "Sound/Effect/Sweep");
    w.eng.RunFrames(300);  // 5 s: past every clip's length
    // The star loop is missing since both idle loops share one source and the later call replaced
    // it. The colour bomb loop has another source and runs beside it.
    EXPECT_EQ(w.audio.Playing(), (std::vector<std::string>{"Sound/Effect/DarumaIdle", "Sound/Effect/Sweep"}));
    sm->StopLoopEffectSourceSound();
    sm->StopColorBombLoopSound();
    EXPECT_TRUE(w.audio.Playing().empty());

    engine::LogCapture log;
    sm->PlayerEffectLoop("Effect_Unknown", 1.0f);
    EXPECT_TRUE(w.TakePlays().empty());
    EXPECT_TRUE(log.Contains("sound: no loop \"Effect_Unknown\" is loaded"));
}

// With no clip loaded the bomb key does not shake either, unlike a loaded bomb key that has
// reached its cap.
TEST_F(Effects, BeforeTheLoadEveryPlayIsSilent) {
    sm = SoundManager::Instance();
    sm->PlayerEffectOneShot("Effect_UseBomb", 1.0f);
    sm->PlayerEffectLoop("Effect_StarOpen_Idle", 1.0f);
    sm->PlayColorBombLoopSound();
    w.eng.RunFrame();
    EXPECT_TRUE(w.audio.Plays().empty());
    EXPECT_TRUE(shakes.empty());
}

}  // namespace
