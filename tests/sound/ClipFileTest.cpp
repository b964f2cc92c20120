/*
 * Writes generated tones to WAV and Ogg files, reads them back, and checks the sample arithmetic
 * of AudioBuffer on buffers small enough to work out by hand. Each written clip is read twice,
 * once by ClipFile as samples and once by the platform's AudioClipInfo from the raw bytes, so the
 * sound tools and the game must agree on its format and length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "AudioBuffer.h"
#include "ClipFile.h"
#include "platform/AudioClipInfo.h"
#include "support/TempDir.h"

namespace {

// A 440 Hz sine, the same in each channel, at 44100 Hz. The frame count is cut to a whole number:
// 0.25 s gives 11025. An amplitude above 1 is stored as it is, which the clamping test relies on.
AudioBuffer Tone(int channels, double seconds, double amplitude) {
    AudioBuffer b(44100, channels, static_cast<size_t>(seconds * 44100));
    for (size_t f = 0; f < b.Frames(); ++f)
        for (int c = 0; c < channels; ++c)
            b.At(f, c) = static_cast<float>(amplitude * std::sin(2 * M_PI * 440 * f / 44100.0));
    return b;
}

std::vector<uint8_t> Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(ClipFile, WavAndOggComeBackAsWrittenAndThePlatformReadsTheirLength) {
    testsupport::TempDir dir;
    struct Case {
        const char* name;
        int channels;
        double seconds;
    };
    // The long stereo Ogg is a whole music loop: the encoder once broke on a write that large.
    for (const Case& c : {Case{"a.wav", 1, 0.25}, Case{"b.ogg", 2, 0.5}, Case{"c.ogg", 2, 60.0}}) {
        SCOPED_TRACE(c.name);
        const AudioBuffer tone = Tone(c.channels, c.seconds, 0.5);
        std::string error;
        ASSERT_TRUE(ClipFile::Write((dir / c.name).string(), tone, &error)) << error;
        EXPECT_FALSE(std::filesystem::exists(dir / (std::string(c.name) + ".part")));
        AudioBuffer back;
        ASSERT_TRUE(ClipFile::Read((dir / c.name).string(), back, &error)) << error;
        EXPECT_EQ(back.Frames(), tone.Frames());
        EXPECT_EQ(back.Channels(), c.channels);
        // Vorbis is lossy, so peak and level get a tolerance while the frame count above must
        // match exactly.
        EXPECT_NEAR(back.Peak(), 0.5, 0.02);
        EXPECT_NEAR(back.RmsDb(), tone.RmsDb(), 0.2);
        const auto info = platform::AudioClipInfo::Read(Bytes(dir / c.name));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->channels, c.channels);
        EXPECT_EQ(info->sampleRate, 44100);
        // 1e-4 s is about four frames at 44100 Hz.
        EXPECT_NEAR(info->lengthSeconds, c.seconds, 1e-4);
    }
}

TEST(ClipFile, ClampsOverflowAndRefusesWhatItCannotWrite) {
    testsupport::TempDir dir;
    std::string error;
    const AudioBuffer loud = Tone(1, 0.1, 1.7);
    ASSERT_TRUE(ClipFile::Write((dir / "loud.wav").string(), loud, &error)) << error;
    AudioBuffer back;
    ASSERT_TRUE(ClipFile::Read((dir / "loud.wav").string(), back, &error));
    EXPECT_LE(back.Peak(), 1.0f);
    // The same buffer was just written as .wav, so only the extension can be the reason for
    // refusal.
    EXPECT_FALSE(ClipFile::Write((dir / "x.mp3").string(), loud, &error));
    EXPECT_NE(error.find("not a .wav or .ogg"), std::string::npos);
    EXPECT_FALSE(ClipFile::Read((dir / "missing.wav").string(), back, &error));
    EXPECT_NE(error.find("missing.wav"), std::string::npos);
}

TEST(AudioBuffer, FoldsLoopsTrimsAndNormalizes) {
    // Each sample holds its own index. Folding at 10 adds frames 10 to 24 onto the start: frame 4
    // becomes 4 + 14 + 24 = 42, while frame 5 gets only 5 + 15 because there is no frame 25.
    AudioBuffer b(10, 1, 25);
    for (size_t f = 0; f < 25; ++f) b.At(f, 0) = static_cast<float>(f);
    b.FoldLoop(10);
    ASSERT_EQ(b.Frames(), 10u);
    EXPECT_EQ(b.At(0, 0), 0.0f + 10 + 20);
    EXPECT_EQ(b.At(4, 0), 4.0f + 14 + 24);
    EXPECT_EQ(b.At(5, 0), 5.0f + 15);

    // Three seconds at 100 Hz, with sound only in the middle second of the second channel.
    // TrimEnd() keeps frames 0 to 199; TrimStart() then leaves 0.1 s, or 10 frames, ahead of the
    // sound: 200 - 100 + 10 = 110.
    AudioBuffer quiet(100, 2, 300);
    for (size_t f = 100; f < 200; ++f) quiet.At(f, 1) = 0.1f;
    AudioBuffer trimmed = quiet;
    trimmed.TrimEnd(-60.0);
    EXPECT_EQ(trimmed.Frames(), 200u);
    trimmed.TrimStart(-60.0, 0.1);
    EXPECT_EQ(trimmed.Frames(), 110u);
    EXPECT_NEAR(quiet.LoudestRmsDb(1.0), AudioBuffer::ToDb(0.1 / std::sqrt(2.0)),
                0.01);  // one channel of two
    // The window now spans all 600 samples, of which 100 are 0.1, hence the division by the root
    // of 6.
    EXPECT_NEAR(quiet.LoudestRmsDb(3.0), AudioBuffer::ToDb(0.1 / std::sqrt(6.0)), 0.01);

    // Toward the target, but never past the peak ceiling.
    AudioBuffer tone = Tone(1, 0.5, 0.1);
    tone.Normalize(-12.0, 0.1, -1.0);
    EXPECT_NEAR(tone.LoudestRmsDb(0.1), -12.0, 0.05);
    // A single sample has a very low RMS over 0.1 s, so reaching -12 dB would take far more gain
    // than the peak allows; the -1 dB ceiling decides.
    AudioBuffer spike(44100, 1, 44100);
    spike.At(100, 0) = 0.5f;
    spike.Normalize(-12.0, 0.1, -1.0);
    EXPECT_NEAR(AudioBuffer::ToDb(spike.Peak()), -1.0, 0.01);
    // Silence has no level to raise, so the result must be exactly 1.0.
    AudioBuffer silence(44100, 1, 100);
    EXPECT_EQ(silence.Normalize(-12.0, 0.1, -1.0), 1.0);
}
