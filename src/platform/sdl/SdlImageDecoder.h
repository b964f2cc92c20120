#pragma once
#include "platform/ImageDecoder.h"

namespace platform {

// PNG and JPEG through SDL2_image; needs no window, so it serves headless runs too.
class SdlImageDecoder : public ImageDecoder {
  public:
    std::optional<Image> Decode(const std::vector<uint8_t>& bytes) const override;
};

}  // namespace platform
