/*
 * Reads only the timing out of a MIDI file. Parse checks the header and walks the tracks,
 * ParseTrack skips the notes and gathers tempi, the first signature and the furthest tick, and
 * BarTicks and SecondsAt compute from those fields. Parse therefore has to succeed first, and
 * because it does not clear earlier results, each file needs a fresh object.
 */
#include "MidiFile.h"

#include <algorithm>

namespace {

uint32_t Be32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

}  // namespace

bool MidiFile::Parse(const std::vector<uint8_t>& b, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd" || Be32(&b[4]) < 6)
        return fail("not a MIDI file");
    const int tracks = b[10] << 8 | b[11];
    mDivision = b[12] << 8 | b[13];
    // With the top bit set the field means SMPTE frames instead of ticks per quarter.
    if (mDivision == 0 || (mDivision & 0x8000)) return fail("MIDI time is not in ticks per quarter note");
    // Uses the stated header length, so a header longer than six bytes is stepped over.
    size_t at = 8 + Be32(&b[4]);
    for (int t = 0; t < tracks; ++t) {
        if (at + 8 > b.size() || std::string(b.begin() + at, b.begin() + at + 4) != "MTrk")
            return fail("MIDI track " + std::to_string(t) + " is missing");
        const size_t size = Be32(&b[at + 4]);
        if (at + 8 + size > b.size()) return fail("MIDI track " + std::to_string(t) + " is cut short");
        if (!ParseTrack(&b[at + 8], size, error)) return false;
        at += 8 + size;
    }
    // Tempi may come from several tracks. SecondsAt needs them in tick order, and a stable sort
    // lets the later of two at the same tick win.
    std::stable_sort(mTempi.begin(), mTempi.end(),
                     [](const Tempo& a, const Tempo& c) { return a.tick < c.tick; });
    return true;
}

bool MidiFile::ParseTrack(const uint8_t* d, size_t size, std::string* error) {
    auto fail = [&]() {
        if (error) *error = "malformed MIDI track";
        return false;
    };
    size_t i = 0;
    uint64_t tick = 0;
    uint8_t running = 0;
    // Seven bits a byte, high bit set while more follow: 0x83 0x60 is 3 * 128 + 96 = 480. More
    // than four bytes is an error.
    auto varLen = [&](uint64_t& v) {
        v = 0;
        for (int n = 0; n < 4; ++n) {
            if (i >= size) return false;
            const uint8_t c = d[i++];
            v = v << 7 | (c & 0x7f);
            if (!(c & 0x80)) return true;
        }
        return false;
    };
    while (i < size) {
        uint64_t delta = 0;
        if (!varLen(delta)) return fail();
        tick += delta;
        if (i >= size) return fail();
        uint8_t status = d[i];
        if (status == 0xff) {
            if (i + 2 > size) return fail();
            const uint8_t type = d[i + 1];
            i += 2;
            uint64_t len = 0;
            if (!varLen(len) || i + len > size) return fail();
            // Microseconds per quarter in three bytes: 07 A1 20 is 500000, or 120 quarters a
            // minute.
            if (type == 0x51 && len == 3)
                mTempi.push_back({tick, static_cast<uint32_t>(d[i] << 16 | d[i + 1] << 8 | d[i + 2])});
            if (type == 0x58 && len >= 2 && !mHaveSignature) {
                mNumerator = d[i];
                mDenominatorPower = d[i + 1];
                mHaveSignature = true;
            }
            i += len;
            if (type == 0x2f) break;
        } else if (status == 0xf0 || status == 0xf7) {
            ++i;
            uint64_t len = 0;
            if (!varLen(len) || i + len > size) return fail();
            i += len;
        } else {
            // A data byte here means running status: the previous status applies and the byte is
            // not consumed.
            if (status & 0x80) {
                running = status;
                ++i;
            } else if (!running) {
                return fail();
            }
            const uint8_t kind = running & 0xf0;
            // Program change and channel pressure carry one data byte, the other channel messages
            // two.
            i += (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
            if (i > size) return fail();
        }
    }
    mEndTick = std::max(mEndTick, tick);
    return true;
}

uint64_t MidiFile::BarTicks() const {
    // A quarter is `division` ticks; a bar holds `numerator` notes of 1/2^power.
    return static_cast<uint64_t>(mDivision) * 4 * mNumerator >> mDenominatorPower;
}

double MidiFile::SecondsAt(uint64_t tick) const {
    double seconds = 0.0;
    uint64_t from = 0;
    uint32_t micros = 500000;  // 120 quarters a minute until a tempo says otherwise
    for (const auto& t : mTempi) {
        if (t.tick >= tick) break;
        // At division 480, 960 ticks at 500000 and then 960 at 250000 make 1.0 + 0.5 seconds.
        seconds += static_cast<double>(t.tick - from) * micros / (1e6 * mDivision);
        from = t.tick;
        micros = t.microsPerQuarter;
    }
    return seconds + static_cast<double>(tick - from) * micros / (1e6 * mDivision);
}
