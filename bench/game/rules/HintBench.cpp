// The hint search and the shuffle on boards built from the shipped stage maps, against two hints
// written here (every swap checked through its two cells on a plain array, and a whole-board rescan
// per swap), and one move of the simulated loop from its swap to the settled board.
//
//   NoMove    every open map of the shipped stages with the colours laid so that no swap lines
//             anything up: the search runs all six passes
//   WithMove  the same maps with their own first fill, where it leaves a move
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "game/blocks/BlockData.h"
#include "game/board/BoardSiteComponent.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "game/data/DataState.h"
#include "game/data/MapTable.h"
#include "game/data/MemoryStageProgressStore.h"
#include "game/data/StageTable.h"
#include "game/rules/HintBoard.h"
#include "support/BenchDataDir.h"
#include "tween/EngineTweens.h"

namespace {

using Kinds = std::array<std::array<int, 9>, 9>;

// One engine, the shipped level tables, and a board built from a map row on demand.
struct Stage {
    BenchDataDir data;
    std::unique_ptr<engine::Engine> eng;
    GameManager* gm = nullptr;
    DataState tables;
    MemoryStageProgressStore store;
    engine::GameObject* root = nullptr;

    Stage() {
        engine::Log::SetStderr(false);
        engine::Paths::SetAssetsDir(TQ_ASSETS_DIR);
        engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json");
        eng = std::make_unique<engine::Engine>(engine::Clock::Fixed(1.0 / 60.0), 7);
        engine::tween::PlugIntoEngine(*eng);
        gm = GameManager::Instance();
        tables.LoadLevelTables(store);
        gm->mMapTable = std::make_unique<MapTable>();
    }

    // The map's cells with the blocks layer given (empty: the map's own), settled by the loop when
    // settle is set.
    bool Build(MapData map, const std::vector<std::string>& blocks, uint64_t seed, bool settle) {
        if (root) engine::GameObject::Destroy(root);
        eng->RunFrames(1);
        root = engine::GameObject::Create("Board");
        auto* site = root->AddComponent<BoardSiteComponent>();
        site->mCellListObj = engine::GameObject::Create("CellList", root);
        site->mBlockListObj = engine::GameObject::Create("BlockList", root);
        site->mCellPrefab = "";
        engine::GameObject* pool = engine::GameObject::Create("BlockPool", root);
        gm->mEffectPoolList.Reset();
        gm->mPoolBlockList = pool;
        gm->mBlockDataRingBuffer = RingBuffer<BlockData>();
        for (int i = 0; i < 270; ++i) {
            engine::GameObject* o = engine::GameObject::Create("Block", pool);
            gm->mBlockDataRingBuffer.Add(o->AddComponent<BlockData>());
            o->SetActive(false);
        }
        if (!blocks.empty()) {
            for (int i = 0; i < 81; ++i) map.maBlock[static_cast<size_t>(i)] = blocks[static_cast<size_t>(i)];
            for (int i = 0; i < 81; ++i) map.maTimeBomb[static_cast<size_t>(i)] = "0";
        }
        // A score goal no single move reaches, so the stage never ends under the measured move.
        map.m_ListMissionType = {1, 0, 0};
        map.miM_Count = {1000000, 0, 0};
        MapTable::ReadCells(map);
        gm->mCurStageData = StageData();
        gm->mCurStageData.miIndex = 1;
        gm->mCurStageData.miMapCount = 1;
        gm->mMapTable->mMapDataDic[map.mName] = map;
        gm->mCurStageData.mMapName[0] = map.mName;
        gm->mCurStageData.miWayPoint[0] = 1;
        gm->mCurMapData = map;
        gm->mCellDataDicList.clear();
        gm->mBlockDataList.clear();
        gm->ResetRocketsInkIce();
        gm->miCurFieldMapsIndex = 0;
        gm->mTypeList = {BlockType::RedBlock,   BlockType::OrangeBlock, BlockType::YellowBlock,
                         BlockType::GreenBlock, BlockType::BlueBlock,   BlockType::PurpleBlock,
                         BlockType::DisBLv01};
        engine::Random::InitState(seed);
        gm->CreateCellBlockData(*site);
        if (!settle) return true;
        gm->RulesState::ResetForStage();
        gm->mSceneType = SceneType::Game;
        gm->miStageNo = 1;
        gm->miMoveCount = 20;
        gm->mbInfectionCheck = false;
        gm->mGameState = GameState::BlockWait;
        return Settled(60 * 20);
    }
    // Frames until the loop waits for input with the rest's missions checked; mFrames counts them.
    bool Settled(int64_t frames) {
        mFrames = 0;
        return eng->RunUntil(
            [this] {
                ++mFrames;
                return gm->mGameState == GameState::InputWait && gm->mbCheckMission;
            },
            frames);
    }
    int64_t mFrames = 0;

    // The first map of every shipped stage.
    std::vector<MapData> FirstMaps() const {
        std::vector<MapData> maps;
        for (int no = 1; no <= tables.miMaxStageNo; ++no)
            if (const StageData* st = tables.mStageTable->Get(no))
                if (const MapData* m = tables.mMapTable->Get(st->mMapName[0])) maps.push_back(*m);
        return maps;
    }
};

// A map whose every cell is an open tile with nothing in front: nine by nine blocks.
bool Open(const MapData& m) {
    for (int i = 0; i < 81; ++i)
        if (m.maBTile[static_cast<size_t>(i)] == "0" || m.maFTile[static_cast<size_t>(i)] != "0")
            return false;
    return true;
}

// Four colours with no two neighbours alike and no swap that lines three up.
std::vector<std::string> NoMoveBlocks() {
    static const char* const kColours[] = {"7", "13", "19", "25"};
    std::vector<std::string> codes;
    for (int i = 0; i < 81; ++i) codes.push_back(kColours[(i % 9 + 2 * (i / 9)) % 4]);
    return codes;
}

Kinds ReadKinds(const GameManager& gm) {
    Kinds k{};
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) k[x][y] = gm.MatchKind(x, y);
    return k;
}

// The measured boards of a kind: the kinds a match sees and the search's snapshot source.
struct Boards {
    std::vector<MapData> maps;
    std::vector<std::vector<std::string>> blocks;
    std::vector<Kinds> kinds;
};

Boards& Measured(Stage& s, bool withMove) {
    static Boards sets[2];
    Boards& b = sets[withMove];
    if (!b.maps.empty()) return b;
    for (const MapData& m : s.FirstMaps()) {
        if (!Open(m)) continue;
        const std::vector<std::string> codes = withMove ? std::vector<std::string>() : NoMoveBlocks();
        s.Build(m, codes, 3, false);
        if (s.gm->FindHint().Found() != withMove) continue;
        b.maps.push_back(m);
        b.blocks.push_back(codes);
        b.kinds.push_back(ReadKinds(*s.gm));
        if (b.maps.size() == 8) break;
    }
    return b;
}

// Three of one kind through (x, y) after a swap, looking only from that cell.
inline bool RunThrough(const Kinds& k, int x, int y) {
    const int c = k[x][y];
    if (c == 0) return false;
    int across = 1, down = 1;
    for (int d = 1; x - d >= 0 && k[x - d][y] == c && d <= 2; ++d) ++across;
    for (int d = 1; x + d < 9 && k[x + d][y] == c && d <= 2; ++d) ++across;
    for (int d = 1; y - d >= 0 && k[x][y - d] == c && d <= 2; ++d) ++down;
    for (int d = 1; y + d < 9 && k[x][y + d] == c && d <= 2; ++d) ++down;
    return across >= 3 || down >= 3;
}

int PlainAllSwaps(Kinds k) {
    int moves = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            for (int dir = 0; dir < 2; ++dir) {
                const int nx = x + (dir == 0), ny = y + (dir == 1);
                if (nx > 8 || ny > 8) continue;
                std::swap(k[x][y], k[nx][ny]);
                moves += RunThrough(k, x, y) || RunThrough(k, nx, ny);
                std::swap(k[x][y], k[nx][ny]);
            }
    return moves;
}

// A run of three anywhere on the board, every cell's kind read from the board but the swapped two.
int NaiveRescan(const GameManager& gm) {
    int moves = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            for (int dir = 0; dir < 2; ++dir) {
                const int nx = x + (dir == 0), ny = y + (dir == 1);
                if (nx > 8 || ny > 8) continue;
                const int a = gm.MatchKind(x, y), b = gm.MatchKind(nx, ny);
                Kinds k{};
                for (int cx = 0; cx < 9; ++cx)
                    for (int cy = 0; cy < 9; ++cy) k[cx][cy] = gm.MatchKind(cx, cy);
                k[x][y] = b;
                k[nx][ny] = a;
                bool run = false;
                for (int cx = 0; cx < 9 && !run; ++cx)
                    for (int cy = 0; cy < 9 && !run; ++cy) {
                        const int c = k[cx][cy];
                        if (c == 0) continue;
                        run = (cx <= 6 && k[cx + 1][cy] == c && k[cx + 2][cy] == c) ||
                              (cy <= 6 && k[cx][cy + 1] == c && k[cx][cy + 2] == c);
                    }
                moves += run;
            }
    return moves;
}

void HintPlainAllSwaps(benchmark::State& state, bool withMove) {
    Stage s;
    Boards& b = Measured(s, withMove);
    if (b.kinds.empty()) return state.SkipWithError("no board");
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainAllSwaps(b.kinds[i]));
        i = (i + 1) % b.kinds.size();
    }
    state.counters["boards"] = static_cast<double>(b.kinds.size());
}

// Builds each measured board once and runs body on it for an equal share of the iterations.
template <typename Body>
void OnBoards(benchmark::State& state, bool withMove, Body body) {
    Stage s;
    Boards& b = Measured(s, withMove);
    if (b.maps.empty()) return state.SkipWithError("no board");
    const int64_t share = std::max<int64_t>(1, state.max_iterations / static_cast<int64_t>(b.maps.size()));
    size_t board = 0;
    int64_t left = 0;
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            s.Build(b.maps[board], b.blocks[board], 3, false);
            board = (board + 1) % b.maps.size();
            left = share;
            state.ResumeTiming();
        }
        --left;
        body(*s.gm);
    }
    state.counters["boards"] = static_cast<double>(b.maps.size());
}

void HintNaiveRescan(benchmark::State& state, bool withMove) {
    OnBoards(state, withMove, [](GameManager& gm) { benchmark::DoNotOptimize(NaiveRescan(gm)); });
}

void HintSearch(benchmark::State& state, bool withMove) {
    OnBoards(state, withMove, [&](GameManager& gm) {
        const bool found = gm.SearchHintBlock();
        if (found != withMove) state.SkipWithError("the search answered otherwise");
        gm.HintClear(false);
    });
}

void BM_HintPlainAllSwaps_NoMove(benchmark::State& s) {
    HintPlainAllSwaps(s, false);
}
void BM_HintPlainAllSwaps_WithMove(benchmark::State& s) {
    HintPlainAllSwaps(s, true);
}
void BM_HintNaiveRescan_NoMove(benchmark::State& s) {
    HintNaiveRescan(s, false);
}
void BM_HintNaiveRescan_WithMove(benchmark::State& s) {
    HintNaiveRescan(s, true);
}
void BM_HintSearch_NoMove(benchmark::State& s) {
    HintSearch(s, false);
}
void BM_HintSearch_WithMove(benchmark::State& s) {
    HintSearch(s, true);
}
BENCHMARK(BM_HintPlainAllSwaps_NoMove)->Name("BM_HintPlainAllSwaps/NoMove")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HintPlainAllSwaps_WithMove)
    ->Name("BM_HintPlainAllSwaps/WithMove")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HintNaiveRescan_NoMove)->Name("BM_HintNaiveRescan/NoMove")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HintNaiveRescan_WithMove)->Name("BM_HintNaiveRescan/WithMove")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HintSearch_NoMove)
    ->Name("BM_HintSearch/NoMove")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000);
BENCHMARK(BM_HintSearch_WithMove)
    ->Name("BM_HintSearch/WithMove")
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000);

// --- One move --------------------------------------------------------------------------------------------

// The first hinted move of a stage's first map, as the driver makes it: the mover toward its target.
bool HintedSwap(GameManager& gm, BlockData*& block, Direction& dir) {
    const HintResult hint = gm.FindHint();
    if (!hint.Found()) return false;
    block = gm.GetBlockData(hint.mover);
    dir = hint::StepDir(hint.swapWith % 9 - hint.mover % 9, hint.swapWith / 9 - hint.mover / 9);
    return block != nullptr;
}

bool OneMove(Stage& s) {
    BlockData* block = nullptr;
    Direction dir = Direction::None;
    if (!HintedSwap(*s.gm, block, dir) || !s.gm->RequestSwap(block, dir)) return false;
    return s.Settled(60 * 60);
}

void BM_MoveToSettled(benchmark::State& state) {
    Stage s;
    // Every stage's first hinted move once: the slowest is the one measured, the one of most frames
    // (the time only between equal counts, so that a busy machine does not pick another stage).
    const std::vector<MapData> maps = s.FirstMaps();
    int slowest = -1;
    int64_t most = -1;
    double worst = -1.0;
    for (int i = 0; i < static_cast<int>(maps.size()); ++i) {
        if (!s.Build(maps[static_cast<size_t>(i)], {}, 5, true)) continue;
        const auto t0 = std::chrono::steady_clock::now();
        if (!OneMove(s)) continue;
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (s.mFrames > most || (s.mFrames == most && took > worst)) {
            most = s.mFrames;
            worst = took;
            slowest = i;
        }
    }
    if (slowest < 0) return state.SkipWithError("no stage took a move");
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.Build(maps[static_cast<size_t>(slowest)], {}, 5, true);
        state.ResumeTiming();
        if (!OneMove(s)) {
            state.SkipWithError("the move did not settle");
            break;
        }
        frames = s.mFrames;
    }
    state.counters["stage"] = slowest + 1;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_MoveToSettled)->Unit(benchmark::kMicrosecond)->Iterations(50);

// The same move on one given stage (its number the argument), without the look over every stage first.
void BM_MoveOnStage(benchmark::State& state) {
    Stage s;
    const std::vector<MapData> maps = s.FirstMaps();
    const int64_t no = state.range(0);
    if (no < 1 || no > static_cast<int64_t>(maps.size())) return state.SkipWithError("no such stage");
    const MapData& map = maps[static_cast<size_t>(no - 1)];
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool built = s.Build(map, {}, 5, true);
        state.ResumeTiming();
        if (!built || !OneMove(s)) {
            state.SkipWithError("the move did not settle");
            break;
        }
        frames = s.mFrames;
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_MoveOnStage)->Arg(236)->Arg(1)->Arg(10)->Arg(15)->Unit(benchmark::kMicrosecond)->Iterations(50);

// --- The shuffle -------------------------------------------------------------------------------------------

void BM_ShuffleNoMove(benchmark::State& state) {
    Stage s;
    Boards& b = Measured(s, false);
    if (b.maps.empty()) return state.SkipWithError("no board");
    s.Build(b.maps[0], b.blocks[0], 3, false);
    const std::vector<BlockData*> picked = s.gm->PickShuffleBlock();
    int64_t tries = 0, dealt = 0;
    for (auto _ : state) {
        const RulesState::ShuffleDeal deal = s.gm->DealShuffle(picked);
        if (!deal.ok) {
            state.SkipWithError("no deal");
            break;
        }
        tries += deal.tries;
        ++dealt;
    }
    state.counters["tries"] =
        benchmark::Counter(static_cast<double>(tries) / static_cast<double>(std::max<int64_t>(1, dealt)));
    state.counters["picked"] = static_cast<double>(picked.size());
}
BENCHMARK(BM_ShuffleNoMove)->Unit(benchmark::kMicrosecond);

}  // namespace
