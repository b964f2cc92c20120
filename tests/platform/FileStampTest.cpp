// File stamps, and the clip lengths kept under them across audio backends.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "platform/FileStamp.h"
#include "platform/HeadlessAudio.h"
#include "support/AudioBytes.h"
#include "support/TempDir.h"

namespace {

using platform::FileStamp;
using platform::StampedBytes;

void Write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on file before a
    // caller takes a stamp.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A stamp vouches for a later one when device, inode, size and both times agree and the file had
// been left alone long enough when the first stamp was taken. Here that gap is 3 s, from 100 to
// 103.
TEST(FileStamp, VouchesOnlyForTheSameFileTouchedWellBeforeTheStamp) {
    constexpr int64_t kSecond = 1'000'000'000;
    FileStamp old;
    old.device = 1, old.inode = 2, old.size = 10, old.modifiedNs = 100 * kSecond,
    old.changedNs = 100 * kSecond;
    old.takenNs = 103 * kSecond;
    FileStamp now = old;
    // The later stamp's own time differs on purpose: when it was taken plays no part in the
    // comparison.
    now.takenNs = 500 * kSecond;
    EXPECT_TRUE(old.Vouches(now));
    struct Case {
        const char* what;
        void (*change)(FileStamp&);
    };
    const Case changes[] = {
        {"another device", [](FileStamp& s) { s.device = 9; }},
        {"another inode", [](FileStamp& s) { s.inode = 9; }},
        {"another size", [](FileStamp& s) { s.size = 11; }},
        {"modified", [](FileStamp& s) { s.modifiedNs += 1; }},
        {"changed", [](FileStamp& s) { s.changedNs += 1; }},
    };
    for (const Case& c : changes) {
        FileStamp other = now;
        c.change(other);
        EXPECT_FALSE(old.Vouches(other)) << c.what;
    }
    // A file touched just before its stamp may be written again within the same tick of the file
    // clock: such a stamp vouches for nothing.
    for (int64_t before : {int64_t{0}, kSecond, 2 * kSecond - 1}) {
        FileStamp fresh = old;
        fresh.takenNs = fresh.changedNs + before;
        EXPECT_FALSE(fresh.Vouches(now)) << before;
    }
    FileStamp touched = old;
    // The change time is still 3 s old, so this shows that the modification time has to be old
    // enough too. Comparing the stamp with itself rules out any other difference.
    touched.modifiedNs = old.takenNs;  // a modification time set ahead
    EXPECT_FALSE(touched.Vouches(touched));
}

TEST(FileStamp, ReadGivesTheBytesAndTheStampOfTheFileRead) {
    testsupport::TempDir dir;
    const auto file = dir / "a.bin";
    Write(file, {1, 2, 3});
    auto read = StampedBytes::Read(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read->bytes, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(read->stamp.size, 3);
    EXPECT_FALSE(read->stamp.Settled());  // just written
    auto again = FileStamp::Of(file);
    ASSERT_TRUE(again);
    EXPECT_TRUE(read->stamp.SameFile(*again));
    // The fourth byte changes the size, so the stamps differ even if both writes fall into the
    // same clock tick.
    Write(file, {1, 2, 3, 4});
    EXPECT_FALSE(read->stamp.SameFile(*FileStamp::Of(file)));
    EXPECT_FALSE(StampedBytes::Read(dir / "missing.bin"));
    EXPECT_FALSE(FileStamp::Of(dir / "missing.bin"));
    EXPECT_FALSE(StampedBytes::Read(dir.Path())) << "a folder is no file to read";
}

// The clip lengths are kept across backends; a changed, removed or broken file is never served from
// them, and a missing or broken one logs on every load.
TEST(HeadlessAudio, AClipChangedBetweenBackendsIsReadAgainAndFaultsLogEveryLoad) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "Sound");
    const auto previous = engine::Paths::AssetsDir();
    engine::Paths::SetAssetsDir(dir.Path());
    engine::Resources::ClearCache();
    Write(dir / "Sound/clip.wav", testsupport::WavBytes(0.5));
    Write(dir / "Sound/broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3});
    {
        platform::HeadlessAudio audio;
        auto clip = audio.LoadClip("Sound/clip");
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->Length(), 0.5, 1e-3);
    }
    // Same path, other content: a length remembered by path alone would still say 0.5 s.
    Write(dir / "Sound/clip.wav", testsupport::WavBytes(0.25));
    // The first pass has to read the changed file anew. The second may find a kept length but must
    // give the same answer, and the faulty clips have to log in both.
    for (int load = 0; load < 2; ++load) {
        platform::HeadlessAudio audio;
        auto clip = audio.LoadClip("Sound/clip");
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->Length(), 0.25, 1e-3) << load;
        engine::LogCapture log;
        EXPECT_FALSE(audio.LoadClip("Sound/broken"));
        EXPECT_FALSE(audio.LoadClip("Sound/none"));
        EXPECT_TRUE(log.Contains("audio: not a WAV or OGG sound: Sound/broken")) << load;
        EXPECT_TRUE(log.Contains("Resource not found: Sound/none")) << load;
    }
    // Removal must also win over a kept length: the load fails and logs instead of returning the
    // old clip.
    std::filesystem::remove(dir / "Sound/clip.wav");
    {
        platform::HeadlessAudio audio;
        engine::LogCapture log;
        EXPECT_FALSE(audio.LoadClip("Sound/clip"));
        EXPECT_TRUE(log.Contains("Resource not found: Sound/clip"));
    }
    // The folder is restored before dir is destroyed at the end of the test, and the cache is
    // cleared so later tests start without these clips.
    engine::Paths::SetAssetsDir(previous);
    engine::Resources::ClearCache();
}

}  // namespace
