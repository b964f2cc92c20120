// The special pairs a swap sets off, colour bombs with theirs (the walks over the specials left on the
// board are the finale's).
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/blocks/BlockData.h"
#include "game/core/GameManager.h"
#include "game/rules/RulesState.h"
#include "ui/UISprite.h"

namespace {

// The base sprite emptied and the frame-animation sprite hidden: the pair's blast shows the block.
void Blank(BlockData* b) {
    if (b->mBaseImg) b->mBaseImg->SetSpriteName("");
    if (b->Object_AnimationSprite) b->Object_AnimationSprite->SetActive(false);
}

}  // namespace

bool RulesState::SetSBlockPangData() {
    GameManager& gm = Hub();
    const SPangType pair = mSPang;
    mSPang = SPangType::None;
    if (pair == SPangType::None) return false;
    BlockData* runner = gm.GetBlockData(miMovedIdx1);
    BlockData* partner = gm.GetBlockData(miMovedIdx2);
    if (!runner || !partner) {
        engine::LogError("special pair " + std::to_string(static_cast<int>(pair)) + ": no block on cell " +
                         std::to_string(runner ? miMovedIdx2 : miMovedIdx1) + "; the match check decides");
        return false;
    }
    runner->CheckMission();
    partner->CheckMission();
    switch (pair) {
        case SPangType::LineX2:
            runner->LineLinePang();
            partner->mSType = SBlockType::None;
            break;
        case SPangType::LineBomb:
            if (runner->mSType == SBlockType::Bomb) runner->mSType = partner->mSType;
            Blank(runner);
            runner->LineBombPang();
            Blank(partner);
            partner->mSType = SBlockType::None;
            break;
        case SPangType::BombX2:
            runner->BombBombPang();
            partner->mSType = SBlockType::None;
            break;
        case SPangType::LineColorBomb:
        case SPangType::BombColorBomb:
        case SPangType::ColorBomb: {
            // The colour bomb runs, whichever was dragged, with its partner's colour. The partner goes
            // first, so it is never one of the blast's targets.
            if (runner->mSType != SBlockType::ColorBomb) std::swap(runner, partner);
            runner->mType = partner->mType;
            partner->mSType = SBlockType::None;
            partner->Death(false, true, false, false);
            if (pair == SPangType::LineColorBomb)
                runner->LineColorBombPang();
            else if (pair == SPangType::BombColorBomb)
                runner->BombColorBombPang();
            else
                runner->ColorBombPang();
            return true;
        }
        case SPangType::ColorBombX2:
            partner->mSType = SBlockType::None;
            partner->Death(false, false, false, false);
            runner->mSType = SBlockType::None;
            runner->ColorBombColorBombPang();
            return true;
        default:
            return false;
    }
    partner->Death(false, true, false, false);
    return true;
}

