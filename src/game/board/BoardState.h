#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Rng.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "game/blocks/BlockData.h"
#include "game/blocks/BlockType.h"
#include "game/blocks/PangBlock.h"
#include "game/blocks/SBlockType.h"
#include "game/board/BlockDataList.h"
#include "game/board/BoardChanges.h"
#include "game/board/CellDataDic.h"
#include "game/board/CellMasks.h"
#include "game/board/MoveTrace.h"
#include "game/board/RingBuffer.h"
#include "game/board/StageTimers.h"
#include "game/board/TileType.h"
#include "game/core/HubPart.h"
#include "game/data/MapData.h"
#include "game/data/StageData.h"
#include "game/ingame/EffectType.h"
#include "game/rules/MissionType.h"

class BoardSite;
class CellData;
class EffectPoolList;
class FieldUI;

namespace engine::ui {
class UISprite;
class UISpriteAnimation;
}  // namespace engine::ui

// The board's share of the game manager: the cells of every map of the stage, the one list of live
// blocks, the look-ups and predicates every board, block and rule routine asks, the block and blast
// pools, and the sprite and effect names of the kinds. The model, look-ups and predicates are in
// BoardState.cpp, the pools in BoardStatePools.cpp, the names in BoardStateSpriteNames.cpp.
//
// Cells are found by index on one map; blocks through the live list's cell index, which answers as a
// scan of the list from its start would (BlockDataList). A block belongs to the map it was placed on
// (BlockData::miNo): the look-ups that take a map number ask that map, the others the map being
// played, so blocks left behind on an earlier map are never mistaken for the current map's.
class BoardState : public HubPart<BoardState> {
  public:
    BoardState();
    ~BoardState();
    BoardState(const BoardState&) = delete;
    BoardState& operator=(const BoardState&) = delete;

    static constexpr int kOffBoard = 9999;

    // --- Containers ---------------------------------------------------------------------------------
    // One dictionary of cells per map of the stage, in map order.
    std::vector<CellDataDic> mCellDataDicList;
    // The map being played, 0-based.
    int miCurFieldMapsIndex = 0;
    // The live blocks of every map of the stage, in the order they were placed, indexed by cell.
    BlockDataList mBlockDataList;
    // The stage row and the row of its first map (kept when play moves on to a later map).
    StageData mCurStageData;
    MapData mCurMapData;
    // The kinds the spawner may draw; entry i goes with MapData::miPossibleBlock[i].
    std::vector<BlockType> mTypeList;

    // --- Tuning values and counters the board keeps ----------------------------------------------
    int MaxSortInt = 30;             // ink spreading budget
    int MaxIceAge = 12;              // ice growth budget
    int CastellaCnt = -999;          // castella blocks on the board; -999: none
    int DarumaSpriteNameA = 1;       // next picture of an Artifact, 1..6 in turn
    int DarumaSpriteNameB = 7;       // next picture of an Artifact_B, 7..12 in turn
    float CellDirectionTime = 7.0f;  // seconds between two plays of the fall-direction arrows
    // Gold-bar pieces and one-colour crayons on the board, counted as the cells are set up.
    int miRemainGoldBarCnt = 0;
    int miRemainCrayonCnt = 0;
    // Cells holding ink, an ink drum or new ink; the upper-left cells of the icebergs.
    std::vector<CellData*> InkCell;
    std::vector<CellData*> IceBregM;
    // The first lit torch's animation, which every later lit torch keeps step with.
    engine::Ref<engine::ui::UISpriteAnimation> FirstActivateTorchAni;

    // Bound by InitField (and by the stage screen as it wakes, BindFieldUI).
    engine::Ref<FieldUI> mFieldUI;            // "UI Root/FieldUI", the stage screen
    engine::Ref<engine::Camera> mMainCamera;  // "MainCamera"
    engine::Ref<engine::Camera> mUICamera;    // "UI Root/Camera"
    engine::Ref<engine::GameObject> mHUDUI;   // "UI Root/HUDUI"

    // --- Index helpers and look-ups ------------------------------------------------------------------
    // x + 9 * y when both lie in 0..8, else 9999.
    static int GetIdx(int x, int y);
    static bool IsValidCellIndex(int iX, int iY);
    // The cells of map iNo; null for a map the stage does not have.
    const CellDataDic* GetCellDataDic(int iNo) const {
        return iNo >= 0 && iNo < static_cast<int>(mCellDataDicList.size())
                   ? &mCellDataDicList[static_cast<size_t>(iNo)]
                   : nullptr;
    }
    // The cell with that index on the map being played, or on map iNo; null when there is none.
    CellData* GetCellData(int iIndex) const { return GetCellData(miCurFieldMapsIndex, iIndex); }
    CellData* GetCellData(int iNo, int iIndex) const {
        const CellDataDic* dic = GetCellDataDic(iNo);
        CellData* cell = dic ? dic->Get(iIndex) : nullptr;
        // A resting block's look notes the cells it read (a cell made or gone is a change with no place).
        if (cell && BoardChanges::Reading()) ReadCell(cell);
        return cell;
    }
    static void ReadCell(const CellData* cell);
    // The lowest key from `from` on of a cell of the map being played that answers yes to the mask's
    // question, CellDataDic::kKeyCount when none does (CellMasks: a scan visits only those few cells).
    int NextPlayedCell(CellMasks::Mask mask, int from) const {
        return mCellMasks.Next(mask, GetCellDataDic(miCurFieldMapsIndex), from);
    }
    // Adds the cell to map iNo under iIndex unless the index is taken (the first cell stays).
    void AddCellData(int iNo, CellData* cell, int iIndex);
    // The first live block (state not None) on cell idx of the map being played, or of map iNo.
    BlockData* GetBlockData(int idx) const { return mBlockDataList.Find(miCurFieldMapsIndex, idx); }
    BlockData* GetBlockData(int iNo, int idx) const { return mBlockDataList.Find(iNo, idx); }
    // The first live block of the map being played waiting in slot idx above start cell startIdx.
    BlockData* GetBlockData2(int idx, int startIdx) const;
    // The kind of the first block on cell idx of map iNo (or of the map being played), whatever its
    // state; Random (0) when there is none.
    BlockType GetBlockType(int iNo, int idx) const;
    BlockType GetBlockType(int idx) const;

    // --- The live list ----------------------------------------------------------------------------------
    // Activates the block's object, sets it up (BlockData::SetData) and appends it to the live list.
    void AddBlockData(int iNo, int idx, BlockData* block, BlockType type, int iTimeBomb);
    // The same through BlockData::SetData_Link, which keeps the kind and special kind as given.
    void AddBlockData_Link(int iNo, int idx, BlockData* block, BlockType type, SBlockType stype,
                           int iTimeBomb);
    void RemoveBlockData(BlockData* block);
    // Sends every live block back to its pool (BlockData::Delete without removal); the list stays.
    void DeathAllBlockData();
    // Blocks in Wait or CheckMove take the state; the others keep theirs. _interval is not used.
    void SetAllBlockState(BlockData::BlockState state, float _interval);
    // The same, one block of the list at a time, waiting interval seconds of scaled time after each.
    engine::Routine Co_SetAllBlockState(BlockData::BlockState state, float interval);
    void InitAllBlockDepth();
    void DeBugBlock(BlockData* block);

    // The sum of the moves of every map of the current stage.
    int GetMoveCount() const;
    // The colour family (BlockTraits::NormalType).
    static BlockType GetNormalBlockType(BlockType type);
    // Set-up of the game scene: scene type Game, the cameras, the stage screen and the heads-up object,
    // the stage reset, the spawnable kinds.
    void InitField();
    void BindFieldUI(FieldUI* field);
    // The map being played moves on to the next of the stage; answers its index.
    int NextFieldMap();

    // --- Predicates ------------------------------------------------------------------------------------
    bool IsExistFrontTile(const CellData* cell) const;
    bool IsPossibleBlockInCell(const CellData* cell) const;
    bool isActiveCell(const CellData* _cell, const BlockData* _block, const CellData* _nowCell) const;
    bool IsExistFTileInPrevCells(int iIdx) const;
    bool IsBubbleCell(const CellData* cell) const;
    bool IsScrollCell(const CellData* cell) const;
    bool IsBindCell(const CellData* cell) const;
    bool IsBlindCell(const CellData* cell) const;
    bool IsCrayonTile(const CellData* cell) const;
    bool IsExtendCell(const CellData* cell) const;
    bool IsIceBugCell(const CellData* cell) const;
    bool IsFureRocket(const CellData* cell) const;
    bool IsInk(const CellData* cell) const;
    bool IsGeysersCell(TileType _ftype) const;
    bool IsConveyerCell(TileType _btype) const;
    bool isPaintingTile(TileType _type) const;
    bool IsDirectionCell(const CellData* cell) const;
    bool isWarpDownBTile(const CellData* cell) const;
    bool IsJewelTile(int iX, int iY) const;
    bool IsLineTile(const CellData* cell) const;
    bool IsNormalBlock(const BlockData* block) const;
    bool IsSBlock(const BlockData* block) const;
    bool IsLineBombBlock(const BlockData* block) const;
    bool IsColorBombBlock(const BlockData* block) const;
    bool IsDisBlock(const BlockData* block) const;
    bool isColorDisBlock(const BlockData* block) const;
    bool IsCastella(const BlockData* block) const;

    // --- Pools -------------------------------------------------------------------------------------------
    RingBuffer<BlockData> mBlockDataRingBuffer;       // 270 blocks
    RingBuffer<PangBlock> mPangBlockDataRingBuffer;   // 180 line-bomb projectiles
    RingBuffer<PangBlock> mPangBlock2DataRingBuffer;  // 8 line-and-bomb pieces
    RingBuffer<PangBlock> mPangBombDataRingBuffer;    // 100 bomb blasts
    RingBuffer<PangBlock> mPangBomb2DataRingBuffer;   // 4 two-bomb blasts
    // Frame sprites and animations of the pool list's objects, position by position.
    std::vector<engine::Ref<engine::ui::UISprite>> mSpriteBlockArray;
    std::vector<engine::Ref<engine::ui::UISpriteAnimation>> mSpriteBlockAnimationArray;
    std::vector<engine::Ref<engine::ui::UISprite>> ShineSpriteArray;
    std::vector<engine::Ref<engine::ui::UISpriteAnimation>> ShineSpriteAnimationArray;
    std::vector<engine::Ref<engine::ui::UISprite>> BlockerSpriteArray;
    std::vector<engine::Ref<engine::ui::UISpriteAnimation>> BlockerSpriteAnimationArray;

    // Builds the five pools and the frame arrays from the pool list's templates over several frames
    // (a frame after every tenth object of a pool), then sets mbPreLoadBlockComplete.
    engine::Routine Co_LoadPreBlockObj();
    bool mbPreLoadBlockComplete = false;
    // The next free object of a pool in ring order (a block is re-initialised first). A pool whose
    // objects are all in use grows by one object made from its template (logged), so a refill is
    // never lost; null only when no object can be made.
    BlockData* GetBlockDataRingBuffer();
    PangBlock* GetPangBlockDataRingBuffer();
    PangBlock* GetPangBlock2DataRingBuffer();
    PangBlock* GetPangBombDataRingBuffer();
    PangBlock* GetPangBomb2DataRingBuffer();
    // Every piece still out (its flight or blast cut short by a stage reset) back in its pool.
    void ReturnPangPieces();

    // --- Sprite and effect names -------------------------------------------------------------------
    // Each call for an artifact takes the next of its pictures.
    std::string GetBlockSpriteNameByType(BlockType type, SBlockType stype);
    static std::string GetTileSpriteNameByType(TileType tile);
    static std::string GetBlockNameByType(BlockType type);
    static EffectType GetEffectTypeByBlockType(BlockType type);
    static EffectType GetEffectTypeByBlockType(SBlockType stype);
    static EffectType GetEffectTypeByBlockType(TileType tile);

    // --- Construction, stage reset and spawning --------------------------------------------------------
    // Construction and reset in BoardStateConstruction.cpp, spawning and random kinds in
    // BoardStateSpawn.cpp, the fall-direction arrow cycle in BoardStateConstruction.cpp.

    // The site the board was last built on; the spawner puts new blocks under its block list.
    engine::Ref<BoardSite> mBoardSite;
    // Cells holding a bubble (the rockets', paintings', scrolls', castella and ink registries are with
    // their operations below).
    std::vector<CellData*> BubbleTotal;
    // Some cell of the first map shows a fall-direction arrow other than down; seconds since the
    // arrows last played.
    bool IsDirectionTranform = false;
    float TimeD = 0.0f;

    // Builds every map of mCurStageData on the site: 9x9 cells from the site's cell template, their
    // first blocks from the block pool, the fall paths, then the passes over the first map (artifact
    // exits, castella, rockets and scrolls, arrows, ink). A stage whose map count, map names or way
    // points do not fit is refused (logged) and nothing is built.
    void CreateCellBlockData(BoardSite& site);
    // Redraws the outline of every cell of the map being played that has a back tile and is not an
    // empty torch (reported to the move trace).
    void SettingCellOutLine();
    // Fall-path linking of map iNo: the previous cell of every cell (the lowest-indexed cell falling
    // into it, -1 for none) unless its code linked it or marked it never fed; then each cell's start.
    void SetAllCellPrevIndex(int iNo);
    int SearchCellPrevIdx(int iNo, int iIndex) const;
    // A path that runs in a cycle never reaches a start: its cells are never fed (-2), logged once.
    void SetAllCellStartIndex(int iNo);
    // The start of cell iIndex's path (-2: never fed), walking at most 81 cells up the path.
    int GetCellStartIndex(int iNo, int iIndex) const;
    // The stage reset, in this order: the board's (ResetForStage), every effect off (the stage
    // screen's), the rules' (the game state and the stage's counters) and the blocks' (the colour
    // bombs).
    void ResetStage();
    // The board's part: its timers end, the board is torn down (cells destroyed, both containers
    // emptied, the spawner stopped), the stage row of miStageNo and its first map row are fetched, map
    // 0 is played, and the board's counters, per-move flags and lists are set back.
    void ResetForStage();
    // Empty when the stage row can be built, else why not.
    std::string CheckStageData(const StageData& stage) const;

    // A new block for the top of cell idx's fall path (the map being played): taken from the pool,
    // waiting above the path's start cell, with a kind copied from the previous map's linked path or
    // drawn by GetRandomBlockType. A spawn the pool cannot serve stays owed on the cell (miCreateCnt)
    // and Co_CreateNewBlock tries it again.
    void CreateNewBlockData(int idx);
    // The same for cell idx of map iNo: its linked paths copy from map iNo - 1, and a block spawned
    // on a map not being played waits in its slot until that map is played.
    void CreateNewBlockData(int iNo, int idx);
    // The waiting slot for the next block above start cell idx: one below the lowest waiting one, -1
    // when none waits.
    int GetNewBlockIdx(int idx) const;
    // The kind of a spawned block from the first map's allowed kinds (all six colours, never a
    // blocker, once every mission is met).
    BlockType GetRandomBlockType();
    // The colour of a first-fill block on cell idx of map iNo: one of the map's colours that neither
    // completes a run with the blocks already placed left and above nor closes a gap between a placed
    // block and the code of the cell to the right or below.
    BlockType GetRandomType_First(int iNo, int idx);
    // One of the plain colours among the live blocks of the map being played; None when there is none.
    BlockType GetRandomBlockTypeInMap();
    // An Artifact (39) or an Artifact_B (40) is due: the map's mission wants one and none is on the
    // board. The spawner turns a new block into a due artifact (CheckCreateArtifact) and clears the
    // request; the mission check makes or drops a request; the stage screen clears both at set-up.
    bool bCreateArtifactA = false;
    bool bCreateArtifactB = false;
    void RequestArtifact(BlockType artifact, bool due);
    void ClearArtifactRequests();
    // May turn a block just spawned into a due artifact.
    void CheckCreateArtifact(BlockData* _block);
    // True when an artifact stands in the line of start cell _index, or there is no such cell.
    bool CheckLineForArtifact(int _index) const;
    // A random order of 0..iMax-1 from the board's own generator: seeded from the clock on every call,
    // or once from SetRandListSeed.
    std::vector<int> GetRandList(int iMax);
    void SetRandListSeed(std::optional<uint64_t> seed);
    std::optional<uint64_t> mRandListSeed;
    engine::Rng mRandListRng;
    // Spawns the blocks owed on the cells of the map being played, every 0.2 s, until none is owed.
    engine::Routine Co_CreateNewBlock();
    // The fall-direction arrow cycle of the game-state loop: every CellDirectionTime seconds of scaled
    // time in the game scene, the arrows of the first map play, while some arrow is not the default.
    void UpdateDirectionArrowCycle(float deltaTime);

    // A cell or block that goes drops out of every list of the board.
    void ForgetCell(const CellData* cell);
    void ForgetBlock(const BlockData* block);

    // --- Hits, gimmick groups and time bombs (BoardStateGimmicks.cpp) ----------------------------------
    // (iSpecialPang, the mission bag and bubble counts and the finale flags are the rules' share, the
    // colour-bomb count the blocks'.)
    // Set during a move: ice was broken (no ice growth), ink was hit (no ink spread), a web or virus
    // went (no spread of either).
    bool IceCreah = false;
    bool Ink_DrumNearPang = false;
    bool mbInfectionCheck = false;
    // An ink can went: no ink spreads after this move.
    void SetInk_DrumNearPang() { Ink_DrumNearPang = true; }

    // The cell's front tile is never taken by a hit (bag, torch, geyser, ink drum, iceberg, rocket).
    bool CheckUnbreakableFrontCell(const CellData* cell) const;
    // The cell may turn into a jewel tile: back Normal, no unbreakable and no map-extend front tile.
    bool CheckPossibleBreeding(const CellData* cell) const;

    // Every delayed call, tween and routine the board's rules start for the stage being played.
    StageTimers mStageTimers;
    // Ends all of them (the stage reset calls it first).
    void CancelStageTimers();

    // A new block for the top of the fall path of cell idx of map iNo (the spawner's), reported to the
    // move trace.
    void RequestRefill(int iNo, int idx);
    // The burst of a tile kind at a world position, through the effects; kinds without a burst show
    // nothing.
    void ShowTilePangEffect(TileType tile, const engine::Vector3& world, float scale);

    // --- Rockets, paintings, castella, hanging scrolls (BoardStateRockets.cpp), ink and ice
    // (BoardStateInkIce.cpp) ----------------------------------------------------------------------------
    // The rocket cells of each colour (red, orange, yellow, green, blue, purple), in board order.
    std::vector<CellData*> RocketRCellList, RocketOCellList, RocketYCellList, RocketGCellList,
        RocketBCellList, RocketPCellList;
    // The start cell of each painting; the start cells of the scrolls still on the board; the castella
    // blocks.
    std::vector<CellData*> PaintingCellList;
    std::vector<int> ScrollStartCellindex;
    std::vector<BlockData*> CastellaBlock;
    void AddCastellaBlock(BlockData* block);
    void RemoveCastellaBlock(BlockData* block);
    // InkCell's size when the last ink spread ended.
    int PestInkTotal = 0;
    // The field's flying ink drop (FieldUI::InkSpread); without one a spread changes the board alone.
    engine::Ref<engine::GameObject> InkSpread;

    // The rocket list of a plain colour; null for any other kind and for a colour without rockets.
    std::vector<CellData*>* ColorMachList(BlockType colour);
    void PaintingSetting(CellData* cell);
    // Every painting whose cells have lost their jewel dust is collected (once).
    void PaintingClearCheak();
    int GetReMaingHangingScroll() const;
    void SettingCastellaBlock();
    // A plain colour, or a line, bomb or colour bomb.
    bool IsPossibleSwapBlock(const BlockData* block) const;
    // The flinches (BoardStateFlinches.cpp): chains of scale tweens of the stage on one object, each
    // step started when the one before completes, so cancelling the object's tweens stops a chain for
    // good. x2, x1, x2 in 0.25 s (a bomb about to blast); x1.5 and back twice in 0.35 s (a line blast's
    // projectile, a rocket); a squash and back in 0.35 s, z untouched (a new special); x3.2 and x2.8
    // three times in 0.6 s, then the "BaseImg" sprite at depth 13 (two bombs charging).
    void FlinchBlockBombpang(engine::GameObject* _obj);
    void FlinchBlockScaleDouble(engine::GameObject* _obj);
    void FlinchBlockScaleSBlock(engine::GameObject* _obj);
    void FlinchBlockScaleBombBombPang(engine::GameObject* _obj);
    // The board builder's gimmick passes over the first map, after all cells and blocks exist: the
    // paintings (with a Painting mission), castella, then scrolls and rockets cell by cell, then the ink
    // count and borders.
    void SetUpBoardGimmicks();
    // Empties every list and flag above (and the ink and iceberg lists): the stage reset calls it before
    // any cell of the next board is set up.
    void ResetRocketsInkIce();

    // Ink: every ink cell's borders; one spread after a counted move without an ink hit; new ink made
    // real. Ice: one growth after a counted move that broke none.
    void InkImgSetting();
    void InkSort();
    void Ink_SpreadSetting();
    void IceMaker();

    // --- Per-move gimmicks (BoardStatePerMove.cpp; conveyors in BoardStateConveyor.cpp) ---------------
    //
    // Between two moves the board's living gimmicks take their turn: the game-state loop calls them at
    // fixed points of every move, in the order written down in game/rules/RulesState.h, and they rely
    // on it. Each entry point below, and the ink and ice ones, report their name to the move trace
    // (SetMoveTrace).
    enum class SearchBlockType { Normal = 0, LineBomb = 1, ColorBomb = 2, Anything = 3 };

    // A conveyor step is running (the loop waits); one has run since the board last came to rest.
    bool bProgressConveyer = false;
    bool bEndConveyerCheck = false;
    // The conveyors' turn of a move: the step starts (both flags set, ConvayerCheck); the turn is over
    // (bEndConveyerCheck cleared).
    void StartConveyorStep();
    void EndConveyorTurn();
    // The infection's turn after a move (the loop's point G): unless a swap was sent back or a hit
    // broke a web or a virus during the move, the virus spreads when one is left on the map being
    // played, else the web; then the turn is spent. A swap being resolved opens the next turn; a swap
    // sent back spends it.
    void InfectionTurn();
    void AllowInfectionSpread();
    void SkipInfectionSpread();
    // The ink's budget of a move: every ink cell may spread (MaxSortInt = the size of InkCell).
    void PrepareInkSort();

    // Cave doors toggle, then lit marbles count down.
    void GimmickCheck();
    void CaveCheck();
    void MarbleCheck(int index);
    // One step of every belt of the first map (targets on the map being played); its finishing pass
    // runs 0.45 s later. Contents are looked up before anything moves. A belt's content that cannot go
    // on (off the board, onto a cell that is not a conveyor with a block or tile in the way, into a
    // belt cell whose own content stays, or into a cell another belt fills) stays where it is with its
    // tile, and so does what queues behind it.
    void ConvayerCheck();
    // Slides the cell's front tile and block to the target (an index of the map being played).
    void ConvayerMoveProgress(CellData* cell, int target);
    void ConvayerFinish();
    // One spread of the virus onto a neighbour's back tile; one of the web onto a neighbour's block.
    void InfectionMulti01();
    void InfectionMulti02();
    // A random one of the cell's four neighbours' blocks of that kind; null when none qualifies.
    BlockData* SearchNearBlock(CellData* cell, SearchBlockType kind);
    // Every time-bomb block counts down; the first at 0 fails the stage (and the continue popup opens).
    void DecreaseTimeBombCount();
    // A continue bought after a loss: every time bomb at 0, on any map, counts from the moves bought
    // again, so the purchase buys those moves and not one (a bomb left at 0 would fail the next pass).
    void RaiseSpentTimeBombs(int moves);
    // A full geyser throws a bubble onto each of up to three distinct cells drawn from those that can
    // take one (back tile, no front tile, can hold a block); 0.7 s later it can fill again.
    void GeysersCheck(CellData* geyser, engine::ui::UISprite* bubble);
    // Bubbles made during the move can be hit from now on.
    void BubbleReset();
    // A cell that has just got a bubble joins BubbleTotal (once).
    void AddBubbleCell(CellData* cell);
    bool isExistArtifactA() const;
    bool isExistArtifactB() const;
    // Not called in the game: an artifact mission of the first map without its artifact on the board
    // makes one due; the first artifact resting on an exit leaves (true) while no drag is under way.
    void CheckArtifact();
    bool CheckAtrifactEnterGoal();
    void EatCellCheck();
    // The current map's last mission slot of that type, -1 for none.
    int GetMissionIndexByMissionType(MissionType type) const;

    // The trace the entry points of a move report to (MoveTrace); none by default. TraceStep reports one
    // entry point.
    void SetMoveTrace(MoveTrace* trace) { mMoveTrace = trace; }
    void TraceStep(const char* entryPoint) const;
    // A block's move starting towards cell idx of map iNo.
    void TraceMoveStarted(int iNo, int idx) const {
        if (mMoveTrace) mMoveTrace->MoveStarted(iNo, idx);
    }

  private:
    MoveTrace* mMoveTrace = nullptr;
    mutable CellMasks mCellMasks;
    // SetAllBlockState's last state and the board change count after it (BoardChanges): while the
    // count stands, every block in Wait or CheckMove holds that state already.
    uint64_t mAllStateSeen = 0;
    BlockData::BlockState mAllStateSet = BlockData::BlockState::None;
    // The six rocket lists, red to purple.
    std::array<std::vector<CellData*>*, 6> RocketLists();
    BlockData* MakePoolBlock();
    PangBlock* TakePiece(RingBuffer<PangBlock>& pool, std::string EffectPoolList::*prefab, const char* what);
};
