#pragma once
// RulesFixture: a board built from a text picture (BoardFixture) in an engine on the fixed 1/60 s
// clock, with the game-state loop running in the manager's frame step, as in the game scene. The
// pictures stand their blocks on a background that never lines up: four colours (orange, yellow,
// green, blue) with no two neighbours alike, so a run is made only of the red and purple blocks a test
// puts there.
//
//   Build(Blocks({{At(1, 4), "R"}, {At(2, 4), "R"}, {At(3, 4), "R"}}));
//   gm->CheckMatch();
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "BoardFixture.h"
#include "HitLog.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"

class RulesFixture : public HitFixture {
  protected:
    using BS = BlockData::BlockState;
    using GS = GameState;

    static int At(int x, int y) { return GameManager::GetIdx(x, y); }
    static constexpr int kOpenScore = 1000000;

    // A blocks layer: the inert background, but the cells given (codes or BoardFixture symbols).
    static std::string Blocks(const std::map<int, std::string>& codes) {
        static const char* const kBackground[] = {"O", "Y", "G", "B"};
        std::map<int, std::string> all;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) all[At(x, y)] = kBackground[(x + 2 * y) % 4];
        for (const auto& [idx, code] : codes) all[idx] = code;
        return BoardFixture::Grid("blocks", all);
    }
    // A layer of codes at the cells given, "." elsewhere.
    static std::string Layer(const char* layer, const std::map<int, std::string>& codes) {
        return BoardFixture::Grid(layer, codes);
    }

    // Builds the map (its missions as given: by default one Score mission, open while moves are left)
    // and puts the loop in the game scene with the map's moves.
    void Build(const std::string& picture, std::vector<int> missions = {1, 0, 0}, int moves = 20) {
        engine::Random::InitState(11);
        MapData& map = board.AddMap(picture);
        map.m_ListMissionType = std::move(missions);
        map.miM_Count[0] = kOpenScore;  // a Score slot stays open
        map.miMoveCount = moves;
        gm = &board.Build();
        log.reset();  // the last board's log lets go of the hooks before the new one takes them
        log = std::make_unique<HitLog>(*gm);
        gm->mSceneType = SceneType::Game;
        gm->miStageNo = 1;
        gm->miMoveCount = moves;
        gm->mbInfectionCheck = false;
        gm->mGameState = GS::BlockWait;  // the first fill settles
    }

    BlockData* BlockAt(int idx) const { return gm->GetBlockData(idx); }

    // Frames until the loop waits for input with the rest's missions checked (false after 10 s).
    bool Settle() {
        return eng.RunUntil([this] { return gm->mGameState == GS::InputWait && gm->mbCheckMission; }, 600);
    }
    // A swap asked for as a drag asks for it, once the board takes one.
    bool Swap(int idx, Direction dir) {
        if (!gm->IsSwapInputOpen()) return false;
        return gm->RequestSwap(BlockAt(idx), dir);
    }
};
