// tq_sound as the build runs it: faults stop the build with their place, stamps change only with
// the sound, tunes are cut to whole bars, voice texts never reach a command line.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AudioBuffer.h"
#include "ChildProcess.h"
#include "ClipFile.h"
#include "SoundCheck.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

ChildProcess::Result Tool(std::vector<std::string> args) {
    args.insert(args.begin(), TQ_SOUND_EXE);
    return ChildProcess::Run(args);
}

ChildProcess::Result Music(const testsupport::TempDir& dir, const std::string& abc) {
    Write(dir / "tune.abc", abc);
    return Tool({"music", "--abc", (dir / "tune.abc").string(), "--abc2midi", TQ_ABC2MIDI, "--soundfont",
                 TQ_SOUND_FONT, "--work", (dir / "work").string(), "--out", (dir / "tune.ogg").string()});
}

const std::string kTuneHead = "X:1\nT:t\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\n%%MIDI program 12\n";

}  // namespace

TEST(SoundTool, CheckRefusesABadRecipeFileWithItsPlace) {
    testsupport::TempDir dir;
    Write(dir / "fx.recipe", "[Effect_A]\nsine freq 400 decay 0.1\n[Effect_B]\nsine frq 400\n");
    const auto run =
        Tool({"check", "--recipes", (dir / "fx.recipe").string(), "--stamps", (dir / "st").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find((dir / "fx.recipe").string() + ":4: unknown setting 'frq'"), std::string::npos)
        << run.output;
    EXPECT_FALSE(fs::exists(dir / "st" / "Effect_A.stamp"));
}

TEST(SoundTool, StampsChangeOnlyWithTheirRecipesSound) {
    testsupport::TempDir dir;
    const fs::path recipes = dir / "fx.recipe", stamps = dir / "st";
    auto check = [&] {
        const auto run = Tool({"check", "--recipes", recipes.string(), "--stamps", stamps.string()});
        EXPECT_EQ(run.exitCode, 0) << run.output;
    };
    Write(recipes, "[Effect_A]\nsine freq 400 decay 0.1\n[Effect_B]\nnoise decay 0.1\n");
    check();
    ASSERT_TRUE(fs::exists(stamps / "Effect_A.stamp"));
    // Back-date both stamps, then edit a comment and one recipe's value.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(stamps / "Effect_A.stamp", old);
    fs::last_write_time(stamps / "Effect_B.stamp", old);
    Write(recipes, "# pops\n[Effect_A]\nsine   decay 0.1 freq 400  # same\n[Effect_B]\nnoise decay 0.2\n");
    check();
    EXPECT_EQ(fs::last_write_time(stamps / "Effect_A.stamp"), old);
    EXPECT_NE(fs::last_write_time(stamps / "Effect_B.stamp"), old);
}

TEST(SoundTool, EffectRendersTheKeyAtItsLevel) {
    testsupport::TempDir dir;
    Write(dir / "fx.recipe", "[Effect_A]\nsine freq 400 hold 0.2 decay 0.1 gain 0.01\n");
    const auto run = Tool({"effect", "--recipes", (dir / "fx.recipe").string(), "--key", "Effect_A", "--out",
                           (dir / "Sound" / "Effect_A.wav").string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    AudioBuffer clip;
    std::string error;
    ASSERT_TRUE(ClipFile::Read((dir / "Sound" / "Effect_A.wav").string(), clip, &error)) << error;
    EXPECT_NEAR(clip.Seconds(), 0.302, 0.001);
    EXPECT_NEAR(clip.LoudestRmsDb(0.1), -10.0, 0.2);
    const auto missing = Tool({"effect", "--recipes", (dir / "fx.recipe").string(), "--key", "Effect_Z",
                               "--out", (dir / "z.wav").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("no recipe [Effect_Z]"), std::string::npos);
}

TEST(SoundTool, MusicLoopsOverItsWholeBars) {
    testsupport::TempDir dir;
    // Two bars at 120 a minute: a 4 s loop, the last chord's ring-out folded onto its start.
    const auto run = Music(dir, kTuneHead + "cegc' e'c'ge | [ceg]8 |\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    AudioBuffer clip;
    std::string error;
    ASSERT_TRUE(ClipFile::Read((dir / "tune.ogg").string(), clip, &error)) << error;
    EXPECT_EQ(clip.Frames(), 4u * 44100);
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_TRUE(soundcheck::MeasureJoin(clip).Clean());
    EXPECT_LT(AudioBuffer::ToDb(clip.Peak()), -0.5);
    // Played once, it keeps its ring-out and ends in silence (a flute holds the last chord to the end).
    ASSERT_EQ(
        Music(
            dir,
            "%tq once\nX:1\nT:t\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\n%%MIDI program 73\ncegc' e'c'ge | [ceg]8 |\n")
            .exitCode,
        0);
    ASSERT_TRUE(ClipFile::Read((dir / "tune.ogg").string(), clip, &error)) << error;
    EXPECT_GT(clip.Seconds(), 4.05);
    EXPECT_LT(clip.Seconds(), 8.0);
    EXPECT_LT(soundcheck::RmsDb(clip, clip.Frames() - 441, 441), -50.0);
}

TEST(SoundTool, MusicRefusesATuneThatIsNotWholeBarsOrThatAbc2midiFaults) {
    testsupport::TempDir dir;
    struct Case {
        std::string body;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {kTuneHead + "cegc' e'c'ge | c4 |\n", "Warning"},          // the last bar half full
        {kTuneHead + "cegc' e'c'ge | c4 e2 g2 c |\n", "Warning"},  // a bar one eighth too long
        {kTuneHead + "cegc' e'c'ge | c4 &e2 ~~ g2 |\n", "Error"},  // not ABC
        // Without bar lines abc2midi cannot tell: a loop of one and a half 4/4 bars.
        {"X:1\nT:t\nM:none\nL:1/8\nQ:1/4=120\nK:C\ncegc e2g2 c4\n", "bars long; it must be whole bars"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const auto run = Music(dir, c.body);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find((dir / "tune.abc").string()), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.fault), std::string::npos) << run.output;
    }
}

TEST(SoundTool, VoiceSpeaksItsLineEvenWhenTheTextLooksLikeAnOption) {
    testsupport::TempDir dir;
    Write(dir / "lines.txt",
          "speaker a variant m3 pitch 30 speed 150\nVoice_A a en --help -w /tmp/x hello\n"
          "Voice_B a xx-nowhere Hello\n");
    auto voice = [&](const std::string& key) {
        return Tool({"voice", "--lines", (dir / "lines.txt").string(), "--key", key, "--espeak", TQ_ESPEAK_NG,
                     "--work", (dir / "work").string(), "--out", (dir / (key + ".wav")).string()});
    };
    const auto run = voice("Voice_A");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    AudioBuffer clip;
    std::string error;
    ASSERT_TRUE(ClipFile::Read((dir / "Voice_A.wav").string(), clip, &error)) << error;
    EXPECT_GT(clip.Seconds(), 1.0);  // the whole text spoken, not an option taken
    // At the voices' level, or as near as the peak ceiling lets a spiky line come.
    const double loud = clip.LoudestRmsDb(0.3), peak = AudioBuffer::ToDb(clip.Peak());
    EXPECT_TRUE(std::fabs(loud + 14.0) < 0.3 || (loud < -14.0 && std::fabs(peak + 1.0) < 0.05))
        << loud << " " << peak;
    // A language espeak-ng does not know fails the line, naming it.
    const auto bad = voice("Voice_B");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find((dir / "lines.txt").string() + ":3: espeak-ng"), std::string::npos)
        << bad.output;
}
