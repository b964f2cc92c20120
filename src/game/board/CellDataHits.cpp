// The hit rules of a cell: one hit on its front tile or on its back tile, the burst it shows, and the
// lock that keeps a freed cell from taking further hits for a moment.
#include <vector>

#include "engine/GameObject.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/board/TileTraits.h"
#include "game/core/GameManager.h"
#include "ui/UISprite.h"

namespace {
using engine::GameObject;

using cellfx::PlayEffect;
using cellfx::SetSprite;
using cellfx::Show;
// Both ends count. The test uses the enum's numeric values, so a type inserted between lo and hi
// joins the range.
bool Between(TileType t, TileType lo, TileType hi) {
    return static_cast<int>(t) >= static_cast<int>(lo) && static_cast<int>(t) <= static_cast<int>(hi);
}
// Keeps the distance from the start of one run of types and applies it to another: a tile two
// places after base becomes the one two places after to. Both runs must list their colours in the
// same order.
TileType Offset(TileType from, TileType base, TileType to) {
    return static_cast<TileType>(static_cast<int>(to) + static_cast<int>(from) - static_cast<int>(base));
}

// Ice of level 2 or 3 freezes the animation of the special under it.
void FreezeBlock(CellData& cell, GameManager& gm) {
    BlockData* block = gm.GetBlockData(cell.miNo, cell.miIdx);
    if (block && block->blockTwSet) block->SetBlockDisableTween();
}

// The last level of ice breaks. The block under it is free again; a compass dies with the ice.
void BreakIce(CellData& cell, GameManager& gm) {
    cell.mFType = TileType::None;
    PlayEffect("Effect_Pang_Ice");
    gm.Effects().CheckMissionBlockEffect(MissionType::Ice, BlockType::None, TileType::None, cell.WorldPos());
    gm.IceCreah = true;
    // Set directly instead of through FreeCell, because a block that was under the ice stays in
    // the cell and no refill is wanted.
    cell.bDeathWait = true;
    BlockData* block = gm.GetBlockData(cell.miNo, cell.miIdx);
    // Undoes the SetBlockDisableTween call that FreezeBlock made at the higher ice levels.
    if (block && block->blockTwSet) block->SetBlockEnableTween();
    if (!block) {
        // Only raises the request; FrontDeath reads it after its chain of branches and calls
        // FreeCell.
        cell.mbCreateBlock = true;
    } else if (block->mType == BlockType::Compass) {
        // The compass's death asks for its cell's new block itself; the cell asking again would drop a
        // second block into the top of its path.
        block->Death(true, false, false, false);
    }
}

// The last step of a rocket's run on its own cell: the rocket goes and the run is over.
void CloseRocket(CellData& cell, GameManager& gm) {
    cell.ImRocket = false;
    if (cell.RocketFinshFalse) return;
    // The position is read before the object is moved to the origin further down, so the burst
    // appears where the rocket stopped.
    const engine::Vector3 at = cell.Rocket_Obj ? cell.Rocket_Obj->WorldPosition() : cell.WorldPos();
    gm.ShowTilePangEffect(TileType::Rocket, at, 1.0f);
    cell.RocketDeath.clear();
    cell.mFType = TileType::None;
    cell.mbCreateBlock = true;
    if (cell.Rocket_Obj) {
        cell.Rocket_Obj->SetWorldPosition(engine::Vector3());
        cell.Rocket_Obj->SetActive(false);
    }
    // Takes this cell out of the list kept for its colour, since it no longer holds a rocket.
    if (std::vector<CellData*>* rockets = gm.ColorMachList(cell.RocketBlockColor))
        std::erase(*rockets, &cell);
    gm.EndSpecialPang("a rocket");
}
}  // namespace

engine::Vector3 CellData::WorldPos() const {
    return GetGameObject() ? GetGameObject()->WorldPosition() : engine::Vector3();
}

void CellData::FreeCell() {
    bDeathWait = true;
    // A cell with no predecessor (miPrevIdx below 0) has nothing to take a block from, so it asks
    // the manager for a new one. A cell with one, say miPrevIdx 12, is only marked empty.
    if (miPrevIdx < 0) {
        if (GameManager* gm = GameManager::Instance()) gm->RequestRefill(miNo, miIdx);
    } else {
        isEmptyCell = true;
    }
}

// Reads the tile type as it is now, so it must be called before the hit changes that type.
// FrontDeath and BackDeath both call it first.
void CellData::ShowEffect(bool FrontisTrue) {
    const TileType tile = FrontisTrue ? mFType : mBType;
    if (!FrontisTrue && tile == TileType::Iron_Slate) return;  // its own hit shows its burst
    if (GameManager* gm = GameManager::Instance()) gm->ShowTilePangEffect(tile, WorldPos(), 0.1f);
}

void CellData::SetDelayDestoryTime(float /*time*/, bool /*isJewelTile*/, bool isDestroyBySBlock,
                                   BlockType colorCheck) {
    // The hit lands at once, as the time is not used. Passing false for isMineCell means it can
    // never count as a rocket's closing hit.
    FrontDeath(isDestroyBySBlock, colorCheck, false);
}

void CellData::FrontDeath(bool isSBlock, BlockType colorCheck, bool isMineCell) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // A rocket's own closing hit is never dropped: the run it ends holds iSpecialPang raised.
    const bool closing = isMineCell && ImRocket && mFType == TileType::Rocket;
    if (mfDeathElapseTime_Count > 0.0f && !closing) return;
    // Cleared first so that only the branch taken by this hit can ask for a refill, not a request
    // left from an earlier one.
    mbCreateBlock = false;
    if (GameManager::GetEffectTypeByBlockType(mFType) != EffectType::GoldBarShot) ShowEffect(true);
    const auto mission = [&](MissionType type) {
        gm->Effects().CheckMissionBlockEffect(type, BlockType::None, TileType::None, WorldPos());
    };

    // One hit takes one level, chosen by the type held when it lands: FSlateLv4 becomes FSlateLv3
    // and the chain ends there.
    const TileType f = mFType;
    if (f == TileType::FSlateLv4) {
        mFType = TileType::FSlateLv3;
    } else if (f == TileType::FSlateLv3) {
        mFType = TileType::FSlateLv2;
    } else if (f == TileType::FSlateLv2) {
        mFType = TileType::FSlateLv1;
        PlayEffect("Effect_Pang_Fslate");
    } else if (f == TileType::FSlateLv1 || Between(f, TileType::FSlate_Red, TileType::FSlate_Purple)) {
        // The last plain level and the single-level coloured slates end alike: the tile goes, the
        // mission counts and the cell is refilled.
        mFType = TileType::None;
        PlayEffect("Effect_Pang_Fslate");
        mission(MissionType::fSlate);
        mbCreateBlock = true;
    } else if (Between(f, TileType::FSlate_Red_Lv2, TileType::FSlate_Purple_Lv2)) {
        mFType = Offset(f, TileType::FSlate_Red_Lv2, TileType::FSlate_Red);
        PlayEffect("Effect_Pang_Fslate");
    } else if (f == TileType::PrisonLv2) {
        mFType = TileType::PrisonLv1;
        PlayEffect("Effect_Pang_Prison");
        SetSprite(PrisonFront, "Prison_Lv1");
    } else if (f == TileType::PrisonLv1) {
        // mbCreateBlock stays false, so opening the prison does not free the cell or ask for a new
        // block.
        mFType = TileType::None;
        PlayEffect("Effect_Pang_Prison");
        mission(MissionType::Prison);
        Show(PrisonObj, false);
    } else if (f == TileType::BlindLv4) {
        mFType = TileType::BlindLv3;
    } else if (f == TileType::BlindLv3) {
        mFType = TileType::BlindLv2;
        gm->IceCreah = true;
        FreezeBlock(*this, *gm);
    } else if (f == TileType::BlindLv2) {
        mFType = TileType::BlindLv1;
        PlayEffect("Effect_Pang_Ice");
        gm->IceCreah = true;
        FreezeBlock(*this, *gm);
    } else if (f == TileType::BlindLv1) {
        BreakIce(*this, *gm);
    } else if (f == TileType::Web) {
        mFType = TileType::None;
        gm->mbInfectionCheck = true;
        mbCreateBlock = true;
    } else if (f == TileType::Bag) {
        // The type is kept, so every further hit counts again for the mission and in CountBagHit.
        PlayEffect("Effect_Pang_Bag");
        mission(MissionType::Bag);
        SetSprite(mImgFrontTile, "Bag_Open");
        gm->CountBagHit();
    } else if (f == TileType::Torch_Off) {
        // A lit torch has its own type, which this branch does not match, so the mission counts
        // each torch once when it is lit.
        mFType = TileType::Torch_On;
        PlayEffect("Effect_Pang_Torch");
        mission(MissionType::Torch);
    } else if (f == TileType::Cave_Open) {
        mFType = TileType::None;
        PlayEffect("Effect_Pang_Cave");
        mission(MissionType::Cave);
        Show(ImgCaveObj, false);
        mbCreateBlock = true;
    } else if (Between(f, TileType::GoldBar_UL, TileType::GoldBar_DR) || f == TileType::GoldBar_UL_9) {
        // The hit may land on any tile of the square; the parent index brings it to the shared
        // count. mbCreateBlock stays false because destroying the group already frees every cell
        // in it, this one included.
        CheckGoldBarHp(mIBigCellParentIndex, f);
    } else if (f == TileType::IronBox_Lv2 || f == TileType::IronBox_Lv1) {
        // Only a hit with isSBlock set wears the box down. From IronBox_Lv2 it takes two: the
        // first leaves IronBox_Lv1 in place, the second empties the cell.
        if (!isSBlock) return;
        PlayEffect("Effect_Pang_Cave");
        if (f == TileType::IronBox_Lv2) {
            mFType = TileType::IronBox_Lv1;
        } else {
            mFType = TileType::None;
            mission(MissionType::IronBox);
            mbCreateBlock = true;
        }
    } else if (TileTraits::Of(f).Is(TileTraits::kCrayon)) {
        CheckCrayonHP(mIBigCellParentIndex, colorCheck);
    } else if (TileTraits::Of(f).Is(TileTraits::kMapExtend)) {
        // The reverse of the iron box: a hit with isSBlock set leaves this tile as it is.
        if (isSBlock) return;
        mFType = TileType::None;
        PlayEffect("Effect_Pang_MapExtend");
        SetSprite(mImgBack, "TileDefault");
        // Called after the type has been cleared, so the outline is worked out with this cell
        // already opened.
        gm->SettingCellOutLine();
        mbCreateBlock = true;
    } else if (Between(f, TileType::TimeBoom_UL, TileType::TimeBoom_CR9)) {
        PlayEffect("Effect_Pang_TimeBomb_Matching");
        CheckTimeBombHP(mIBigCellParentIndex_Time);
    } else if (f == TileType::Bubble) {
        // While Bubble_Create is set the bubble survives the hit. Otherwise it goes without a
        // refill, as mbCreateBlock stays false.
        if (!Bubble_Create) {
            mFType = TileType::None;
            PlayEffect("Effect_Pang_Bubble");
            mission(MissionType::Bubble);
            Show(Bubble, false);
            std::erase(gm->BubbleTotal, this);
            gm->CountBubbleBurst();
        }
    } else if (TileTraits::Of(f).Is(TileTraits::kGeyser)) {
        if (gm->mbFinaleDone || gm->mbFinaleDone2) return;
        PlayEffect("Effect_Pang_Geysers");
        CheckGeysersHp(mIBigCellParentIndex_Geysers);
    } else if (f == TileType::Ink) {
        // Same guard as for the bubble, but here the cell is refilled.
        if (!Ink_Create) {
            mFType = TileType::None;
            Show(Ink, false);
            InkPangChange();
            std::erase(gm->InkCell, this);
            gm->Ink_DrumNearPang = true;
            mbCreateBlock = true;
        }
    } else if (f == TileType::InkDrum) {
        // The drum keeps its type; the hit only raises the flag that bursting ink raises too.
        gm->Ink_DrumNearPang = true;
    } else if (f == TileType::HangingScroll) {
        PlayEffect("Effect_Pang_Scroll");
        // Each scroll cell passes its hit to the cell at ScrollMCellindex, which does the rolling.
        if (CellData* start = gm->GetCellData(miNo, ScrollMCellindex)) start->Funtion_RollScroll();
    } else if (f == TileType::Rocket) {
        // An ordinary hit leaves the rocket tile in place; only the closing hit ends its run.
        if (closing) CloseRocket(*this, *gm);
    }

    // The single place where the branches' refill requests are carried out. UpdateData follows so
    // that it works on the new type and flags.
    if (mbCreateBlock) FreeCell();
    UpdateData();
}

void CellData::BackDeath(bool Sblock) {
    // The back tile can be hit only once the front tile is gone, and it obeys the same lock as
    // FrontDeath.
    if (mfDeathElapseTime_Count > 0.0f || mFType != TileType::None || mBType == TileType::Normal) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    ShowEffect(false);
    const auto mission = [&](MissionType type) {
        gm->Effects().CheckMissionBlockEffect(type, BlockType::None, TileType::None, WorldPos());
    };
    switch (mBType) {
        // Each hit takes one level, so BSlateLv3 needs three to reach Normal, and the mission
        // counts only on the third.
        case TileType::BSlateLv3:
            mBType = TileType::BSlateLv2;
            break;
        case TileType::BSlateLv2:
            mBType = TileType::BSlateLv1;
            PlayEffect("Effect_Pang_BSlate");
            break;
        case TileType::BSlateLv1:
            mBType = TileType::Normal;
            PlayEffect("Effect_Pang_BSlate");
            mission(MissionType::bSlate);
            break;
        case TileType::Multi01:
            mBType = TileType::Normal;
            mission(MissionType::Multi01);
            gm->mbInfectionCheck = true;
            break;
        case TileType::JewelDust_Lv2:
            mBType = TileType::JewelDust_Lv1;
            PlayEffect("Effect_Pang_JewelDust");
            break;
        case TileType::JewelDust_Lv1:
            mBType = TileType::Normal;
            PlayEffect("Effect_Pang_JewelDust");
            break;
        case TileType::Iron_Slate:
            // Without Sblock the slate stays. ShowEffect leaves this tile out, so the burst is
            // shown here and only when the slate really breaks.
            if (Sblock) {
                mBType = TileType::Normal;
                PlayEffect("Effect_Pang_BSlate");
                mission(MissionType::Iron_Slate);
                gm->ShowTilePangEffect(TileType::Iron_Slate, WorldPos(), 0.1f);
            }
            break;
        default:
            break;
    }
    // There is no FreeCell here: losing a back tile does not empty the cell, so no new block is
    // requested.
    UpdateData();
}
