#include "app/DevAutoplay.h"

#include <algorithm>
#include <string>

#include "app/Runtime.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "game/blocks/BlockData.h"
#include "game/core/GameManager.h"
#include "game/ingame/NoMovesPopupUI.h"
#include "game/rules/HintBoard.h"

namespace app {
namespace {
// Three of one kind in a line through (x, y) on the kinds.
bool LinesUpAt(const DevAutoplay::Kinds& k, int x, int y) {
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

DevAutoplay::Kinds DevAutoplay::ReadKinds(const GameManager& gm) {
    Kinds kinds{};
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) kinds[x][y] = gm.MatchKind(x, y);
    return kinds;
}

std::optional<DevAutoplay::Swap> DevAutoplay::PickSwap(const GameManager& gm, const std::vector<Swap>& skip) {
    const HintResult hint = gm.FindHint();
    if (!hint.Found()) return std::nullopt;  // the loop shuffles, as for a player
    const Swap hinted{hint.mover,
                      hint::StepDir(hint.swapWith % 9 - hint.mover % 9, hint.swapWith / 9 - hint.mover / 9)};
    if (std::find(skip.begin(), skip.end(), hinted) == skip.end()) return hinted;
    return ScanSwap(gm, skip);
}

std::optional<DevAutoplay::Swap> DevAutoplay::ScanSwap(const GameManager& gm, const std::vector<Swap>& skip) {
    const Kinds kinds = ReadKinds(gm);
    for (int idx = 0; idx < 81; ++idx) {
        const BlockData* a = gm.GetBlockData(idx);
        if (!a) continue;
        for (Direction dir : {Direction::Right, Direction::Down}) {
            if (std::find(skip.begin(), skip.end(), Swap{idx, dir}) != skip.end()) continue;
            int next = 0;
            if (!gm.IsPossibleSwap(idx, dir, next)) continue;
            const BlockData* b = gm.GetBlockData(next);
            if (!b) continue;
            if (GameManager::ClassifyPair(*a, *b) != SPangType::None) return Swap{idx, dir};
            Kinds swapped = kinds;
            std::swap(swapped[idx % 9][idx / 9], swapped[next % 9][next / 9]);
            if (LinesUpAt(swapped, idx % 9, idx / 9) || LinesUpAt(swapped, next % 9, next / 9))
                return Swap{idx, dir};
        }
    }
    return std::nullopt;
}

void DevAutoplay::AfterFrame(Runtime& runtime) {
    GameManager* gm = engine::Registered<GameManager>::Get();
    if (!gm) return;
    for (NoMovesPopupUI* offer : engine::GameObject::FindObjectsOfType<NoMovesPopupUI>()) {
        if (mAnswered.Get() == offer || offer->mbClose || !gm->HasUIFocus(offer->GetGameObject())) continue;
        mAnswered = offer;
        engine::LogDebug("Autoplay: the continue popup answered with Quit");
        runtime.Click(offer->GetGameObject()->Find("Popup/Button/BtnQuit"));
        return;
    }
    if (!gm->IsSwapInputOpen()) return;
    const Kinds kinds = ReadKinds(*gm);
    if (kinds != mReturnedOn) {
        mReturned.clear();
        mReturnedOn = kinds;
    }
    // The last swap took no move: it came back.
    if (mSent && gm->miMoveCount == mMovesAtSend) mReturned.push_back(*mSent);
    mSent.reset();
    const std::optional<Swap> swap = PickSwap(*gm, mReturned);
    if (!swap) return;
    BlockData* block = gm->GetBlockData(swap->idx);
    if (!block || !gm->RequestSwap(block, swap->dir)) return;
    mSent = swap;
    mMovesAtSend = gm->miMoveCount;
    static const char* const kDirNames[] = {"None", "Left", "Right", "Up", "Down"};
    engine::LogDebug("Autoplay: swap " + std::to_string(swap->idx % 9) + "," + std::to_string(swap->idx / 9) +
                     " " + kDirNames[static_cast<int>(swap->dir)]);
}

}  // namespace app
