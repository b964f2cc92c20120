// The game-state loop: the score roll, the hand-over of a rewarded advertisement, the work of each
// state, the mission check and the two settle checks. The order of a move it keeps is written down in
// RulesState.h.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "game/blocks/BlockData.h"
#include "game/board/BoardChanges.h"
#include "game/board/BoardSite.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/core/AchieveState.h"
#include "game/core/BgmLoader.h"
#include "game/core/GameManager.h"
#include "game/ingame/FieldUI.h"
#include "game/lobby/LobbyUI.h"
#include "game/rules/RulesState.h"

namespace {
using BS = BlockData::BlockState;

constexpr float kHintIdleSeconds = 0.3f;
// The shuffle banner's way in (0.8 s) and the time it shows the deal before the match check.
constexpr float kShuffleBannerSeconds = 0.8f + FieldUI::kShuffleShowSeconds;

// The mission intro of the stage screen is showing.
bool IntroShowing(const GameManager& gm) {
    const FieldUI* field = gm.mFieldUI.Get();
    return field && field->bShowMission;
}

// The cell (at idx on the map being played) holds no block and could take one.
CellData* EmptyCell(const GameManager& gm, CellData* cell, int idx) {
    if (!cell || cell->mBType == TileType::None || cell->mFType != TileType::None || gm.GetBlockData(idx))
        return nullptr;
    return cell;
}

// The cells of the map being played, for the loop's scans over them (no resting block's look, so
// nothing is noted); null when the map has none.
const CellDataDic* PlayedCells(const GameManager& gm) {
    return gm.GetCellDataDic(gm.miCurFieldMapsIndex);
}

// No block falls into the top of a fed path: an empty one that no new block is on its way to (a cell the
// map leaves empty) asks for its block now, as a top cell that loses one does, while blocks may move.
// Its flag goes, or the new block would ask for one more as it comes in.
bool AskForEmptyTop(GameManager& gm, CellData& cell, int idx) {
    if (cell.miPrevIdx != -1 || cell.miStartIdx != idx || cell.bDeathWait || cell.miCreateCnt > 0)
        return false;
    if (gm.iSpecialPang > 0 || gm.iColorBombPang > 0 || gm.GetNewBlockIdx(idx) != -1) return false;
    cell.isEmptyCell = false;
    gm.RequestRefill(gm.miCurFieldMapsIndex, idx);
    return true;
}

}  // namespace

bool RulesState::ScanMemo::Holds(int curMap) const {
    // A look being recorded reads everything itself.
    return seen != 0 && seen == BoardChanges::Count() && map == curMap && !BoardChanges::Reading();
}

void RulesState::ScanMemo::Keep(uint64_t at, int curMap, bool result) {
    const bool still = at == BoardChanges::Count();
    seen = still ? at : 0;
    map = curMap;
    answer = result;
}

void RulesState::AskForEmptyTops() {
    GameManager& gm = Hub();
    if (!mTopsMemo.Holds(gm.miCurFieldMapsIndex)) {
        AskForEmptyTopsFrom(0);
        return;
    }
    // The board is as it was when the empty tops were listed: only they can ask. Once the board
    // changes, the keys after the last one looked at are looked at anew.
    const uint64_t at = mTopsMemo.seen;
    int next = 0;
    for (size_t i = 0; i < mEmptyTops.size(); ++i) {
        if (BoardChanges::Count() != at) break;
        const int idx = mEmptyTops[i];
        const CellDataDic* cells = PlayedCells(gm);
        if (CellData* cell = EmptyCell(gm, cells ? cells->Get(idx) : nullptr, idx))
            AskForEmptyTop(gm, *cell, idx);
        next = idx + 1;
    }
    if (BoardChanges::Count() != at) AskForEmptyTopsFrom(next);
}

void RulesState::AskForEmptyTopsFrom(int first) {
    GameManager& gm = Hub();
    const uint64_t at = BoardChanges::Count();
    const bool listing = first == 0;
    if (listing) mEmptyTops.clear();
    const CellDataDic* cells = PlayedCells(gm);
    // Only the tops of paths can ask: the others are passed over before their blocks are looked up.
    for (int idx = first; cells && (idx = gm.NextPlayedCell(CellMasks::kTop, idx)) < CellDataDic::kKeyCount;
         ++idx) {
        CellData* top = cells->Get(idx);
        if (!top || top->miPrevIdx != -1) continue;
        if (CellData* cell = EmptyCell(gm, top, idx)) {
            if (listing) mEmptyTops.push_back(idx);
            if (AskForEmptyTop(gm, *cell, idx)) cells = PlayedCells(gm);
        }
    }
    // The list is kept only when it was read whole on a board that did not change meanwhile.
    mTopsMemo.Keep(listing ? at : 0, gm.miCurFieldMapsIndex, false);
}

RulesState::RulesState() {
    // At most three runs in each of the nine rows or columns.
    mXMatchList.reserve(27);
    mYMatchList.reserve(27);
    mBirths.reserve(81);
    mPlainDeaths.reserve(81);
}

// --- The frame step ----------------------------------------------------------------------------------

void RulesState::UpdateScore() {
    FieldUI* field = Hub().mFieldUI.Get();
    if (!field || miStageScore >= miTargetScore) return;
    const int gap = miTargetScore - miStageScore;
    int step = gap <= 100 ? 1 : gap <= 300 ? 2 : gap <= 600 ? 3 : gap <= 1000 ? 5 : gap <= 1500 ? 7 : 11;
    if (mbStageComplete) step *= 3;
    miStageScore = std::min(miStageScore + step, miTargetScore);
    Hub().Hud().UpdateText();
}

void RulesState::StoreAdReward(RewardCloseCallBack reward, bool gold, bool inStage) {
    mAdReward.rewardCallback = std::move(reward);
    mAdReward.isGoldRewardAD = gold;
    mAdReward.IsShowRewardInStage = inStage;
    mAdReward.rewardedFrame = engine::Time::FrameCount();
    mAdReward.isRewarded = true;
}

void RulesState::HandOverAdReward() {
    if (!mAdReward.isRewarded || mAdReward.rewardedFrame >= engine::Time::FrameCount()) return;
    if (mAdReward.isGoldRewardAD && Hub().mSceneType == SceneType::Lobby) {
        LobbyScreen* lobby = mLobby ? mLobby : Hub().mLobbyUI.Get();
        if (lobby) lobby->RefreshADUI();
    }
    // The reward runs once: a reward stored while it runs waits for its own hand-over.
    RewardCloseCallBack reward = std::move(mAdReward.rewardCallback);
    mAdReward.rewardCallback = nullptr;
    if (reward) reward();
    mAdReward.IsShowRewardInStage = false;
    mAdReward.isGoldRewardAD = false;
    mAdReward.isRewarded = false;
}

void RulesState::UpdateGameState() {
    switch (mGameState) {
        case GameState::InputWait:
            InputWait();
            break;
        case GameState::DragWait:
            DragWait();
            break;
        case GameState::DragBackWait:
            DragBackWait();
            break;
        case GameState::BlockWait:
            BlockWait();
            break;
        case GameState::Matching:
            Matching();
            break;
        default:
            break;
    }
}

// --- The states --------------------------------------------------------------------------------------

void RulesState::TakeMove() {
    if (isMoveConunt) return;
    --miMoveCount;
    Hub().Hud().UpdateText();
    isMoveConunt = true;
    engine::LogDebug("Move taken: " + std::to_string(miMoveCount) + " moves left");
}

void RulesState::InputWait() {
    CheckMissionState();
    Hub().Effects().ShineStart();
}

void RulesState::DragWait() {
    GameManager& gm = Hub();
    gm.AllowInfectionSpread();
    if (miDragMove != 0) return;
    if (mSPang != SPangType::None && SetSBlockPangData()) {
        mGameState = GameState::BlockWait;
        TakeMove();
    } else {
        CheckMatch();
        if (!CheckBlockStateWait(false) || isTombChildZero) {
            isTombChildZero = false;
            TakeMove();
            mGameState = GameState::BlockWait;
        } else {
            gm.SkipInfectionSpread();
            miDragMove = 2;
            mGameState = GameState::DragBackWait;
            engine::LogDebug("Swap sent back");
            BlockData* back = gm.GetBlockData(miGoBackIdx);
            // A way back that cannot start leaves the blocks where they are: nothing is travelling.
            if (!back || !BlockData_Swap(back, mGoBackDir)) miDragMove = 0;
            cellfx::PlayEffect("Effect_BlockMoveBack");
        }
    }
    gm.Ink_SpreadSetting();  // F
    miMovedIdx1 = miMovedIdx2 = -1;
}

void RulesState::DragBackWait() {
    if (miDragMove != 0 || !CheckBlockStateWait(false)) return;
    miMovedIdx1 = miMovedIdx2 = -1;
    mGameState = GameState::InputWait;
    Hub().SetAllBlockState(BS::Wait, 0.0f);
    HintClear(false);
}

void RulesState::BlockWait() {
    GameManager& gm = Hub();
    HintClear(false);
    // Both checks only read: the settle is asked only when nothing slides.
    if (CheckBlockSideWait()) {
        gm.SetAllBlockState(BS::CheckMove, 0.0f);
        AskForEmptyTops();  // a slide may wait for a column whose top is empty
        return;
    }
    if (CheckBlockStateWait(false)) {  // A: the cascade step ends
        for (int idx : std::vector<int>(gm.ScrollStartCellindex))
            if (CellData* c = gm.GetCellData(idx)) c->SetBoolReset();
        if (!gm.PaintingCellList.empty()) gm.PaintingClearCheak();
        if (!mbShowStageClear) {
            gm.Effects().CheckCombo();
            gm.Talk().CheckChainGimmic();
        }
    }
    gm.BubbleReset();
    gm.InkImgSetting();
    mGameState = GameState::Matching;
    SettingEmptyCell();
}

void RulesState::Matching() {
    GameManager& gm = Hub();
    if (gm.bProgressConveyer) return;  // B
    CheckMatch();
    if (!CheckBlockStateWait(false)) {
        mGameState = GameState::BlockWait;
        gm.Ink_SpreadSetting();
        return;
    }
    if (CheckBlockSideWait()) {
        gm.Ink_SpreadSetting();
        return;
    }
    // The board is still.
    gm.SetAllBlockState(BS::Wait, 0.0f);
    BoardSite* site = gm.mBoardSite.Get();
    if (!mbStageComplete && site && site->FirstStart) {  // C: once after each player move
        if (site->IsConveyerStage) {
            if (gm.bEndConveyerCheck) {
                gm.EndConveyorTurn();
            } else if (bShuffleCheck) {
                bShuffleCheck = false;
                mbSkillActivated = false;
            } else if (mbSkillActivated) {
                mbSkillActivated = false;
            } else {
                gm.StartConveyorStep();
                return;
            }
        } else {
            gm.EndConveyorTurn();
        }
    }
    if (isMoveConunt) {  // D
        UpdateMission_Progress();
        gm.GimmickCheck();
        gm.PrepareInkSort();
        gm.InkSort();
        gm.IceMaker();
        isMoveConunt = false;
    }
    gm.BubbleReset();  // E
    gm.InkImgSetting();
    mGameState = GameState::InputWait;
    mbCheckMission = false;
    if (site && !site->FirstStart) site->FirstStart = true;
    gm.Ink_SpreadSetting();
}

void RulesState::StageFailed(const char* why) {
    // What was left open first, so the result is the last word.
    std::string open;
    const MapData* map = CurrentMissionMap();
    for (int i = 0; map && i < static_cast<int>(map->m_ListMissionType.size()); ++i)
        if (map->m_ListMissionType[static_cast<size_t>(i)] != 0 && !IsMissionMet(i))
            open += " " + std::to_string(map->m_ListMissionType[static_cast<size_t>(i)]) + " (" +
                    std::to_string(GetMissionRemainCount(i)) + " left)";
    engine::LogDebug("Stage " + std::to_string(miStageNo) + ": " + std::to_string(miTargetScore) +
                     " points, missions open:" + open);
    engine::LogDebug("Stage " + std::to_string(miStageNo) + " failed: " + why);
}

// --- The mission check -------------------------------------------------------------------------------

void RulesState::CheckMissionState() {
    GameManager& gm = Hub();
    if (gm.mSceneType != SceneType::Game || IntroShowing(gm)) return;
    FieldUI* field = gm.mFieldUI.Get();

    if (mbStageComplete) {
        if (!mbShowStageClear) return;
        if (!mbFinaleDone) {
            if (mbFinaleDone2) return;  // the finale runs
            if (BgmLoader* music = BgmLoader::Instance()) music->GoFever();
            gm.Talk().GameAllStopDialog();
            mGameState = GameState::Finale;
            if (engine::GameObject* skip = field ? field->SkipButten.Get() : nullptr) skip->SetActive(true);
            StartFinale();
            return;
        }
        if (!mbFinaleDone2) return;
        if (SetOffLeftSpecials(mLeftSpecials, false)) {
            mGameState = GameState::BlockWait;
            gm.SetAllBlockState(BS::CheckMove, 0.0f);
            return;
        }
        mGameState = GameState::ResultClear;
        // The stars stored are those of the points earned, however far the roll has come.
        SettleShownScore();
        engine::LogDebug("Stage " + std::to_string(miStageNo) + " cleared: " + std::to_string(miStageScore) +
                         " points, " + std::to_string(GetStarCount()) + " stars");
        if (gm.iClearLevel() < miStageNo) {
            gm.SetiClearLevel(miStageNo);
            gm.ReportRanking(miStageNo);
            gm.UnlockAchievement(static_cast<int>(AchieveState::StageClear), miStageNo);
        }
        if (field) field->FinalStart = false;
        gm.ShowResultPopup([] { GameManager::Instance()->CB_ResultUI_Retry(); },
                           [] { GameManager::Instance()->CB_ResultUI_Next(); },
                           [] { GameManager::Instance()->CB_ResultUI_GoLobby(); });
        return;
    }

    gm.InfectionTurn();  // G

    if (!mbCheckMission) {  // H
        mbCheckMission = true;
        gm.TraceStep("CheckMission");
        const std::vector<int>& slots = gm.mCurMapData.m_ListMissionType;
        bool open = false;
        for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
            if (slots[static_cast<size_t>(i)] == 0) continue;
            const Ret_Mission r = CheckMission(i);
            if (r == Ret_Mission::Fail) {
                mGameState = GameState::ResultFail;
                StageFailed("no moves");
                gm.ShowNoMovesPopup();
                return;
            }
            if (r == Ret_Mission::None) open = true;
        }
        if (!open) {
            if (gm.miCurFieldMapsIndex < gm.mCurStageData.miMapCount - 1) {
                mGameState = GameState::MapMove;
                // The next map sends its own flights and spawns from its own colours again.
                mbAllBlockCreateCheck = false;
                if (field) field->MapMove();
            } else {
                SettleShownScore();
                mbStageComplete = true;
                mbShowStageClear = false;
                mbFinaleDone = false;
                mbFinaleDone2 = false;
                if (field) {
                    field->FinalStart = true;
                    field->ShowStageClear();
                }
            }
        } else {
            // Only while a mission is open: a clearing move or a map change counts no bomb down. The
            // bombs also count at the first settle and after a skill or a shuffle, as the mission
            // check runs at every rest; that balances the one the block set-up adds to a countdown.
            gm.DecreaseTimeBombCount();
            if (mGameState == GameState::ResultFail) StageFailed("time bomb");
        }
    }

    // The hint, while the loop still waits for input here.
    if (mGameState != GameState::InputWait || mbShowHintCheck || mbHintPause) return;
    mfElapseTime_ShowHint += engine::Time::DeltaTime();
    if (mfElapseTime_ShowHint <= kHintIdleSeconds) return;
    if (SearchHintBlock()) {
        mbShowHintCheck = true;
    } else {
        // No move: the board is dealt again at once, and the match check runs on the deal after the
        // time a shuffle banner shows (so a run without a screen keeps a windowed run's timing).
        mGameState = GameState::ShuffleWait;
        if (field) {
            field->ShowShuffle();
        } else {
            // Without a screen the deal follows the banner's timing all the same.
            ShuffleBlock();
            gm.mStageTimers.DelayedCall(kShuffleBannerSeconds, &gm, [] {
                if (GameManager* g = engine::Registered<GameManager>::Get()) g->ShuffleShown();
            });
        }
    }
}

// --- The settle checks -------------------------------------------------------------------------------

namespace {
// The cell at idx keeps the board from settling: a cell that can hold a block has one not in
// CheckMove, or has none and is fed.
bool UnsettledAt(const GameManager& gm, const CellDataDic& cells, int idx) {
    const CellData* cell = cells.Get(idx);
    if (!gm.IsPossibleBlockInCell(cell)) return false;
    if (const BlockData* b = gm.GetBlockData(idx)) return b->mState != BS::CheckMove;
    return !gm.CheckPrevStoneBlock(idx);
}

// A block slides at idx: a linked open cell with a block not in CheckMove, or an empty one that a
// block can slide into.
bool SlidingAt(const GameManager& gm, const CellDataDic& cells, int idx) {
    const CellData* cell = cells.Get(idx);
    if (!cell || cell->mBType == TileType::None || cell->mFType != TileType::None) return false;
    if (cell->miPrevIdx < 0 && cell->miNextIdx < 0) return false;
    if (const BlockData* b = gm.GetBlockData(idx)) return b->mState != BS::CheckMove;
    return gm.CheckEmptyCell(idx);
}

// Whether some cell of the map being played answers yes, the cell that last did asked first; only a
// scan over every cell notes what it read for a resting block's look.
template <class At>
bool AnyCell(const GameManager& gm, int& last, At at) {
    const CellDataDic* cells = PlayedCells(gm);
    if (!cells) return false;
    if (last >= 0 && !BoardChanges::Reading() && at(gm, *cells, last)) return true;
    for (int idx = 0; idx < CellDataDic::kKeyCount; ++idx) {
        if (at(gm, *cells, idx)) {
            last = idx;
            return true;
        }
    }
    last = -1;
    return false;
}
}  // namespace

// Both checks read only cells, blocks and block states, all counted as board changes: an answer
// holds until the count moves.
bool RulesState::CheckBlockStateWait(bool /*bBombCheck*/) const {
    const GameManager& gm = Hub();
    if (iSpecialPang > 0 || gm.iColorBombPang > 0) return false;
    if (mStateWaitMemo.Holds(gm.miCurFieldMapsIndex)) return mStateWaitMemo.answer;
    const uint64_t at = BoardChanges::Count();
    const bool answer = !AnyCell(
        gm, mStateWaitAt,
        [](const GameManager& g, const CellDataDic& cells, int idx) { return UnsettledAt(g, cells, idx); });
    mStateWaitMemo.Keep(at, gm.miCurFieldMapsIndex, answer);
    return answer;
}

bool RulesState::CheckBlockSideWait() const {
    const GameManager& gm = Hub();
    if (iSpecialPang > 0 || gm.iColorBombPang > 0) return true;
    if (mSideWaitMemo.Holds(gm.miCurFieldMapsIndex)) return mSideWaitMemo.answer;
    const uint64_t at = BoardChanges::Count();
    const bool answer = AnyCell(gm, mSideWaitAt, [](const GameManager& g, const CellDataDic& cells, int idx) {
        return SlidingAt(g, cells, idx);
    });
    mSideWaitMemo.Keep(at, gm.miCurFieldMapsIndex, answer);
    return answer;
}

void RulesState::SettingEmptyCell() {
    GameManager& gm = Hub();
    const CellDataDic* cells = PlayedCells(gm);
    for (int idx = 0; cells && idx < CellDataDic::kKeyCount; ++idx) {
        CellData* cell = EmptyCell(gm, cells->Get(idx), idx);
        if (!cell) continue;
        if (AskForEmptyTop(gm, *cell, idx))
            cells = PlayedCells(gm);
        else
            cell->isEmptyCell = true;
    }
}

void RulesState::HintClear(bool _mbHintPause) {
    GameManager& gm = Hub();
    // A block that shows no hint keeps its picture at unit scale: only a showing hint has a wobble to end.
    if (BlockData::HintsShowing() > 0)
        for (BlockData* b : gm.mBlockDataList) b->DisableHint();
    mbShowHintCheck = false;
    mbHintPause = _mbHintPause;
    if (!_mbHintPause) mfElapseTime_ShowHint = 0.0f;
}
