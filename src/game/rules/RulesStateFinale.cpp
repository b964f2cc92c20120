// The finale after the last map's clear: the moves left turned one by one into lines or bombs on plain
// blocks and set off until the board is still; and the special blocks left on the board, set off by
// the finale and before the result.
#include <string>
#include <tuple>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "game/blocks/BlockData.h"
#include "game/blocks/BlockTraits.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/core/GameManager.h"
#include "game/ingame/FieldUI.h"
#include "game/rules/RulesState.h"

namespace {
using BS = BlockData::BlockState;

// A block of the map being played that stands on one of its cells.
bool OnBoard(const GameManager& gm, const BlockData* b) {
    return b && b->mState != BS::None && b->miCellIdx >= 0 && b->miNo == gm.miCurFieldMapsIndex;
}

bool IsSetOff(SBlockType s) {
    return s != SBlockType::None && s != SBlockType::Count;
}
}  // namespace

// --- Special blocks left on the board ----------------------------------------------------------------

bool RulesState::IsExistSBlock() const {
    const GameManager& gm = Hub();
    for (const BlockData* b : gm.mBlockDataList)
        if (OnBoard(gm, b) && IsSetOff(b->mSType)) return true;
    return false;
}

bool RulesState::IsExistColorBomb() const {
    const GameManager& gm = Hub();
    for (const BlockData* b : gm.mBlockDataList)
        if (OnBoard(gm, b) && b->mSType == SBlockType::ColorBomb) return true;
    return false;
}

void RulesState::SBlockDeath() {
    GameManager& gm = Hub();
    // Each death may change the list (its blast's hits): the blocks are picked first.
    std::vector<BlockData*> picked;
    for (BlockData* b : gm.mBlockDataList)
        if (OnBoard(gm, b) && IsSetOff(b->mSType)) picked.push_back(b);
    for (BlockData* b : picked)
        if (b->mState != BS::None) b->Death(true, true, false, false);
}

void RulesState::ColorBombDeath() {
    GameManager& gm = Hub();
    std::vector<BlockData*> picked;
    for (BlockData* b : gm.mBlockDataList)
        if (OnBoard(gm, b) && b->mSType == SBlockType::ColorBomb) picked.push_back(b);
    for (BlockData* b : picked)
        if (b->mState != BS::None) b->Death(true, true, false, false);
}

std::vector<RulesState::SpecialSpot> RulesState::SpecialSpots(bool colourBombsOnly) const {
    const GameManager& gm = Hub();
    std::vector<SpecialSpot> spots;
    for (const BlockData* b : gm.mBlockDataList) {
        if (!OnBoard(gm, b) || !IsSetOff(b->mSType)) continue;
        if (colourBombsOnly && b->mSType != SBlockType::ColorBomb) continue;
        const CellData* cell = gm.GetCellData(b->miCellIdx);
        spots.push_back({b, b->miCellIdx, b->mSType, b->mType, cell ? cell->mFType.Get() : TileType::None});
    }
    return spots;
}

bool RulesState::SetOffLeftSpecials(std::vector<SpecialSpot>& lastRound, bool colourBombsOnly) {
    std::vector<SpecialSpot> now = SpecialSpots(colourBombsOnly);
    if (now.empty()) return false;
    if (now == lastRound) {
        // The last round changed none of them (a cover that takes no hit): setting them off again
        // would do the same for ever.
        engine::LogDebug("Stage " + std::to_string(miStageNo) + ": " + std::to_string(now.size()) +
                         " special blocks stay as they are when set off; going on without them");
        return false;
    }
    lastRound = std::move(now);
    if (colourBombsOnly)
        ColorBombDeath();
    else
        SBlockDeath();
    return true;
}

// --- The finale --------------------------------------------------------------------------------------

bool RulesState::IsFinaleConvertible(const BlockData* b) const {
    // Only a plain block of the six colours, without a special kind, standing on the map being played:
    // never a blocker, marble, letter, castella, collectable, sugar, ink can or move box, whose special
    // kind might never go off.
    const GameManager& gm = Hub();
    return OnBoard(gm, b) && b->mState != BS::Death && b->mState != BS::PrevDeath &&
           b->mState != BS::DelayDeath && b->mSType == SBlockType::None &&
           b->mBlockerType == BlockType::None && BlockTraits::Of(b->mType).Is(BlockTraits::kColour);
}

void RulesState::StartFinale() {
    GameManager& gm = Hub();
    gm.mStageTimers.StartRoutine(&gm, "Co_Finale_ChangeLineBlock", Co_Finale_ChangeLineBlock());
}

void RulesState::FinaleConverted(BlockData* b, SBlockType kind) {
    --miMoveCount;
    Hub().Hud().UpdateText();
    b->mSType = kind;
    b->UpdateData();
    cellfx::PlayEffect("Effect_MatchingLine");
    UpdateMission_Score(200);
}

engine::Routine RulesState::Co_Finale_ChangeLineBlock() {
    GameManager& gm = Hub();
    CheckMissionCount();
    // Odd: every conversion of this finale a bomb; even: a line, down or across, drawn per block.
    const int mode = engine::Random::Range(1, 101);
    const bool bombs = mode % 2 == 1;
    std::vector<BlockData*> wave;
    std::vector<SpecialSpot> lastColourRound, lastSpecialRound;
    int converted = 0;
    for (;;) {
        // Settle.
        mbFinaleDone2 = true;
        gm.SetAllBlockState(BS::CheckMove, 0.0f);
        if (!CheckBlockStateWait(false)) {
            AskForEmptyTops();  // a column may have lost its new block under a cover that is gone
            co_await engine::WaitForSeconds(0.05);
            continue;
        }
        CheckMatch();
        gm.SetAllBlockState(BS::CheckMove, 0.0f);
        co_await engine::WaitForSeconds(0.03);

        // Decide.
        if (!mXMatchList.empty() || !mYMatchList.empty()) {
            co_await engine::WaitForSeconds(0.05);
            continue;
        }
        if (SetOffLeftSpecials(lastColourRound, true) || SetOffLeftSpecials(lastSpecialRound, false)) {
            gm.SetAllBlockState(BS::CheckMove, 0.0f);
            co_await engine::WaitForSeconds(0.1);
            co_await engine::WaitForSeconds(0.05);
            continue;
        }
        if (!CheckBlockStateWait(false)) {
            co_await engine::WaitForSeconds(0.05);
            continue;
        }

        // Convert: one block per move left, in a random order of the live list's positions.
        const std::vector<int> order = gm.GetRandList(static_cast<int>(gm.mBlockDataList.size()));
        float pause = mfSpeed_ChangeSBlock;
        size_t pos = 0;
        while (pos < order.size() && miMoveCount >= 1) {
            const size_t at = static_cast<size_t>(order[pos]);
            // The list may have shrunk since the order was drawn: a position past its end is skipped.
            BlockData* b = at < gm.mBlockDataList.size() ? gm.mBlockDataList[at] : nullptr;
            if (!b || !IsFinaleConvertible(b)) {
                ++pos;
                continue;
            }
            const SBlockType kind = bombs                              ? SBlockType::Bomb
                                    : engine::Random::Range(0, 2) == 0 ? SBlockType::VLine
                                                                       : SBlockType::HLine;
            FinaleConverted(b, kind);
            wave.push_back(b);
            ++converted;
            gm.TraceStep(("FinaleConvert " + std::to_string(pause)).c_str());
            co_await engine::WaitForSeconds(pause);
            pause *= 0.9f;
            pos = pos + 1 == order.size() && miMoveCount >= 1 ? 1 : pos + 1;
        }
        if (!wave.empty()) {
            gm.TraceStep(("FinaleWaveDone " + std::to_string(mfSpeed_ChangeSBlockDone)).c_str());
            co_await engine::WaitForSeconds(mfSpeed_ChangeSBlockDone);
        }
        auto colourBombsDone = [&gm] { return gm.iColorBombPang == 0; };
        co_await engine::WaitUntil(colourBombsDone);

        // Fire: the wave set off one after the other, and the loop settles the board beside.
        mGameState = GameState::BlockWait;
        gm.SetAllBlockState(BS::CheckMove, 0.0f);
        for (BlockData* b : wave) {
            if (b->mState == BS::Death || b->mState == BS::None) continue;
            b->Death(true, true, false, false);
            co_await engine::WaitForSeconds(0.07);
        }
        wave.clear();

        if (!CheckBlockStateWait(false)) {
            co_await engine::WaitForSeconds(0.05);
            continue;
        }
        break;
    }
    engine::LogDebug("Finale: " + std::to_string(converted) + " blocks converted");
    if (FieldUI* field = gm.mFieldUI.Get())
        if (engine::GameObject* skip = field->SkipButten.Get()) skip->SetActive(false);
    engine::Time::SetTimeScale(1.0f);
    mbFinaleDone = true;
}
