/*
 * Drives border pieces from one mask and reads the mask back from the active objects; a null
 * object is skipped and never contributes a bit.
 */
#include "game/board/BorderMask.h"

#include "engine/GameObject.h"

namespace cellfx {

void ShowByMask(std::span<const MaskedPiece> pieces, uint16_t mask) {
    for (const MaskedPiece& p : pieces)
        if (p.object) p.object->SetActive((mask & p.bit) != 0);
}

uint16_t ShownMask(std::span<const MaskedPiece> pieces) {
    uint16_t m = 0;
    for (const MaskedPiece& p : pieces)
        if (p.object && p.object->ActiveSelf()) m = static_cast<uint16_t>(m | p.bit);
    return m;
}

}  // namespace cellfx
