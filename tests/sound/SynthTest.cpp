#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RecipeParser.h"
#include "SoundCheck.h"
#include "Synth.h"

namespace {

Recipe Parse(const std::string& text) {
    RecipeParser p;
    p.Parse("t.recipe", text);
    EXPECT_TRUE(p.Ok()) << (p.Ok() ? "" : p.Errors()[0]);
    return p.Ok() ? p.Recipes()[0] : Recipe{};
}

// Upward zero crossings per second in [from, to) seconds: the frequency of a plain tone.
double Frequency(const AudioBuffer& b, double from, double to) {
    int crossings = 0;
    const size_t a = static_cast<size_t>(from * b.SampleRate()), z = static_cast<size_t>(to * b.SampleRate());
    for (size_t f = a + 1; f < z; ++f)
        if (b.At(f - 1, 0) < 0.0f && b.At(f, 0) >= 0.0f) ++crossings;
    return crossings / (to - from);
}

}  // namespace

TEST(Synth, OneShotLastsItsLayersAndSlidesItsPitch) {
    const Recipe r = Parse("[A]\nsine freq 400 to 1600 slide 0.4 attack 0.001 hold 0.5 fade 0.1\n");
    const AudioBuffer b = Synth::Render(r);
    EXPECT_EQ(b.Channels(), 1);
    EXPECT_NEAR(b.Seconds(), 0.601, 0.001);
    EXPECT_NEAR(Frequency(b, 0.0, 0.02), 420.0, 40.0);
    EXPECT_NEAR(Frequency(b, 0.19, 0.21), 800.0, 60.0);  // by ratio: half-way is the geometric mean
    EXPECT_NEAR(Frequency(b, 0.42, 0.5), 1600.0, 30.0);
    EXPECT_LT(std::fabs(b.At(b.Frames() - 1, 0)), 0.01f);
    // The same recipe always gives the same samples; another key another noise.
    const Recipe n1 = Parse("[A]\nnoise decay 0.05\n"), n2 = Parse("[B]\nnoise decay 0.05\n");
    EXPECT_EQ(Synth::Render(n1).Samples(), Synth::Render(n1).Samples());
    EXPECT_NE(Synth::Render(n1).Samples(), Synth::Render(n2).Samples());
}

TEST(Synth, RepeatsStartOnTimeWithTheirStepAndDamp) {
    const Recipe r =
        Parse("[A]\nsine freq 1000 attack 0.001 hold 0.02 fade 0.001 repeat 3 every 0.1 step 2 damp 0.5\n");
    const AudioBuffer b = Synth::Render(r);
    for (int i = 0; i < 3; ++i) {
        const double at = 0.1 * i;
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_LT(soundcheck::RmsDb(b, static_cast<size_t>((at - 0.01) * 44100), 300), -90.0);
        }
        EXPECT_NEAR(soundcheck::RmsDb(b, static_cast<size_t>((at + 0.005) * 44100), 441), -3.0 - 6.02 * i,
                    0.5);
        EXPECT_NEAR(Frequency(b, at + 0.002, at + 0.02), 1000.0 * std::pow(2.0, i), 60.0 * std::pow(2.0, i));
    }
}

TEST(Synth, LoopIsExactlyItsLengthWithTheRingOutFoldedOntoTheStart) {
    // A bell struck near the end rings on past the loop: what is past the end sounds at the start.
    const Recipe r = Parse("[A]\nloop 1\nsine freq 1000 at 0.9 attack 0.001 decay 0.5\n");
    const AudioBuffer b = Synth::Render(r);
    ASSERT_EQ(b.Frames(), 44100u);
    EXPECT_GT(soundcheck::RmsDb(b, 0, 2205), -20.0);
    EXPECT_LT(soundcheck::RmsDb(b, 22050, 2205), -90.0);
    EXPECT_TRUE(soundcheck::MeasureJoin(b).Clean());
}

TEST(Synth, BedsJoinTheLoopWithoutASeam) {
    // A filtered tone of whole cycles and a noise bed crossfading into itself: no step at the join
    // and no dip in level around it.
    const Recipe r = Parse(
        "[A]\nloop 0.5\nsaw freq 220 lowpass 1500 q 3 vibrato 4 0.3 bed gain 0.5\n"
        "pink lowpass 2000 bed attack 0.1 gain 0.5\n");
    const AudioBuffer b = Synth::Render(r);
    ASSERT_EQ(b.Frames(), 22050u);
    const auto join = soundcheck::MeasureJoin(b);
    EXPECT_TRUE(join.Clean()) << join.step << " vs " << join.around;
    const double middle = soundcheck::RmsDb(b, 9000, 4410);
    EXPECT_NEAR(soundcheck::RmsDb(b, 0, 2205), middle, 2.0);
    EXPECT_NEAR(soundcheck::RmsDb(b, b.Frames() - 2205, 2205), middle, 2.0);

    // The measure itself: a tone cut mid-cycle is a click.
    AudioBuffer cut(44100, 1, 10000);
    for (size_t f = 0; f < cut.Frames(); ++f)
        cut.At(f, 0) = static_cast<float>(0.5 * std::sin(2 * M_PI * 100.3 * f / 44100));
    EXPECT_FALSE(soundcheck::MeasureJoin(cut).Clean());
}
