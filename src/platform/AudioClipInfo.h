#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// What the header of a WAV (RIFF PCM) or Ogg Vorbis file tells without decoding it.
struct AudioClipInfo {
    int sampleRate = 0;
    int channels = 0;
    double lengthSeconds = 0.0;

    // nullopt for bytes that are neither a well-formed WAV nor an Ogg Vorbis file.
    static std::optional<AudioClipInfo> Read(const std::vector<uint8_t>& bytes);
};

}  // namespace platform
