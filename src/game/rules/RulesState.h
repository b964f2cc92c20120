#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "game/blocks/BlockType.h"
#include "game/blocks/SBlockType.h"
#include "game/board/Direction.h"
#include "game/board/RingBuffer.h"
#include "game/board/TileType.h"
#include "game/core/HubPart.h"
#include "game/rules/CBezierCurve.h"
#include "game/rules/GameState.h"
#include "game/rules/HintBoard.h"
#include "game/rules/MatchList.h"
#include "game/rules/MissionType.h"
#include "game/rules/Ret_Mission.h"
#include "game/rules/SPangType.h"
#include "game/rules/SearchDir.h"

class BlockData;
class CellData;
class LobbyScreen;
class MapData;

// The rules' share of the game manager: the stage being played, the game-state loop that runs it from
// the swap to its result, the swap, the match check with the birth of special blocks, and the
// counters of score, moves, missions, turns and the finale that the stage reset sets back.
//
// The loop's operations are in RulesStateLoop.cpp (the states, the settle checks, the mission check,
// the score roll and the hand-over of a rewarded advertisement), the swap and its request in
// RulesStateSwap.cpp, the match check in RulesStateMatch.cpp.
//
// THE GAME-STATE LOOP. GameManager::Update steps it once a frame, in this order: the fall-direction
// arrow cycle, the board shake (CheckShake), the score roll (UpdateScore), the rewarded-advertisement
// hand-over (HandOverAdReward), the work of the current state (UpdateGameState), then every live
// block's frame (UpdateBlocks). One move runs InputWait -> (RequestSwap) DragWait -> BlockWait <->
// Matching until the board is still -> the per-move work -> InputWait -> the mission check. A swap
// without a match runs DragWait -> DragBackWait -> InputWait and takes no move. A move is taken once
// per player move, in DragWait, when its swap matched (TakeMove); the skills and the finale take none.
//
// THE ORDER OF A MOVE. Between two moves the board's living gimmicks (BoardStatePerMove.cpp,
// BoardStateConveyor.cpp) take their turn. The loop calls them at these points of every move, in this
// order, and they rely on it: a conveyor carries its blocks before the marbles count down, the ink
// spreads after the gimmicks' turn, the time bombs count after the missions.
// (tests/game/board/PerMoveOrderTest.cpp drives the loop through it.)
//
//  A. BlockWait, each time the loop passes on to Matching:
//     - when every block has come to rest: CellData::SetBoolReset() on the cell of every index in
//       ScrollStartCellindex, then PaintingClearCheak() when PaintingCellList is not empty;
//     - then, at rest or not: BubbleReset(), InkImgSetting().
//  B. Matching, every pass: nothing at all while bProgressConveyer is set (a conveyor step runs).
//     Else the match check; while blocks still move: Ink_SpreadSetting(), and on to A.
//  C. Matching, the board still, on a conveyor stage (BoardSite::IsConveyerStage), after the stage's
//     first settle and while the stage is not complete:
//     - bEndConveyerCheck set (this move's step has run): clear it, on to D;
//     - right after a shuffle or a skill: clear their flags, on to D without a step;
//     - else set bProgressConveyer and bEndConveyerCheck, ConvayerCheck(), and stay in Matching; this
//       pass ends here, without Ink_SpreadSetting. 0.45 s later the step's finishing pass
//       (ConvayerFinish) clears bProgressConveyer; the cascade it causes plays out through A and B.
//     On any other stage: clear bEndConveyerCheck.
//  D. Matching, the board still, when the move was counted (isMoveConunt): the mission progress
//     (UpdateMission_Progress), GimmickCheck() (CaveCheck(), then MarbleCheck() for each index of
//     mBlockDataList), MaxSortInt = the size of InkCell, InkSort(), IceMaker(); clear isMoveConunt.
//  E. Matching, the board still, whenever the pass got past C: BubbleReset(), InkImgSetting(), state
//     InputWait, mbCheckMission cleared, the field's FirstStart set, Ink_SpreadSetting().
//  F. DragWait, once the swap is resolved (matched or sent back): Ink_SpreadSetting().
//  G. InputWait, while mbInfectionCheck is clear: InfectionMulti01() when a virus back tile is left
//     on the map being played, else InfectionMulti02() when a web is left; then mbInfectionCheck is
//     set (whether either ran makes no difference: neither comes back once gone). A swap clears it,
//     a swap sent back sets it, and a hit that breaks a web or a virus sets it, so that move spreads
//     nothing. The virus goes first: only one of the two spreads after a move. The stage reset clears
//     mbInfectionCheck, so G also runs at the rest after the first fill, before any move.
//  H. InputWait, once per arrival from a rest (the rest after the first fill too), after G: the
//     missions are evaluated (CheckMission for each slot), then, while some slot is still open,
//     DecreaseTimeBombCount(). The bombs also count at the first settle of a stage and after a skill
//     or a shuffle: that balances the one the block set-up adds to every countdown.
//
// G and H run only in the game scene and not while the mission intro shows. The loop calls nothing
// else on the board's per-move gimmicks: a full geyser throws from its hit (CellData::CheckGeysersHp
// -> GeysersCheck), the construction lists the paintings (PaintingSetting), hits ask ColorMachList
// and the mission check asks isExistArtifactA/B. Each entry point above, the ink and ice ones and the
// loop's own UpdateMission_Progress and CheckMission report their name to the move trace
// (BoardState::SetMoveTrace).
class RulesState : public HubPart<RulesState> {
  public:
    // The 1-based number of the stage being played, set when the stage is started.
    int miStageNo = 0;
    GameState mGameState = GameState::None;

    // Score, moves and missions.
    int miStageScore = 0;   // the score shown, rolling toward miTargetScore
    int miTargetScore = 0;  // the score earned
    int logMoveCount = 0;
    int miMoveCount = 0;  // moves left
    int miMCount1 = 0;
    int miMCount2 = 0;
    int miMCount3 = 0;
    int miCheckMatchCount = 0;  // match passes of the stage; a special born in a pass is spared by it
    int miMissionFindTreasureCount = 0;
    int miMissionFindTreasureCount_2 = 0;
    int miMissionBlockCount1 = 0;
    int miMissionBlockCount2 = 0;
    int miMissionBlockCount3 = 0;
    int miMissionBagCount = 0;
    int miMissionDisBlockCount = 0;
    int miMissionBubbleCount = 0;
    int miMissionCastellaCount = 0;
    int miDeathMoveBox = 0;

    // Turn, finale and hint state.
    bool mbCheckMission = false;  // the missions were checked since the state last became InputWait
    bool mbStageComplete = false;
    bool mbShowStageClear = false;  // the clear presentation has finished
    bool mbFinaleDone = false;      // the finale has finished
    bool mbFinaleDone2 = false;     // the finale has started
    bool mbChangeBlockDone = false;
    bool mbShowHintCheck = false;  // a hint shows for this idle spell
    bool mbHintPause = false;      // no idle time counts (a drag or an armed skill)
    float mfElapseTime_ShowHint = 0.0f;
    // Every mission of the map is met: new blocks come in all six colours and never as a blocker.
    bool mbAllBlockCreateCheck = false;
    // Line and bomb blasts and rocket runs going off; while above 0 no block moves.
    int iSpecialPang = 0;
    // Blocks of the swap being made still travelling (2 while both move); while above 0 no block
    // starts a straight fall, and the last one to arrive sets every resting block looking again.
    int miDragMove = 0;

    // The swap being resolved: the cell and direction of the last swap, kept for the way back; the
    // dragged block's destination (1) and origin (2), -1 when none; the special pair it makes.
    int miGoBackIdx = 0;
    Direction mGoBackDir = Direction::None;
    int miMovedIdx1 = -1;
    int miMovedIdx2 = -1;
    SPangType mSPang = SPangType::None;
    // A move was taken and its per-move work is still due.
    bool isMoveConunt = false;
    // The last match pass made a special block that no member flies into (each pass clears it first).
    bool isTombChildZero = false;
    // The settle being ended follows a shuffle, or a skill: the conveyor stays still after it.
    bool bShuffleCheck = false;
    bool mbSkillActivated = false;

    // The match pass: the code of every cell ([x][y]; thousands the special kind born, hundreds and
    // tens the lengths of the horizontal and vertical runs through it, units its role), the runs found
    // in each direction, and the counter of the match sound (kept across passes and stages).
    std::array<std::array<int, 9>, 9> maMatch{};
    std::vector<MatchList> mXMatchList, mYMatchList;
    int iNormalPangSoundCnt = 0;

    using RewardCloseCallBack = std::function<void()>;
    // A rewarded advertisement that has earned its reward. The advertisement service only sets the
    // flags and stores the reward; the reward runs on the main loop, in the frame step.
    struct AdReward {
        bool isRewarded = false;           // a rewarded advertisement has completed
        bool isGoldRewardAD = false;       // the pending reward is the lobby's coin reward
        bool IsShowRewardInStage = false;  // it was shown in a stage
        RewardCloseCallBack rewardCallback;
        int64_t rewardedFrame = -1;  // the frame it was stored in; it runs in a later one
    };
    AdReward mAdReward;
    // The advertisement manager stores an earned reward, for the hand-over of a later frame.
    void StoreAdReward(RewardCloseCallBack reward, bool gold, bool inStage);

    RulesState();

    // --- The frame step (RulesStateLoop.cpp) ----------------------------------------------------------
    // One step of the shown score toward the earned one: 1 for a gap up to 100, 2 up to 300, 3 up to
    // 600, 5 up to 1000, 7 up to 1500, else 11, tripled once the stage is complete, never past the
    // earned score. Nothing without a stage screen.
    void UpdateScore();
    // A completed reward stored before this frame: in the lobby a coin reward refreshes the lobby's
    // advertisement button; the reward runs, then IsShowRewardInStage, isGoldRewardAD and isRewarded are
    // cleared in that order.
    void HandOverAdReward();
    // The work of the current state.
    void UpdateGameState();
    // The InputWait work: the result after the clear, else the infection, the missions and the hint.
    // Only in the game scene and not while the mission intro shows.
    void CheckMissionState();
    // The board of the map being played is settled: no blast runs, every block that can stand on a
    // cell is in CheckMove and no empty cell can still be reached down a path. bBombCheck is not read.
    bool CheckBlockStateWait(bool bBombCheck) const;
    // A block may still fall or slide into a cell (a blast runs, a block on a linked cell is not in
    // CheckMove, or an empty linked cell can take a slide).
    bool CheckBlockSideWait() const;
    // Marks every cell of the map being played with a back tile, no front tile and no block as owed a
    // refill (CellData::isEmptyCell).
    void SettingEmptyCell();
    // An empty top of a fed path that no block is coming to asks for one (the finale's settle too).
    void AskForEmptyTops();
    // Ends the hint's wobble, clears mbShowHintCheck and sets mbHintPause; false also restarts the
    // idle time.
    void HintClear(bool _mbHintPause);

    // --- Missions, score and stars (RulesStateMissions.cpp) ---------------------------------------------
    // "The current map" is the map being played (miCurFieldMapsIndex); "the stage's goal" of a slot is
    // its goal count summed over the stage's maps. Counts over the block list take the blocks of the
    // map being played.
    //
    // The map row being played; null when the stage has none there.
    const MapData* CurrentMissionMap() const;
    // The kind of slot _index of the current map (None for an empty or missing slot).
    MissionType GetMissionType(int _index) const;
    // One slot of the current map: Clear when met, else Fail once no move is left, else None. Before
    // a slot answers Fail the shown score is brought to the earned one.
    Ret_Mission CheckMission(int _index);
    // Ticks the met slots on the display and answers whether every slot of the current map is met
    // (then sets mbAllBlockCreateCheck); stops at the first slot that fails.
    bool CheckMissionCount();
    // The number of mission slots: the length of the stage's first map's list (3 with the map format).
    int GetMissionTypeCnt() const;
    // The goal of slot iIndex summed over the stage's maps (a map without a row counts nothing).
    int GetMissionCount(int iIndex, bool bTotal) const;
    // The slot a destroyed block of that kind serves, -1 for none.
    int GetMissionIndexByBlockType(BlockType _blockType) const;
    // The goal icon's sprite name, empty for kinds without one.
    static std::string GetMissionIconByMissionType(MissionType type);
    // The goal icon as drawn: the kind's icon, or a stand-in picture while the atlases have none of
    // that name (and "icon_flag" for a kind without an icon).
    static std::string GetMissionIconSprite(MissionType type);
    // Whether the kind has a remaining count to show (not DisColor, the coloured slates, Crayon, empty
    // or unknown kinds).
    static bool IsCountedMission(MissionType type);
    // The count the display's goal slot starts from, -1 for kinds without one; the kind as given, or
    // the current map's kind of the slot.
    int GetMissionRemainCount(MissionType type, int _index) const;
    int GetMissionRemainCount(int _index) const {
        return GetMissionRemainCount(GetMissionType(_index), _index);
    }
    // The block counter of slot _index (0, 1, anything else the third) and one more on it.
    int GetMissionBlockCount(int _index) const;
    void PlusMissionBlockCount(int _index);

    // The remaining counts. bTotal: every map of the stage, else the current map.
    int GetRemainSlateCount(bool bTotal) const;
    int GetRemainMulti01Count(bool bTotal) const;
    int GetRemainMulti02Count(bool bTotal) const;
    int GetRemainIronSlateCount(bool bTotal) const;
    int GetCurbJewelTileCount(bool bTotal) const;
    int GetNotJewelTileCellCnt() const;
    int GetRemainFSlateCnt() const;
    int GetRemainTorchCount() const;
    int GetRemainCaveCnt() const;
    int GetRemainIceCnt() const;
    int GetRemainPrison() const;
    int GetRemainIronBoxCournt() const;
    int GetRemainPaint() const;
    int GetRemainCompassCount(bool bTotal) const;
    int GetRemainDisBlockCount(bool bTotal) const;
    int GetRemainMarbleBlock() const;
    int GetRemainLetterBlock() const;
    int GetRemainColorDisBlock(BlockType _type) const;
    int GetRemainCastella() const;
    // Front slates of one colour (either level) on the current map; crayon pieces on it.
    int GetRemainColorFSlateCnt(MissionType colour) const;
    int GetRemainCrayonCnt() const;
    // Every cell of the current map not under an unbreakable front tile is a jewel tile or no cell.
    bool IsAllbJewelTileInMap() const;

    // Points earned: added to miTargetScore, the display refreshed.
    void UpdateMission_Score(int iAdd);
    // The per-move mission work: the flag of a skill or a shuffle is used up instead; else the
    // five-moves talk at 5 moves, logMoveCount + 1, the moves not below 0, the talk check while moves
    // are left, the display refreshed.
    void UpdateMission_Progress();
    // The star score of the stage (the maps' star scores summed).
    int GetScoreCount(bool bTotal) const;
    // Stars for the shown score: one each at 30, 60 and 90 percent of the star score, all three when
    // the star score is 0.
    int GetStarCount() const;
    int GetStarCount(int scoreCount) const;  // with GetScoreCount(true) already read
    // The shown score brought to the earned one (the stage's result reads it).
    void SettleShownScore();
    // The met test of slot _index alone (an artifact slot also writes its spawn request).
    bool IsMissionMet(int _index);

    // --- Collect flights (RulesStateFlights.cpp) ------------------------------------------------------
    // One flight request: the slot whose goal icon it flies to, the kind as asked, the block kind of a
    // Block or DisColor request, the painting's tile of a Painting request, and the two ends.
    struct MissionBlockData {
        int missionIndex_ = -1;
        MissionType missionType_ = MissionType::None;
        BlockType blocktype_ = BlockType::Random;
        TileType painttype_ = TileType::None;
        CellData* celldata_ = nullptr;
        engine::Vector3 from_;
        engine::Vector3 dest_;
    };
    // The icons of the flights, taken in turn (the effect pools' ring).
    static constexpr int kMissionBlockEffectCount = 81;
    RingBuffer<CBezierCurve> MissionBlockEffectList;

    // A destroyed item serves a mission of the current map: its icon flies to the slot's goal. With
    // _blockType None the slot is the last one of the kind, else the one the block kind serves.
    void CheckMissionBlockEffect(MissionType _missionType, BlockType _blockType, TileType _paintType,
                                 const engine::Vector3& _position);
    // Starts one flight; none once every mission of the map is met, nor for a met Bag or Bubble slot.
    void AddMissionBlockEffect(const MissionBlockData& _data);
    // Makes the 81 icons under the pool holder "MissionBlock", from the icon template or as plain icons
    // (once; later calls keep them).
    void BuildMissionBlockEffects(bool fromTemplate);
    // Every icon switched off, flights in the air ending without arriving (the stage reset).
    void OffMissionBlockEffects();

    // --- The special pairs (RulesStatePairs.cpp) -------------------------------------------------------
    // The pair of the last swap (mSPang) set off from its two cells: the block on miMovedIdx1 runs the
    // pair's blast, the one on miMovedIdx2 dies without effect but with splash; in a colour-bomb pair
    // the colour bomb runs with its partner's colour (the partner dies first, so it is no target); two
    // colour bombs: the partner dies without effect or splash and the dragged one sweeps. Both count
    // toward the block missions first. mSPang ends None. false when nothing was set off (no pair, a
    // cell without its block): the match check decides the swap.
    bool SetSBlockPangData();

    // --- The finale and the specials left on the board (RulesStateFinale.cpp) ---------------------------
    // The first pause between two conversions of a wave (each next one 0.9 times the last), and the
    // pause after a wave's last conversion.
    float mfSpeed_ChangeSBlock = 0.2f;
    float mfSpeed_ChangeSBlockDone = 0.1f;
    // A special block of the map being played stands on the board (any kind but None and Count), a
    // colour bomb does; every such block, every colour bomb, destroyed with effect and splash (each
    // sets off its own blast), in list order.
    bool IsExistSBlock() const;
    bool IsExistColorBomb() const;
    void SBlockDeath();
    void ColorBombDeath();
    // The finale, a stage routine started by the mission check after the clear presentation: the
    // missions ticked, the mode drawn (odd: bombs, even: a line per block), then until the board is
    // still with no run, no special and no move left: the board settled, runs, colour bombs and then
    // the other specials set off, one plain block converted per move left (a move, 200 points, a pause
    // from 0.2 s shrinking by 0.9), the wave set off 0.07 s apart. It ends with the skip control
    // hidden, the time scale 1 and mbFinaleDone; it logs how many blocks it converted.
    engine::Routine Co_Finale_ChangeLineBlock();
    void StartFinale();
    // A block the finale may convert: a plain block of the six colours without special kind, on the
    // map being played and not dying.
    bool IsFinaleConvertible(const BlockData* b) const;
    // One special block on the board as a round of setting off found it.
    struct SpecialSpot {
        const BlockData* block = nullptr;
        int cell = -1;
        SBlockType stype = SBlockType::None;
        BlockType type = BlockType::None;
        TileType cover = TileType::None;
        bool operator==(const SpecialSpot&) const = default;
    };
    std::vector<SpecialSpot> SpecialSpots(bool colourBombsOnly) const;
    // Sets off the colour bombs (or every special) left on the board: false when there is none, or
    // when the same ones stand as the round before left them (a cover that takes no hit), logged, so
    // the caller goes on instead of setting them off for ever. lastRound keeps this round's.
    bool SetOffLeftSpecials(std::vector<SpecialSpot>& lastRound, bool colourBombsOnly);

    // --- The item skills (RulesStateSkills.cpp) ----------------------------------------------------------
    // Item indexes: 0 hammer, 1 cross, 2 colour bomb, 3 swap. Each skill, when it acts: mbSkillActivated
    // set (the conveyor stays still after it), the item count one lower through the profile, the skills
    // disarmed, the display refreshed, the achievement UseItem reported, state BlockWait; no move taken.
    // A skill acts only in InputWait before the clear and with an item left (else logged, nothing
    // spent); the answer says whether it acted.
    //
    // The hammer on a cell: a covered cell's front tile takes a hit; else its block dies (splashing only
    // as a plain block); an empty cell's front tile, else its back tile, takes the hit.
    bool Skill_Pang(CellData* _Cell, int _iItemIndex);
    // The cross: the row-and-column blast from the block, and a hit on its cell's front tile, else on
    // a back tile that is not Normal.
    bool Skill_LineBomb(BlockData* _block, int _iItemIndex);
    // The colour bomb: the block goes off as a colour bomb of its colour with its own special kind
    // (a line: the line combination, a bomb: the bomb combination, a colour bomb: the double sweep,
    // else the plain colour bomb). Refused for compasses, artifacts, obstacles, colour blockers,
    // marbles, letters, bubble growths and castellas.
    bool Skill_RainbowBomb(BlockData* _block, int _iItemIndex);
    bool IsRainbowBombTarget(const BlockData* _block) const;
    // The swap, one call per pick. The first is held (bItem2Enable, PrevData) with its pulse and the
    // stage screen's pick look; a second pick that is covered, alike, no orthogonal neighbour, behind
    // bamboo or cannot swap now is refused and the first pick kept. Else the block grows to 1.2 times
    // in 0.2 s and the two blocks swap: no move, no pair set off, the item spent only when the swap
    // starts. true when the exchange was begun.
    bool Skill_Change(BlockData* _block, int _iItemIndex);
    // The direction from the first pick to the second when the pair may be exchanged, else None (logged).
    Direction SwapSkillDirection(const BlockData* first, const BlockData* second) const;
    // The end of the swap skill's growth: the swap, the pulses back, state BlockWait.
    void SwapSkillExchange(BlockData* first, BlockData* second, Direction dir, int _iItemIndex);
    // The skills disarmed: the armed button idle, the first pick dropped (its pulse and look ended).
    // PrevData itself stays until the next first pick.
    void Disable_Skill();
    bool bItem2Enable = false;      // the swap skill holds its first pick
    BlockData* PrevData = nullptr;  // the swap skill's first pick
    // The swap skill's chosen block grows before the exchange: no swap or skill is taken meanwhile.
    bool mbSwapSkillPending = false;

    // --- The hint and the shuffle (RulesStateHint.cpp) ---------------------------------------------------
    // The hint search: six passes in order, the first that finds wins (colour-bomb lines, bomb shapes,
    // line-bomb lines, plain threes, a colour bomb and a neighbour, two specials side by side), over
    // the map being played's blocks in list order. Found shows it: two blocks face each other, more
    // lean toward iHintMoveIndex. true when found.
    bool SearchHintBlock();
    // The hint the board holds now, shown nowhere: the board read once (HintBoard), the passes run on it.
    HintResult FindHint() const;
    // The same search through the board's look-ups, the reference FindHint answers like. Sets
    // iHintMoveIndex as the pattern searches do, shows nothing.
    HintResult SearchHintReference();
    // The four pattern searches for a moving block: the partners of the first pattern of the table that
    // fits (empty for none); iHintMoveIndex takes its target cell.
    std::vector<BlockData*> GetColorbombHintBlockList(BlockData* block);
    std::vector<BlockData*> GetBombPangHintBlockList(BlockData* block);
    std::vector<BlockData*> GetLinebombHintBlockList(BlockData* block);
    std::vector<BlockData*> GetHintBlockList(BlockData* block);
    // The first neighbour of the cell, left, right, up, down, under no front tile, with a block that is
    // no blocker or castella and no bamboo between; with bSBlock a special of any kind. Null for none.
    BlockData* IsExistBlockInAllSides(const CellData* cell, bool bSBlock) const;
    // The hint's wobble: two blocks toward each other, more toward the hint's target cell.
    void ShowHint(const HintResult& hint);

    // The blocks a shuffle deals: the map being played's, in list order, but artifacts, blockers,
    // colour blockers, castellas and blocks under any front tile.
    std::vector<BlockData*> PickShuffleBlock() const;
    // The shuffle: the hint ended, the picked blocks dealt onto each other's cells (500 exchanges of
    // two draws of the shared generator a deal, kept only when the deal leaves a hint or a run, up to
    // kShuffleDealTries deals, then a constructive deal), the sound, the jitter, and 0.6 s later each
    // block on its new cell gliding there over 0.2 s. A board no deal can give a move ends the stage as
    // failed (the no-moves popup) instead. The banner, or the loop without one, calls it in ShuffleWait.
    void ShuffleBlock();
    static constexpr int kShuffleDealTries = 20;
    // A deal: the picked blocks' new cells in pick order, the random deals it took, whether the
    // constructive deal made it, and whether it gives a move at all.
    struct ShuffleDeal {
        std::vector<int> cells;
        int tries = 0;
        bool constructed = false;
        bool ok = false;
    };
    ShuffleDeal DealShuffle(const std::vector<BlockData*>& picked) const;

    // --- Counters of a block's death and splash hits (RulesStateSplash.cpp) ------------------------------
    // A destroyed level-1 obstacle and a found artifact (Artifact_B with second) counted; moves added
    // (the move box).
    void PlusMissionDisBlockCount();
    void PlusMissionFindTreasureCount(bool second);
    void PlusMoveCount(int moves);
    // The splash of _data around cell _index (the match check's, for a plain birth).
    void SplashCheck(int _index, BlockData* _data);
    // The splash of a block dying on cell _idx onto its four neighbours, left, right, up, down:
    // nothing from a block under ice or waiting above the board; a neighbour dying plainly in the same
    // match with the same kind is passed over.
    void SearchNearSplashTileAndBlock(BlockData* _block, int _idx);
    // The hit on one neighbour, from the side extendDir names (MapExtend_Left .. MapExtend_Down): its
    // front tile if a splash breaks it or it is a slate of the block's colour, a crayon with the
    // colour, a map extension opening toward this side; else, on an uncovered cell none of whose tiles
    // was hit, an obstacle, a colour blocker of the block's colour or a castella dies.
    void PangNearSplashTileBlock(BlockData* _block, int iIdx, TileType extendDir);
    static bool IsPossibleSplashPangInFTile(const CellData* cell);
    static bool IsMatchColorFSlate(const BlockData* _block, const CellData* _cell);
    static bool IsMatchColorDisBlock(const BlockData* _block, const BlockData* _block2);

    // --- The swap (RulesStateSwap.cpp) -------------------------------------------------------------------
    // A swap may be asked for now: no curtain, the stage not complete, state InputWait, no move's work
    // still due (the per-move work and the missions of this rest both done), no skill armed and no
    // mission intro. The touch layer asks it at the start of a drag.
    bool IsSwapInputOpen() const;
    // The swap request of a drag (once per drag): only in InputWait; a hint showing ends first; when
    // BlockData_Swap starts it, the state becomes DragWait, miDragMove 2, the block and every resting
    // block CheckMove. false changes nothing else but what BlockData_Swap records.
    bool RequestSwap(BlockData* block, Direction dir);
    // Checks the pair, records the way back, the moved cells and the special pair, and starts both
    // blocks moving (in a swap back the dragged block first, else its partner). Refused for a block
    // above the board (nothing recorded), while a blast runs, for a pair IsPossibleSwap refuses and
    // for a neighbour without a block.
    bool BlockData_Swap(BlockData* block, Direction dir);
    // Whether the block on cell idx may swap with its neighbour in dir; nextidx receives the
    // neighbour's index (0 off the board). A neighbour without a cell refuses.
    bool IsPossibleSwap(int idx, Direction dir, int& nextidx) const;
    // A bamboo wall lies between the two cells for a step in dir.
    bool IsLineCellisBamboo(Direction dir, const CellData* Nowcell, const CellData* Nextcell) const;
    // The cell may take part in a swap: a back tile, no bubble and no covering front tile.
    bool IsPossibleSwapCell(const CellData* cell) const;
    // The special pair of two blocks (A dragged, B its partner).
    static SPangType ClassifyPair(const BlockData& a, const BlockData& b);

    // --- The match check (RulesStateMatch.cpp) -------------------------------------------------------
    // One match pass over the map being played: the runs, the special spots and kinds, the births with
    // their members flying in, and the plain deaths.
    void CheckMatch();
    // The runs of exactly iCount in one direction, with their codes.
    void MatchLinePattern(SearchDir dir, int iCount);
    // Claims the run of that direction through (iX, iY) for a crossing.
    bool CheckUseMatchList(SearchDir dir, int iX, int iY);
    // A spot for each unclaimed run of 4 or 5, and the jewel tiles a run spreads.
    void MatchLineInspection(SearchDir dir, std::vector<MatchList>& list);
    // The thousands digit (the special kind born) of every spot.
    void MakeSpecialBlock();
    // Whether the area of a single special (type) or of a special pair (type) fired from block holds a
    // jewel tile; false unless the map has a JewelTile mission.
    bool IsExistJewelTileBlockInSBlockPang(const BlockData* block, SBlockType type) const;
    bool IsExistbJewelTileBlockInSpecialPang(const BlockData* block, SPangType type) const;
    // The kind a match pass sees on cell (x, y) of the map being played: the block's kind when the cell
    // can be part of a run (a block that is no artifact, castella or kind that never matches, on a
    // cell without a bubble or hanging scroll), else 0.
    int MatchKind(int x, int y) const;

    // --- What the rest of the game asks of the rules (RulesState.cpp) -----------------------------------
    // The rules' part of the stage reset: the game state MapLookAround, the moves of every map of the
    // stage, and every counter and flag above back to its start (mbChangeBlockDone set): no swap, move,
    // pass or pause of the stage before is left over. The match sound keeps its count.
    void ResetForStage();
    // The stage to be played next.
    void SelectStage(int stageNo);
    // A continue bought on a lost stage: `moves` more moves, every spent time bomb raised to them, and
    // play resumes (InputWait).
    void BuyMoreMoves(int moves);
    // The result popup has taken over from the clear presentation.
    void ClearShowStageClear() { mbShowStageClear = false; }
    // The game state moves on (the stage screen's flow, a special's birth, the lobby, a time bomb).
    void ChangeGameState(GameState state);
    // A line or bomb blast, or a rocket's run, starts or ends (`who`, for the log). iSpecialPang never
    // goes below 0: an end with none under way is logged and dropped.
    void BeginSpecialPang();
    void EndSpecialPang(const char* who);
    // A block of the swap arrived: one move fewer under way; after the last one every resting block
    // looks for a fall.
    void SwapMoveFinished();
    // A bag was hit; a bubble burst.
    void CountBagHit();
    void CountBubbleBurst();
    // The clear presentation has finished: the finale may begin.
    void StageClearShown();
    // The shuffle banner has shown the new deal: the match check runs on it (Matching), and the rest
    // that follows is a shuffle's (bShuffleCheck), which takes no move and moves no conveyor. Nothing
    // unless the loop is still in ShuffleWait (a shuffle that found no move ended the stage).
    void ShuffleShown();
    // The lobby whose advertisement button a coin reward refreshes: the lobby screen
    // (CoreState::mLobbyUI), or the one given (nullptr: the screen again).
    void UseLobby(LobbyScreen* lobby) { mLobby = lobby; }

  private:
    // Lowers the moves once per player move and refreshes the display.
    void TakeMove();
    void InputWait();
    void DragWait();
    void DragBackWait();
    void BlockWait();
    void Matching();
    void StageFailed(const char* why);

    // The match pass's scratch, reused from pass to pass: the kind of every cell that can be part of a
    // run (0 for none), the births and the plain deaths.
    // Reads the kinds; false when no row or column holds three equal ones.
    bool ReadMatchKinds();
    bool IsRunAt(int x, int y, int dx, int dy, int count) const;
    bool IsSwappedCell(int x, int y) const;
    // The hint's reference: a block that may move in passes 1 to 4, and the pattern search of a pass.
    bool IsHintMover(const BlockData* b) const;
    std::vector<BlockData*> FitHintPattern(int pass, BlockData* block);
    // The deal leaves a run or a hint (the board as read before the deal, the kinds a match sees).
    bool DealHasMove(const HintBoard& board, const std::array<int, 81>& kinds,
                     const std::vector<BlockData*>& picked, const std::vector<int>& cells) const;
    std::array<std::array<int, 9>, 9> mMatchKinds{};
    // The longest run of one kind in each row and each column of mMatchKinds.
    std::array<int, 9> mRowRun{};
    std::array<int, 9> mColumnRun{};
    // The settle checks' and the empty tops' last answers, kept while the board has not changed
    // (BoardChanges counts every change they read): the count they were taken at, 0 for none.
    struct ScanMemo {
        uint64_t seen = 0;
        int map = -1;
        bool answer = false;
        bool Holds(int curMap) const;
        void Keep(uint64_t at, int curMap, bool result);
    };
    mutable ScanMemo mStateWaitMemo;
    mutable ScanMemo mSideWaitMemo;
    // The cell that last answered each settle check (an unsettled cell, a sliding one), -1 for none:
    // asked first the next time, as the answer often stands there still.
    mutable int mStateWaitAt = -1;
    mutable int mSideWaitAt = -1;
    // The tops that were empty cells at mTopsMemo.seen, in key order.
    ScanMemo mTopsMemo;
    std::vector<int> mEmptyTops;
    void AskForEmptyTopsFrom(int first);
    std::vector<BlockData*> mBirths;
    std::vector<BlockData*> mPlainDeaths;
    LobbyScreen* mLobby = nullptr;
    // The finale's conversion: a move taken, the special kind, the redraw, the sound and the points.
    void FinaleConverted(BlockData* b, SBlockType kind);
    bool HasSkillItem(int _iItemIndex) const;
    void SkillSpent(int _iItemIndex, bool wake);
    // The specials the last round after the finale set off.
    std::vector<SpecialSpot> mLeftSpecials;
};
