// The gimmicks that take their turn between two moves, but for the conveyors: cave doors, lit marbles,
// the virus and the web, time-bomb blocks, the bubbles a full geyser throws and the artifacts' checks.
// The order the game-state loop calls them in is written down in BoardState.h.
#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "game/blocks/BlockData.h"
#include "game/board/BoardState.h"
#include "game/board/CellData.h"
#include "game/board/CellFx.h"
#include "game/core/GameManager.h"
#include "game/ingame/FieldUI.h"

namespace {
// Walks the board's cells and blocks and lets each gimmick change its share: counters drop, tiles
// spread, bubbles land. The spreads hinge on mbInfectionCheck: InfectionTurn acts only while it is
// down and then raises it, so one turn is spent until AllowInfectionSpread lowers it again.
// SearchNearBlock picks the neighbour a spread goes to, and the geyser's results arrive later
// through the stage timers. CheckArtifact only raises the bCreateArtifact flags, which the
// spawning code reads and lowers when it turns a new block into an artifact.
constexpr float kBubbleFlight = 0.7f;
constexpr int kGeyserThrows = 3;

// The four neighbours in the order the spreads look at them: left, right, up, down.
constexpr int kSides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
}  // namespace

void BoardState::TraceStep(const char* entryPoint) const {
    if (mMoveTrace) mMoveTrace->Called(entryPoint);
}

// --- Cave doors and marbles ----------------------------------------------------------------------------

void BoardState::GimmickCheck() {
    TraceStep("GimmickCheck");
    CaveCheck();
    // The size is read again on each turn, and MarbleCheck tests the index and the block itself,
    // so it can also be called alone with any index.
    for (int i = 0; i < static_cast<int>(mBlockDataList.size()); ++i) MarbleCheck(i);
}

void BoardState::CaveCheck() {
    TraceStep("CaveCheck");
    // Taking front() of an empty list is undefined, so a board with no maps stops here. Only the
    // first map's doors are visited.
    if (mCellDataDicList.empty()) return;
    mCellDataDicList.front().ForEach([](int, CellData* cell) {
        if (cell->mFType == TileType::Cave_Close || cell->mFType == TileType::Cave_Open)
            cell->SettingCaveDoor();
    });
}

void BoardState::MarbleCheck(int index) {
    TraceStep("MarbleCheck");
    if (index < 0 || index >= static_cast<int>(mBlockDataList.size())) return;
    BlockData* block = mBlockDataList[static_cast<size_t>(index)];
    // A count already at zero or below is left alone, so a marble goes out once, on the step from
    // 1 to 0. With a count of 2 the first call leaves it lit and the second turns it off.
    if (!block || block->mType != BlockType::MarbleLv1_On || block->iMarbleCheck <= 0) return;
    if (--block->iMarbleCheck == 0) {
        block->mType = BlockType::MarbleLv1_Off;
        block->UpdateData();
    }
}

// --- Virus and web -------------------------------------------------------------------------------------

BlockData* BoardState::SearchNearBlock(CellData* cell, SearchBlockType kind) {
    if (!cell) return nullptr;
    std::vector<BlockData*> found;
    for (const auto& d : kSides) {
        const int x = cell->miX + d[0], y = cell->miY + d[1];
        // Tested on x and y before they are joined into one index, because a column off the edge
        // could otherwise come out as a cell of another row.
        if (!IsValidCellIndex(x, y)) continue;
        const int idx = GetIdx(x, y);
        BlockData* block = GetBlockData(cell->miNo, idx);
        if (!block) continue;
        bool ok = false;
        switch (kind) {
            case SearchBlockType::Normal:
                ok = IsNormalBlock(block);
                break;
            case SearchBlockType::LineBomb:
                ok = IsLineBombBlock(block);
                break;
            case SearchBlockType::ColorBomb:
                ok = IsColorBombBlock(block);
                break;
            // This kind judges the cell under the block, not the block: whatever block stands
            // there will do as long as the back tile is Normal.
            case SearchBlockType::Anything: {
                const CellData* side = GetCellData(cell->miNo, idx);
                ok = side && side->mBType == TileType::Normal;
                break;
            }
        }
        if (ok) found.push_back(block);
    }
    if (found.empty()) return nullptr;
    // Range leaves out its upper bound: with three blocks found the index is 0, 1 or 2. The early
    // return above keeps the range from being empty.
    return found[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(found.size())))];
}

namespace {
// The cells of the map being played that pass the test, in index order.
template <class Test>
std::vector<CellData*> CellsOfCurrentMap(const BoardState& board, Test test) {
    std::vector<CellData*> out;
    for (int idx = 0; idx < CellDataDic::kKeyCount; ++idx) {
        CellData* cell = board.GetCellData(idx);
        // Indexes with no cell give null and are skipped, so the callers' tests can take a
        // reference.
        if (cell && test(*cell)) out.push_back(cell);
    }
    return out;
}
}  // namespace

void BoardState::InfectionMulti01() {
    TraceStep("InfectionMulti01");
    const std::vector<CellData*> virus =
        CellsOfCurrentMap(*this, [](const CellData& c) { return c.mBType == TileType::Multi01; });
    // The virus cells are tried in random order and the first with a usable neighbour spreads, so
    // one call adds at most one virus cell. A cell with no target just passes the turn to the
    // next.
    for (int i : GetRandList(static_cast<int>(virus.size()))) {
        BlockData* block = SearchNearBlock(virus[static_cast<size_t>(i)], SearchBlockType::Anything);
        // The block only serves to find the cell. It stays where it is, and the virus goes into
        // the back tile beneath it.
        CellData* target = block ? GetCellData(block->miNo, block->miCellIdx) : nullptr;
        if (!target) continue;
        target->mBType = TileType::Multi01;
        target->UpdateData();
        // The virus goal has one more cell to clear.
        if (FieldUI* field = mFieldUI.Get()) {
            field->UpdateText();
            field->UpdateMissionText(GetMissionIndexByMissionType(MissionType::Multi01), 1);
        }
        return;
    }
}

void BoardState::InfectionMulti02() {
    TraceStep("InfectionMulti02");
    const std::vector<CellData*> webs =
        CellsOfCurrentMap(*this, [](const CellData& c) { return c.mFType == TileType::Web; });
    // One shuffled order serves all three rounds below, so the webs are tried in the same sequence
    // for each kind of block.
    const std::vector<int> order = GetRandList(static_cast<int>(webs.size()));
    BlockData* winner = nullptr;
    // The kind outranks the web: every web is asked for a normal neighbour before any is asked for
    // a line bomb. A normal block beside the last web therefore wins over a line bomb beside the
    // first.
    for (SearchBlockType kind :
         {SearchBlockType::Normal, SearchBlockType::LineBomb, SearchBlockType::ColorBomb}) {
        for (int i : order) {
            winner = SearchNearBlock(webs[static_cast<size_t>(i)], kind);
            if (winner) break;
        }
        if (winner) break;
    }
    CellData* target = winner ? GetCellData(winner->miNo, winner->miCellIdx) : nullptr;
    if (!target) return;
    // The web takes the cell: its block goes and nothing refills it.
    target->mFType = TileType::Web;
    target->UpdateData();
    winner->Delete(true);
}

void BoardState::InfectionTurn() {
    if (mbInfectionCheck) return;
    // The virus has precedence. While one virus cell is left on the current map the web does not
    // spread, even if the virus itself finds no target.
    if (!CellsOfCurrentMap(*this, [](const CellData& c) { return c.mBType == TileType::Multi01; }).empty())
        InfectionMulti01();
    else if (!CellsOfCurrentMap(*this, [](const CellData& c) { return c.mFType == TileType::Web; }).empty())
        InfectionMulti02();
    // Spent whether or not either spread: neither comes back once gone.
    mbInfectionCheck = true;
}

// Opens the next InfectionTurn for one spread.
void BoardState::AllowInfectionSpread() {
    mbInfectionCheck = false;
}

// Uses up the turn without a spread, so InfectionTurn does nothing until AllowInfectionSpread is
// called.
void BoardState::SkipInfectionSpread() {
    mbInfectionCheck = true;
}

// --- Time-bomb blocks ----------------------------------------------------------------------------------

void BoardState::DecreaseTimeBombCount() {
    TraceStep("DecreaseTimeBombCount");
    // Works on a copy, so the loop holds even if a call below changes the list.
    for (BlockData* block : std::vector<BlockData*>(mBlockDataList.Items())) {
        if (!block->mbTimeBomb) continue;
        if (block->miTimeBombCount > 0) --block->miTimeBombCount;
        block->UpdateData();
        // A count of 1 drops to 0 and fails the stage in the same call; a bomb already at 0 fails
        // it as well. The return leaves the bombs after it in the list uncounted.
        if (block->miTimeBombCount == 0) {
            Hub().ChangeGameState(GameState::ResultFail);
            Hub().ShowNoMovesPopup();
            return;
        }
    }
}

void BoardState::RaiseSpentTimeBombs(int moves) {
    for (BlockData* block : mBlockDataList.Items()) {
        // Only spent bombs are raised. With moves at 5, counts of 0 and 3 become 5 and 3.
        if (!block->mbTimeBomb || block->miTimeBombCount > 0) continue;
        block->miTimeBombCount = moves;
        block->UpdateData();
    }
}

// --- Geyser bubbles ------------------------------------------------------------------------------------

void BoardState::GeysersCheck(CellData* geyser, engine::ui::UISprite* bubble) {
    TraceStep("GeysersCheck");
    if (!geyser || !geyser->bThrowBubble) return;
    // Up to three distinct targets, drawn from the cells that can take a bubble now.
    const int iNo = geyser->miNo;
    std::vector<CellData*> eligible;
    for (int idx = 0; idx < CellDataDic::kKeyCount; ++idx) {
        CellData* cell = GetCellData(iNo, idx);
        // A target needs a back tile, no front tile and room for a block, judged now and not when
        // the bubble lands.
        if (cell && cell->mBType != TileType::None && cell->mFType == TileType::None &&
            IsPossibleBlockInCell(cell))
            eligible.push_back(cell);
    }
    const engine::Vector3 from = geyser->WorldPos();
    // Fewer eligible cells mean fewer throws: two cells get two bubbles, and none gets none.
    for (int i = 0; i < kGeyserThrows && !eligible.empty(); ++i) {
        const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(eligible.size())));
        CellData* target = eligible[pick];
        // Taken out of the list so that the next throw cannot draw the same cell.
        eligible.erase(eligible.begin() + static_cast<std::ptrdiff_t>(pick));
        Hub().Effects().PlayBubbleMoveEffect(from, target->WorldPos(), bubble);
        // The cell turns into a bubble only after the flight time, so until then its front tile is
        // still empty for the rest of the board.
        mStageTimers.DelayedCall(kBubbleFlight, target, [target] {
            GameManager* gm = GameManager::Instance();
            if (!gm) return;
            gm->ShowTilePangEffect(TileType::Bubble, target->WorldPos(), 0.1f);
            target->mFType = TileType::Bubble;
            cellfx::Show(target->Bubble, true);
            target->Bubble_Create = true;
            gm->AddBubbleCell(target);
            target->UpdateData();
            cellfx::PlayEffect("Effect_Pang_Geysers_FlyingBubble");
        });
    }
    // Set even when no cell could take a bubble, so the geyser still goes back to a hit count of
    // zero.
    mStageTimers.DelayedCall(kBubbleFlight, geyser, [geyser] {
        geyser->bThrowBubble = false;
        geyser->mIBigCellHitCnt_Geysers = 0;
    });
}

void BoardState::AddBubbleCell(CellData* cell) {
    // Keeps each cell once, even if bubbles from two throws land on it.
    if (std::find(BubbleTotal.begin(), BubbleTotal.end(), cell) == BubbleTotal.end())
        BubbleTotal.push_back(cell);
}

void BoardState::BubbleReset() {
    TraceStep("BubbleReset");
    // Only the mark of a new bubble is cleared; the cells stay in BubbleTotal.
    for (CellData* cell : BubbleTotal) cell->Bubble_Create = false;
}

// --- Artifacts -----------------------------------------------------------------------------------------

namespace {
bool AnyOfKind(const std::vector<BlockData*>& blocks, BlockType kind) {
    return std::any_of(blocks.begin(), blocks.end(), [kind](const BlockData* b) { return b->mType == kind; });
}
}  // namespace

bool BoardState::isExistArtifactA() const {
    return AnyOfKind(mBlockDataList.Items(), BlockType::Artifact);
}

bool BoardState::isExistArtifactB() const {
    return AnyOfKind(mBlockDataList.Items(), BlockType::Artifact_B);
}

void BoardState::CheckArtifact() {
    if (Hub().mbStageComplete) return;
    // A flag goes up only if the mission asks for this artifact and no block of its kind is in the
    // list. It is never lowered here.
    if (GetMissionIndexByMissionType(MissionType::Artifact) >= 0 && !isExistArtifactA())
        bCreateArtifactA = true;
    if (GetMissionIndexByMissionType(MissionType::Artifact_B) >= 0 && !isExistArtifactB())
        bCreateArtifactB = true;
}

bool BoardState::CheckAtrifactEnterGoal() {
    if (Hub().mGameState == GameState::DragWait) return false;
    // At most one artifact is sent out per call, and true reports that one was. The copy keeps the
    // loop apart from changes Death may make to the list.
    for (BlockData* block : std::vector<BlockData*>(mBlockDataList.Items())) {
        if (block->mType != BlockType::Artifact && block->mType != BlockType::Artifact_B) continue;
        if (block->mState == BlockData::BlockState::Death) continue;  // already leaving
        const CellData* cell = GetCellData(block->miNo, block->miCellIdx);
        if (!cell || cell->mBType != TileType::Goal) continue;
        block->Death(true, true, false, false);
        return true;
    }
    return false;
}

void BoardState::EatCellCheck() {}

int BoardState::GetMissionIndexByMissionType(MissionType type) const {
    const MapData* map = Hub().CurrentMissionMap();
    if (!map) return -1;
    const auto& missions = map->m_ListMissionType;
    int found = -1;
    // Runs to the end, so the last match wins: looking for 4 in 4, 7, 4 gives 2. No match gives
    // -1, which callers use to tell that the map lacks the mission.
    for (int i = 0; i < static_cast<int>(missions.size()); ++i)
        if (missions[static_cast<size_t>(i)] == static_cast<int>(type)) found = i;
    return found;
}
