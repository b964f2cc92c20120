// The board's construction on the game manager: every map of the stage built into 9x9 cells with
// their first blocks, the fall paths linked, the passes over the first map, the outline, the stage
// reset and the fall-direction arrow cycle.
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/board/BoardSite.h"
#include "game/board/BoardState.h"
#include "game/board/CellData.h"
#include "game/board/TileTraits.h"
#include "game/core/GameManager.h"
#include "game/data/LevelCheck.h"
#include "game/data/MapTable.h"
#include "game/data/StageTable.h"
#include "game/rules/MissionType.h"

namespace {
using engine::GameObject;

std::string MapLabel(int iNo) {
    return "map " + std::to_string(iNo);
}
}  // namespace

std::string BoardState::CheckStageData(const StageData& stage) const {
    if (auto fault = LevelCheck::MapCount(stage.miMapCount); !fault.empty()) return fault;
    const MapTable* maps = Hub().mMapTable.get();
    for (int i = 0; i < stage.miMapCount; ++i) {
        const std::string& name = stage.mMapName[static_cast<size_t>(i)];
        if (auto fault = LevelCheck::MapName(name); !fault.empty()) return MapLabel(i) + ": " + fault;
        const MapData* map = maps ? maps->Get(name) : nullptr;
        if (!map) return MapLabel(i) + ": no map \"" + name + "\" in the map table";
        if (map->mCells.size() != static_cast<size_t>(CellDataDic::kKeyCount))
            return MapLabel(i) + ": the cells of map \"" + name + "\" were never read from its codes";
        if (auto fault = LevelCheck::WayPoint(stage.miWayPoint[static_cast<size_t>(i)]); !fault.empty())
            return MapLabel(i) + ": " + fault;
    }
    return {};
}

void BoardState::CreateCellBlockData(BoardSite& site) {
    GameManager& gm = Hub();
    mBoardSite = &site;
    mBlockDataList.clear();
    // The rockets', paintings', scrolls', castella, ink and ice registries start empty; the cells'
    // set-up fills them.
    ResetRocketsInkIce();
    BubbleTotal.clear();
    if (std::string fault = CheckStageData(mCurStageData); !fault.empty()) {
        engine::LogError("stage " + std::to_string(mCurStageData.miIndex) + " cannot be built: " + fault);
        return;
    }
    const MapTable& maps = *gm.mMapTable;
    GameObject* cellList = site.mCellListObj.Get();
    GameObject* blockList = site.mBlockListObj.Get();

    for (int iNo = 0; iNo < mCurStageData.miMapCount; ++iNo) {
        const MapData& map = *maps.Get(mCurStageData.mMapName[static_cast<size_t>(iNo)]);
        const int w = mCurStageData.miWayPoint[static_cast<size_t>(iNo)];
        mCellDataDicList.emplace_back();
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                const int idx = GetIdx(x, y);
                const std::string xy = std::to_string(x) + "x" + std::to_string(y);
                const MapCell& codes = map.mCells[static_cast<size_t>(idx)];
                if (IsConveyerCell(static_cast<TileType>(codes.back))) site.IsConveyerStage = true;
                if (IsGeysersCell(static_cast<TileType>(codes.front))) site.IsGeysersStage = true;

                GameObject* o = nullptr;
                if (!site.mCellPrefab.empty()) o = GameObject::Instantiate(site.mCellPrefab, cellList);
                if (!o) o = GameObject::Create("Cell", cellList);
                if (!o) continue;
                o->SetLocalScale(engine::Vector3::One());
                o->SetName("Cell_" + xy);
                o->SetLocalPosition(site.CellPosition(w, x, y));
                auto* cell = o->AddComponent<CellData>();
                AddCellData(iNo, cell, idx);

                // A cell with a code the level rules refuse (a map the map table did not load) is a hole.
                if (!codes.fault.empty()) {
                    cell->SetData(iNo, idx, CellDirection{kOffBoard}, x, y, TileType::None, TileType::None);
                    cell->MakeHole(codes.fault);
                    continue;
                }
                const auto kind = static_cast<BlockType>(codes.block);
                cell->SetData(iNo, idx, codes.dir, x, y, static_cast<TileType>(codes.back),
                              static_cast<TileType>(codes.front));
                cell->isEmptyCell = false;
                if (!IsPossibleBlockInCell(cell)) continue;
                if (kind == BlockType::Empty) {
                    cell->isEmptyCell = true;
                    continue;
                }
                BlockData* block = GetBlockDataRingBuffer();
                if (!block) {
                    engine::LogError("Buffer empty!!!");
                    continue;
                }
                GameObject* bo = block->GetGameObject();
                if (blockList) bo->SetParent(blockList);
                bo->SetLocalScale(engine::Vector3::One());
                bo->SetName("Block_" + xy);
                bo->SetLocalPosition(o->LocalPosition());
                AddBlockData(iNo, idx, block, kind, codes.timeBomb);
            }
        }
        SetAllCellPrevIndex(iNo);
        SetAllCellStartIndex(iNo);
    }

    // The passes over the first map.
    const CellDataDic& first = mCellDataDicList.front();
    if (GetMissionIndexByMissionType(MissionType::Artifact) >= 0 ||
        GetMissionIndexByMissionType(MissionType::Artifact_B) >= 0) {
        first.ForEach([](int, CellData* c) {
            if (c->mBType != TileType::Goal) return;
            // Every goal becomes an exit on a normal tile. Its mark shows the way an artifact leaves:
            // the way it came in, or for a goal at the top of its path, the way it falls on; a goal
            // linked to no other cell shows the board's own way, down.
            auto onBoard = [c](int idx) {
                return idx >= 0 && idx < CellDataDic::kKeyCount && idx != c->miIdx;
            };
            int d = 9;
            if (onBoard(c->miPrevIdx))
                d = c->miIdx - c->miPrevIdx;
            else if (onBoard(c->miNextIdx))
                d = c->miNextIdx - c->miIdx;
            GameObject* mark = c->mGoal_Down;
            if (d >= -8 && d <= -1)
                mark = c->mGoal_Left;
            else if (d >= 1 && d <= 8)
                mark = c->mGoal_Right;
            else if (d <= -9)
                mark = c->mGoal_Up;
            if (mark) mark->SetActive(true);
            c->mBType = TileType::Normal;
            c->mbArtifactEnd = true;
        });
    }
    // Paintings, castella, scrolls and rockets, the ink count and borders.
    SetUpBoardGimmicks();
    IsDirectionTranform = false;
    first.ForEach([](int, CellData* c) {
        c->ArrowReset();
        c->BlockFallDownDirectionArrow();
    });
}

void BoardState::SettingCellOutLine() {
    TraceStep("SettingCellOutLine");
    for (int idx = 0; idx < CellDataDic::kKeyCount; ++idx) {
        CellData* c = GetCellData(idx);
        if (c && c->mBType != TileType::None && c->mFType != TileType::Torch_Empty) c->SettingOutLine();
    }
}

int BoardState::SearchCellPrevIdx(int iNo, int iIndex) const {
    const CellDataDic* dic = GetCellDataDic(iNo);
    if (!dic) return -1;
    int found = -1;
    dic->ForEach([&](int key, CellData* c) {
        if (found < 0 && c->miNextIdx == iIndex) found = key;
    });
    return found;
}

void BoardState::SetAllCellPrevIndex(int iNo) {
    const CellDataDic* dic = GetCellDataDic(iNo);
    if (!dic) return;
    dic->ForEach([&](int, CellData* c) {
        if (!c->mbMapLink && !c->mbNoCreate) c->miPrevIdx = SearchCellPrevIdx(iNo, c->miIdx);
    });
}

namespace {
// Walks up the path from cell iIndex: the start's index, -2 for a path never fed, or -2 with cycle set
// when the walk comes round again.
int WalkToStart(const CellDataDic& dic, int iIndex, bool& cycle) {
    cycle = false;
    const CellData* c = dic.Get(iIndex);
    if (!c) return -2;
    // A path holds at most 81 cells: a longer walk has come round again.
    for (int steps = 0; steps <= CellDataDic::kKeyCount; ++steps) {
        if (c->miPrevIdx == -1) return c->miIdx;
        if (c->miPrevIdx == -2) return -2;
        const CellData* up = dic.Get(c->miPrevIdx);
        if (!up) return c->miIdx;  // nothing above: this cell starts the path
        c = up;
    }
    cycle = true;
    return -2;
}
}  // namespace

int BoardState::GetCellStartIndex(int iNo, int iIndex) const {
    const CellDataDic* dic = GetCellDataDic(iNo);
    bool cycle = false;
    return dic ? WalkToStart(*dic, iIndex, cycle) : -2;
}

void BoardState::SetAllCellStartIndex(int iNo) {
    const CellDataDic* dic = GetCellDataDic(iNo);
    if (!dic) return;
    std::string cycled;
    dic->ForEach([&](int, CellData* c) {
        bool cycle = false;
        c->miStartIdx = WalkToStart(*dic, c->miIdx, cycle);
        if (cycle) cycled += (cycled.empty() ? "" : " ") + std::to_string(c->miIdx);
    });
    if (!cycled.empty()) {
        engine::LogError(MapLabel(iNo) + ": the fall path of cells " + cycled +
                         " runs in a cycle; they are never fed");
    }
}

void BoardState::ResetStage() {
    GameManager& gm = Hub();
    ResetForStage();
    gm.StageScreenState::ResetForStage();
    gm.RulesState::ResetForStage();
    gm.BlocksState::ResetForStage();
}

void BoardState::ResetForStage() {
    GameManager& gm = Hub();
    // The last stage's blasts, delayed hits and tweens end here, before its cells go; the pieces they
    // had out go back to their pools (their own returns were among the calls ended).
    CancelStageTimers();
    ReturnPangPieces();
    for (CellDataDic& dic : mCellDataDicList)
        dic.ForEach([](int, CellData* c) { GameObject::Destroy(c->GetGameObject()); });
    mCellDataDicList.clear();
    mBlockDataList.clear();
    gm.StopCoroutine("Co_CreateNewBlock");

    const StageData* stage = gm.mStageTable ? gm.mStageTable->Get(gm.miStageNo) : nullptr;
    mCurStageData = stage ? *stage : StageData();
    const MapData* firstMap =
        stage && gm.mMapTable ? gm.mMapTable->Get(stage->mMapName[0]) : static_cast<const MapData*>(nullptr);
    mCurMapData = firstMap ? *firstMap : MapData();
    if (!stage)
        engine::LogError("stage reset: there is no stage " + std::to_string(gm.miStageNo));
    else if (!firstMap)
        engine::LogError("stage reset: stage " + std::to_string(gm.miStageNo) + " has no map \"" +
                         stage->mMapName[0] + "\"");
    miCurFieldMapsIndex = 0;
    // The random orders of the stage (the finale's, the spreads') follow the run's seed.
    SetRandListSeed(engine::Random::Shared().NextU64());

    miRemainGoldBarCnt = 0;
    miRemainCrayonCnt = 0;
    IceCreah = false;
    Ink_DrumNearPang = false;
    mbInfectionCheck = false;
    // A conveyor step cut short by the reset never finishes: the next stage must not wait for it.
    bProgressConveyer = false;
    bEndConveyerCheck = false;
    BubbleTotal.clear();
    FirstActivateTorchAni.Reset();
}

void BoardState::UpdateDirectionArrowCycle(float deltaTime) {
    if (Hub().mSceneType != SceneType::Game || !IsDirectionTranform) {
        TimeD = 0.0f;
        return;
    }
    TimeD += deltaTime;
    if (TimeD < CellDirectionTime) return;
    if (!mCellDataDicList.empty()) {
        mCellDataDicList.front().ForEach([](int, CellData* c) {
            if (c->DirectionArrowStart) c->StartArrowTween();
        });
    }
    TimeD = 0.0f;
}
