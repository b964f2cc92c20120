// Castella: a cake of one to five layers set over a block when the board is built. The block keeps its
// own kind underneath; the cake's edges are drawn only where no castella stands beside it.
#include <string>

#include "engine/GameObject.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/core/GameManager.h"
#include "ui/UISprite.h"

namespace {
using cellfx::Show;
using Edge = BlockData::CastellaEdge;
}  // namespace

// Sets a castella over a block and keeps its outline matched to the castellas around it. The edge
// objects are looked up once here and stored in fields, which CastellaPieces() pairs with their
// mask bits. CastellaSettingUpdate() swaps the block's kind for the cake's and saves the old one.
// For drawing, CastellaSideCheck() reads the neighbours into flags, CastellaEdgePieces() turns
// these into a mask, and CastellaImgChange() shows the pieces by it. After a change on the board,
// CastellaCheckAndImgChange() redraws the neighbours as well.
void BlockData::BindCastellaPieces() {
    // Found from the line's object: the same objects, the shared part of their paths walked once.
    engine::GameObject* line = GetGameObject()->Find("Castella/Castella_Line");
    auto under = [line](const char* path) { return line ? line->Find(path) : nullptr; };
    Castella_Top_Center = under("Castella_Top/Center");
    Castella_Top_Left = under("Castella_Top/Left");
    Castella_Top_Right = under("Castella_Top/Right");
    Castella_Bottom_Center = under("Castella_Bottom/Center");
    Castella_Bottom_Left = under("Castella_Bottom/Left");
    Castella_Bottom_Right = under("Castella_Bottom/Right");
    Castella_Left_Center = under("Castella_Side_Left/Center");
    Castella_Left_Top = under("Castella_Side_Left/Top");
    Castella_Left_Bottom = under("Castella_Side_Left/Bottom");
    Castella_Right_Center = under("Castella_Side_Right/Center");
    Castella_Right_Top = under("Castella_Side_Right/Top");
    Castella_Right_Bottom = under("Castella_Side_Right/Bottom");
}

void BlockData::CastellaSettingUpdate(TileType cellType) {
    GameManager* gm = GameManager::Instance();
    // Counted from Castella_Lv1, so the five levels must be consecutive in both TileType and
    // BlockType: TileType::Castella_Lv3 gives level 3 and BlockType::Castella_Lv3.
    const int level = static_cast<int>(cellType) - static_cast<int>(TileType::Castella_Lv1) + 1;
    if (level >= 1 && level <= 5) {
        const auto kind = static_cast<BlockType>(static_cast<int>(BlockType::Castella_Lv1) + level - 1);
        mBlockerType = kind;
        Show(mCastella, true);
        // Has to read mType before it is replaced below. Sugar shows only under the last layer;
        // for a higher cake CastellaHit() reveals it on the way down to level 1.
        Show(mSugar, level == 1 && mType == BlockType::Sugar);
        if (level >= 2) {
            Show(mCastellaLevel, true);
            auto* badge = mCastellaLevel ? mCastellaLevel->GetComponent<engine::ui::UISprite>() : nullptr;
            // The badge number is one below the level: level 3 shows castella_level_02.
            // CastellaHit() keeps the same numbering as it removes layers.
            if (badge) badge->SetSpriteName("castella_level_0" + std::to_string(level - 1));
        }
        // Saved before mType is overwritten; CastellaHit() needs it to give a special its kind
        // back and to recognise sugar.
        Save_mType = mType;
        mType = kind;
        if (mBaseImg) mBaseImg->SetSpriteName("");
    }
    if (gm) gm->AddCastellaBlock(this);
}

void BlockData::CastellaSideCheck() {
    GameManager* gm = GameManager::Instance();
    const CellData* cell = gm ? gm->GetCellData(miNo, miCellIdx) : nullptr;
    if (!cell) return;
    BlockX = cell->miX;
    BlockY = cell->miY;
    const Neighbours castella = Neighbours::Around(BlockX, BlockY, [gm, this](int x, int y) {
        return gm->IsCastella(gm->GetBlockData(miNo, GameManager::GetIdx(x, y)));
    });
    castella.CopyTo(Up, Down, Left, Right, Up_Left, Up_Right, Down_Left, Down_Right);
}

// Works from the flags alone. A castella on its own gets eight pieces: three along the top, three
// along the bottom and the two side centres.
uint16_t BlockData::CastellaEdgePieces(const Neighbours& castella) {
    const bool up = castella.up, down = castella.down, left = castella.left, right = castella.right;
    const bool upLeft = castella.upLeft, upRight = castella.upRight, downLeft = castella.downLeft,
               downRight = castella.downRight;
    uint16_t m = 0;
    const auto show = [&m](bool on, Edge edge) {
        if (on) m = static_cast<uint16_t>(m | edge);
    };
    show(!up, kTopCenter);
    // A single neighbour to the left drops the left end of the top edge, so the edges run on into
    // each other; with neighbours on both sides both ends stay.
    show(!up && (right || !left), kTopLeft);
    show(!up && (left || !right), kTopRight);
    show(!down, kBottomCenter);
    show(!down && (right || !left), kBottomLeft);
    show(!down && (left || !right), kBottomRight);
    show(!right, kRightCenter);
    // An inner corner: with castellas above and to the right but none between them diagonally,
    // this piece fills the notch although the right edge itself is hidden.
    show(right && up && !upRight, kRightTop);
    show(right && down && !downRight, kRightBottom);
    show(!left, kLeftCenter);
    show(left && up && !upLeft, kLeftTop);
    show(left && down && !downLeft, kLeftBottom);
    return m;
}

std::array<cellfx::MaskedPiece, 12> BlockData::CastellaPieces() const {
    return {{
        {Castella_Top_Center, kTopCenter},
        {Castella_Top_Left, kTopLeft},
        {Castella_Top_Right, kTopRight},
        {Castella_Bottom_Center, kBottomCenter},
        {Castella_Bottom_Left, kBottomLeft},
        {Castella_Bottom_Right, kBottomRight},
        {Castella_Left_Center, kLeftCenter},
        {Castella_Left_Top, kLeftTop},
        {Castella_Left_Bottom, kLeftBottom},
        {Castella_Right_Center, kRightCenter},
        {Castella_Right_Top, kRightTop},
        {Castella_Right_Bottom, kRightBottom},
    }};
}

// Does nothing on a block that is no castella, so it can be called on whatever block stands beside
// one.
void BlockData::CastellaImgChange() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->IsCastella(this)) return;
    // Refreshes the eight flags first; the mask below would otherwise be built from the neighbours
    // of an earlier draw.
    CastellaSideCheck();
    cellfx::ShowByMask(CastellaPieces(),
                       CastellaEdgePieces({Up, Down, Left, Right, Up_Left, Up_Right, Down_Left, Down_Right}));
}

// CastellaHit() calls this after taking the cake off, so the castellas around it draw their edges
// towards the gap.
void BlockData::CastellaCheckAndImgChange() {
    GameManager* gm = GameManager::Instance();
    const CellData* cell = gm ? gm->GetCellData(miNo, miCellIdx) : nullptr;
    if (!cell) return;
    BlockX = cell->miX;
    BlockY = cell->miY;
    // All eight directions are needed, since a diagonal neighbour decides the inner corner pieces.
    Neighbours::ForEach(BlockX, BlockY, [gm, this](int x, int y) {
        if (BlockData* block = gm->GetBlockData(miNo, GameManager::GetIdx(x, y))) block->CastellaImgChange();
    });
    CastellaImgChange();
}
