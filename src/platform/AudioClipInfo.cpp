/*
 * Works out channels, sample rate and duration from container headers held in memory. Read tries
 * WAV first and hands whatever ReadWav rejects to ReadOgg, so a malformed WAV ends as nullopt for
 * want of an "OggS" mark. A WAV's duration is its data size over its byte rate; an Ogg's comes
 * from the sample position of its last usable page.
 */
#include "platform/AudioClipInfo.h"

#include <cstring>

namespace platform {

namespace {

uint32_t Le32(const uint8_t* p) {
    // The top byte is widened before its shift, since a value of 128 or more would not fit a
    // signed int.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

std::optional<AudioClipInfo> ReadWav(const std::vector<uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    AudioClipInfo info;
    uint32_t byteRate = 0;
    size_t at = 12;
    bool haveFormat = false;
    while (at + 8 <= b.size()) {
        const uint8_t* chunk = b.data() + at;
        const uint64_t size = Le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || at + 8 + size > b.size()) return std::nullopt;
            info.channels = Le16(chunk + 10);
            info.sampleRate = static_cast<int>(Le32(chunk + 12));
            byteRate = Le32(chunk + 16);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The data chunk can be measured only after "fmt " has supplied a nonzero byte rate.
            if (!haveFormat || byteRate == 0 || info.channels == 0 || info.sampleRate == 0)
                return std::nullopt;
            const uint64_t available = b.size() - (at + 8);
            // A declared size beyond the end of the file is cut to the bytes present: 88200
            // available at 176400 bytes per second give 0.5 s.
            info.lengthSeconds = static_cast<double>(size < available ? size : available) / byteRate;
            return info;
        }
        // Chunks are padded to even sizes, so a 5-byte chunk advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

std::optional<AudioClipInfo> ReadOgg(const std::vector<uint8_t>& b) {
    // First page: the Vorbis identification packet ("\x01vorbis", version, channels, rate).
    if (b.size() < 58 || std::memcmp(b.data(), "OggS", 4) != 0) return std::nullopt;
    const size_t segments = b[26];
    // The packet follows the segment table: with one segment it starts at byte 28.
    const size_t packet = 27 + segments;
    if (packet + 16 > b.size() || std::memcmp(b.data() + packet, "\x01vorbis", 7) != 0) return std::nullopt;
    AudioClipInfo info;
    info.channels = b[packet + 11];
    info.sampleRate = static_cast<int>(Le32(b.data() + packet + 12));
    if (info.channels == 0 || info.sampleRate == 0) return std::nullopt;
    // Last page: its granule position is the number of samples per channel.
    for (size_t at = b.size() - 27 + 1; at-- > 0;) {
        if (std::memcmp(b.data() + at, "OggS", 4) != 0) continue;
        uint64_t granule = 0;
        for (int i = 7; i >= 0; --i) granule = granule << 8 | b[at + 6 + i];
        // All ones means no packet ends on that page, so the search goes on to an earlier one.
        if (granule == ~uint64_t{0}) continue;
        info.lengthSeconds = static_cast<double>(granule) / info.sampleRate;
        return info;
    }
    return std::nullopt;
}

}  // namespace

std::optional<AudioClipInfo> AudioClipInfo::Read(const std::vector<uint8_t>& bytes) {
    if (auto wav = ReadWav(bytes)) return wav;
    return ReadOgg(bytes);
}

}  // namespace platform
