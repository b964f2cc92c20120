// The gimmicks that cover a square of cells and keep their state on its top-left cell, the parent:
// gold bars (one bar per hit), crayon boxes (one crayon per hit of its colour), geysers (full after three
// hits, then they throw bubbles); and the cave door, which opens and closes after every counted move.
#include <algorithm>

#include "engine/GameObject.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/core/GameManager.h"
#include "tween/TransformTweens.h"
#include "tween/TweenManager.h"
#include "ui/UISprite.h"
#include "ui/UISpriteAnimation.h"

namespace {
using engine::GameObject;

using cellfx::PlayEffect;
using cellfx::Show;
// Leaves out the top-left types, so LinkGoldBarNine never points one parent tile at another, and
// LinkToGoldBarNine returns false on a parent.
bool IsGoldBarPiece(TileType t) {
    return t == TileType::GoldBar_UR || t == TileType::GoldBar_DL || t == TileType::GoldBar_DR;
}

// Every cell of the parent's map that belongs to the group of parent p loses its front tile, is
// locked and refilled or emptied.
void DestroyBigCellGroup(const CellData& hit, int p) {
    GameManager* gm = GameManager::Instance();
    const CellDataDic* dic = gm ? gm->GetCellDataDic(hit.miNo) : nullptr;
    if (!dic) return;
    // A cell matches by its stored parent index or by being the parent itself, so the parent goes
    // even if it doesn't hold its own index.
    dic->ForEach([p](int, CellData* cell) {
        if (cell->mIBigCellParentIndex != p && cell->miIdx != p) return;
        // The type is cleared before UpdateData runs, so each cell refreshes from its emptied
        // state.
        cell->mFType = TileType::None;
        cell->FreeCell();
        cell->UpdateData();
    });
}
}  // namespace

// Runs on the parent and writes its index into the pieces of the 3x3 square to its right and
// below. LinkToGoldBarNine makes the same link from the piece's side.
void CellData::LinkGoldBarNine() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) {
            CellData* piece = gm->GetCellData(miNo, GameManager::GetIdx(miX + dx, miY + dy));
            if (piece && piece != this && IsGoldBarPiece(piece->mFType)) piece->mIBigCellParentIndex = miIdx;
        }
    }
}

bool CellData::LinkToGoldBarNine() {
    if (!IsGoldBarPiece(mFType)) return false;
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) {
            // Offsets are subtracted because the parent lies up and to the left. A piece at x 4, y
            // 5 searches x 4 to 2 and y 5 to 3, so a parent at 3, 3 is met at dx 1, dy 2. The
            // first one found wins.
            CellData* parent = gm->GetCellData(miNo, GameManager::GetIdx(miX - dx, miY - dy));
            if (parent && parent != this && parent->mFType == TileType::GoldBar_UL_9) {
                mIBigCellParentIndex = parent->miIdx;
                return true;
            }
        }
    }
    return false;
}

// The parent's hit count is also the index of the next bar to take. With four bars, the first hit
// hides bar 0 and makes the count 1; the fourth hides bar 3, makes it 4 and destroys the group.
void CellData::CheckGoldBarHp(int index, TileType GoldBar) {
    GameManager* gm = GameManager::Instance();
    CellData* parent = gm && index >= 0 ? gm->GetCellData(miNo, index) : nullptr;
    if (!parent) return;
    const int pieces = static_cast<int>(parent->mListGoldBarChild.size());
    // This also keeps the index below in range, and covers a parent with an empty list (0 >= 0).
    if (parent->mIBigCellHitCnt >= pieces) return;  // a bar without pieces left is already gone
    GameObject* piece = parent->mListGoldBarChild[static_cast<size_t>(parent->mIBigCellHitCnt)];
    const engine::Vector3 at = piece ? piece->WorldPosition() : parent->WorldPos();
    PlayEffect("Effect_Pang_GoldBar");
    gm->Effects().CheckMissionBlockEffect(MissionType::GoldBar, BlockType::None, TileType::None, at);
    // The burst is shown here, at the bar's own place, because FrontDeath skips its burst for
    // tiles whose effect type is GoldBarShot.
    gm->ShowTilePangEffect(GoldBar, at, 0.1f);
    Show(piece, false);
    ++parent->mIBigCellHitCnt;
    gm->miRemainGoldBarCnt = std::max(0, gm->miRemainGoldBarCnt - 1);
    if (parent->mIBigCellHitCnt >= pieces) {
        parent->mIBigCellHitCnt = pieces;
        PlayEffect("Effect_Pang_GoldBarBox");
        SetDestroyGoldBarGroup(index);
    }
}

void CellData::CheckCrayonHP(int index, BlockType colorCheck) {
    GameManager* gm = GameManager::Instance();
    CellData* parent = gm && index >= 0 ? gm->GetCellData(miNo, index) : nullptr;
    if (!parent) return;
    // Takes the first living crayon of the colour, so two crayons of one colour need two hits. A
    // hit of a colour with no living crayon changes nothing.
    auto crayon =
        std::find_if(parent->mListCrayonChild.begin(), parent->mListCrayonChild.end(),
                     [colorCheck](const Crayon& c) { return !c.isDead && c.blockType == colorCheck; });
    if (crayon == parent->mListCrayonChild.end()) return;
    // Marking it dead keeps the next hit of this colour from finding the same crayon again.
    crayon->isDead = true;
    gm->Effects().CheckMissionBlockEffect(
        MissionType::Crayon, BlockType::None, TileType::None,
        crayon->gameObj ? crayon->gameObj->WorldPosition() : parent->WorldPos());
    Show(crayon->gameObj, false);
    const int crayons = static_cast<int>(parent->mListCrayonChild.size());
    // The count follows the number of dead crayons, so the box is destroyed by the hit that takes
    // the last one, whatever the order of colours.
    if (++parent->mIBigCellHitCnt >= crayons) {
        parent->mIBigCellHitCnt = crayons;
        PlayEffect("Effect_Pang_GoldBarBox");
        SetDestroyCrayonGroup(index);
    }
}

void CellData::CheckFiveColorCrayonHP(int /*index*/) {}

void CellData::SetDestroyGoldBarGroup(int parenIndex) {
    DestroyBigCellGroup(*this, parenIndex);
}

void CellData::SetDestroyCrayonGroup(int parentIndex) {
    DestroyBigCellGroup(*this, parentIndex);
}

void CellData::CheckGeysersHp(int index) {
    GameManager* gm = GameManager::Instance();
    CellData* parent = gm && index >= 0 ? gm->GetCellData(miNo, index) : nullptr;
    // Once the third hit has raised bThrowBubble, further hits are dropped without being counted
    // for as long as it is set.
    if (!parent || parent->bThrowBubble) return;
    const int count = ++parent->mIBigCellHitCnt_Geysers;
    auto& pictures = parent->mListGeysersChild;
    // All pictures are hidden and rewound first, so just the one chosen below is left showing.
    for (GameObject* picture : pictures) {
        Show(picture, false);
        if (auto* ani = picture ? picture->GetComponent<engine::ui::UISpriteAnimation>() : nullptr)
            ani->ResetToBeginning();
    }
    // The picture index equals the hit count: 1 and 2 are the filling stages, 3 is full and 0 is
    // empty. A list that is too short gives null instead of a read past its end.
    const auto picture = [&pictures](int i) {
        return i < static_cast<int>(pictures.size()) ? pictures[static_cast<size_t>(i)] : nullptr;
    };
    if (count == 3) {
        parent->bThrowBubble = true;
        Show(picture(3), true);
        gm->GeysersCheck(parent, geysersBubble);
        // The two pictures are captured by value because the callback runs after this function,
        // and its local reference to the list, are gone.
        gm->mStageTimers.DelayedCall(0.7f, parent, [full = picture(3), empty = picture(0)] {
            Show(full, false);
            Show(empty, true);
        });
    } else if (count == 1 || count == 2) {
        Show(picture(count), true);
    }
}

void CellData::SettingCaveDoor() {
    // The flag stops a nested call only. It is lowered at the end of this function, while the
    // tweens started here still run.
    if (SettingCaveDooring) return;
    SettingCaveDooring = true;
    GameManager* gm = GameManager::Instance();
    using engine::tween::Ease;
    using engine::tween::TransformTweens;
    using engine::tween::TweenManager;
    GameObject* door = ImgCaveDoor ? ImgCaveDoor->GetGameObject() : nullptr;
    // Captures the sprite and manager by value, since the tween's getter and setter are called
    // after this function returns.
    const auto fill = [door = ImgCaveDoor, gm](float from, float to, float seconds, bool bounce) {
        if (!door || !gm) return;
        door->fillAmount = from;
        auto t =
            TweenManager::Instance().To<float>([door] { return door->fillAmount; },
                                               [door](const float& v) { door->fillAmount = v; }, to, seconds);
        t->SetTarget(door);
        if (bounce) t->SetEase(Ease::OutBounce);
        gm->mStageTimers.Own(t);
    };
    if (mFType == TileType::Cave_Open) {
        if (door && gm) {
            door->SetLocalPosition(engine::Vector3(0, 75.0f, 0));
            gm->mStageTimers.Own(TransformTweens::LocalMoveY(door, 0.0f, 0.2f))->SetEase(Ease::OutBounce);
        }
        fill(0.0f, 1.0f, 0.2f, true);
        // The type changes at once, not when the door lands. FrontDeath's cave branch takes
        // Cave_Open only, so from here on a hit no longer clears the cave.
        mFType = TileType::Cave_Close;
    } else if (mFType == TileType::Cave_Close) {
        if (door && gm) {
            door->SetLocalPosition(engine::Vector3(0, 0, 0));
            gm->mStageTimers.Own(TransformTweens::LocalMoveY(door, 75.0f, 0.2f));
        }
        // The fill empties in 0.15 while the door slides for 0.2, so the picture is gone before
        // the slide ends.
        fill(1.0f, 0.0f, 0.15f, false);
        mFType = TileType::Cave_Open;
    }
    UpdateData();
    SettingCaveDooring = false;
}
