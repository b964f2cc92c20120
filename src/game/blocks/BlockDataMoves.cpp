// Falling and sliding: the straight fall search along the cells' fall paths, the diagonal slide past
// an obstacle, the start of a move, the two movement routines, the arrival and the landing bounce.
#include <array>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/board/TileTraits.h"
#include "game/core/GameManager.h"
#include "tween/TransformTweens.h"
#include "tween/TweenManager.h"

namespace {
using engine::Vector3;

bool Blasting(const GameManager& gm) {
    return gm.iSpecialPang > 0 || gm.iColorBombPang > 0;
}

// The cell holds its block in place: ice, a prison or a hanging scroll over it (the board's IsBlindCell,
// IsBindCell and IsScrollCell in one look at the front tile).
bool HoldsInPlace(const GameManager&, const CellData* c) {
    if (!c) return false;
    const TileType front = c->mFType;
    return TileTraits::Of(front).Is(
               static_cast<TileTraits::Flag>(TileTraits::kIceCover | TileTraits::kPrison)) ||
           front == TileType::HangingScroll;
}

// The name of a block resting on cell (x, y).
std::string RestingName(int x, int y) {
    static const std::array<std::string, 81> kNames = [] {
        std::array<std::string, 81> names;
        for (int i = 0; i < 81; ++i)
            names[static_cast<size_t>(i)] = "Block_" + std::to_string(i % 9) + "x" + std::to_string(i / 9);
        return names;
    }();
    if (x >= 0 && x < 9 && y >= 0 && y < 9) return kNames[static_cast<size_t>(x + 9 * y)];
    return "Block_" + std::to_string(x) + "x" + std::to_string(y);
}

// The way blocks flow through a cell: from its previous cell into it, or, at the top of a path, from it
// into its next cell. Vertical when the step is a whole row; its sign gives the way.
struct Flow {
    bool vertical;
    bool forward;  // towards higher y (vertical) or higher x (horizontal)
};
Flow FlowOf(const CellData* c) {
    const int p = c->miPrevIdx < 0 ? c->miIdx : c->miPrevIdx.Get();
    const int n = c->miPrevIdx < 0 ? c->miNextIdx.Get() : c->miIdx;
    const int d = n - p;
    return {d % 9 == 0, d > 0};
}

}  // namespace

void BlockData::StopMoves() {
    // Move stops the last move before it starts the next, so that one is the only one that can run.
    if (mMoveRoutine == 0) return;
    engine::Engine* engine = engine::Engine::Current();
    if (engine && engine->Routines().IsRunning(mMoveRoutine)) StopCoroutine(mMoveRoutine);
    mMoveRoutine = 0;
}

// --- The straight fall ----------------------------------------------------------------------------------

void BlockData::CheckMove(int idx) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    auto held = [gm] { return gm->miDragMove > 0 || Blasting(*gm); };
    if (held()) return;
    // A refill owed by a cell the block passes into is asked for on the way.
    auto passInto = [gm](CellData* c) {
        if (!c->isEmptyCell) return;
        if (!gm->CheckPrevStoneBlock(c->miIdx)) gm->RequestRefill(gm->miCurFieldMapsIndex, c->miIdx);
        c->isEmptyCell = false;
    };
    if (idx < -1) {
        // A waiting block advances one slot per search.
        if (!gm->GetBlockData2(idx + 1, miNextIdxInNew)) miMoveIdx = idx + 1;
        return;
    }
    if (idx == -1) {
        const int s = miNextIdxInNew;
        if (s == -1) return;
        CellData* start = gm->GetCellData(s);
        if (!start || !gm->isActiveCell(start, gm->GetBlockData(s), nullptr)) return;
        passInto(start);
        miMoveIdx = s;
        if (held()) return;
        idx = s;
    }
    const CellData* cell = gm->GetCellData(idx);
    if (!cell || HoldsInPlace(*gm, cell)) return;
    int n = cell->miNextIdx;
    if (n < 0) return;
    // A missing cell ends the path, and a path is never longer than the map.
    for (int steps = 0; n != -1 && steps < kMaxPathSteps; ++steps) {
        CellData* next = gm->GetCellData(n);
        if (!next || !gm->isActiveCell(next, gm->GetBlockData(n), cell)) break;
        passInto(next);
        miMoveIdx = n;
        n = next->miNextIdx;
    }
}

// --- The slide ------------------------------------------------------------------------------------------

namespace {
// One diagonal step of a slide from cell c (read by the caller) at idx; on an accepted step idx and c
// become the cell stepped onto.
BlockData::SideCheckState SideStep(GameManager& gm, const CellData*& c, int& idx, bool isleft) {
    using State = BlockData::SideCheckState;
    if (!c || c->mBType == TileType::None || HoldsInPlace(gm, c)) return State::FindEnd;
    // One step forward along the flow and one to the side, left or right as seen facing the flow.
    const Flow f = FlowOf(c);
    const int x = c->miX, y = c->miY;
    int tx = x, ty = y;
    if (f.vertical && f.forward) {
        tx = isleft ? x + 1 : x - 1, ty = y + 1;
    } else if (f.vertical) {
        tx = isleft ? x - 1 : x + 1, ty = y - 1;
    } else if (f.forward) {
        tx = x + 1, ty = isleft ? y - 1 : y + 1;
    } else {
        tx = x - 1, ty = isleft ? y + 1 : y - 1;
    }
    if (tx < 0 || tx > 8 || ty < 0 || ty > 8) return State::FindEnd;
    const int a = tx + 9 * ty;
    CellData* target = gm.GetCellData(a);
    if (!target || gm.GetBlockData(a) || target->bDeathWait || !gm.CheckPrevStoneBlock(a) ||
        !gm.CheckEmptyCell(a) || gm.CheckPrevBlock(a))
        return State::FindEnd;
    target->isEmptyCell = false;
    idx = a;
    c = target;
    const CellData* m = gm.GetCellData(target->miNextIdx);
    if (!m || m->mFType != TileType::None || (!isleft && m->mBType == TileType::None) ||
        gm.GetBlockData(m->miIdx))
        return State::FindNext;
    return State::StopNext;
}
}  // namespace

BlockData::SideCheckState BlockData::GetSideMoveIndex(int& idx, bool isleft) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return SideCheckState::FindEnd;
    const CellData* c = gm->GetCellData(idx);
    return SideStep(*gm, c, idx, isleft);
}

bool BlockData::CheckSideMove() {
    GameManager* gm = GameManager::Instance();
    if (!gm || Blasting(*gm) || mbWaitChange || miCellIdx < 0) return false;
    const CellData* cell = gm->GetCellData(miCellIdx);
    if (cell) {
        // A free cell straight ahead: the fall goes first.
        const CellData* next = gm->GetCellData(cell->miNextIdx);
        if (next && next->mFType == TileType::None && next->mBType != TileType::None &&
            !gm->GetBlockData(next->miIdx))
            return false;
    }
    // Each step starts from the cell read last (the block's own, then the one stepped onto), which
    // the look has noted already.
    auto pass = [this, gm, cell](bool isleft) {
        int idx = miCellIdx;
        const CellData* at = cell;
        bool moved = false;
        for (int steps = 0; steps < kMaxPathSteps; ++steps) {
            const SideCheckState r = SideStep(*gm, at, idx, isleft);
            if (r == SideCheckState::FindEnd) break;
            miMoveIdx = idx;
            moved = true;
            if (r == SideCheckState::StopNext) break;
        }
        return moved;
    };
    if (!pass(true) && !pass(false)) return false;
    // The block leaves its column: the column gets a new block.
    if (!gm->CheckPrevStoneBlock(miCellIdx)) {
        gm->RequestRefill(gm->miCurFieldMapsIndex, miCellIdx);
        if (CellData* left = gm->GetCellData(miCellIdx)) left->isEmptyCell = false;
    }
    return true;
}

// --- Moving ---------------------------------------------------------------------------------------------

void BlockData::Move(bool isDrag) {
    GameManager* gm = GameManager::Instance();
    if (!gm || Blasting(*gm) || miMoveIdx == kNoMove) return;
    StopMoves();
    if (mBounceTween) {
        mBounceTween->Kill();
        mBounceTween.reset();
    }
    mState = BlockState::Move;
    miCellIdx = miMoveIdx;
    engine::GameObject* self = GetGameObject();
    mTarget = self->LocalPosition();
    if (miCellIdx >= 0) {
        if (const CellData* c = gm->GetCellData(miNo, miCellIdx))
            mTarget = c->GetGameObject()->LocalPosition();
    } else if (const CellData* s = gm->GetCellData(miNo, miNextIdxInNew)) {
        // Waiting slot -k lies k steps behind the start cell, against its fall.
        const Vector3 sp = s->GetGameObject()->LocalPosition();
        mTarget = sp;
        if (const CellData* n = gm->GetCellData(miNo, s->miNextIdx)) {
            const Vector3 np = n->GetGameObject()->LocalPosition();
            const float k = static_cast<float>(-miCellIdx);
            mTarget = {sp.x + k * (sp.x - np.x), sp.y + k * (sp.y - np.y), sp.z};
        }
    }
    const bool swap = !gm->mbAccelMove || gm->miDragMove != 0 || isDrag;
    gm->TraceMoveStarted(miNo, miCellIdx);
    if (swap)
        mMoveRoutine = gm->mStageTimers.StartRoutine(this, "Co_Move", Co_Move());
    else
        mMoveRoutine = gm->mStageTimers.StartRoutine(this, "Co_AccelMove", Co_AccelMove());
    UpdateData();
}

engine::Routine BlockData::Co_Move() {
    engine::GameObject* self = GetGameObject();
    Vector3 posTemp = self->LocalPosition();
    const Vector3 vDir = (mTarget - posTemp).Normalized();
    for (;;) {
        GameManager* gm = engine::Registered<GameManager>::Get();
        if (!gm) co_return;
        const float dt = engine::Time::DeltaTime();
        bool passed = false;
        if (gm->miDragMove != 0) {
            self->SetLocalPosition(
                Vector3::MoveTowards(self->LocalPosition(), mTarget, dt * gm->miBlockSwapSpeed));
        } else {
            posTemp += vDir * (dt * static_cast<float>(gm->miBlockSpeed));
            self->SetLocalPosition(posTemp);
            // An unclamped step that went past the target has arrived (it would never come back).
            const Vector3 left = mTarget - posTemp;
            passed = left.x * vDir.x + left.y * vDir.y + left.z * vDir.z < 0.0f;
        }
        if (passed || Vector3::Distance(self->LocalPosition(), mTarget) < 1.0f) {
            self->SetLocalPosition(mTarget);
            MoveFinish();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

engine::Routine BlockData::Co_AccelMove() {
    engine::GameObject* self = GetGameObject();
    const float fDist = Vector3::Distance(self->LocalPosition(), mTarget);
    const Vector3 vDir = (mTarget - self->LocalPosition()).Normalized();
    float fTotalDist = 0.0f;
    for (;;) {
        GameManager* gm = engine::Registered<GameManager>::Get();
        if (!gm) co_return;
        // The block rests one frame on its target before it arrives.
        if (fTotalDist >= fDist) {
            bounceCheck = true;
            self->SetLocalPosition(mTarget);
            MoveFinish();
            co_return;
        }
        const float fMove = engine::Time::DeltaTime() * static_cast<float>(gm->miBlockAccel);
        fTotalDist += fMove;
        if (fTotalDist >= fDist)
            self->SetLocalPosition(mTarget);
        else
            self->SetLocalPosition(self->LocalPosition() + vDir * fMove);
        co_await engine::NextFrame();
    }
}

void BlockData::MoveFinish() {
    GameManager* gm = GameManager::Instance();
    // A block hit on its way keeps dying.
    if (mState == BlockState::Move) mState = BlockState::CheckMove;
    miMoveIdx = kNoMove;
    if (gm) gm->SwapMoveFinished();
    if (miCellIdx >= 0) {
        const CellData* c = gm ? gm->GetCellData(miNo, miCellIdx) : nullptr;
        GetGameObject()->SetName(c ? RestingName(c->miX, c->miY) : std::string("Block"));
    } else {
        GetGameObject()->SetName("_Block_" + std::to_string(miNextIdxInNew) + "_" +
                                 std::to_string(miCellIdx.Get()));
    }
}

void BlockData::MoveFinishBounce() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const CellData* cell = gm->GetCellData(miCellIdx);
    if (!cell || cell->miNextIdx == -1 || !gm->GetBlockData(cell->miNextIdx)) return;
    engine::GameObject* self = GetGameObject();
    const float y = self->LocalPosition().y + 3.6f;
    std::weak_ptr<char> life = LifeToken();
    auto up = engine::tween::TransformTweens::LocalMoveY(self, y, 0.03f);
    up->SetEase(engine::tween::Ease::OutSine);
    up->OnComplete([this, life, self, y] {
        if (life.expired()) return;
        GameManager* g = engine::Registered<GameManager>::Get();
        auto down = engine::tween::TransformTweens::LocalMoveY(self, y - 3.6f, 0.03f);
        down->SetEase(engine::tween::Ease::OutSine);
        mBounceTween = g ? g->mStageTimers.Own(down) : down;
    });
    mBounceTween = gm->mStageTimers.Own(up);
}
