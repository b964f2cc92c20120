// The special pairs a swap sets off, and the walks over the specials left on the board.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/blocks/BlockData.h"
#include "game/core/GameManager.h"
#include "game/rules/RulesState.h"
#include "ui/UISprite.h"

namespace {

// A block of the map being played that stands on the board (not pooled).
bool OnPlayedBoard(const GameManager& gm, const BlockData* b) {
    return b && b->miNo == gm.miCurFieldMapsIndex && b->miCellIdx >= 0 &&
           b->mState != BlockData::BlockState::None;
}

bool IsSpecial(SBlockType t) {
    return t != SBlockType::None && t != SBlockType::Count;
}

// The base sprite emptied and the frame-animation sprite hidden: the pair's blast shows the block.
void Blank(BlockData* b) {
    if (b->mBaseImg) b->mBaseImg->SetSpriteName("");
    if (b->Object_AnimationSprite) b->Object_AnimationSprite->SetActive(false);
}

// Every block of the played board that `pick` takes, set off in list order (collected first: a death
// can change the list).
template <class Pick>
void KillAll(GameManager& gm, Pick pick) {
    std::vector<BlockData*> doomed;
    for (BlockData* b : gm.mBlockDataList)
        if (OnPlayedBoard(gm, b) && pick(*b)) doomed.push_back(b);
    for (BlockData* b : doomed) b->Death(true, true, false, false);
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

void RulesState::ColorBombDeath() {
    GameManager& gm = Hub();
    KillAll(gm, [](const BlockData& b) { return b.mSType == SBlockType::ColorBomb; });
}

void RulesState::SBlockDeath() {
    GameManager& gm = Hub();
    KillAll(gm, [](const BlockData& b) { return IsSpecial(b.mSType); });
}

bool RulesState::IsExistSBlock() const {
    const GameManager& gm = Hub();
    for (const BlockData* b : gm.mBlockDataList)
        if (OnPlayedBoard(gm, b) && IsSpecial(b->mSType)) return true;
    return false;
}

bool RulesState::IsExistColorBomb() const {
    const GameManager& gm = Hub();
    for (const BlockData* b : gm.mBlockDataList)
        if (OnPlayedBoard(gm, b) && b->mSType == SBlockType::ColorBomb) return true;
    return false;
}
