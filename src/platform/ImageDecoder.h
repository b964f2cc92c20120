#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Pixels in rows from the top, 4 bytes each: red, green, blue, alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Turns PNG or JPEG file bytes into pixels. The game asks Current(), which main sets.
class ImageDecoder {
  public:
    virtual ~ImageDecoder() = default;
    // nullopt (logged) for bytes that are not a picture it can read.
    virtual std::optional<Image> Decode(const std::vector<uint8_t>& bytes) const = 0;

    // nullptr until one is installed.
    static const ImageDecoder* Current();
    static void SetCurrent(const ImageDecoder* decoder);
};

}  // namespace platform
