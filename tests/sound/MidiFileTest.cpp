/*
 * Builds small MIDI files byte by byte and checks what MidiFile reads from them or refuses.
 * Track() wraps events in a track chunk and File() puts the header in front; the refusal cases
 * then damage a good file at fixed offsets, so those offsets depend on the layout the two helpers
 * produce.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "MidiFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The length goes in high byte first. No end-of-track event is added, so callers include their
// own.
Bytes Track(const Bytes& events) {
    Bytes t = {'M', 'T', 'r', 'k', 0, 0, 0, 0};
    const size_t n = events.size();
    t[4] = n >> 24 & 0xff, t[5] = n >> 16 & 0xff, t[6] = n >> 8 & 0xff, t[7] = n & 0xff;
    t.insert(t.end(), events.begin(), events.end());
    return t;
}

// The header is 14 bytes: the track count ends at byte 11, and the first track's length takes
// bytes 18 to 21. The count is written into one byte, so it holds at most 255 tracks.
Bytes File(const std::vector<Bytes>& tracks, int division = 480) {
    Bytes f = {'M',
               'T',
               'h',
               'd',
               0,
               0,
               0,
               6,
               0,
               1,
               0,
               static_cast<uint8_t>(tracks.size()),
               static_cast<uint8_t>(division >> 8),
               static_cast<uint8_t>(division & 0xff)};
    for (const auto& t : tracks) f.insert(f.end(), t.begin(), t.end());
    return f;
}

}  // namespace

TEST(MidiFile, ReadsTheTempoMapSignatureAndEnd) {
    // 3/4; 120 a minute for two bars, then 60; notes with running status; the longest track ends
    // at four bars and a few ticks.
    const Bytes tempo = Track({0x00, 0xff, 0x58, 0x04, 0x03, 0x02, 0x18, 0x08,  // 3/4
                               0x00, 0xff, 0x51, 0x03, 0x07, 0xa1, 0x20,        // 500000 us a quarter
                               0x96, 0x40, 0xff, 0x51, 0x03, 0x0f, 0x42, 0x40,  // at 2880: 1000000
                               0x00, 0xff, 0x2f, 0x00});
    // Delta times carry seven bits a byte, the high bit meaning that more follow: 0x83 0x60 is 3 *
    // 128 + 96 = 480. The second note has no status byte and reuses 0x90.
    const Bytes notes = Track({0x00, 0x90, 60,   100,           // note on, then running status
                               0x83, 0x60, 60,   0,             // 480 later
                               0x00, 0xc0, 12,                  // program change: one data byte
                               0x00, 0xf0, 0x01, 0xf7,          // a sysex
                               0xb4, 0x1a, 0xff, 0x2f, 0x00});  // the end, 6682 ticks later
    MidiFile m;
    std::string error;
    ASSERT_TRUE(m.Parse(File({tempo, notes}), &error)) << error;
    EXPECT_EQ(m.Division(), 480);
    EXPECT_EQ(m.BeatsPerBar(), 3);
    EXPECT_EQ(m.BarTicks(), 1440u);
    // The notes track ends at 480 + 6682 = 7162, later than the tempo track's 2880.
    EXPECT_EQ(m.EndTick(), 480u + ((0x34 << 7) | 0x1a));
    EXPECT_DOUBLE_EQ(m.SecondsAt(1440), 1.5);
    EXPECT_DOUBLE_EQ(m.SecondsAt(2880), 3.0);
    // Six quarters at 0.5 s make 3.0 up to tick 2880, then three at 1 s make 6.0.
    EXPECT_DOUBLE_EQ(m.SecondsAt(4320), 6.0);
}

TEST(MidiFile, RefusesWhatIsNotAWellFormedFile) {
    const Bytes end = {0x00, 0xff, 0x2f, 0x00};
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes cut = File({Track(end)});
    // Removes half of the end event while the track still claims four bytes.
    cut.resize(cut.size() - 2);
    Bytes badLength = File({Track(end)});
    badLength[21] = 0x40;  // the track says it is longer than the file
    Bytes missing = File({Track(end)});
    missing[11] = 2;  // two tracks said, one there
    // 0xe728 has the top bit of the division set, which marks SMPTE time instead of ticks a
    // quarter. The last case announces nine bytes of tempo data and holds one.
    const std::vector<Case> cases = {
        {"not MIDI", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"SMPTE time", File({Track(end)}, 0xe728)},
        {"missing track", missing},
        {"cut short", cut},
        {"track longer than the file", badLength},
        {"running status without a status", File({Track({0x00, 60, 100, 0x00, 0xff, 0x2f, 0x00})})},
        {"meta cut inside", File({Track({0x00, 0xff, 0x51, 0x09, 0x07})})},
    };
    for (const auto& c : cases) {
        MidiFile m;
        std::string error;
        EXPECT_FALSE(m.Parse(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}
