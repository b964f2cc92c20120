#pragma once
// BlockWorld: an engine on the fixed clock with the tween library plugged in, the shipped settings, and
// a board built through BoardFixture (game/board/BoardFixture.h), for the tests of the blocks: clear
// cells, wake the blocks, run frames until the board has settled, and look at it.
//
//   BlockWorld w;
//   w.board.AddMap(BoardFixture::NoMatchBlocks());
//   w.Build();
//   w.Kill({72, 73});          // the blocks there die, as a match would kill them
//   w.Wake();                  // every resting block looks for a fall
//   ASSERT_GE(w.RunUntilSettled(600), 0);
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Settings.h"
#include "game/blocks/BlockData.h"
#include "game/board/BoardFixture.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "tween/EngineTweens.h"

struct BlockWorld {
    BlockWorld() {
        engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json");
        engine::tween::PlugIntoEngine(eng);
    }
    ~BlockWorld() { engine::Settings::Set(nlohmann::json::object()); }

    engine::Engine eng;
    BoardFixture board;

    GameManager& Hub() const { return *GameManager::Instance(); }
    GameManager& Build(BoardFixture::Mode mode = BoardFixture::Mode::Headless) {
        GameManager& gm = board.Build(mode);
        gm.miDragMove = 0;
        gm.iSpecialPang = 0;
        gm.iColorBombPang = 0;
        return gm;
    }
    BlockData* At(int idx) const { return Hub().GetBlockData(idx); }
    BlockData* At(int x, int y) const { return Hub().GetBlockData(GameManager::GetIdx(x, y)); }
    CellData* Cell(int idx) const { return Hub().GetCellData(idx); }

    // The blocks on these cells of the map being played die, as a plain match kills them.
    void Kill(std::initializer_list<int> cells) { Kill(std::vector<int>(cells)); }
    void Kill(const std::vector<int>& cells) {
        for (int idx : cells)
            if (BlockData* b = At(idx)) b->Death(true, true, false, false);
    }
    // The blocks of rows first..last die.
    void KillRows(int first, int last) {
        std::vector<int> cells;
        for (int y = first; y <= last; ++y)
            for (int x = 0; x < 9; ++x) cells.push_back(GameManager::GetIdx(x, y));
        Kill(cells);
    }
    // Every resting block looks for a cell to fall into, as the rules set them while the board settles.
    void Wake() { Hub().SetAllBlockState(BlockData::BlockState::CheckMove, 0.0f); }

    // The board of the map being played has settled, as the rules' settle checks see it: no blast, every
    // block at rest looking, every cell that can hold a block holds one unless no block can reach it, no
    // empty cell that a slide could fill, and no block left waiting above a start cell.
    bool Settled(std::string* why = nullptr) const {
        const GameManager& gm = Hub();
        auto no = [why](const std::string& w) {
            if (why) *why = w;
            return false;
        };
        if (gm.iSpecialPang > 0 || gm.iColorBombPang > 0) return no("a blast runs");
        for (int idx = 0; idx < 81; ++idx) {
            const CellData* c = gm.GetCellData(idx);
            if (!c) continue;
            const BlockData* b = gm.GetBlockData(idx);
            if (b && b->mState != BlockData::BlockState::CheckMove)
                return no("cell " + std::to_string(idx) + " holds a block in state " +
                          std::to_string(static_cast<int>(b->mState)));
            if (!b && gm.IsPossibleBlockInCell(c) && !gm.CheckPrevStoneBlock(idx))
                return no("cell " + std::to_string(idx) + " is empty and can be reached");
            const bool open = c->mBType != TileType::None && c->mFType == TileType::None &&
                              (c->miPrevIdx >= 0 || c->miNextIdx >= 0);
            if (open && !b && gm.CheckEmptyCell(idx))
                return no("cell " + std::to_string(idx) + " can be filled by a slide");
        }
        for (const BlockData* b : gm.mBlockDataList)
            if (b->miNo == gm.miCurFieldMapsIndex && b->mState != BlockData::BlockState::None &&
                b->miCellIdx < 0)
                return no("a block waits in slot " + std::to_string(b->miCellIdx) + " above cell " +
                          std::to_string(b->miNextIdxInNew));
        return true;
    }
    // Frames until the board has settled (checked after each frame); -1 when maxFrames passed first.
    int RunUntilSettled(int maxFrames, std::string* why = nullptr) {
        for (int i = 1; i <= maxFrames; ++i) {
            eng.RunFrame();
            if (Settled()) return i;
        }
        Settled(why);
        return -1;
    }

    // The blocks of the map being played, one code per cell ("." none), row by row.
    std::string Picture() const {
        std::string out;
        for (int idx = 0; idx < 81; ++idx) {
            const BlockData* b = At(idx);
            out += b ? std::to_string(static_cast<int>(b->mType)) : ".";
            out += idx % 9 == 8 ? '\n' : ' ';
        }
        return out;
    }
};
