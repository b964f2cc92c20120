#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"

// Where a stage's board is built: the parents of the cell and block objects, the origins of the nine
// squares of the 3x3 field grid, the template the cells are made from, and what the build found on
// the stage. A role of a component: the stage screen is one (FieldUI), and BoardSiteComponent is a site
// and nothing else, for a board built anywhere else.
//
//   site->mCellListObj = cells; site->mBlockListObj = blocks;
//   GameManager::Instance()->CreateCellBlockData(*site);
class BoardSite {
  public:
    BoardSite() = default;
    virtual ~BoardSite() = default;
    BoardSite(const BoardSite&) = delete;
    BoardSite& operator=(const BoardSite&) = delete;

    static constexpr int kWayPointCount = 9;
    static constexpr float kCellSize = 75.0f;
    static constexpr float kMapSize = 9 * kCellSize;

    engine::Ref<engine::GameObject> mCellListObj;   // parent of the cell objects
    engine::Ref<engine::GameObject> mBlockListObj;  // parent of the block objects
    // The origin of each square, way point w at entry w - 1.
    std::array<engine::Ref<engine::GameObject>, kWayPointCount> mStartPoint;
    // The template of a cell object; empty: plain objects, a board with nothing to draw.
    std::string mCellPrefab = "Prefabs/UI/Cell";

    // Some cell of some map has a conveyor back tile, or a geyser front tile.
    bool IsConveyerStage = false;
    bool IsGeysersStage = false;
    // The board has settled once since the stage began (set by the game-state loop, cleared when the
    // stage screen's mission intro ends): the conveyors move after moves only, not after the first fill.
    bool FirstStart = false;

    // The square of way point w (1..9) lies in column (w - 1) % 3 and row (w - 1) / 3.
    static int WayPointColumn(int w) { return (w - 1) % 3; }
    static int WayPointRow(int w) { return (w - 1) / 3; }
    // The local position of the square of way point w: its start point's, else the grid's
    // (675 * column, -675 * row).
    engine::Vector3 StartPosition(int w) const {
        if (w >= 1 && w <= kWayPointCount)
            if (engine::GameObject* p = mStartPoint[static_cast<size_t>(w - 1)].Get())
                return p->LocalPosition();
        return {kMapSize * WayPointColumn(w), -kMapSize * WayPointRow(w), 0.0f};
    }
    // Where cell (x, y) of a map on way point w stands: the square's origin plus (75 x, -75 y), at
    // the origin's depth.
    engine::Vector3 CellPosition(int w, int x, int y) const {
        const engine::Vector3 o = StartPosition(w);
        return {o.x + kCellSize * x, o.y - kCellSize * y, o.z};
    }

    // Lives as long as the site (engine::Ref<BoardSite>).
    const std::shared_ptr<char>& LifeToken() const { return mSiteLife; }

  private:
    std::shared_ptr<char> mSiteLife = std::make_shared<char>(0);
};
