// The hub's side of ink and ice: after a counted move in which no ink was touched one ink cell spreads
// onto a neighbouring block, new ink becomes real ink at the end of a matching pass, and after a counted
// move in which no ice broke one iceberg freezes or thickens the ice on a block beside it.
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "game/blocks/BlockData.h"
#include "game/board/BoardState.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/core/GameManager.h"
#include "tween/TransformTweens.h"

namespace {
constexpr float kDropFlight = 0.3f;
}  // namespace

void BoardState::InkImgSetting() {
    TraceStep("InkImgSetting");
    for (CellData* cell : std::vector<CellData*>(InkCell)) cell->InkImageCange();
}

void BoardState::PrepareInkSort() {
    MaxSortInt = static_cast<int>(InkCell.size());
}

void BoardState::InkSort() {
    TraceStep("InkSort");
    // Each try shuffles the ink cells and asks the first for a target; a failed try spends one of
    // MaxSortInt and tries again, so at most MaxSortInt + 1 tries are made.
    for (bool retry = false;; retry = true) {
        if (InkCell.empty()) return;
        if (static_cast<int>(InkCell.size()) < PestInkTotal || Ink_DrumNearPang) {
            InkImgSetting();
            Ink_DrumNearPang = false;
            break;
        }
        if (MaxSortInt < 0) {
            if (!retry) return;
            break;
        }
        engine::Random::Shuffle(InkCell);
        CellData* source = InkCell.front();
        CellData* target = source->SpreadCell();
        if (!target) {
            --MaxSortInt;
            continue;
        }
        engine::GameObject* drop = InkSpread.Get();
        if (drop) {
            drop->SetWorldPosition(source->WorldPos());
            drop->SetActive(true);
        }
        target->InkSetting(false);
        cellfx::PlayEffect("Effect_Ink_Spread");
        const auto landed = [target, life = std::weak_ptr<char>(target->LifeToken())] {
            GameManager* gm = GameManager::Instance();
            if (life.expired()) return;
            target->UpdateData();
            if (!gm) return;
            gm->InkImgSetting();
            if (engine::GameObject* o = gm->InkSpread.Get()) o->SetActive(false);
        };
        if (drop) {
            mStageTimers.Own(engine::tween::TransformTweens::Move(drop, target->WorldPos(), kDropFlight))
                ->OnComplete(landed);
        } else {
            mStageTimers.DelayedCall(kDropFlight, target, landed);
        }
        break;
    }
    PestInkTotal = static_cast<int>(InkCell.size());
}

void BoardState::Ink_SpreadSetting() {
    TraceStep("Ink_SpreadSetting");
    for (CellData* cell : std::vector<CellData*>(InkCell)) {
        if (!cell->Ink_Create) continue;
        cell->Ink_Create = false;
        if (BlockData* block = GetBlockData(cell->miNo, cell->miIdx)) block->Delete(true);
        cell->mFType = TileType::Ink;
        cell->UpdateData();
    }
}

void BoardState::IceMaker() {
    TraceStep("IceMaker");
    if (IceCreah) {
        IceCreah = false;
        return;
    }
    if (IceBregM.empty()) return;
    MaxIceAge = 12;
    IceBregM[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(IceBregM.size())))]->IceAge();
}
