/*
 * Holds one process-wide layouter as a borrowed pointer; nothing here deletes it.
 */
#include "platform/draw/TextLayout.h"

namespace platform {
namespace {
TextLayouter* gCurrent = nullptr;
}

TextLayouter* TextLayouter::Current() {
    return gCurrent;
}

void TextLayouter::SetCurrent(TextLayouter* layouter) {
    gCurrent = layouter;
}

}  // namespace platform
