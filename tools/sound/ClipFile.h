#pragma once
// Sound files through libsndfile: WAV (16-bit PCM) and Ogg Vorbis, picked by the file's extension.
#include <string>

#include "AudioBuffer.h"

class ClipFile {
  public:
    // False with *error set when the file cannot be opened or decoded.
    static bool Read(const std::string& path, AudioBuffer& out, std::string* error);
    // Writes ".wav" or ".ogg" (the Vorbis quality 0..1 applies to Ogg); samples are clamped to -1..1.
    // The file is first written beside its place and then renamed, so a failed run leaves no half file.
    static bool Write(const std::string& path, const AudioBuffer& buffer, std::string* error,
                      double vorbisQuality = 0.5);
};
