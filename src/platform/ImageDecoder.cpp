/*
 * Holds a process-wide decoder pointer without owning it; the decoder must outlive its use.
 */
#include "platform/ImageDecoder.h"

namespace platform {

namespace {
const ImageDecoder* gCurrent = nullptr;
}  // namespace

const ImageDecoder* ImageDecoder::Current() {
    return gCurrent;
}
void ImageDecoder::SetCurrent(const ImageDecoder* decoder) {
    gCurrent = decoder;
}

}  // namespace platform
