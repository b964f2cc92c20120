// The special pairs a swap sets off (the walks over the specials left on the board are the finale's).
#include <string>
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
    // The colour-bomb pairs are left to the match check until the colour bomb's blasts are built.
    if (pair != SPangType::LineX2 && pair != SPangType::LineBomb && pair != SPangType::BombX2) return false;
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
        default:
            return false;
    }
    partner->Death(false, true, false, false);
    return true;
}

