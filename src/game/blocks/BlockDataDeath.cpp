// A hit on a block: what it does by the block's kind, the tail every hit runs (missions, refill, the
// cell's tiles, points), the death itself, and the spreads of a bubble growth and an ink can.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "game/blocks/BlockData.h"
#include "game/blocks/BlockTraits.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/core/GameManager.h"
#include "tween/TweenManager.h"
#include "ui/Color.h"
#include "ui/UISprite.h"

namespace {
using cellfx::PlayEffect;
using cellfx::Show;

// The eight neighbours in the order the spreads visit them.
constexpr int kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
}  // namespace

void BlockData::AddPoints(int points) {
    if (GameManager* gm = GameManager::Instance()) gm->UpdateMission_Score(points);
}

void BlockData::SendFlight(MissionType mission, BlockType kind) {
    if (GameManager* gm = GameManager::Instance())
        gm->Effects().CheckMissionBlockEffect(mission, kind, TileType::None,
                                              GetGameObject()->WorldPosition());
}

void BlockData::Death(bool bEffect, bool bSplash, bool /*skillBomb_*/, bool nearSblock) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    CellData* cell = miCellIdx >= 0 ? gm->GetCellData(miNo, miCellIdx) : nullptr;

    // --- Entry ---
    if (mState == BlockState::Death) {
        const bool blocker = gm->IsDisBlock(this) || gm->isColorDisBlock(this) || gm->IsCastella(this);
        if (nearSblock && cell && !gm->IsExistFrontTile(cell) && !blocker) cell->BackDeath(true);
        return;
    }
    if (!mTombChildList.empty()) return;
    Show(ShineBlock, false);
    if (mState == BlockState::None) return;

    // --- By kind ---
    const bool covered = cell && gm->IsExistFrontTile(cell);
    bool refill = true;
    bool dies = true;
    if (gm->IsDisBlock(this) || gm->isColorDisBlock(this)) {
        switch (mType) {
            case BlockType::DisBLv02:
            case BlockType::DisBLv03:
            case BlockType::DisBLv04:
                if (!covered) mType = static_cast<BlockType>(static_cast<int>(mType) - 1);
                dies = false;
                break;
            case BlockType::MarbleLv1_On:
                PlayEffect("Effect_Pang_Marble_On");
                // Under a cover it stays on the board and is collected when hit uncovered.
                if (!covered) SendFlight(MissionType::Marble, mType);
                break;
            case BlockType::MarbleLv1_Off:
                if (!covered) {
                    PlayEffect("Effect_Pang_Marble_Off");
                    mType = BlockType::MarbleLv1_On;
                    iMarbleCheck = 2;
                    refill = false;
                }
                dies = false;
                break;
            case BlockType::MarbleLv2_On:
            case BlockType::MarbleLv2_Off:
                dies = false;
                break;
            case BlockType::Letter_Lock:
                if (!covered) {
                    PlayEffect("Effect_Pang_Letter_Lock");
                    mType = BlockType::Letter_Unlock;
                }
                dies = false;
                break;
            case BlockType::Letter_Unlock:
                PlayEffect("Effect_Pang_Letter_Unlock");
                if (!covered) SendFlight(MissionType::Letter, mType);
                break;
            case BlockType::Bubble_CancerLv1:
                if (!covered) {
                    PlayEffect("Effect_Pang_Bubble_Cancer");
                    Bubble_CancerPang();
                }
                break;
            case BlockType::MoveBox:
                if (!covered) {
                    gm->Effects().AddPangEffect(mType, GetGameObject()->WorldPosition(), 0.1f);
                    // The moves count at once, so a board that settles sooner cannot fail without
                    // them; only the display follows.
                    if (!gm->mbStageComplete) {
                        gm->PlusMoveCount(5);
                        gm->mStageTimers.DelayedCall(0.5f, gm, [] {
                            if (GameManager* g = engine::Registered<GameManager>::Get())
                                g->Hud().UpdateText();
                        });
                    }
                }
                break;
            case BlockType::Ink_Can:
                if (!covered) {
                    gm->SetInk_DrumNearPang();
                    PlayEffect("Effect_Pang_InkCan");
                    Ink_CanPang();
                }
                break;
            default:  // DisBLv01 and the colour blockers
                if (!covered) {
                    if (mType == BlockType::DisBLv01) gm->PlusMissionDisBlockCount();
                    gm->PlusDisBlock();
                    SendFlight(MissionType::DisBlock, mType);
                }
                break;
        }
    } else if (gm->IsCastella(this)) {
        gm->Effects().AddPangEffect(mType, GetGameObject()->WorldPosition(), 0.1f);
        PlayEffect("Effect_Pang_Castella");
        dies = CastellaHit();
    } else if (mType == BlockType::Compass) {
        if (!covered) SendFlight(MissionType::Compass, BlockType::None);
    } else if (mType == BlockType::Artifact || mType == BlockType::Artifact_B) {
        if (!covered) {
            const bool a = mType == BlockType::Artifact;
            SendFlight(a ? MissionType::Artifact : MissionType::Artifact_B, BlockType::None);
            gm->PlusMissionFindTreasureCount(!a);
            DarumaSpriteChange = false;
        }
    } else {
        // The first rocket of the block's colour not yet flying takes one unit of fuel.
        if (std::vector<CellData*>* rockets = gm->ColorMachList(mType)) {
            auto idle = std::find_if(rockets->begin(), rockets->end(),
                                     [](const CellData* rocket) { return !rocket->RocketPlaying; });
            if (idle != rockets->end()) (*idle)->RocketFuelfilling();
        }
        // A special always splashes its neighbours, a plain block when asked.
        if (!covered && (mSType != SBlockType::None || bSplash))
            gm->SearchNearSplashTileAndBlock(this, miCellIdx);
    }

    // --- The tail of every hit ---
    // Becoming a special in this very match pass: spared.
    if (miProtectCount == gm->miCheckMatchCount) return;
    CheckMission();
    if (!cell) return;
    if (covered) {
        AddPoints(10);
        cell->FrontDeath(false, BlockType::None, false);
    } else if (!gm->IsDisBlock(this) && !gm->isColorDisBlock(this) && !gm->IsCastella(this) &&
               cell->mFType != TileType::Bubble) {
        cell->BackDeath(nearSblock);
    }
    if (mBlockerType != BlockType::None) {
        UpdateData();
        AddPoints(10);
        return;
    }
    if (covered || !dies) {
        // A block that survives the hit on its way down keeps falling.
        UpdateData();
        if (bEffect) {
            ShowEffect();
            PlaySoundEffect();
            AddPoints(10);
        }
        return;
    }
    StopMoves();
    // Only a block that leaves its cell owes its column a new one: a refill owed for a block that
    // stays would bring one block too many, which then waits above a full column for ever.
    if (refill) {
        if (cell->miPrevIdx >= 0)
            cell->isEmptyCell = true;
        else
            gm->RequestRefill(cell->miNo, cell->miIdx);
    }
    Die(bEffect);
}

void BlockData::Die(bool bEffect) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    engine::tween::TweenManager::Instance().Kill(GetGameObject());
    mState = BlockState::Death;
    SetBlockColor(engine::ui::Color::White());
    mfDeathElapseTime = 0.0f;
    Show(mBombSpark, false);
    if (mSType != SBlockType::Bomb && mBaseImg) mBaseImg->SetSpriteName("");
    ShowFrameSprite(false);
    // A dying special sets off its blast (LinePang, BombPang, ColorBombPang: the one call point of the
    // blasts), counted toward the chain.
    switch (mSType) {
        case SBlockType::VLine:
        case SBlockType::HLine:
            AddPoints(10);
            LinePang();
            gm->CountChainGimmick();
            return;
        case SBlockType::Bomb:
            BombPang();
            gm->CountChainGimmick();
            break;
        case SBlockType::ColorBomb:
            // With no colour left on the board it dies without going off.
            mType = gm->GetRandomBlockTypeInMap();
            if (mType != BlockType::None) {
                ColorBombPang();
                gm->CountChainGimmick();
            }
            break;
        default:
            break;
    }
    if (bEffect) {
        ShowEffect();
        PlaySoundEffect();
        AddPoints(10);
    }
}

bool BlockData::CastellaHit() {
    GameManager* gm = GameManager::Instance();
    switch (mBlockerType) {
        case BlockType::Castella_Lv1: {
            mBlockerType = BlockType::None;
            Show(mCastella, false);
            if (gm) gm->RemoveCastellaBlock(this);
            bool survives = false;
            if (mSType != SBlockType::None) {
                mType = Save_mType;
                survives = true;
            } else {
                mType = BlockType::Random;
                if (Save_mType == BlockType::Sugar) {
                    Show(mSugar, false);
                    SendFlight(MissionType::Castella, BlockType::None);
                }
            }
            CastellaCheckAndImgChange();
            return !survives;
        }
        case BlockType::Castella_Lv2:
            mBlockerType = mType = BlockType::Castella_Lv1;
            if (Save_mType == BlockType::Sugar) Show(mSugar, true);
            Show(mCastellaLevel, false);
            return false;
        case BlockType::Castella_Lv3:
        case BlockType::Castella_Lv4:
        case BlockType::Castella_Lv5: {
            const int level = static_cast<int>(mBlockerType) - static_cast<int>(BlockType::Castella_Lv1);
            mBlockerType = mType = static_cast<BlockType>(static_cast<int>(mBlockerType) - 1);
            auto* badge = mCastellaLevel ? mCastellaLevel->GetComponent<engine::ui::UISprite>() : nullptr;
            if (badge) badge->SetSpriteName("castella_level_0" + std::to_string(level - 1));
            return false;
        }
        default:
            // A castella kind without a standing castella: it goes like a level 1 over a plain block.
            mBlockerType = BlockType::None;
            mType = BlockType::Random;
            return true;
    }
}

bool BlockData::MissionValueMatches(int value) const {
    if (value == static_cast<int>(mType)) return true;
    switch (static_cast<BlockType>(value)) {
        case BlockType::AllVLine:
            return mSType == SBlockType::VLine;
        case BlockType::AllHLine:
            return mSType == SBlockType::HLine;
        case BlockType::AllBomb:
            return mSType == SBlockType::Bomb;
        case BlockType::ColorBomb:
            return mSType == SBlockType::ColorBomb;
        default:
            return false;
    }
}

void BlockData::CheckMission() {
    GameManager* gm = GameManager::Instance();
    if (!gm || mbCheckMissionDone || gm->mbStageComplete) return;
    mbCheckMissionDone = true;
    // The slots of the map being played, up to its own goal (the block test reads the same).
    const MapData* map = gm->CurrentMissionMap();
    if (!map) return;
    for (int i = 0; i < gm->GetMissionTypeCnt() && i < 3; ++i) {
        const MissionType type = gm->GetMissionType(i);
        if (type != MissionType::Block && type != MissionType::DisColor) continue;
        if (!MissionValueMatches(map->miM_Value[static_cast<size_t>(i)])) continue;
        if (gm->GetMissionBlockCount(i) < map->miM_Count[static_cast<size_t>(i)])
            gm->PlusMissionBlockCount(i);
    }
}

void BlockData::Bubble_CancerPang() {
    GameManager* gm = GameManager::Instance();
    const CellData* own = gm ? gm->GetCellData(miNo, miCellIdx) : nullptr;
    if (!own) return;
    gm->Effects().AddPangEffect(BlockType::Bubble_CancerLv1, GetGameObject()->WorldPosition(), 0.5f);
    for (const auto& d : kAround) {
        const int idx = GameManager::GetIdx(own->miX + d[0], own->miY + d[1]);
        if (idx != GameManager::kOffBoard) mFypeCheak(idx);
    }
    PlayEffect("Effect_Pang_Bubble_Cancer_SpreadBubble");
}

void BlockData::mFypeCheak(int indexCell) {
    GameManager* gm = GameManager::Instance();
    CellData* cell = gm ? gm->GetCellData(miNo, indexCell) : nullptr;
    if (!cell || cell->mFType != TileType::None || cell->mBType == TileType::None) return;
    cell->mFType = TileType::Bubble;
    cell->Bubble_Create = true;
    gm->AddBubbleCell(cell);
    cell->UpdateData();
}

void BlockData::Ink_CanPang() {
    GameManager* gm = GameManager::Instance();
    const CellData* own = gm ? gm->GetCellData(miNo, miCellIdx) : nullptr;
    if (!own) return;
    gm->Effects().AddPangEffect(BlockType::Ink_Can, GetGameObject()->WorldPosition(), 0.5f);
    for (const auto& d : kAround) {
        const int idx = GameManager::GetIdx(own->miX + d[0], own->miY + d[1]);
        if (idx == GameManager::kOffBoard) continue;
        if (CellData* c = gm->GetCellData(miNo, idx)) InkCanCheak(c);
    }
    for (CellData* ink : gm->InkCell)
        if (ink) ink->InkImageCange();
    // The ink can uses the bubble spread sound.
    PlayEffect("Effect_Pang_Bubble_Cancer_SpreadBubble");
}

void BlockData::InkCanCheak(CellData* _Ink) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !_Ink || _Ink->mFType != TileType::None || _Ink->mBType == TileType::None) return;
    const BlockData* b = gm->GetBlockData(_Ink->miNo, _Ink->miIdx);
    if (b && b->mState != BlockState::Death &&
        (gm->IsDisBlock(b) || gm->IsCastella(b) || BlockTraits::Of(b->mType).Is(BlockTraits::kArtifact)))
        return;
    _Ink->InkSetting(true);
}
