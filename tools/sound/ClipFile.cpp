/*
 * Moves whole clips between AudioBuffer and disk. Read decodes everything in one call and hands
 * the buffer over only when complete. Write chooses the format from the name, encodes a clamped
 * copy into a temporary file in blocks, and renames it over the target once closing has succeeded.
 */
#include "ClipFile.h"

#include <sndfile.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

bool ClipFile::Read(const std::string& path, AudioBuffer& out, std::string* error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        if (error) *error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    AudioBuffer buffer(info.samplerate, info.channels, static_cast<size_t>(info.frames));
    const sf_count_t read = sf_readf_float(file, buffer.Samples().data(), info.frames);
    sf_close(file);
    // A short read counts as failure, and `out` keeps its former contents.
    if (read != info.frames) {
        if (error)
            *error =
                path + ": decoded " + std::to_string(read) + " of " + std::to_string(info.frames) + " frames";
        return false;
    }
    out = std::move(buffer);
    return true;
}

bool ClipFile::Write(const std::string& path, const AudioBuffer& buffer, std::string* error,
                     double vorbisQuality) {
    SF_INFO info{};
    info.samplerate = buffer.SampleRate();
    info.channels = buffer.Channels();
    // The match is case-sensitive, so a name ending in ".OGG" is refused.
    const bool ogg = path.ends_with(".ogg");
    if (ogg) {
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    } else if (path.ends_with(".wav")) {
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    } else {
        if (error) *error = path + ": not a .wav or .ogg name";
        return false;
    }
    if (!sf_format_check(&info)) {
        if (error) *error = path + ": this libsndfile cannot write the format";
        return false;
    }
    std::error_code ec;
    const std::filesystem::path final(path);
    // An error here is not checked; the open below then fails and reports it.
    if (final.has_parent_path()) std::filesystem::create_directories(final.parent_path(), ec);
    // The temporary name keeps another extension after the stem, so no resource lookup ever sees it.
    const std::string temp = path + ".part";
    SNDFILE* file = sf_open(temp.c_str(), SFM_WRITE, &info);
    if (!file) {
        if (error) *error = temp + ": " + sf_strerror(nullptr);
        return false;
    }
    // The encoder takes its quality only before the first samples are written.
    if (ogg) {
        double quality = std::clamp(vorbisQuality, 0.0, 1.0);
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    }
    std::vector<float> clamped(buffer.Samples());
    for (float& s : clamped) s = std::clamp(s, -1.0f, 1.0f);
    // In blocks: the Vorbis encoder breaks on one very large write.
    const sf_count_t frames = static_cast<sf_count_t>(buffer.Frames());
    constexpr sf_count_t kBlock = 4096;
    sf_count_t written = 0;
    // 10000 frames go out as 4096, 4096 and 1808. The data offset is in samples, hence the
    // multiplication by the channel count.
    while (written < frames) {
        const sf_count_t n = std::min(kBlock, frames - written);
        const sf_count_t done = sf_writef_float(file, clamped.data() + written * buffer.Channels(), n);
        if (done != n) break;
        written += done;
    }
    // Closing still writes out buffered data, so its result counts as much as the frame total.
    const int closed = sf_close(file);
    if (written != frames || closed != 0) {
        std::filesystem::remove(temp, ec);
        if (error) *error = temp + ": write failed";
        return false;
    }
    std::filesystem::rename(temp, final, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        if (error) *error = path + ": " + ec.message();
        return false;
    }
    return true;
}
