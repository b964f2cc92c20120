// The line and bomb explosions of a special block and their pairs: their timelines, patterns and the
// two cell-hit rules.
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "engine/GameObject.h"
#include "game/blocks/BlockData.h"
#include "game/blocks/PangBlock.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/core/GameManager.h"
#include "game/rules/SPangType.h"
#include "tween/TransformTweens.h"
#include "ui/UISprite.h"

namespace {

// These times are seconds from the start of an explosion. The line sweep starts at 0.35 and the
// hold ends at 1.15, which leaves 0.8 s for the cells: a sweep from the edge of the board has
// eight steps of kSweepStep to go, so a longer step eats into that margin.
constexpr float kLineRelease = 1.15f;
constexpr float kLineFlightDelay = 0.35f;
constexpr float kBombBlast = 0.25f;
constexpr float kLineBombRows = 0.5f;
// Pieces lead their hits by half a second on both axes: the row pieces start at 0 and hit at 0.5,
// the column pieces start at 0.75 and hit at 1.25.
constexpr float kLineBombColumnLaunch = 0.75f;
constexpr float kLineBombColumns = 1.25f;
constexpr float kLineBombRelease = 1.7f;
constexpr float kBombBombGrow = 0.3f;
constexpr float kBombBombBlast = 0.9f;

// A step of an explosion: a delayed call of the stage that is dropped once the block is gone. It is
// hosted on nothing, so the block's return to its pool does not end it.
void After(GameManager& gm, BlockData* block, float seconds, std::function<void(BlockData*)> fn) {
    // The token is weak, so a waiting step does not keep the block alive; the raw pointer is used
    // only after the token has been checked.
    std::weak_ptr<char> life = block->LifeToken();
    gm.mStageTimers.DelayedCall(seconds, nullptr, [life, block, fn = std::move(fn)] {
        if (!life.expired()) fn(block);
    });
}

// The release of an explosion's hold, after `seconds` (and one more frame when oneFrame is set).
void Release(GameManager& gm, float seconds, bool oneFrame, const char* who) {
    // No block is captured, so the hold taken by BeginSpecialPang is given back even if the block
    // has gone by then. The text in `who` is kept as a bare pointer and must outlive the delay,
    // which the string literals passed here do.
    gm.mStageTimers.DelayedCall(seconds, nullptr, [oneFrame, who] {
        GameManager* hub = GameManager::Instance();
        if (!hub) return;
        if (!oneFrame) {
            hub->EndSpecialPang(who);
            return;
        }
        // BombPang and BombBombPang release at the very time of their blast. The extra zero-second
        // call puts the release behind the blast step instead of racing it.
        hub->mStageTimers.DelayedCall(0.0f, nullptr, [who] {
            if (GameManager* g = GameManager::Instance()) g->EndSpecialPang(who);
        });
    });
}

// The cell turns into a jewel tile, its flight asked for.
void JewelTurn(GameManager& gm, CellData* cell) {
    // Callers decide beforehand whether the cell may turn. Once it has, HitEmptyCell leaves the
    // new tile alone, so the blast that made it does not break it at once.
    cell->mBType = TileType::JewelTile;
    gm.Effects().CheckMissionBlockEffect(MissionType::JewelTile, BlockType::None, TileType::None,
                                         cell->WorldPos());
    cell->UpdateData();
}

bool IsCompassOrArtifact(const BlockData* b) {
    return b->mType == BlockType::Compass || b->mType == BlockType::Artifact ||
           b->mType == BlockType::Artifact_B;
}

void FrontHit(CellData* cell, BlockType colour = BlockType::None) {
    cell->FrontDeath(true, colour, false);
}

void Kill(BlockData* b) {
    b->Death(true, false, false, true);
}

// A cell without a block: its front tile with the blast's colour, else its back tile unless it has
// none or is a jewel tile.
void HitEmptyCell(CellData* cell, BlockType colour) {
    // One hit reaches one layer: an empty cell with both a front and a back tile loses or weakens
    // only the front one in this blast.
    if (cell->mFType != TileType::None)
        FrontHit(cell, colour);
    else if (cell->mBType != TileType::None && cell->mBType != TileType::JewelTile)
        cell->BackDeath(true);
}

void PlaceCombo(GameManager& gm, const CellData* cell) {
    if (cell) gm.Effects().SettingComboPos(cell->GetGameObject()->LocalPosition());
}

// A piece put where the block stands: under the pool holder at its world position (line projectiles),
// or under the block's parent at its local position (the others); unit scale.
void PlaceAtWorld(PangBlock* piece, const engine::GameObject* block) {
    engine::GameObject* o = piece->GetGameObject();
    o->SetWorldPosition(block->WorldPosition());
    o->SetLocalScale(engine::Vector3::One());
}
void PlaceAtLocal(PangBlock* piece, const engine::GameObject* block) {
    engine::GameObject* o = piece->GetGameObject();
    // The parent is set before the local position, because that position is the block's own and
    // means the same place only under the same parent.
    if (engine::GameObject* parent = block->Parent()) o->SetParent(parent);
    o->SetLocalPosition(block->LocalPosition());
    o->SetLocalScale(engine::Vector3::One());
}

}  // namespace

// --- The sweeps and the patterns ------------------------------------------------------------------------

void BlockData::FindLineBombDeathBlock(SBlockType type, int index, bool isJewelTile, float _delay,
                                       BlockType colour) {
    if (type != SBlockType::VLine && type != SBlockType::HLine) return;
    GameManager* gm = GameManager::Instance();
    // LineBombPang hands in the rows and columns beside its own without looking at the board's
    // edge; a negative index, or one without a cell, ends here with no hits.
    if (!gm || index < 0) return;
    const CellData* cell = gm->GetCellData(index);
    if (!cell) return;
    const int x = cell->miX, y = cell->miY;
    for (int i = 0; i < 9; ++i) {
        // The distance from the starting cell sets the time of the hit, so the sweep runs outwards
        // both ways. For a vertical sweep from y = 2, that cell is hit after _delay, y = 0 two
        // steps later and y = 8 six steps later.
        const int d = type == SBlockType::VLine ? std::abs(y - i) : std::abs(x - i);
        const int target = type == SBlockType::VLine ? GameManager::GetIdx(x, i) : GameManager::GetIdx(i, y);
        // Only the cell index travels with the call. The block is looked up when the hit falls
        // due, so the sweep strikes whatever stands there at that moment.
        After(*gm, this, _delay + static_cast<float>(d) * kSweepStep,
              [target, isJewelTile, colour](BlockData* b) {
                  b->CheckLineBombCellBlockDeath(target, isJewelTile, colour);
              });
    }
}

void BlockData::CheckLineBombCellBlockDeath(int _index, bool _isJewelTile, BlockType colour) {
    GameManager* gm = GameManager::Instance();
    CellData* cell = gm ? gm->GetCellData(_index) : nullptr;
    if (!cell) return;
    // The turn comes before the hit and needs a cell without a front tile, so a covered cell does
    // not become a jewel tile in the same pass that strikes its cover.
    if (_isJewelTile && gm->CheckPossibleBreeding(cell) && !gm->IsExistFrontTile(cell)) JewelTurn(*gm, cell);
    BlockData* b = gm->GetBlockData(_index);
    if (!b) {
        HitEmptyCell(cell, colour);
        return;
    }
    // The order of the tests below matters: tomb blocks and colour bombs are settled first, then
    // marked targets are passed over whole, then collectables and dying blocks, and only a plain
    // living block can be killed.
    const bool covered = gm->IsExistFrontTile(cell);
    const bool anyFront = cell->mFType != TileType::None;
    if (b->isTombBlock) {
        if (covered)
            FrontHit(cell);
        else
            cell->BackDeath(true);
    } else if (b->mSType == SBlockType::ColorBomb) {
        // A colour bomb is not set off by a sweep; at most the tile over it takes the hit.
        if (covered) FrontHit(cell);
    } else if (b->bColorBombTarget) {
    } else if (IsCompassOrArtifact(b)) {
        // These blocks outlast the sweep too, and without a front tile nothing happens to them.
        if (anyFront) FrontHit(cell);
    } else if (b->mState == BlockState::Death) {
    } else if (anyFront) {
        // A front tile shields the block: the tile takes this hit and the block stays.
        FrontHit(cell);
    } else {
        Kill(b);
    }
}

void BlockData::FindBombPangDeathBlock(int _miX, int _miY, bool isJewelTile, BlockType colour) {
    // The cells with |dx| + |dy| of at most 2, a diamond of 13. Around the corner (0, 0) only six
    // of them are on the board; CheckDeathBlock drops the rest.
    static constexpr int kCells[13][2] = {{0, 0}, {-1, 0}, {1, 0}, {-1, 1}, {-1, -1}, {0, -1}, {0, 1},
                                          {1, 1}, {1, -1}, {2, 0}, {-2, 0}, {0, 2},   {0, -2}};
    for (const auto& c : kCells) CheckDeathBlock(_miX + c[0], _miY + c[1], isJewelTile, colour);
}

void BlockData::FindBombBombPangDeathBlcok(int _miX, int _miY, bool isJewelTile, BlockType colour) {
    // The same diamond one step larger, |dx| + |dy| of at most 3, which makes 25 cells. The centre
    // comes last, after BombBombPang has already put its own block to death.
    static constexpr int kCells[25][2] = {{-1, 0}, {1, 0},  {-1, 1}, {-1, -1}, {0, -1},  {0, 1},   {1, 1},
                                          {1, -1}, {2, 0},  {2, -1}, {2, 1},   {-2, 0},  {-2, -1}, {-2, 1},
                                          {0, 2},  {-1, 2}, {1, 2},  {0, -2},  {-1, -2}, {1, -2},  {0, 3},
                                          {0, -3}, {3, 0},  {-3, 0}, {0, 0}};
    for (const auto& c : kCells) CheckDeathBlock(_miX + c[0], _miY + c[1], isJewelTile, colour);
}

// The hit rule of the bomb patterns, applied at once and not cell by cell over time. It differs
// from the sweep rule in its order: a colour bomb's target is tested first, and blocks already
// dying are not passed over.
void BlockData::CheckDeathBlock(int _miX, int _miY, bool isJewelTile, BlockType colour) {
    GameManager* gm = GameManager::Instance();
    // The patterns add their offsets without clipping, so this test is what keeps a blast within
    // the board.
    if (!gm || !GameManager::IsValidCellIndex(_miX, _miY)) return;
    const int idx = GameManager::GetIdx(_miX, _miY);
    CellData* cell = gm->GetCellData(idx);
    if (!cell) return;
    if (isJewelTile && gm->CheckPossibleBreeding(cell) && !gm->IsExistFrontTile(cell)) {
        cellfx::PlayEffect("Effect_Pang_JewelTile");
        JewelTurn(*gm, cell);
    }
    BlockData* b = gm->GetBlockData(idx);
    if (!b) {
        HitEmptyCell(cell, colour);
        return;
    }
    const bool covered = gm->IsExistFrontTile(cell);
    const bool anyFront = cell->mFType != TileType::None;
    if (b->bColorBombTarget) {
    } else if (b->mSType == SBlockType::ColorBomb || b->mType == BlockType::Bomb01) {
        // Neither of these is killed by a blast; the hit can only reach a tile covering them.
        if (covered) FrontHit(cell);
    } else if (b->isTombBlock) {
        if (covered)
            FrontHit(cell);
        else
            cell->BackDeath(true);
    } else if (IsCompassOrArtifact(b)) {
        if (anyFront) FrontHit(cell);
    } else if (anyFront) {
        FrontHit(cell);
    } else {
        Kill(b);  // a dying block's kill only reaches its back tile
    }
}

// --- The explosions ------------------------------------------------------------------------------------

void BlockData::LinePang() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // From here on each path has to reach the Release at the end, or the special explosion would
    // stay open. The early return above comes before the hold is taken for that reason.
    gm->BeginSpecialPang();
    const bool jewel = gm->IsExistJewelTileBlockInSBlockPang(this, mSType);
    const BlockType type = mType;
    const SBlockType stype = mSType;
    const CellData* cell = gm->GetCellData(miCellIdx);
    const int x = cell ? cell->miX : 0, y = cell ? cell->miY : 0;
    engine::GameObject* self = GetGameObject();
    PangBlock* first = gm->GetPangBlockDataRingBuffer();
    // The ring may have no piece to give. The explosion then goes on without that picture, since
    // the hits come from the sweep and not from the pieces.
    if (first) {
        PlaceAtWorld(first, self);
        first->GetGameObject()->SetActive(true);
        cellfx::SetSprite(first->mImgBase, gm->GetBlockSpriteNameByType(type, stype));
        gm->FlinchBlockScaleDouble(first->GetGameObject());
    }
    // The first is taken before the second: a take skips only pieces in use.
    if (first) first->mState = PangBlock::PBlockState::Pang;
    PangBlock* second = gm->GetPangBlockDataRingBuffer();
    if (second) PlaceAtWorld(second, self);
    PlaceCombo(*gm, cell);
    const bool across = stype == SBlockType::HLine;
    // The sweep and the two pieces get the same delay, so the hits start together with the flight.
    if (cell) FindLineBombDeathBlock(stype, cell->miIdx, jewel, kLineFlightDelay, type);
    const Direction a = across ? Direction::Left : Direction::Up;
    const Direction b = across ? Direction::Right : Direction::Down;
    if (first) first->Run(type, stype, x, y, a, jewel, kLineFlightDelay, true);
    if (second) second->Run(type, stype, x, y, b, jewel, kLineFlightDelay, true);
    Release(*gm, kLineRelease, false, "LinePang");
}

void BlockData::BombPang() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->BeginSpecialPang();
    const bool jewel = gm->IsExistJewelTileBlockInSBlockPang(this, mSType);
    const BlockType type = mType;
    const SBlockType stype = mSType;
    CellData* cell = gm->GetCellData(miCellIdx);
    // The index is kept, not the cell pointer, and looked up again when the blast falls due.
    const int cellIdx = cell ? cell->miIdx : -1;
    gm->FlinchBlockBombpang(GetGameObject());
    cellfx::PlayEffect("Effect_UseBomb");
    PlaceCombo(*gm, cell);
    // The hits wait until the flinch started above has had its quarter second. Type, kind and
    // jewel flag are the values from the start, whatever has become of the block meanwhile.
    After(*gm, this, kBombBlast, [type, stype, jewel, cellIdx](BlockData* self) {
        GameManager* hub = GameManager::Instance();
        if (!hub) return;
        cellfx::SetSprite(self->mBaseImg, "");
        PangBlock* blast = hub->GetPangBombDataRingBuffer();
        if (blast) PlaceAtLocal(blast, self->GetGameObject());
        CellData* at = hub->GetCellData(cellIdx);
        // Without a cell there is nothing to hit; the piece already taken is still run so that it
        // plays out.
        if (!at) {
            if (blast) blast->RunBomb(type, stype, 0, 0, jewel, 0.0f, true);
            return;
        }
        self->FindBombPangDeathBlock(at->miX, at->miY, jewel, type);
        hub->Effects().AddPangBombEffect(at->WorldPos());
        if (blast) blast->RunBomb(type, stype, at->miX, at->miY, jewel, 0.0f, true);
    });
    Release(*gm, kBombBlast, true, "BombPang");
}

void BlockData::LineLinePang() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->BeginSpecialPang();
    const bool jewel = gm->IsExistbJewelTileBlockInSpecialPang(this, SPangType::LineX2);
    const BlockType type = mType;
    CellData* cell = gm->GetCellData(miCellIdx);
    const int x = cell ? cell->miX : 0, y = cell ? cell->miY : 0;
    const int cellIdx = cell ? cell->miIdx : -1;
    engine::GameObject* self = GetGameObject();
    PangBlock* pieces[4] = {};
    for (PangBlock*& p : pieces) {
        p = gm->GetPangBlockDataRingBuffer();
        if (!p) continue;
        PlaceAtWorld(p, self);
        p->mState = PangBlock::PBlockState::Pang;  // taken: the next take skips it
    }
    if (gm->CountChainGimmick()) PlaceCombo(*gm, cell);
    // One piece of each pair is shown during the wait: index 0 is vertical and index 2 horizontal,
    // matching the kinds table further down.
    for (int i : {0, 2}) {
        if (!pieces[i]) continue;
        pieces[i]->GetGameObject()->SetActive(true);
        gm->FlinchBlockScaleDouble(pieces[i]->GetGameObject());
    }
    // The block goes before the sweeps reach its own cell.
    After(*gm, this, kLineFlightDelay, [jewel, cellIdx](BlockData* b) {
        GameManager* hub = GameManager::Instance();
        CellData* at = hub ? hub->GetCellData(cellIdx) : nullptr;
        if (!at) return;
        if (jewel && at->mBType == TileType::Normal) {
            cellfx::PlayEffect("Effect_Pang_JewelTile");
            JewelTurn(*hub, at);
        }
        b->Death(false, false, false, false);
    });
    if (cell) {
        // Both sweeps pass through the block's own cell, which is therefore hit once for each
        // axis.
        FindLineBombDeathBlock(SBlockType::VLine, cellIdx, jewel, kLineFlightDelay, type);
        FindLineBombDeathBlock(SBlockType::HLine, cellIdx, jewel, kLineFlightDelay, type);
    }
    const SBlockType kinds[4] = {SBlockType::VLine, SBlockType::VLine, SBlockType::HLine, SBlockType::HLine};
    const Direction dirs[4] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};
    for (int i = 0; i < 4; ++i)
        if (pieces[i]) pieces[i]->Run(type, kinds[i], x, y, dirs[i], jewel, kLineFlightDelay, true);
    // The kind is cleared now, well before the death step at 0.35 s, so the block dies as one
    // without a special kind. The sweeps and pieces carry their kinds themselves.
    mSType = SBlockType::None;
    Release(*gm, kLineRelease, false, "LineLinePang");
}

void BlockData::LineBombPang() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->BeginSpecialPang();
    const bool jewel = gm->IsExistbJewelTileBlockInSpecialPang(this, SPangType::LineBomb);
    const BlockType type = mType;
    CellData* cell = gm->GetCellData(miCellIdx);
    const int x = cell ? cell->miX : 0, y = cell ? cell->miY : 0;
    engine::GameObject* self = GetGameObject();
    // Rotation, kind, direction and delay are matched by index: 0 is the piece flying left at 0
    // degrees, 1 right at 180, 2 up at 90 and 3 down at 270. Reordering one table means reordering
    // all four.
    static constexpr float kTurn[4] = {0.0f, 180.0f, 90.0f, 270.0f};
    PangBlock* pieces[4] = {};
    for (int i = 0; i < 4; ++i) {
        PangBlock* p = gm->GetPangBlock2DataRingBuffer();
        pieces[i] = p;
        if (!p) continue;
        PlaceAtLocal(p, self);
        engine::GameObject* o = p->GetGameObject();
        gm->Effects().SettingPangBlock2Texture(o->FindChild("Texture"), type);
        o->SetLocalRotation(engine::Vector3(0.0f, 0.0f, kTurn[i]));
        p->mState = PangBlock::PBlockState::Pang;  // taken: the next take skips it
    }
    if (gm->CountChainGimmick()) PlaceCombo(*gm, cell);
    const SBlockType kinds[4] = {SBlockType::HLine, SBlockType::HLine, SBlockType::VLine, SBlockType::VLine};
    const Direction dirs[4] = {Direction::Left, Direction::Right, Direction::Up, Direction::Down};
    const float delays[4] = {0.0f, 0.0f, kLineBombColumnLaunch, kLineBombColumnLaunch};
    for (int i = 0; i < 4; ++i)
        if (pieces[i]) pieces[i]->LingBombPangRun(type, kinds[i], x, y, dirs[i], jewel, delays[i], true);
    mSType = SBlockType::None;
    if (cell) {
        // Three rows are swept at once, each outwards from the block's column. For a block at y =
        // 0 the row at -1 has no cell and is dropped. The middle row also strikes the block's own
        // cell, straight away at 0.5 s.
        After(*gm, this, kLineBombRows, [x, y, jewel, type](BlockData* b) {
            for (int row : {y, y - 1, y + 1})
                b->FindLineBombDeathBlock(SBlockType::HLine, GameManager::GetIdx(x, row), jewel, 0.0f, type);
            cellfx::PlayEffect("Effect_UseLineBomb");
        });
        // The columns follow 0.75 s after the rows, so the nine cells around the crossing are
        // struck a second time, with whatever the first hit left there. The release at 1.7 leaves
        // 0.45 s for this sweep.
        After(*gm, this, kLineBombColumns, [x, y, jewel, type](BlockData* b) {
            for (int column : {x, x - 1, x + 1})
                b->FindLineBombDeathBlock(SBlockType::VLine, GameManager::GetIdx(column, y), jewel, 0.0f,
                                          type);
            cellfx::PlayEffect("Effect_UseLineBomb");
        });
    }
    Release(*gm, kLineBombRelease, false, "LineBombPang");
}

void BlockData::BombBombPang() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->BeginSpecialPang();
    const bool jewel = gm->IsExistbJewelTileBlockInSpecialPang(this, SPangType::BombX2);
    const BlockType type = mType;
    engine::GameObject* self = GetGameObject();
    // The pulse drives the same scale as the growth below and has to be off first. StopBombTween
    // does nothing when no pulse runs, hence the separate reset to unit scale.
    StopBombTween();
    self->SetLocalScale(engine::Vector3::One());
    // Raised while the block is blown up to three times its size; the blast step sets it to 11
    // when it is done.
    if (mBaseImg) mBaseImg->depth = 14;
    auto grow = engine::tween::TransformTweens::Scale(self, engine::Vector3(3.0f, 3.0f, 3.0f), kBombBombGrow);
    // A checked reference instead of the bare pointer, because the object may be gone by the time
    // the growth completes.
    engine::Ref<engine::GameObject> grown = self;
    grow->OnComplete([grown] {
        GameManager* hub = GameManager::Instance();
        if (hub && grown.Get()) hub->FlinchBlockScaleBombBombPang(grown.Get());
    });
    gm->mStageTimers.Own(grow);
    // The growth ends at 0.3 s, so the flinch it starts has 0.6 s before the blast.
    After(*gm, this, kBombBombBlast, [type, jewel](BlockData* b) {
        GameManager* hub = GameManager::Instance();
        if (!hub) return;
        PangBlock* blast = hub->GetPangBomb2DataRingBuffer();
        if (blast) PlaceAtLocal(blast, b->GetGameObject());
        // Read at the time of the blast, so the pattern is centred on the cell the block has then,
        // while BombPang keeps the cell it had at the start.
        CellData* cell = hub->GetCellData(b->miCellIdx);
        if (hub->CountChainGimmick()) PlaceCombo(*hub, cell);
        // The kind goes before the update and the death, so both see a block without a special
        // kind. The death in turn comes before the pattern, which reaches this cell last.
        b->mSType = SBlockType::None;
        b->UpdateData();
        b->Death(false, false, false, false);
        const int x = cell ? cell->miX : 0, y = cell ? cell->miY : 0;
        if (cell && jewel && hub->CheckPossibleBreeding(cell) && !hub->IsExistFrontTile(cell))
            JewelTurn(*hub, cell);
        cellfx::PlayEffect("Effect_UseBombX2");
        if (cell) {
            b->FindBombBombPangDeathBlcok(x, y, jewel, type);
            hub->Effects().AddPangBombX2Effect(cell->WorldPos());
        }
        if (blast) blast->RunBomb(type, SBlockType::None, x, y, jewel, 0.0f, true);
        if (b->mBaseImg) b->mBaseImg->depth = 11;
    });
    Release(*gm, kBombBombBlast, true, "BombBombPang");
}
