// Conveyor belts: after every move each belt cell of the first map hands its front tile and block on to
// the cell its arrow points at; 0.45 s later the finishing pass gives every belt cell what it was handed
// and refills or empties those left with nothing.
//
// Contents are looked up before anything moves, so the order the cells are visited in does not matter.
// A content moves only where there is room for it: into a belt cell whose own content moves on or that
// holds nothing, or, at the end of an open belt, onto a free cell that can take a block (a block only;
// a front tile stays on the belt). What cannot move stays where it is, tile and block together, and so
// does everything queued behind it. Of two belts that run into one cell only one moves in: the loop's
// own, else the first in board order.
#include <vector>

#include "engine/GameObject.h"
#include "game/blocks/BlockData.h"
#include "game/board/BoardState.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/core/GameManager.h"
#include "tween/TransformTweens.h"
#include "ui/UISprite.h"

namespace {
using engine::GameObject;
using engine::tween::TransformTweens;

constexpr float kSlide = 0.3f;
constexpr float kFinish = 0.45f;

// Where a belt tile carries its contents: up, down, left or right by the last word of its name.
int ConveyorTarget(TileType back, int x, int y) {
    switch (back) {
        case TileType::Conveyor_Up:
        case TileType::Conveyor_RightUp:
        case TileType::Conveyor_LeftUp:
            return BoardState::GetIdx(x, y - 1);
        case TileType::Conveyor_Down:
        case TileType::Conveyor_RightDown:
        case TileType::Conveyor_LeftDown:
            return BoardState::GetIdx(x, y + 1);
        case TileType::Conveyor_Left:
        case TileType::Conveyor_UpLeft:
        case TileType::Conveyor_DownLeft:
            return BoardState::GetIdx(x - 1, y);
        case TileType::Conveyor_Right:
        case TileType::Conveyor_UpRight:
        case TileType::Conveyor_DownRight:
            return BoardState::GetIdx(x + 1, y);
        default:
            return BoardState::kOffBoard;
    }
}

// The object that shows a front tile.
GameObject* FrontObject(const CellData& cell, TileType front) {
    switch (front) {
        case TileType::Cave_Close:
        case TileType::Cave_Open:
            return cell.ImgCaveObj;
        case TileType::Torch_On:
            return cell.TorchSpriteAni;
        case TileType::PrisonLv1:
        case TileType::PrisonLv2:
            return cell.PrisonObj;
        default:
            return cell.mImgFrontTile ? cell.mImgFrontTile->GetGameObject() : nullptr;
    }
}

void Home(GameObject* o) {
    if (o) o->SetLocalPosition(engine::Vector3());
}

struct Belt {
    CellData* cell = nullptr;
    int target = BoardState::kOffBoard;
    CellData* to = nullptr;  // on the map being played; null off the board or where it has no cell
    bool content = false;    // a front tile or a block
    bool moves = false;
    bool loop = false;  // on a belt that closes on itself
};
}  // namespace

void BoardState::StartConveyorStep() {
    bProgressConveyer = true;
    bEndConveyerCheck = true;
    ConvayerCheck();
}

void BoardState::EndConveyorTurn() {
    bEndConveyerCheck = false;
}

void BoardState::ConvayerCheck() {
    TraceStep("ConvayerCheck");
    std::vector<Belt> belts;
    if (!mCellDataDicList.empty()) {
        mCellDataDicList.front().ForEach([this, &belts](int, CellData* cell) {
            if (!IsConveyerCell(cell->mBType)) return;
            cell->mConveyerFType = TileType::None;
            Belt b;
            b.cell = cell;
            b.target = ConveyorTarget(cell->mBType, cell->miX, cell->miY);
            b.to = GetCellData(b.target);
            b.content = cell->mFType != TileType::None || GetBlockData(cell->miNo, cell->miIdx);
            b.moves = b.content;
            belts.push_back(b);
        });
    }
    const auto beltOf = [&belts](const CellData* cell) -> const Belt* {
        for (const Belt& b : belts)
            if (b.cell == cell) return &b;
        return nullptr;
    };
    for (Belt& b : belts) {
        const Belt* next = beltOf(b.to);
        for (size_t steps = 0; next && next != &b && steps < belts.size(); ++steps) next = beltOf(next->to);
        b.loop = next == &b;
    }
    // Of two contents headed for one cell, the one going round a loop goes first, else the first in
    // board order.
    const auto before = [&belts](size_t j, size_t i) {
        return belts[j].loop != belts[i].loop ? belts[j].loop : j < i;
    };
    // Everything that might move moves, until something cannot; what cannot holds up what follows.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < belts.size(); ++i) {
            Belt& b = belts[i];
            if (!b.moves) continue;
            bool room = b.to != nullptr;
            if (room && IsConveyerCell(b.to->mBType)) {
                const Belt* next = beltOf(b.to);
                const bool full =
                    next ? next->content
                         : b.to->mFType != TileType::None || GetBlockData(b.to->miNo, b.to->miIdx);
                room = !full || (next && next->moves);
            } else if (room) {
                room = b.cell->mFType == TileType::None && !GetBlockData(b.to->miNo, b.to->miIdx) &&
                       IsPossibleBlockInCell(b.to) &&
                       (b.to->mFType == TileType::None || b.to->mFType == TileType::Bubble);
            }
            for (size_t j = 0; room && j < belts.size(); ++j)
                room = !(j != i && belts[j].moves && belts[j].to == b.to && before(j, i));
            if (!room) {
                b.moves = false;
                changed = true;
            }
        }
    }
    for (const Belt& b : belts) {
        if (!b.content) continue;
        if (b.moves)
            ConvayerMoveProgress(b.cell, b.target);
        else
            b.cell->mConveyerFType = b.cell->mFType;  // stays
    }
    mStageTimers.DelayedCall(kFinish, &Hub(), [this] { ConvayerFinish(); });
}

void BoardState::ConvayerMoveProgress(CellData* cell, int target) {
    TraceStep("ConvayerMoveProgress");
    CellData* to = cell ? GetCellData(target) : nullptr;
    if (!to) return;
    const engine::Vector3 at = to->WorldPos();
    if (cell->mFType == TileType::None) {
        to->mConveyerFType = TileType::None;
    } else {
        if (GameObject* o = FrontObject(*cell, cell->mFType))
            mStageTimers.Own(TransformTweens::Move(o, at, kSlide));
        to->mConveyerFType = cell->mFType;
    }
    to->InkImageCange();
    BlockData* block = GetBlockData(cell->miNo, cell->miIdx);
    if (!block) return;
    const int dest = to->miIdx;
    const auto arrived = [block, dest, life = std::weak_ptr<char>(block->LifeToken())] {
        if (life.expired()) return;
        block->miCellIdx = dest;
        block->miMoveIdx = -999;
        block->CastellaCheckAndImgChange();
    };
    mStageTimers.Own(TransformTweens::Move(block->GetGameObject(), at, kSlide))->OnComplete(arrived);
}

void BoardState::ConvayerFinish() {
    TraceStep("ConvayerFinish");
    if (!mCellDataDicList.empty()) {
        mCellDataDicList.front().ForEach([this](int, CellData* cell) {
            if (!IsConveyerCell(cell->mBType)) return;
            for (GameObject* o : {cell->ImgCaveObj, cell->TorchSpriteAni, cell->PrisonObj})
                cellfx::Show(o, false);
            // The cell takes its new tile before a refill is asked, so the drop sees the cell as it is.
            const bool filled =
                cell->mConveyerFType != TileType::None || GetBlockData(cell->miNo, cell->miIdx) != nullptr;
            cell->mFType = cell->mConveyerFType;
            if (filled)
                cell->isEmptyCell = false;
            else if (cell->miPrevIdx < 0)
                RequestRefill(cell->miNo, cell->miIdx);
            else
                cell->isEmptyCell = true;
            cell->UpdateData();

            // The cell's own pictures, which may have slid away, come back for its new tile (UpdateData
            // above has shown a lit torch and named the front-tile sprite).
            GameObject* front = cell->mImgFrontTile ? cell->mImgFrontTile->GetGameObject() : nullptr;
            for (GameObject* o : {cell->ImgCaveObj, cell->TorchSpriteAni, cell->PrisonObj, front}) Home(o);
            cell->ShowFrontObject();
            cell->mConveyerFType = TileType::None;
        });
    }
    bProgressConveyer = false;
}
