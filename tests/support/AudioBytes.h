/*
 * Builds a silent WAV file in memory, a 44-byte header followed by zeroed samples, with numbers
 * stored low byte first.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A PCM WAV file of silence: 16-bit samples at the given rate and channel count.
inline std::vector<uint8_t> WavBytes(double seconds, int rate = 22050, int channels = 1) {
    // A partial frame is dropped; 0.5 seconds at 22050 gives 11025 frames, or 22050 data bytes in
    // mono.
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataSize = frames * channels * 2;
    std::vector<uint8_t> b;
    b.reserve(44 + dataSize);
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36 plus the data.
    put32(36 + dataSize);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(static_cast<uint16_t>(channels));
    put32(static_cast<uint32_t>(rate));
    put32(static_cast<uint32_t>(rate * channels * 2));
    put16(static_cast<uint16_t>(channels * 2));
    put16(16);
    tag("data");
    put32(dataSize);
    b.resize(b.size() + dataSize, 0);
    return b;
}

}  // namespace testsupport
