// The rules' operations the rest of the game calls: the stage reset's share, the stage chosen, the game
// state handed on, the blast and swap counts and the mission counts of hits.
#include "game/rules/RulesState.h"

#include <string>

#include "engine/Log.h"
#include "game/blocks/BlockData.h"
#include "game/core/GameManager.h"

void RulesState::ResetForStage() {
    mGameState = GameState::MapLookAround;
    miStageScore = 0;
    miTargetScore = 0;
    logMoveCount = 0;
    miMoveCount = Hub().GetMoveCount();
    miMCount1 = miMCount2 = miMCount3 = 0;
    mbCheckMission = false;
    miCheckMatchCount = 0;
    mStateWaitMemo = mSideWaitMemo = mTopsMemo = ScanMemo();
    mEmptyTops.clear();
    miMissionFindTreasureCount = 0;
    miMissionFindTreasureCount_2 = 0;
    miMissionBlockCount1 = miMissionBlockCount2 = miMissionBlockCount3 = 0;
    miMissionBagCount = 0;

    mbAllBlockCreateCheck = false;
    mbStageComplete = false;
    mbShowStageClear = false;
    mbFinaleDone = false;
    mbFinaleDone2 = false;
    mbChangeBlockDone = true;
    mfElapseTime_ShowHint = 0.0f;
    mbShowHintCheck = false;

    miMissionDisBlockCount = 0;
    miMissionBubbleCount = 0;
    miMissionCastellaCount = 0;
    miDeathMoveBox = 0;
    iSpecialPang = 0;
    // The last stage's moves ended with its timers: no swapped block is still on its way.
    miDragMove = 0;
    // A stage left in the middle of a move leaves no move's work, pass or pause to the next one.
    miGoBackIdx = 0;
    mGoBackDir = Direction::None;
    miMovedIdx1 = miMovedIdx2 = -1;
    mSPang = SPangType::None;
    isMoveConunt = false;
    isTombChildZero = false;
    mbHintPause = false;
    bShuffleCheck = false;
    mbSkillActivated = false;
    for (auto& column : maMatch) column.fill(0);
    mXMatchList.clear();
    mYMatchList.clear();
    mLeftSpecials.clear();
    bItem2Enable = false;
    PrevData = nullptr;
    mbSwapSkillPending = false;
    OffMissionBlockEffects();
}

void RulesState::SelectStage(int stageNo) {
    miStageNo = stageNo;
}

void RulesState::BuyMoreMoves(int moves) {
    miMoveCount += moves;
    Hub().RaiseSpentTimeBombs(moves);
    mGameState = GameState::InputWait;
}

void RulesState::ChangeGameState(GameState state) {
    mGameState = state;
}

void RulesState::ShuffleShown() {
    // A shuffle that ended the stage leaves the result standing.
    if (mGameState != GameState::ShuffleWait) return;
    bShuffleCheck = true;
    mGameState = GameState::Matching;
}

void RulesState::BeginSpecialPang() {
    ++iSpecialPang;
}

void RulesState::EndSpecialPang(const char* who) {
    if (iSpecialPang <= 0) {
        engine::LogError(std::string("iSpecialPang: the end of ") + who +
                         " came with none under way; kept at 0");
        iSpecialPang = 0;
        return;
    }
    --iSpecialPang;
}

void RulesState::SwapMoveFinished() {
    if (miDragMove <= 0) return;
    if (--miDragMove == 0) Hub().SetAllBlockState(BlockData::BlockState::CheckMove, 0.0f);
}

void RulesState::CountBagHit() {
    ++miMissionBagCount;
}

void RulesState::CountBubbleBurst() {
    ++miMissionBubbleCount;
}

void RulesState::StageClearShown() {
    mbShowStageClear = true;
}
