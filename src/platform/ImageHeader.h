#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The size of a PNG or JPEG picture read from its header, before anything is decoded, so a picture
// from outside can be refused by its size first. A PNG must also be whole: every chunk inside the
// bytes, up to its end chunk.
struct ImageHeader {
    enum class Format { Png, Jpeg };
    Format format = Format::Png;
    int width = 0;
    int height = 0;

    // nullopt, with the reason, for bytes that are no whole PNG or no JPEG with a frame header.
    static std::optional<ImageHeader> Read(const std::vector<uint8_t>& bytes, std::string* why);
};

}  // namespace platform
