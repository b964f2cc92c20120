/*
 * Checks how clip headers are parsed, how a simulated backend plays sources, and how the SDL
 * backend opens, loads and plays. Tests that need playable clips construct SoundAssets first: it
 * writes sound files to a temporary folder, points the process-wide assets folder there and clears
 * the resource cache, then puts the folder back on destruction. Headless tests move time only
 * through Update, so their ends of playback are exact, while SDL tests loop the sources they must
 * find playing later. Two Ogg builders serve different needs: one runs the real encoder so the
 * result can be decoded, the other lays down just the fields a length reader looks at.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <fstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "platform/AudioClipInfo.h"
#include "platform/HeadlessAudio.h"
#include "platform/sdl/SdlAudio.h"
#include "support/AudioBytes.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using platform::AudioClipInfo;

namespace {

// A real Ogg Vorbis file: a mono 440 Hz tone of the given length, encoded with libvorbisenc.
std::vector<uint8_t> EncodedOgg(double seconds, int rate = 22050) {
    std::vector<uint8_t> out;
    // Copies both parts of the page at once, because they point into libogg's own storage, which a
    // later call on the stream may reuse.
    auto append = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    vorbis_info vi;
    vorbis_info_init(&vi);
    // A setup the encoder refuses gives an empty vector, which SoundAssets would write as an empty
    // tone.ogg, so the tests loading that clip would fail.
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.1f) != 0) return {};
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The serial number only tells apart streams multiplexed in one file; with a single stream,
    // one fixed value is enough.
    ogg_stream_init(&os, 7);
    ogg_packet id, comment, code;
    vorbis_analysis_headerout(&vd, &vc, &id, &comment, &code);
    // A Vorbis decoder expects these three header packets first and in exactly this order.
    ogg_stream_packetin(&os, &id);
    ogg_stream_packetin(&os, &comment);
    ogg_stream_packetin(&os, &code);
    // Flushing, unlike pageout, emits a page even when it is not full. That ends the headers on a
    // page boundary, so the audio starts on a fresh page as the Vorbis mapping requires.
    ogg_page page;
    while (ogg_stream_flush(&os, &page)) append(page);
    // The cast drops a fraction of a sample: 0.75 s at 22050 Hz is 16537.5, so 16537 are written
    // and the length is about 0.74998 s.
    const int samples = static_cast<int>(seconds * rate);
    float** buffer = vorbis_analysis_buffer(&vd, samples);
    for (int i = 0; i < samples; ++i)
        buffer[0][i] = 0.3f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * i / rate));
    vorbis_analysis_wrote(&vd, samples);
    // Writing zero samples marks the end of the input. Without it the encoder would hold back the
    // last blocks and the stream would have no end mark.
    vorbis_analysis_wrote(&vd, 0);
    ogg_packet packet;
    // Each ready block is analysed and passed to the bitrate manager, which hands back finished
    // packets. Pageout yields only pages that have filled up, so the flush after the loop is
    // needed for the remainder.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
        vorbis_analysis(&vb, nullptr);
        vorbis_bitrate_addblock(&vb);
        while (vorbis_bitrate_flushpacket(&vd, &packet)) {
            ogg_stream_packetin(&os, &packet);
            while (ogg_stream_pageout(&os, &page)) append(page);
        }
    }
    while (ogg_stream_flush(&os, &page)) append(page);
    // The block goes before the DSP state it was set up from, and the info goes last because the
    // DSP state refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

// A throw-away assets folder holding a few sounds.
class SoundAssets {
  public:
    // The old folder is captured in the initializer list, before the body replaces it.
    SoundAssets() : previous_(engine::Paths::AssetsDir()) {
        std::filesystem::create_directories(dir_ / "Sound");
        Write("Sound/half.wav", testsupport::WavBytes(0.5));
        Write("Sound/quarter.wav", testsupport::WavBytes(0.25, 44100, 2));
        // Seven bytes: the RIFF tag is there, but the header stops short, so the file is found and
        // then fails as a sound.
        Write("Sound/broken.wav", std::vector<uint8_t>{'R', 'I', 'F', 'F', 1, 2, 3});
        Write("Sound/tone.ogg", EncodedOgg(0.75));
        // The switch comes after the files are written, and the cache is cleared after the switch,
        // so that nothing kept under the same relative paths from another folder is used.
        engine::Paths::SetAssetsDir(dir_.Path());
        engine::Resources::ClearCache();
    }
    // Runs before dir_ is destroyed, so the global path has already left the temporary folder when
    // that member goes. Tests declare this object first, which makes backends and clips go before
    // it.
    ~SoundAssets() {
        engine::Paths::SetAssetsDir(previous_);
        engine::Resources::ClearCache();
    }

  private:
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete when Write returns.
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    testsupport::TempDir dir_;
    std::filesystem::path previous_;
};

// An Ogg Vorbis stream as far as the length needs it: the identification page and a last page.
std::vector<uint8_t> OggBytes(int rate, uint64_t samples) {
    // The first page has a 28-byte header (27 fixed bytes and one segment length) and then the
    // 30-byte identification packet: 12 bytes up to the channel count, 4 of rate and 14 zeros. The
    // checksums stay zero, so this suits a reader of header fields, not a real decoder.
    std::vector<uint8_t> b;
    b.reserve(256);
    auto put = [&](std::initializer_list<int> bytes) {
        for (int v : bytes) b.push_back(static_cast<uint8_t>(v));
    };
    auto zeros = [&](size_t n) { b.resize(b.size() + n, 0); };
    // The 2 flags the beginning of the stream; the 4 on the later page flags its end. The 20 zeros
    // cover position, serial, sequence and checksum.
    put({'O', 'g', 'g', 'S', 0, 2});
    zeros(20);
    put({1, 30});  // one segment of 30 bytes
    put({1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2});
    // Little-endian, lowest byte first: 48000 is 0xBB80 and becomes 80 BB 00 00.
    for (int i = 0; i < 4; ++i) put({(rate >> (8 * i)) & 0xFF});
    zeros(14);
    // The filler cannot contain the OggS tag, so a search for the last page finds only the real
    // one.
    b.resize(b.size() + 100, 0x55);  // audio pages
    put({'O', 'g', 'g', 'S', 0, 4});
    // The last page's position is the total sample count, from which the length follows: 72000
    // samples at 48000 Hz make 1.5 s.
    for (int i = 0; i < 8; ++i) put({static_cast<int>((samples >> (8 * i)) & 0xFF)});
    zeros(17);
    return b;
}

}  // namespace

TEST(AudioClipInfo, ReadsLengthFromWavAndOggHeaders) {
    auto wav = AudioClipInfo::Read(testsupport::WavBytes(0.5, 22050, 1));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleRate, 22050);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_NEAR(wav->lengthSeconds, 0.5, 1e-6);
    // Stereo catches a length counted in single samples instead of frames: 55125 frames hold
    // 110250 samples, which would give 2.5 s.
    auto stereo = AudioClipInfo::Read(testsupport::WavBytes(1.25, 44100, 2));
    ASSERT_TRUE(stereo);
    EXPECT_NEAR(stereo->lengthSeconds, 1.25, 1e-6);
    auto ogg = AudioClipInfo::Read(OggBytes(48000, 72000));
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->sampleRate, 48000);
    EXPECT_EQ(ogg->channels, 2);
    EXPECT_NEAR(ogg->lengthSeconds, 1.5, 1e-9);
}

TEST(AudioClipInfo, RejectsWhatIsNotASound) {
    auto noData = testsupport::WavBytes(0.1);
    // In a plain PCM WAV header the RIFF and format parts fill bytes 0 to 35, so this cut leaves a
    // valid format with no data chunk.
    noData.resize(36);
    auto zeroRate = testsupport::WavBytes(0.1);
    // Bytes 24 to 27 hold the sample rate. Zero has to be refused because the length is a division
    // by it.
    zeroRate[24] = zeroRate[25] = zeroRate[26] = zeroRate[27] = 0;
    auto notVorbis = OggBytes(48000, 100);
    // The packet starts at byte 28 with its type, so byte 30 is the 'o' of "vorbis"; the Ogg
    // framing stays intact.
    notVorbis[30] = 'X';
    const std::vector<std::vector<uint8_t>> bad = {
        {}, {'R', 'I', 'F', 'F'}, noData, zeroRate, notVorbis, std::vector<uint8_t>(100, 0x89)};
    for (size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(AudioClipInfo::Read(bad[i])) << "case " << i;
}

// The half-second effect still sounds at 0.3 s and is over at 0.55 s, while the looping quarter
// outlasts even a step of 10 s, forty times its length.
TEST(HeadlessAudio, SourcesPlayForTheClipLengthAndLoopUntilStopped) {
    SoundAssets assets;
    platform::HeadlessAudio audio;
    auto half = audio.LoadClip("Sound/half");
    ASSERT_TRUE(half);
    EXPECT_NEAR(half->Length(), 0.5, 1e-6);
    EXPECT_EQ(audio.LoadClip("Sound/half"), half);  // shared while in use

    auto effect = audio.CreateSource();
    auto loop = audio.CreateSource();
    EXPECT_EQ(audio.SourceCount(), 2);
    effect->SetClip(half);
    effect->SetVolume(0.5f);
    effect->Play();
    loop->SetClip(audio.LoadClip("Sound/quarter"));
    loop->SetLoop(true);
    loop->SetVolume(0.25f);
    loop->Play();
    EXPECT_EQ(audio.Playing(), (std::vector<std::string>{"Sound/half", "Sound/quarter"}));
    audio.Update(0.3);
    EXPECT_TRUE(effect->IsPlaying());
    audio.Update(0.25);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(loop->IsPlaying());
    audio.Update(10.0);
    EXPECT_TRUE(loop->IsPlaying());
    loop->Stop();
    EXPECT_FALSE(loop->IsPlaying());
    EXPECT_TRUE(audio.Playing().empty());

    // Plays is a record of starts: it still has both entries after everything went quiet, whereas
    // Playing lists only what sounds now.
    ASSERT_EQ(audio.Plays().size(), 2u);
    EXPECT_EQ(audio.Plays()[0].path, "Sound/half");
    EXPECT_FLOAT_EQ(audio.Plays()[0].volume, 0.5f);
    EXPECT_FALSE(audio.Plays()[0].loop);
    EXPECT_TRUE(audio.Plays()[1].loop);
}

TEST(HeadlessAudio, MuteKeepsPlayingAndOneShotsSoundBesideTheClip) {
    SoundAssets assets;
    platform::HeadlessAudio audio;
    auto source = audio.CreateSource();
    source->SetClip(audio.LoadClip("Sound/half"));
    source->SetMute(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(audio.Plays().back().muted);
    source->PlayOneShot(audio.LoadClip("Sound/quarter"), 0.5f);
    EXPECT_FLOAT_EQ(audio.Plays().back().volume, 0.5f);
    EXPECT_TRUE(audio.Plays().back().oneShot);
    // The clip and the one-shot count separately although they share one source. After 0.3 s the
    // 0.25 s one-shot is gone and the clip has 0.2 s left.
    EXPECT_EQ(audio.Playing().size(), 2u);
    audio.Update(0.3);
    EXPECT_EQ(audio.Playing(), (std::vector<std::string>{"Sound/half"}));
    // Volume stays in 0..1.
    source->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    // Play without a clip does nothing.
    auto empty = audio.CreateSource();
    empty->Play();
    EXPECT_FALSE(empty->IsPlaying());
}

// Time moves for every source that sounds, however it came to sound and whichever others went quiet,
// stopped, started again or were closed in between.
TEST(HeadlessAudio, TimeMovesForEverySoundingSourceWhateverTheOthersDo) {
    // Timeline: sources 0 and 3 end at 0.5 s and the one-shot on 1 at 0.25 s. Source 1 restarts
    // with its half-second clip at 0.3 s, so it sounds at 0.55 s and is over by 0.85 s. Source 5
    // loops throughout.
    SoundAssets assets;
    platform::HeadlessAudio audio;
    auto half = audio.LoadClip("Sound/half");
    auto quarter = audio.LoadClip("Sound/quarter");
    std::vector<std::unique_ptr<platform::AudioSource>> sources;
    for (int i = 0; i < 6; ++i) sources.push_back(audio.CreateSource());
    for (auto& s : sources) s->SetClip(half);
    sources[0]->Play();
    sources[1]->PlayOneShot(quarter, 1.0f);
    sources[2]->Play();
    sources[2]->Stop();  // stopped before any time passed
    sources[3]->Play();
    sources[3]->Stop();
    sources[3]->Play();  // started again within the frame
    sources[4]->Play();
    sources[5]->SetLoop(true);
    sources[5]->Play();
    // Destroying a sounding source must also take it out of the backend's bookkeeping, or the next
    // Update would reach a dead object.
    sources[4].reset();  // closed while sounding
    audio.Update(0.3);
    EXPECT_TRUE(sources[0]->IsPlaying());
    EXPECT_FALSE(sources[1]->IsPlaying());  // the quarter one-shot is over
    EXPECT_FALSE(sources[2]->IsPlaying());
    EXPECT_TRUE(sources[3]->IsPlaying());
    sources[1]->Play();  // a quiet source sounds again
    audio.Update(0.25);
    EXPECT_FALSE(sources[0]->IsPlaying());
    EXPECT_TRUE(sources[1]->IsPlaying());
    EXPECT_FALSE(sources[3]->IsPlaying());
    EXPECT_TRUE(sources[5]->IsPlaying());
    audio.Update(0.3);
    EXPECT_FALSE(sources[1]->IsPlaying());
    EXPECT_TRUE(sources[5]->IsPlaying());
    EXPECT_EQ(audio.Playing(), (std::vector<std::string>{"Sound/half"}));
    // Two overlapping one-shots of the same clip run side by side, not one after the other: both
    // still sound at 0.2 s and both are over at 0.3 s.
    sources[0]->PlayOneShot(quarter, 1.0f);
    sources[0]->PlayOneShot(quarter, 1.0f);
    audio.Update(0.2);
    EXPECT_TRUE(sources[0]->IsPlaying());
    audio.Update(0.1);
    EXPECT_FALSE(sources[0]->IsPlaying());
    sources.clear();
    EXPECT_EQ(audio.SourceCount(), 0);
    // Source 5 was still looping when it was closed, so this step checks that Update copes with no
    // sources left.
    audio.Update(1.0);
}

TEST(HeadlessAudio, MissingOrBrokenClipIsLoggedAndYieldsNothing) {
    SoundAssets assets;
    platform::HeadlessAudio audio;
    // The three paths fail differently: no such file, a file that is no sound, and a path that
    // climbs out of the assets folder. A new capture per path makes each one log its own error.
    for (const char* path : {"Sound/none", "Sound/broken", "../Sound/half"}) {
        engine::LogCapture log;
        EXPECT_EQ(audio.LoadClip(path), nullptr) << path;
        EXPECT_FALSE(log.Lines(engine::LogLevel::Error).empty()) << path;
    }
}

TEST(SdlAudio, PlaysClipsOnTheDummyDevice) {
    SoundAssets assets;
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    auto clip = audio.LoadClip("Sound/half");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Length(), 0.5, 0.01);
    {
        engine::LogCapture log;
        EXPECT_EQ(audio.LoadClip("Sound/broken"), nullptr);
        EXPECT_TRUE(log.Contains("not a WAV or OGG"));
    }
    std::vector<std::unique_ptr<platform::AudioSource>> sources;
    for (int i = 0; i < 45; ++i) sources.push_back(audio.CreateSource());  // more than the first channels
    for (auto& s : sources) {
        s->SetClip(clip);
        // Looping keeps the sources from running out in real time while the checks below are made.
        s->SetLoop(true);
        s->Play();
    }
    for (auto& s : sources) EXPECT_TRUE(s->IsPlaying());
    sources[3]->SetMute(true);
    EXPECT_TRUE(sources[3]->IsPlaying());
    sources[3]->Stop();
    EXPECT_FALSE(sources[3]->IsPlaying());
    EXPECT_TRUE(sources[4]->IsPlaying());
    // Stopping the clip first means that IsPlaying can be true only because of the one-shot.
    sources[5]->Stop();
    sources[5]->PlayOneShot(clip, 0.5f);
    EXPECT_TRUE(sources[5]->IsPlaying());
    sources.clear();
}

// A machine with no sound device: no driver that starts (an unknown one, as when none is there), or a
// driver that cannot open its device (the disk driver with a file it cannot write). Open says so quietly
// with the reason, and a later Open with a working driver still succeeds.
TEST(SdlAudio, NoSoundDeviceFailsTheOpenWithoutLogging) {
    struct Case {
        const char* driver;
        const char* diskFile;
        const char* reason;
    };
    const Case cases[] = {{"no-such-driver", nullptr, "cannot start"},
                          {"disk", "/nonexistent-folder/sound.raw", "cannot open the device"}};
    for (const Case& c : cases) {
        // The variables must be set before Open, since SDL picks its driver from the environment
        // on start. Being declared before the backend, they also outlive it.
        testsupport::ScopedEnv driver("SDL_AUDIODRIVER", c.driver);
        testsupport::ScopedEnv file("SDL_DISKAUDIOFILE", c.diskFile);
        engine::LogCapture log;
        platform::SdlAudio audio;
        EXPECT_FALSE(audio.Open()) << c.driver;
        EXPECT_FALSE(audio.IsOpen()) << c.driver;
        EXPECT_NE(audio.OpenError().find(c.reason), std::string::npos)
            << c.driver << ": " << audio.OpenError();
        EXPECT_TRUE(log.Lines(engine::LogLevel::Warning).empty()) << c.driver;
        EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << c.driver;
        EXPECT_EQ(audio.LoadClip("Sound/half"), nullptr);
    }
    // The scoped variables are gone here, so this Open runs with the surrounding environment
    // again.
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    EXPECT_TRUE(audio.OpenError().empty());
}

TEST(SdlAudio, PlaysOggAndWavSourcesSideBySide) {
    SoundAssets assets;
    platform::SdlAudio audio;
    ASSERT_TRUE(audio.Open());
    auto tone = audio.LoadClip("Sound/tone");
    ASSERT_TRUE(tone) << "an Ogg Vorbis clip by its resource path";
    EXPECT_NEAR(tone->Length(), 0.75, 0.02);
    auto wav = audio.LoadClip("Sound/quarter");
    ASSERT_TRUE(wav);
    auto music = audio.CreateSource();
    auto effect = audio.CreateSource();
    music->SetClip(tone);
    music->SetLoop(true);
    music->Play();
    effect->SetClip(wav);
    effect->Play();
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(effect->IsPlaying());
    // Stopping one source must leave the other alone, even though they play different formats.
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_TRUE(effect->IsPlaying());
    effect->Stop();
}

TEST(HeadlessAudio, ReadsTheLengthOfARealOggClip) {
    SoundAssets assets;
    platform::HeadlessAudio audio;
    auto tone = audio.LoadClip("Sound/tone");
    ASSERT_TRUE(tone);
    EXPECT_NEAR(tone->Length(), 0.75, 0.01);
}

TEST(AudioBackend, CurrentIsHeadlessUntilAnotherIsInstalled) {
    EXPECT_NE(dynamic_cast<platform::HeadlessAudio*>(&platform::AudioBackend::Current()), nullptr);
    platform::HeadlessAudio other;
    platform::AudioBackend::SetCurrent(&other);
    EXPECT_EQ(&platform::AudioBackend::Current(), &other);
    // Null brings back a default backend. It has to happen before the local one is destroyed, or
    // the global would keep a dangling pointer.
    platform::AudioBackend::SetCurrent(nullptr);
    EXPECT_NE(&platform::AudioBackend::Current(), &other);
}
