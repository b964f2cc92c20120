#pragma once
#include <cstdint>
#include <span>

namespace engine {
class GameObject;
}

namespace cellfx {

// One piece of a drawn border (the board's outline, an ink cell's border, a castella's edges) and its
// bit in the border's mask. A missing piece (a cell without its template) is left alone.
struct MaskedPiece {
    engine::GameObject* object;
    uint16_t bit;
};

// Shows each piece whose bit is in `mask` and hides the others.
void ShowByMask(std::span<const MaskedPiece> pieces, uint16_t mask);
// The bits of the pieces shown now.
uint16_t ShownMask(std::span<const MaskedPiece> pieces);

}  // namespace cellfx
