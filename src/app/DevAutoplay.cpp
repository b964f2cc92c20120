#include "app/DevAutoplay.h"

#include <array>
#include <string>

#include "engine/Log.h"
#include "engine/Singleton.h"
#include "game/blocks/BlockData.h"
#include "game/core/GameManager.h"

namespace app {
namespace {
using Kinds = std::array<std::array<int, 9>, 9>;

// Three of one kind in a line through (x, y) on the kinds.
bool LinesUpAt(const Kinds& k, int x, int y) {
    const int kind = k[x][y];
    if (kind == 0) return false;
    auto same = [&](int cx, int cy) { return cx >= 0 && cx < 9 && cy >= 0 && cy < 9 && k[cx][cy] == kind; };
    int across = 1, down = 1;
    for (int d = 1; same(x - d, y); ++d) ++across;
    for (int d = 1; same(x + d, y); ++d) ++across;
    for (int d = 1; same(x, y - d); ++d) ++down;
    for (int d = 1; same(x, y + d); ++d) ++down;
    return across >= 3 || down >= 3;
}
}  // namespace

std::optional<DevAutoplay::Swap> DevAutoplay::PickSwap(const GameManager& gm) {
    Kinds kinds{};
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) kinds[x][y] = gm.MatchKind(x, y);
    for (int idx = 0; idx < 81; ++idx) {
        const BlockData* a = gm.GetBlockData(idx);
        if (!a) continue;
        for (Direction dir : {Direction::Right, Direction::Down}) {
            int next = 0;
            if (!gm.IsPossibleSwap(idx, dir, next)) continue;
            const BlockData* b = gm.GetBlockData(next);
            if (!b) continue;
            if (GameManager::ClassifyPair(*a, *b) != SPangType::None) return Swap{idx, dir};
            const int ax = idx % 9, ay = idx / 9, bx = next % 9, by = next / 9;
            Kinds swapped = kinds;
            std::swap(swapped[ax][ay], swapped[bx][by]);
            if (LinesUpAt(swapped, ax, ay) || LinesUpAt(swapped, bx, by)) return Swap{idx, dir};
        }
    }
    return std::nullopt;
}

void DevAutoplay::AfterFrame() {
    GameManager* gm = engine::Registered<GameManager>::Get();
    if (!gm || !gm->IsSwapInputOpen()) return;
    const std::optional<Swap> swap = PickSwap(*gm);
    if (!swap) return;
    BlockData* block = gm->GetBlockData(swap->idx);
    if (!block || !gm->RequestSwap(block, swap->dir)) return;
    engine::LogDebug("Autoplay: swap " + std::to_string(swap->idx % 9) + "," + std::to_string(swap->idx / 9) +
                     " " + (swap->dir == Direction::Right ? "Right" : "Down"));
}

}  // namespace app
