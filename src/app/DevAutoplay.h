#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/Ref.h"
#include "game/board/Direction.h"

class GameManager;
class NoMovesPopupUI;

namespace app {

class Runtime;

// Developer tooling behind --autoplay (with --stage): whenever the board takes a swap
// (GameManager::IsSwapInputOpen), the hint's swap (GameManager::FindHint: the moving block toward its
// target, or toward its neighbour for a pair) is asked for through GameManager::RequestSwap, as a drag
// would. Nothing when there is no hint: the loop shuffles, as it does for a player. A swap that came
// back is not asked for again while the board stands as it did; then the first swap in cell order
// (ScanSwap) stands in for the hint's.
// The continue popup of a lost stage is answered with Quit (a click through the UI), so the run ends on
// the failure result.
class DevAutoplay {
  public:
    struct Swap {
        int idx;  // the dragged block's cell on the map being played
        Direction dir;
        bool operator==(const Swap&) const = default;
    };
    using Kinds = std::array<std::array<int, 9>, 9>;

    // The kinds a match pass sees on the map being played.
    static Kinds ReadKinds(const GameManager& gm);
    // The swap the driver makes on the board as it stands, but the ones to skip; none when no swap
    // does anything.
    static std::optional<Swap> PickSwap(const GameManager& gm, const std::vector<Swap>& skip = {});
    // The first swap in cell order (cells 0..80, Right before Down) that IsPossibleSwap allows with a
    // block on both cells and that makes a special pair or lines up three of one kind.
    static std::optional<Swap> ScanSwap(const GameManager& gm, const std::vector<Swap>& skip = {});
    // After each frame of the runtime: asks for the picked swap when the board takes one.
    void AfterFrame(Runtime& runtime);

  private:
    std::optional<Swap> mSent;  // the last swap asked for, and the moves left then
    int mMovesAtSend = 0;
    std::vector<Swap> mReturned;  // swaps that came back on the board mReturnedOn
    Kinds mReturnedOn{};
    engine::Ref<NoMovesPopupUI> mAnswered;  // the continue popup last answered
};

}  // namespace app
