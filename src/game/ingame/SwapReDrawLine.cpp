/*
 * Shows which neighbours of a picked cell can be swapped with it. ReDrawLine turns the cell index
 * into a column and row, tests the four neighbours and switches the matching guide objects,
 * leaving the results in the public flags.
 */
#include "game/ingame/SwapReDrawLine.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "game/blocks/BlockData.h"
#include "game/blocks/BlockTraits.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"

void SwapReDrawLine::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "ReDrawLine_Up", ReDrawLine_Up);
    ctx.Bind(def, "ReDrawLine_Down", ReDrawLine_Down);
    ctx.Bind(def, "ReDrawLine_Right", ReDrawLine_Right);
    ctx.Bind(def, "ReDrawLine_Left", ReDrawLine_Left);
}

// The board is nine by nine, stored row by row: index 40 gives column 4, row 4. The picked cell
// itself is not tested.
void SwapReDrawLine::ReDrawLine(int miCellIdx) {
    Up = Down = Left = Right = false;
    miX = miCellIdx % 9;
    miY = miCellIdx / 9;
    GameManager* gm = GameManager::Instance();
    auto takes = [gm](int x, int y) {
        // Edges are checked on x and y before the index is formed, since column 9 of row 0 would
        // otherwise become index 9, the first cell of row 1.
        if (!gm || x < 0 || x > 8 || y < 0 || y > 8) return false;
        const int idx = x + 9 * y;
        const BlockData* block = gm->GetBlockData(idx);
        const CellData* cell = gm->GetCellData(idx);
        return block && cell && cell->mFType != TileType::Bubble &&
               !BlockTraits::Of(block->mType).Is(BlockTraits::kCastella) && !gm->IsExistFrontTile(cell);
    };
    Up = takes(miX, miY - 1);
    Down = takes(miX, miY + 1);
    Left = takes(miX - 1, miY);
    Right = takes(miX + 1, miY);
    auto show = [](engine::Ref<engine::GameObject>& line, bool on) {
        if (engine::GameObject* o = line.Get()) o->SetActive(on);
    };
    show(ReDrawLine_Up, Up);
    show(ReDrawLine_Down, Down);
    show(ReDrawLine_Left, Left);
    show(ReDrawLine_Right, Right);
}
