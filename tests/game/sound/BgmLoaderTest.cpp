// Music: the tracks by situation on the music source, the mute rule, and the chosen in-game track with
// its stored choice.
#include <gtest/gtest.h>

#include <functional>

#include "SoundFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/BgmLoader.h"
#include "game/core/LobbyBgmChoice.h"
#include "game/core/SoundManager.h"

namespace {

using soundtest::Row;

// Number, key and path of each row. Keys starting with BGM_InGame_ are the tracks a player can
// choose, and the path "none" marks a row without a clip.
const std::vector<Row> kMusicRows = {
    {1, "BGM_Lobby", "Sound/BGM/Lobby"},
    {2, "BGM_Quiz", "Sound/BGM/Quiz"},
    {3, "BGM_Gallery", "Sound/BGM/Gallery"},
    {4, "BGM_Finale", "Sound/BGM/Finale"},
    {5, "BGM_MoveFive", "Sound/BGM/MoveFive"},
    {6, "BGM_StageFailPopup", "Sound/BGM/Fail"},
    {7, "BGM_RecordNeedle", "Sound/BGM/Needle"},
    {8, "BGM_InGame_1", "Sound/BGM/InGame1"},
    {9, "BGM_InGame_2", "Sound/BGM/InGame2"},
    {10, "BGM_InGame_3", "Sound/BGM/InGame3"},
    {11, "BGM_Off", "none"},
};

// The sound world with a clip for every path in kMusicRows. A test lays its table and makes the
// loader through Loader(), so it can first put a stored choice or a log capture in place.
struct Music : ::testing::Test {
    soundtest::SoundWorld w;

    void SetUp() override {
        // The lengths are short so that a few frames reach the end of a track: half a second for
        // the fail tune, three seconds for the rest.
        for (const Row& r : kMusicRows)
            if (r.path != "none") w.Clip(r.path, r.key == "BGM_StageFailPopup" ? 0.5 : 3.0);
    }
    // The loader reads the table and the stored choice when it is made.
    BgmLoader* Loader(const std::vector<Row>& rows = kMusicRows) {
        // Must come before Instance(), since a table laid afterwards would not be read by the
        // loader.
        w.Music(rows);
        BgmLoader* loader = BgmLoader::Instance();
        EXPECT_NE(loader, nullptr);
        return loader;
    }
    SoundManager* Sound() { return SoundManager::Instance(); }
    // Takes the plays recorded since the last take and expects exactly one. A test that started
    // other music before has to discard it with TakePlays() first. With no play an empty record is
    // returned, so the caller's checks fail instead of reading the end of an empty list.
    platform::HeadlessAudio::PlayRecord LastPlay() {
        auto plays = w.TakePlays();
        EXPECT_EQ(plays.size(), 1u);
        return plays.empty() ? platform::HeadlessAudio::PlayRecord{} : plays.back();
    }
};

// One loader goes through all situations without a stop between them, so each track also has to
// replace the one before it.
TEST_F(Music, EachSituationPlaysItsTrackAtSevenTenths) {
    BgmLoader* music = Loader();
    struct Case {
        const char* what;
        std::function<void(BgmLoader&)> play;
        const char* path;
        bool loop;
    };
    // Only the fail tune plays once. The stage row gets the first in-game track because no choice
    // is stored, and the preview row names its track by key.
    const std::vector<Case> cases = {
        {"lobby", [](BgmLoader& m) { m.GoLobby(); }, "Sound/BGM/Lobby", true},
        {"quiz", [](BgmLoader& m) { m.GoQuiz(); }, "Sound/BGM/Quiz", true},
        {"gallery", [](BgmLoader& m) { m.GoGallery(); }, "Sound/BGM/Gallery", true},
        {"finale", [](BgmLoader& m) { m.GoFever(); }, "Sound/BGM/Finale", true},
        {"five moves", [](BgmLoader& m) { m.GoMetronome(); }, "Sound/BGM/MoveFive", true},
        {"fail", [](BgmLoader& m) { m.GoFail(); }, "Sound/BGM/Fail", false},
        {"needle", [](BgmLoader& m) { m.PlayNeedle(); }, "Sound/BGM/Needle", true},
        {"stage", [](BgmLoader& m) { m.GoGame(); }, "Sound/BGM/InGame1", true},
        {"preview", [](BgmLoader& m) { m.PlayMusic("BGM_InGame_3"); }, "Sound/BGM/InGame3", true},
    };
    for (const Case& c : cases) {
        c.play(*music);
        auto play = LastPlay();
        EXPECT_EQ(play.path, c.path) << c.what;
        EXPECT_EQ(play.loop, c.loop) << c.what;
        EXPECT_FLOAT_EQ(play.volume, 0.7f) << c.what;
        // Compares the whole list of playing clips, so an old track that kept running under the
        // new one would fail here.
        EXPECT_EQ(w.audio.Playing(), std::vector<std::string>{c.path}) << c.what;  // the old track stopped
        EXPECT_FLOAT_EQ(Sound()->mBGMAudioSource->Pitch(), 1.0f);
    }
    // An unknown key and the row without a clip are both ignored: they start nothing, and the
    // preview from the last case plays on.
    music->PlayMusic("BGM_Unknown");
    music->PlayMusic("BGM_Off");
    EXPECT_TRUE(w.TakePlays().empty());
    EXPECT_EQ(w.audio.Playing(), std::vector<std::string>{"Sound/BGM/InGame3"});

    Sound()->StopBGM();
    EXPECT_FALSE(Sound()->isPlaying_MusicBgm());
    // Asserted because the next line reads through the pointer.
    ASSERT_NE(Sound()->mBGMAudioSource->Clip(), nullptr);  // the clip stays assigned
    EXPECT_EQ(Sound()->mBGMAudioSource->Clip()->Path(), "Sound/BGM/InGame3");
}

// Pins what the two queries answer. While a one-time track plays, isPlaingAndLooping_Playing is
// true; once it has ended, isPlayingAndLooping is true instead. For a looping track both stay
// false.
TEST_F(Music, ATrackPlayedOnceEndsAndAPreviewLoops) {
    BgmLoader* music = Loader();
    music->GoFail();
    EXPECT_TRUE(music->isPlaingAndLooping_Playing());
    EXPECT_FALSE(music->isPlayingAndLooping());
    // At 60 frames a second this is about 0.67 s.
    w.eng.RunFrames(40);  // past its 0.5 s
    EXPECT_TRUE(music->isPlayingAndLooping());
    EXPECT_FALSE(music->isPlaingAndLooping_Playing());

    music->PlayMusic("BGM_InGame_2");
    // The clip lasts 3 s, so the track is in its fourth round and would have stopped long ago
    // without the loop.
    w.eng.RunFrames(600);  // 10 s, past three lengths
    EXPECT_TRUE(Sound()->isPlaying_MusicBgm());
    EXPECT_TRUE(Sound()->isLoop_MusicBgm());
    EXPECT_FALSE(music->isPlayingAndLooping());
    EXPECT_FALSE(music->isPlaingAndLooping_Playing());
}

TEST_F(Music, MutedPlaysStopTheOldTrackAndStartNoneAndUnmutingRestoresFullVolume) {
    BgmLoader* music = Loader();
    SoundManager* sound = Sound();
    music->GoLobby();
    // Drops the lobby's play, so that the empty list checked below speaks for the quiz track
    // alone.
    w.TakePlays();
    sound->SetBGMMute(1);
    EXPECT_TRUE(sound->mBGMAudioSource->Mute());
    EXPECT_FLOAT_EQ(sound->mBGMAudioSource->Volume(), 0.0f);
    // A muted request still ends the lobby track but does not start its own, and it is not
    // remembered for later.
    music->GoQuiz();
    EXPECT_FALSE(sound->isPlaying_MusicBgm());
    EXPECT_TRUE(w.TakePlays().empty());
    sound->SetBGMMute(0);
    EXPECT_FALSE(sound->isPlaying_MusicBgm());  // nothing until a track is started again
    EXPECT_FALSE(sound->mBGMAudioSource->Mute());

    music->GoQuiz();
    EXPECT_FLOAT_EQ(LastPlay().volume, 0.7f);
    // Muting a running track and unmuting it again does not stop it, but its volume comes back as
    // 1.0 and not as the 0.7 it was started with.
    sound->SetBGMMute(1);
    sound->SetBGMMute(0);
    EXPECT_FLOAT_EQ(sound->mBGMAudioSource->Volume(), 1.0f);
    EXPECT_TRUE(sound->isPlaying_MusicBgm());
    EXPECT_EQ(sound->mbBGMMute, 0);
}

TEST_F(Music, AtFirstStartTheFirstInGameTrackIsChosenAndAChoiceIsStored) {
    BgmLoader* music = Loader();
    // Numbers count the in-game tracks from 0, so key BGM_InGame_1 has number 0. The other music
    // rows are not in the list.
    EXPECT_EQ(music->bgmKeyList,
              (std::map<std::string, int>{{"BGM_InGame_1", 0}, {"BGM_InGame_2", 1}, {"BGM_InGame_3", 2}}));
    EXPECT_EQ(BgmLoader::Test_BgmClip().size(), 10u);  // not the row without a path
    EXPECT_EQ(music->LobbyAudio, "Sound/BGM/InGame1");
    EXPECT_EQ(music->LobbyAudioInt, 0);
    EXPECT_TRUE(music->NowGameBgm(0));

    // Only in-game tracks can be chosen.
    music->GameBGMChange("BGM_Lobby");
    music->GameBGMChange("BGM_InGame_9");
    EXPECT_EQ(music->LobbyAudio, "Sound/BGM/InGame1");
    // Neither the default choice nor the two ignored ones wrote anything; the store is filled only
    // by a change that was accepted.
    EXPECT_FALSE(LobbyBgmChoice::Read().has_value());

    music->GameBGMChange("BGM_InGame_3");
    EXPECT_TRUE(w.TakePlays().empty());  // choosing plays nothing
    EXPECT_EQ(music->LobbyAudio, "Sound/BGM/InGame3");
    EXPECT_EQ(music->LobbyAudioInt, 2);
    auto stored = LobbyBgmChoice::Read();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->path, "Sound/BGM/InGame3");
    EXPECT_EQ(stored->number, 2);
    EXPECT_TRUE(music->NowGameBgm(2));
    EXPECT_FALSE(music->NowGameBgm(0));
    // A number that belongs to no track is answered with false.
    EXPECT_FALSE(music->NowGameBgm(7));

    // A special talk plays a track and chooses it.
    music->ActiveTalkBGMChange(1);
    auto play = LastPlay();
    EXPECT_EQ(play.path, "Sound/BGM/InGame2");
    EXPECT_TRUE(play.loop);
    EXPECT_EQ(LobbyBgmChoice::Read()->number, 1);

    // The next loader (the next app run) reads the stored choice.
    engine::GameObject::Destroy(music->GetGameObject());
    // The loader is gone only after a frame has run. Were it still registered, Instance() would
    // return it with the choice in its memory, and the stored one would not be tested.
    w.eng.RunFrame();
    ASSERT_EQ(engine::Registered<BgmLoader>::Get(), nullptr);
    BgmLoader* next = BgmLoader::Instance();
    EXPECT_EQ(next->LobbyAudio, "Sound/BGM/InGame2");
    EXPECT_EQ(next->LobbyAudioInt, 1);
    next->GoGame();
    EXPECT_EQ(LastPlay().path, "Sound/BGM/InGame2");
}

// A stored path has to equal the path of an in-game row. The key BGM_InGame_2 is refused though
// its track exists, and so is "none", although a row of the table holds it.
TEST_F(Music, AStoredPathIsTakenOnlyWhenItIsATrackOfTheTable) {
    struct Case {
        const char* stored;
        int number;
        const char* path;
        int expectedNumber;
    };
    const std::vector<Case> cases = {
        {"Sound/BGM/InGame2", 1, "Sound/BGM/InGame2", 1},
        {"../../preferences", 4, "Sound/BGM/InGame1", 0},
        {"/etc/passwd", 1, "Sound/BGM/InGame1", 0},
        {"Sound/BGM/InGame9", 8, "Sound/BGM/InGame1", 0},
        {"BGM_InGame_2", 1, "Sound/BGM/InGame1", 0},  // a key, not a path
        {"", 0, "Sound/BGM/InGame1", 0},
        {"none", 0, "Sound/BGM/InGame1", 0},
    };
    // The table is laid once for all cases; only the stored choice and the loader change between
    // them.
    w.Music(kMusicRows);
    for (const Case& c : cases) {
        // Written before the new loader is made, because the choice is read at that moment.
        LobbyBgmChoice::Write(c.stored, c.number);
        // A new capture for each case, opened before the loader exists, so it holds the messages
        // of this loader only.
        engine::LogCapture log;
        // In the first pass there is no loader to remove. Later ones must lose the old loader, or
        // Instance() would hand it back without reading the new choice.
        if (BgmLoader* old = engine::Registered<BgmLoader>::Get()) {
            engine::GameObject::Destroy(old->GetGameObject());
            w.eng.RunFrame();
        }
        BgmLoader* music = BgmLoader::Instance();
        EXPECT_EQ(music->LobbyAudio, c.path) << c.stored;
        EXPECT_EQ(music->LobbyAudioInt, c.expectedNumber) << c.stored;
        // Derived from the row: if the expected path differs from the stored one, the loader fell
        // back to the first in-game track and must have logged it.
        const bool refused = std::string(c.path) != c.stored;
        EXPECT_EQ(log.Contains("is not a track of the music table; \"BGM_InGame_1\" plays instead"), refused)
            << c.stored;
        music->GoGame();
        EXPECT_EQ(LastPlay().path, c.path) << c.stored;
    }
}

// The stored number follows the stored path: a number that belongs to another track (or to none) is
// replaced by the path's own, logged and stored; a path that is not an in-game track is refused.
TEST_F(Music, AStoredNumberMustMatchItsStoredPath) {
    struct Case {
        const char* stored;
        int number;
        const char* path;
        int expectedNumber;
        const char* logged;  // nullptr: nothing
    };
    // The path decides and the number follows: InGame3 stored with 0, the number of InGame1,
    // becomes 2. The numbers 7 and -1 belong to no track and are corrected the same way. The lobby
    // track is in the table but is not an in-game track, so its path is refused.
    const std::vector<Case> cases = {
        {"Sound/BGM/InGame3", 2, "Sound/BGM/InGame3", 2, nullptr},
        {"Sound/BGM/InGame3", 0, "Sound/BGM/InGame3", 2, "\"LobbyBgmInt\" does not match the stored track"},
        {"Sound/BGM/InGame2", 7, "Sound/BGM/InGame2", 1, "\"LobbyBgmInt\" does not match the stored track"},
        {"Sound/BGM/InGame1", -1, "Sound/BGM/InGame1", 0, "\"LobbyBgmInt\" does not match the stored track"},
        {"Sound/BGM/Lobby", 0, "Sound/BGM/InGame1", 0, "is not an in-game track of the music table"},
    };
    w.Music(kMusicRows);
    for (const Case& c : cases) {
        LobbyBgmChoice::Write(c.stored, c.number);
        // Opened before the loader is made, as the correction is logged while the stored choice is
        // read.
        engine::LogCapture log;
        if (BgmLoader* old = engine::Registered<BgmLoader>::Get()) {
            engine::GameObject::Destroy(old->GetGameObject());
            w.eng.RunFrame();
        }
        BgmLoader* music = BgmLoader::Instance();
        EXPECT_EQ(music->LobbyAudio, c.path) << c.stored << " " << c.number;
        EXPECT_EQ(music->LobbyAudioInt, c.expectedNumber) << c.stored << " " << c.number;
        EXPECT_TRUE(music->NowGameBgm(c.expectedNumber)) << c.stored << " " << c.number;
        // A row without an expected message allows no warning and no error at all, so a matching
        // pair has to be taken silently.
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged)) << c.stored << " " << c.number;
        else
            EXPECT_TRUE(log.Lines(engine::LogLevel::Warning).empty() &&
                        log.Lines(engine::LogLevel::Error).empty())
                << c.stored;
        // Holds for the rows whose path was accepted. The refused lobby path is left out, so
        // nothing is claimed about the store in that case.
        if (std::string(c.path) == c.stored) {
            // The corrected choice is what the next run reads.
            EXPECT_EQ(LobbyBgmChoice::Read()->number, c.expectedNumber) << c.stored << " " << c.number;
        }
        music->GoGame();
        EXPECT_EQ(LastPlay().path, c.path) << c.stored;
    }
}

TEST_F(Music, WithoutTheFirstInGameTrackTheStageIsSilent) {
    // Has to be open before Loader(), because the missing track is reported while the loader is
    // made.
    engine::LogCapture log;
    BgmLoader* music =
        Loader({{1, "BGM_Lobby", "Sound/BGM/Lobby"}, {2, "BGM_InGame_2", "Sound/BGM/InGame2"}});
    EXPECT_TRUE(log.Contains("music: no track \"BGM_InGame_1\" in the music table; the music stays silent"));
    EXPECT_EQ(music->LobbyAudio, "");
    // Gives the stage something to stop: with no track chosen, GoGame must end the lobby music and
    // not leave it running.
    music->GoLobby();
    w.TakePlays();
    music->GoGame();
    EXPECT_FALSE(Sound()->isPlaying_MusicBgm());
    music->GoQuiz();  // not in this table either
    EXPECT_TRUE(w.TakePlays().empty());
    // With no track chosen, even number 0 is not the current one.
    EXPECT_FALSE(music->NowGameBgm(0));
    // The tracks it has still play and can be chosen.
    music->GameBGMChange("BGM_InGame_2");
    // An accepted choice ends the silence, as the stage plays whatever track is chosen at the time
    // of the call.
    music->GoGame();
    EXPECT_EQ(LastPlay().path, "Sound/BGM/InGame2");
}

TEST_F(Music, ATrackWhoseClipFailsToLoadLeavesTheMusicSilent) {
    // SetUp made no clip for "Sound/BGM/Gone", so the quiz row is found in the table and fails
    // only when its clip is loaded.
    BgmLoader* music = Loader({{1, "BGM_Lobby", "Sound/BGM/Lobby"}, {2, "BGM_Quiz", "Sound/BGM/Gone"}});
    music->GoLobby();
    w.TakePlays();
    engine::LogCapture log;
    music->GoQuiz();
    // The lobby track has been stopped although its successor could not start.
    EXPECT_FALSE(Sound()->isPlaying_MusicBgm());
    EXPECT_TRUE(w.TakePlays().empty());
    EXPECT_TRUE(log.Contains("music: clip failed to load: \"Sound/BGM/Gone\"; the music stays silent"));
}

}  // namespace
