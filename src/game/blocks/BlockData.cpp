#include "game/blocks/BlockData.h"

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "game/blocks/BlockTraits.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "tween/TweenManager.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

namespace {
void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

BlockData::BlockData() = default;

BlockData::~BlockData() {
    if (GameManager* gm = engine::Registered<GameManager>::Get()) gm->ForgetBlock(this);
}

void BlockData::Awake() {
    engine::GameObject* self = GetGameObject();
    if (engine::GameObject* o = self->Find("BaseImg")) mBaseImg = o->GetComponent<engine::ui::UISprite>();
    mCastella = self->Find("Castella");
    mSugar = self->Find("Castella/Sugar");
    mCastellaLevel = self->Find("Castella/CastellaLevel");
    mTimeBombObj = self->Find("TimeBomb");
    if (engine::GameObject* o = self->Find("TimeBomb/Label"))
        mTimeBombLabel = o->GetComponent<engine::ui::UILabel>();
    DarumaSpriteChange = false;
    BindCastellaPieces();
}

void BlockData::TakePlace(int iNo, int iCellIdx, BlockType type, int iTimeBomb) {
    mBlockerType = BlockType::None;
    miNo = iNo;
    miCellIdx = iCellIdx;
    mType = type;
    miTimeBombCount = iTimeBomb;
    NomalPang = false;
    DarumaSpriteChange = false;  // a new set-up draws a new artifact picture
}

void BlockData::SetData(int iNo, int iCellIdx, BlockType type, int iTimeBomb) {
    if (type == BlockType::Random)
        if (GameManager* gm = GameManager::Instance()) type = gm->GetRandomType_First(iNo, iCellIdx);
    TakePlace(iNo, iCellIdx, type, iTimeBomb);
    SetSkillType(mType);
    InitData();
}

void BlockData::SetData_Link(int iNo, int iCellIdx, BlockType type, SBlockType stype, int iTimeBomb) {
    TakePlace(iNo, iCellIdx, type, iTimeBomb);
    mSType = stype;
    if (mBaseImg) mBaseImg->SetAlpha(1.0f);
    InitData();
}

void BlockData::SetSkillType(BlockType type) {
    const int code = static_cast<int>(type);
    if (code >= 1 && code <= 36) {
        mType = BlockTraits::NormalType(code);
        mSType = BlockTraits::Of(type).variant;
    } else {
        mType = type;
        mSType = SBlockType::None;
    }
    if (mType == BlockType::ColorBomb || mType == BlockType::Bomb01) {
        mType = BlockType::Bomb01;
        mSType = SBlockType::ColorBomb;
    }
}

void BlockData::InitData() {
    mState = mType == BlockType::Empty ? BlockState::Death : BlockState::Wait;
    miMoveIdx = -999;
    mbDeath = false;
    miMatchNo = 0;
    miProtectCount = -1;
    Show(mCastella, false);
    Show(mSugar, false);
    Show(mCastellaLevel, false);
    mbWaitChange = false;
    mWaitSBlockType = SBlockType::None;
    mTombChildList.clear();
    if (miTimeBombCount > 0) {
        ++miTimeBombCount;
        mbTimeBomb = true;
        Show(mTimeBombObj, true);
    } else {
        mbTimeBomb = false;
        Show(mTimeBombObj, false);
    }
    mfDeathElapseTime = 0.0f;
    mbCheckMissionDone = false;
    UpdateData();
}

void BlockData::UpdateData() {
    std::string name;
    if (miCellIdx >= 0) {
        const bool artifact = BlockTraits::Of(mType).Is(BlockTraits::kArtifact);
        GameManager* gm = GameManager::Instance();
        if (artifact) {
            if (!DarumaSpriteChange) {
                if (gm) name = gm->GetBlockSpriteNameByType(mType, mSType);
                DarumaSpriteChange = true;
                if (mBaseImg) mBaseImg->SetSpriteName(name);
            }
        } else if (gm) {
            name = gm->GetBlockSpriteNameByType(mType, mSType);
        }
        if (!artifact && mBaseImg) mBaseImg->SetSpriteName(name);
    } else if (mBaseImg) {
        mBaseImg->SetSpriteName("");
    }
    if (mBaseImg) {
        // Lines and colour bombs draw their frame animation in place of the base picture.
        const bool frameOnly =
            mSType == SBlockType::VLine || mSType == SBlockType::HLine || mSType == SBlockType::ColorBomb;
        mBaseImg->GetGameObject()->SetActive(!frameOnly);
    }
    if (!mbTimeBomb) {
        miTimeBombCount = 0;
        Show(mTimeBombObj, false);
    } else if (miTimeBombCount > 0 && mTimeBombLabel) {
        mTimeBombLabel->SetText(std::to_string(miTimeBombCount));
    }
    if (mType == BlockType::Bomb01 && mSType == SBlockType::None) mState = BlockState::Death;
}

void BlockData::Delete(bool bRemove) {
    engine::GameObject* self = GetGameObject();
    engine::tween::TweenManager::Instance().Kill(self);
    bColorBombTarget = false;
    isMachingtrue = false;
    isTombBlock = false;
    NomalPang = false;
    mState = BlockState::None;
    mbDeath = true;
    miMatchNo = 0;
    self->SetWorldPosition(engine::Vector3());
    Save_mType = BlockType::None;
    Show(mCastella, false);
    Show(mSugar, false);
    if (mBaseImg) mBaseImg->SetSpriteName("");
    self->SetLocalRotation(engine::Vector3());
    GameManager* gm = GameManager::Instance();
    if (gm) {
        std::erase(gm->CastellaBlock, this);
        if (engine::GameObject* pool = gm->mPoolBlockList.Get()) self->SetParent(pool, true);
    }
    self->SetActive(false);
    if (bRemove && gm) gm->RemoveBlockData(this);
}

void BlockData::Death(bool /*bEffect*/, bool /*bSplash*/, bool /*skillBomb_*/, bool nearSblock) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    CellData* cell = gm->GetCellData(miNo, miCellIdx);
    const bool blocker = gm->IsDisBlock(this) || gm->isColorDisBlock(this) || gm->IsCastella(this);
    if (mState == BlockState::Death) {
        if (nearSblock && cell && !gm->IsExistFrontTile(cell) && !blocker) cell->BackDeath(true);
        return;
    }
    if (mState == BlockState::None || !mTombChildList.empty()) return;
    // The first rocket of the block's colour not yet flying takes one unit of fuel, covered or not.
    if (std::vector<CellData*>* rockets = gm->ColorMachList(mType)) {
        for (CellData* rocket : std::vector<CellData*>(*rockets)) {
            if (rocket->RocketPlaying) continue;
            rocket->RocketFuelfilling();
            break;
        }
    }
    if (!cell) return;
    if (gm->IsExistFrontTile(cell)) {
        cell->FrontDeath(false, BlockType::None, false);
        return;
    }
    if (cell->miPrevIdx >= 0)
        cell->isEmptyCell = true;
    else
        gm->RequestRefill(cell->miNo, cell->miIdx);
    if (!blocker && cell->mFType != TileType::Bubble) cell->BackDeath(nearSblock);
    engine::tween::TweenManager::Instance().Kill(GetGameObject());
    mState = BlockState::Death;
    mfDeathElapseTime = 0.0f;
}

void BlockData::SetBlockDisableTween() {
    mbTweenDisabled = true;
}

void BlockData::SetBlockEnableTween() {
    mbTweenDisabled = false;
}
