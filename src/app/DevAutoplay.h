#pragma once
#include <optional>

#include "game/board/Direction.h"

class GameManager;

namespace app {

// Developer tooling behind --autoplay (with --stage): whenever the board takes a swap
// (GameManager::IsSwapInputOpen), the first swap in cell order (cells 0..80, Right before Down) that
// IsPossibleSwap allows with a block on both cells and that makes a special pair or lines up three of
// one kind is asked for through GameManager::RequestSwap, as a drag would. Nothing when there is none.
class DevAutoplay {
  public:
    struct Swap {
        int idx;  // the dragged block's cell on the map being played
        Direction dir;
    };
    // The swap the driver would make on the board as it stands; none when no swap does anything.
    static std::optional<Swap> PickSwap(const GameManager& gm);
    // After each frame of the runtime: asks for the picked swap when the board takes one.
    void AfterFrame();
};

}  // namespace app
