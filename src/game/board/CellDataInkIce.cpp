// Ink and ice on one cell: the soft ink border drawn only where ink meets non-ink, the neighbour an ink
// cell spreads onto, and the ice an iceberg grows on the ring of cells around it.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/core/GameManager.h"

// Turns the eight neighbours' ink flags into a mask of border pieces. A lone ink cell gets eight
// of them, the four sides and the four outer corners; a cell with ink on all eight sides gets 0
// and shows no border.
uint16_t CellData::InkBorderPieces(const Neighbours& ink) {
    const bool up = ink.up, down = ink.down, left = ink.left, right = ink.right;
    const bool upLeft = ink.upLeft, upRight = ink.upRight, downLeft = ink.downLeft, downRight = ink.downRight;
    uint16_t m = 0;
    const auto show = [&m](bool on, InkPiece piece) {
        if (on) m = static_cast<uint16_t>(m | piece);
    };
    show(!up, kInkTopCenter);
    show(!up && !left, kInkTopLeft);
    show(!up && !right, kInkTopRight);
    show(!down, kInkBottomCenter);
    show(!down && !left, kInkBottomLeft);
    show(!down && !right, kInkBottomRight);
    show(!left, kInkLeftCenter);
    // An inner corner is needed where both sides are ink but the diagonal between them is not.
    // With left and up ink and upLeft bare, kInkLeftTop is set; kInkTopLeft cannot appear at that
    // same corner, since it needs both sides bare.
    show(left && up && !upLeft, kInkLeftTop);
    show(left && down && !downLeft, kInkLeftBottom);
    show(!right, kInkRightCenter);
    show(right && up && !upRight, kInkRightTop);
    show(right && down && !downRight, kInkRightBottom);
    return m;
}

// Ties each bit to its object, so the mask can be worked out without touching the scene. A new bit
// in InkBorderPieces shows nothing until it is paired with an object here.
std::array<cellfx::MaskedPiece, 12> CellData::InkPieces() const {
    return {{
        {Ink_Top_Center, kInkTopCenter},
        {Ink_Top_Left, kInkTopLeft},
        {Ink_Top_Right, kInkTopRight},
        {Ink_Bottom_Center, kInkBottomCenter},
        {Ink_Bottom_Left, kInkBottomLeft},
        {Ink_Bottom_Right, kInkBottomRight},
        {Ink_Left_Center, kInkLeftCenter},
        {Ink_Left_Top, kInkLeftTop},
        {Ink_Left_Bottom, kInkLeftBottom},
        {Ink_Right_Center, kInkRightCenter},
        {Ink_Right_Top, kInkRightTop},
        {Ink_Right_Bottom, kInkRightBottom},
    }};
}

// Redraws this cell's border from the current state of its neighbours. A cell that is not ink is
// left as it is.
void CellData::InkImageCange() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->IsInk(this)) return;
    const Neighbours ink = Neighbours::Around(miX, miY, [gm, this](int x, int y) {
        return gm->IsInk(gm->GetCellData(miNo, GameManager::GetIdx(x, y)));
    });
    ink.CopyTo(Up, Down, Left, Right, Up_Left, Up_Right, Down_Left, Down_Right);
    cellfx::ShowByMask(InkPieces(), InkBorderPieces(ink));
}

// Ink coming or going here also changes the borders next door, diagonals included because the
// inner corners depend on them, so the neighbours are redrawn along with this cell.
void CellData::InkPangChange() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    CellX = miX;
    CellY = miY;
    Neighbours::ForEach(CellX, CellY, [gm, this](int x, int y) {
        if (CellData* cell = gm->GetCellData(miNo, GameManager::GetIdx(x, y))) cell->InkImageCange();
    });
    InkImageCange();
}

// Only picks the target and changes nothing on it. The target is one of the four side neighbours,
// never a diagonal, with no front tile and a block that can be swapped; null means the ink has
// nowhere to go.
CellData* CellData::SpreadCell() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return nullptr;
    std::vector<CellData*> sides = {gm->GetCellData(miNo, GameManager::GetIdx(miX, miY - 1)),
                                    gm->GetCellData(miNo, GameManager::GetIdx(miX, miY + 1)),
                                    gm->GetCellData(miNo, GameManager::GetIdx(miX - 1, miY)),
                                    gm->GetCellData(miNo, GameManager::GetIdx(miX + 1, miY))};
    // After the shuffle the first cell that fits is a random one, so no direction is preferred.
    engine::Random::Shuffle(sides);
    for (CellData* cell : sides) {
        if (!cell || cell->mFType != TileType::None) continue;
        const BlockData* block = gm->GetBlockData(cell->miNo, cell->miIdx);
        if (block && gm->IsPossibleSwapBlock(block)) return cell;
    }
    return nullptr;
}

// Grows ice by one level on at most one cell per call. A failed pick costs one from MaxIceAge,
// which lives on the GameManager and so is shared by the whole board; a successful pick costs
// nothing.
void CellData::IceAge() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const int x = miX, y = miY;
    while (gm->MaxIceAge > 0) {
        // This cell is the top left of a 2x2 iceberg, so the ring is the 4x4 square from (x-1,
        // y-1) to (x+2, y+2) without its middle: 16 - 4 = 12 cells.
        std::vector<int> ring = {GameManager::GetIdx(x - 1, y - 1), GameManager::GetIdx(x, y - 1),
                                 GameManager::GetIdx(x + 1, y - 1), GameManager::GetIdx(x + 2, y - 1),
                                 GameManager::GetIdx(x - 1, y),     GameManager::GetIdx(x + 2, y),
                                 GameManager::GetIdx(x - 1, y + 1), GameManager::GetIdx(x + 2, y + 1),
                                 GameManager::GetIdx(x - 1, y + 2), GameManager::GetIdx(x, y + 2),
                                 GameManager::GetIdx(x + 1, y + 2), GameManager::GetIdx(x + 2, y + 2)};
        engine::Random::Shuffle(ring);
        if (ChangeIce(ring.front())) return;
        // This countdown ends the loop when no cell of the ring can take ice. The ring is shuffled
        // anew on each try, so the same unsuitable cell may be drawn twice.
        --gm->MaxIceAge;
    }
}

// Raises the ice by one level, from bare to BlindLv1, BlindLv2 and BlindLv3. It returns false,
// with the cell unchanged, for full ice, another front tile, a missing cell or a cell without a
// block.
bool CellData::ChangeIce(int IceYou) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    CellData* cell = gm->GetCellData(miNo, IceYou);
    if (!cell || !gm->GetBlockData(miNo, IceYou)) return false;
    switch (cell->mFType) {
        case TileType::None:
            cell->mFType = TileType::BlindLv1;
            break;
        case TileType::BlindLv1:
            cell->mFType = TileType::BlindLv2;
            break;
        case TileType::BlindLv2:
            cell->mFType = TileType::BlindLv3;
            break;
        default:
            return false;
    }
    gm->ShowTilePangEffect(TileType::BlindLv1, cell->WorldPos(), 0.15f);
    cell->UpdateData();
    return true;
}
