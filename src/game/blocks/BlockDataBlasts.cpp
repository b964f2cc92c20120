// The colour bomb's blasts: the plain colour bomb, its line and bomb combinations with their beam
// phase, and the double sweep of two colour bombs. Each holds iColorBombPang raised by one from its
// start to its end; the line and bomb blasts are in BlockDataPang.cpp.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "game/blocks/BlockData.h"
#include "game/blocks/ColorBombBeam.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/board/SquareRing.h"
#include "game/core/GameManager.h"
#include "game/rules/SPangType.h"
#include "tween/Ease.h"
#include "tween/TransformTweens.h"
#include "tween/Tween.h"
#include "ui/TweenRotation.h"

namespace {

// Runs the three colour blasts and the double sweep as timed routines on the GameManager's stage
// timers. A starter raises the counter and launches its routine. Co_ColourBlast() gathers the
// targets of one colour while the beams go out, then destroys them; Co_ColorBombX2() charges
// first, then hands over to a sweep that goes ring by ring. The normal ending is
// ColorBombPangEnd(), which lowers the counter and kills the bomb's own block. Since that block
// can vanish during a wait, the routines test a life token before they touch its members again,
// and lower the counter themselves once it has expired.
constexpr double kFirstInterval = 0.1;
// The gaps shrink as 0.1, 0.09, 0.081 and so on, and their total stays below 0.1 / (1 - 0.9) = 1
// s. So the planned beam times fit inside kBeamPhase however many targets there are.
constexpr double kIntervalShrink = 0.9;
constexpr double kBeamPhase = 1.8;
constexpr double kLineStep = 0.2;
constexpr double kBombStep = 0.15;
constexpr float kGrowTime = 1.79f;
constexpr float kGrowScale = 1.2f;
constexpr float kSpinTime = 0.2f;
constexpr double kCharge = 1.35;
constexpr double kRingInterval = 0.12;
constexpr int kRings = 8;

// The wait until a point of game time (at least one frame): the steps of a blast keep to their
// timeline instead of adding up a frame's rounding at every step.
engine::WaitForSeconds Until(double at) {
    // A time already past gives 0 instead of a negative wait, and a late step does not push back
    // the next: one due at 2.10 but asked for at 2.13 waits 0, and one due at 2.20, asked for at
    // 2.15, waits 0.05.
    return engine::WaitForSeconds(std::max(0.0, at - engine::Time::GameTimeAsDouble()));
}

void Hide(engine::GameObject* o) {
    if (o) o->SetActive(false);
}

// The cell turns into a jewel tile, with its sound and its flight.
void JewelTurn(GameManager& gm, CellData* cell) {
    cellfx::PlayEffect("Effect_Pang_JewelTile");
    cell->mBType = TileType::JewelTile;
    gm.Effects().CheckMissionBlockEffect(MissionType::JewelTile, BlockType::None, TileType::None,
                                         cell->WorldPos());
    cell->UpdateData();
}

// A front tile takes the hit for its target, which survives unmarked.
void ShieldedHit(CellData* cell, BlockData* target) {
    cell->FrontDeath(false, BlockType::None, false);
    target->bColorBombTarget = false;
}

// A target destroyed by the blast: a line or bomb sets off its own explosion.
void BlastKill(BlockData* target) {
    // In Death() the second flag makes even a plain uncovered target splash its neighbours, and
    // the last one reaches the cell's BackDeath() as true.
    target->Death(true, true, false, true);
}

bool Dying(const BlockData* b) {
    return b->mState == BlockData::BlockState::Death;
}

void HideBeams(std::vector<ColorBombBeam*>& beams) {
    for (ColorBombBeam* beam : beams) Hide(beam->GetGameObject());
    beams.clear();
}

}  // namespace

// --- The three colour-bomb blasts ----------------------------------------------------------------------

void BlockData::ColorBombPang() {
    StartColourBlast(ColourBlast::Plain);
}

void BlockData::LineColorBombPang() {
    StartColourBlast(ColourBlast::Line);
}

void BlockData::BombColorBombPang() {
    StartColourBlast(ColourBlast::Bomb);
}

// The counter goes up before the routine starts, and from then on it must come down exactly once,
// through ColorBombPangEnd() or the lost-block branch. mType has to hold the target colour by now:
// Die() picks one before it calls ColorBombPang().
void BlockData::StartColourBlast(ColourBlast variant) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->SetiColorBombPang(gm->iColorBombPang + 1);
    if (mImgFrameSprite) Hide(mImgFrameSprite->GetGameObject());
    engine::Routine routine = variant == ColourBlast::Line   ? Co_LineColorBombPang()
                              : variant == ColourBlast::Bomb ? Co_BombColorBombPang()
                                                             : Co_ColorBombPang();
    // Indexed by the variant's value, so the names must stand in the order of the ColourBlast
    // enumerators.
    static const char* const kNames[] = {"Co_ColorBombPang", "Co_LineColorBombPang", "Co_BombColorBombPang"};
    // A routine that cannot start (the hub's object inactive) still ends the blast.
    if (gm->mStageTimers.StartRoutine(gm, kNames[static_cast<int>(variant)], std::move(routine)) == 0) {
        engine::LogError("colour bomb: its routine did not start; the blast ends");
        ColorBombPangEnd();
    }
}

engine::Routine BlockData::Co_ColorBombPang() {
    co_await Co_ColourBlast(ColourBlast::Plain);
}

engine::Routine BlockData::Co_LineColorBombPang() {
    co_await Co_ColourBlast(ColourBlast::Line);
}

engine::Routine BlockData::Co_BombColorBombPang() {
    co_await Co_ColourBlast(ColourBlast::Bomb);
}

// Works in two phases. The first walks mBlockDataList with one target and one beam per step; the
// second destroys what was gathered, all in one step for Plain and one after another for Line and
// Bomb. The targets are raw pointers kept across waits, so their state is read again before each
// is hit.
engine::Routine BlockData::Co_ColourBlast(ColourBlast variant) {
    GameManager* gm = GameManager::Instance();
    if (!gm) co_return;
    const std::weak_ptr<char> life = LifeToken();
    // The block gone with its scene: the blast ends, its raise of the counter taken back.
    auto lost = [&life, gm] {
        if (!life.expired()) return false;
        engine::LogError("colour bomb: its block is gone; the blast ends");
        gm->SetiColorBombPang(std::max(0, gm->iColorBombPang - 1));
        return true;
    };
    const double t0 = engine::Time::GameTimeAsDouble();
    // Copied now, because the block's own fields could change during the waits while the blast
    // must keep to one colour and one map.
    const BlockType colour = mType;
    const int map = miNo;
    const bool plain = variant == ColourBlast::Plain;
    bool jewel = false;
    if (variant == ColourBlast::Line)
        jewel = gm->IsExistbJewelTileBlockInSpecialPang(this, SPangType::LineColorBomb);
    if (variant == ColourBlast::Bomb)
        jewel = gm->IsExistbJewelTileBlockInSpecialPang(this, SPangType::BombColorBomb);
    std::vector<BlockData*> targets;
    std::vector<ColorBombBeam*> beams;
    const engine::Vector3 at = GetGameObject()->WorldPosition();
    engine::GameObject* ani = gm->Effects().AddColorBombSpriteAni(at);
    if (ani) {
        ani->SetLocalScale(engine::Vector3::One());
        if (!plain) {
            auto grow =
                engine::tween::TransformTweens::Scale(ani, {kGrowScale, kGrowScale, kGrowScale}, kGrowTime);
            grow->SetEase(engine::tween::Ease::InOutQuad);
            gm->mStageTimers.Own(grow);
        }
    }
    // Held through a Ref because waits lie between here and the fire step; Hide() accepts a null
    // result.
    engine::Ref<engine::GameObject> aniRef = ani;

    // The beam phase: a beam to each target in list order, quickening.
    double interval = kFirstInterval, sum = kFirstInterval, next = t0;
    // Walked by index with the size read afresh, because the list may change during the wait
    // inside the loop, which could invalidate an iterator. A matching block appended meanwhile can
    // still become a target.
    for (size_t i = 0; i < gm->mBlockDataList.size(); ++i) {
        BlockData* b = gm->mBlockDataList[i];
        // Targets must stand on a cell of this map and be neither unused nor dying. Other colour
        // bombs are left out even when their mType matches.
        if (!b || b->mType != colour || b->miCellIdx < 0 || b->miNo != map || b->mState == BlockState::None ||
            Dying(b) || b->mSType == SBlockType::ColorBomb)
            continue;
        targets.push_back(b);
        CellData* cell = gm->GetCellData(b->miNo, b->miCellIdx);
        if (plain) {
            b->bColorBombTarget = true;
            // One target on a jewel tile is enough for the whole blast: the flag is read in the
            // fire step, after the list has been walked, so the cells of earlier targets can turn
            // too.
            if (cell && !jewel && cell->mBType == TileType::JewelTile) jewel = true;
            if (b->blockTwRotation) {
                b->blockTwRotation->SetEnabled(true);
                b->blockTwRotation->PlayForward();
            }
        } else {
            // The target becomes a special now, so that its death in the fire step makes Die() set
            // off a line or a bomb. Only the Line variant draws a direction.
            b->mSType = variant == ColourBlast::Bomb       ? SBlockType::Bomb
                        : engine::Random::Range(0, 2) == 0 ? SBlockType::VLine
                                                           : SBlockType::HLine;
            b->GetGameObject()->SetLocalRotation({0.0f, 0.0f, 90.0f});
            b->UpdateData();
            b->SpinBlock270(kSpinTime);
        }
        if (ColorBombBeam* beam = gm->Effects().NextColorBombBeam()) {
            beam->GetGameObject()->SetActive(true);
            // Each beam is kept once, even if the same one is handed out again for a later target.
            if (std::find(beams.begin(), beams.end(), beam) == beams.end()) beams.push_back(beam);
            beam->SettingLineRenderer(at, b->GetGameObject()->WorldPosition());
            beam->SettingColor(b->mType);
        }
        next += interval;
        co_await Until(next);
        if (lost()) co_return;
        interval *= kIntervalShrink;
        sum += interval;
    }
    // Three targets give next = t0 + 0.271 and sum = 0.3439, so the blast fires at t0 + 1.7271;
    // with no target it fires at t0 + 1.7.
    co_await Until(next + kBeamPhase - sum);  // 1.8 s - 0.1 s x 0.9^n after the start
    if (lost()) co_return;

    // The fire step.
    Hide(aniRef.Get());
    gm->Effects().AddColorBombEffect(at);
    if (plain) {
        // There is no wait in this loop: the targets all go in the same step, so the life token is
        // not asked between them.
        for (BlockData* b : targets) {
            if (b->mState == BlockState::None) continue;  // handed back meanwhile
            if (b->blockTwRotation) {
                b->blockTwRotation->ResetToBeginning();
                b->blockTwRotation->SetEnabled(false);
            }
            b->GetGameObject()->SetLocalRotation(engine::Vector3());
            CellData* cell = gm->GetCellData(b->miNo, b->miCellIdx);
            // The tile is tested before the hit here; the Line and Bomb branch tests it after
            // Death() has run.
            if (cell && jewel && cell->mBType == TileType::Normal) JewelTurn(*gm, cell);
            if (cell && (gm->IsExistFrontTile(cell) || cell->mFType != TileType::None))
                ShieldedHit(cell, b);
            else
                BlastKill(b);
        }
        cellfx::PlayEffect("Effect_MatchingBlock_Normal");
        HideBeams(beams);
    } else {
        HideBeams(beams);
        const double step = variant == ColourBlast::Line ? kLineStep : kBombStep;
        // Due times add up from here: three live targets go at 0.2, 0.4 and 0.6 s for Line, or at
        // 0.15, 0.3 and 0.45 s for Bomb.
        double last = engine::Time::GameTimeAsDouble();
        for (BlockData* b : targets) {
            if (b->mState == BlockState::None) continue;
            // A target already dying takes no place in the rhythm, so it leaves no gap before the
            // next live one.
            if (!Dying(b)) {
                last += step;
                co_await Until(last);
                if (lost()) co_return;
                // Asked again, since the block may have been handed back during the wait.
                if (b->mState == BlockState::None) continue;
            }
            CellData* cell = gm->GetCellData(b->miNo, b->miCellIdx);
            if (cell && gm->IsExistFrontTile(cell)) {
                ShieldedHit(cell, b);
                continue;
            }
            if (variant == ColourBlast::Line) {
                BlastKill(b);  // a dying target only has its back tile hit
                if (cell && jewel && cell->mBType == TileType::Normal) JewelTurn(*gm, cell);
            } else if (!Dying(b)) {
                // Bomb leaves a dying target alone, back tile included, and its cell does not
                // turn.
                BlastKill(b);
                if (cell && jewel && cell->mBType == TileType::Normal) JewelTurn(*gm, cell);
            }
        }
    }
    ColorBombPangEnd();
    co_await engine::NextFrame();
}

// Closes a blast or a sweep. If Die() started it, the block is already in the Death state and
// Death() returns at its entry; otherwise this call is what destroys the block.
void BlockData::ColorBombPangEnd() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Cleared before Death(), or Die() would find a ColorBomb and start another blast.
    mSType = SBlockType::None;
    gm->SetiColorBombPang(std::max(0, gm->iColorBombPang - 1));
    Death(false, true, false, false);
}

// Adds 270 degrees to the current z angle: from the 90 set in Co_ColourBlast() it reaches 360,
// which the callback then writes back as zero.
void BlockData::SpinBlock270(float /*_fTime*/) {
    GameManager* gm = GameManager::Instance();
    engine::GameObject* self = GetGameObject();
    const engine::Vector3 r = self->LocalRotation();
    auto spin = engine::tween::TransformTweens::Rotate(self, {r.x, r.y, r.z + 270.0f}, kSpinTime);
    spin->SetEase(engine::tween::Ease::OutQuint);
    engine::Ref<engine::GameObject> spun = self;
    // One full turn ends upright.
    spin->OnComplete([spun] {
        if (engine::GameObject* o = spun.Get()) o->SetLocalRotation(engine::Vector3());
    });
    if (gm) gm->mStageTimers.Own(spin);
}

// --- The double sweep ----------------------------------------------------------------------------------

void BlockData::ColorBombColorBombPang() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->SetiColorBombPang(gm->iColorBombPang + 1);
    cellfx::PlayEffect("Effect_UseColorBombX2");
    if (gm->mStageTimers.StartRoutine(gm, "Co_ColorBombX2", Co_ColorBombX2()) == 0) {
        engine::LogError("double colour bomb: its routine did not start; the sweep ends");
        ColorBombPangEnd();
    }
    // Die() counts the blasts it starts itself; the sweep does not come from there, so it adds its
    // own step to the chain.
    gm->CountChainGimmick();
}

engine::Routine BlockData::Co_ColorBombX2() {
    GameManager* gm = GameManager::Instance();
    if (!gm) co_return;
    const std::weak_ptr<char> life = LifeToken();
    const double t0 = engine::Time::GameTimeAsDouble();
    const bool jewel = gm->IsExistbJewelTileBlockInSpecialPang(this, SPangType::ColorBombX2);
    const engine::Vector3 at = GetGameObject()->WorldPosition();
    engine::Ref<engine::GameObject> ani = gm->Effects().AddColorBomb_ColorBombSpriteAni(at);
    Hide(Object_AnimationSprite);
    co_await Until(t0 + kCharge);
    if (life.expired()) {
        engine::LogError("double colour bomb: its block is gone; the sweep ends");
        gm->SetiColorBombPang(std::max(0, gm->iColorBombPang - 1));
        co_return;
    }
    Hide(ani.Get());
    gm->Effects().AddColorBombEffect(at);
    gm->Effects().AddColorColorBombEffect(at);
    co_await Co_ColorBombX2_CellCh(jewel);
}

// Ring 1 is hit at once and ring r is due 0.12 x (r - 1) s later, so ring 8 comes at 0.84 s, about
// 2.19 s after the sweep began with its charge.
engine::Routine BlockData::Co_ColorBombX2_CellCh(bool bJewelTile) {
    GameManager* gm = GameManager::Instance();
    if (!gm) co_return;
    const std::weak_ptr<char> life = LifeToken();
    const CellData* origin = gm->GetCellData(miCellIdx);
    if (!origin) {
        // Nothing to sweep from: the sweep ends at once, its raise of the counter taken back.
        engine::LogError("double colour bomb: no cell " + std::to_string(miCellIdx) +
                         " on the map being played; the sweep ends");
        ColorBombPangEnd();
        co_return;
    }
    // The centre is copied before the first wait, so the later rings stay around it whatever
    // happens to the block's cell.
    const int x = origin->miX, y = origin->miY;
    const double t0 = engine::Time::GameTimeAsDouble();
    for (int r = 1; r <= kRings; ++r) {
        for (const auto& [dx, dy] : SquareRing(r))
            ColorBombX2DeathCheck(GameManager::GetIdx(x + dx, y + dy), bJewelTile);
        // Leaves before the wait, so the end follows the last ring directly.
        if (r == kRings) break;
        co_await Until(t0 + kRingInterval * r);
        if (life.expired()) {
            engine::LogError("double colour bomb: its block is gone; the sweep ends");
            gm->SetiColorBombPang(std::max(0, gm->iColorBombPang - 1));
            co_return;
        }
    }
    ColorBombPangEnd();
    co_await engine::NextFrame();
}

// Hits one cell of a ring. The cover is hit first, and a block under it is left alone by this
// call; positions off the board and cells without data are skipped.
void BlockData::ColorBombX2DeathCheck(int _index, bool _isJewelTile) {
    GameManager* gm = GameManager::Instance();
    if (!gm || _index == GameManager::kOffBoard) return;
    CellData* cell = gm->GetCellData(_index);
    if (!cell) return;
    BlockData* b = gm->GetBlockData(_index);
    if (!b) {
        // With no block, the front tile takes the hit, else the back tile, but a jewel tile stays.
        // Such a cell returns before the jewel turn below.
        if (cell->mFType != TileType::None)
            cell->FrontDeath(true, mType, false);
        else if (cell->mBType != TileType::None && cell->mBType != TileType::JewelTile)
            cell->BackDeath(true);
        return;
    }
    // The sweeping block is left for ColorBombPangEnd(), as its routine still needs it.
    if (b == this || b->isTombBlock) return;
    // These kinds stay on the board: at most their cover is hit, and their cell does not turn to
    // jewel.
    const bool spared = b->mType == BlockType::Compass || b->mType == BlockType::Artifact ||
                        b->mType == BlockType::Artifact_B || b->mSType == SBlockType::ColorBomb;
    if (spared) {
        if (cell->mFType != TileType::None) cell->FrontDeath(true, BlockType::None, false);
        return;
    }
    if (cell->mFType != TileType::None)
        cell->FrontDeath(true, BlockType::None, false);
    else
        b->Death(true, false, false, true);
    // Tested after the hit, so what counts is the front tile as FrontDeath() or Death() left it.
    if (_isJewelTile && !gm->IsExistFrontTile(cell) && gm->CheckPossibleBreeding(cell)) JewelTurn(*gm, cell);
}
