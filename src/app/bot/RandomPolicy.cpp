/*
 * Lists the board's moves, drops those to skip and draws one with a generator of its own. The same
 * seed and the same sequence of boards and skip lists repeat the same picks.
 */
#include <algorithm>

#include "app/bot/BotPolicy.h"

namespace app {
namespace {
// splitmix64: the policy's own draws, the same on every library.
class RandomPolicy final : public BotPolicy {
  public:
    explicit RandomPolicy(uint64_t seed) : state_(seed ^ 0x5eedb0700000001ull) {}
    const char* Name() const override { return "random"; }
    std::optional<BotSwap> Pick(const GameManager& gm, const BotBoard& board,
                                const std::vector<BotSwap>& skip) override {
        std::vector<BotSwap> moves = MovesOnBoard(gm, board);
        std::erase_if(moves,
                      [&](const BotSwap& s) { return std::find(skip.begin(), skip.end(), s) != skip.end(); });
        // Must come before the draw: the modulo below would divide by zero on an empty list.
        if (moves.empty()) return std::nullopt;
        return moves[static_cast<size_t>(Next() % moves.size())];
    }

  private:
    // Advances the state by a fixed step with wrapping arithmetic and scrambles only a copy of it.
    uint64_t Next() {
        uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    uint64_t state_;
};
}  // namespace

std::unique_ptr<BotPolicy> MakeRandomPolicy(uint64_t seed) {
    return std::make_unique<RandomPolicy>(seed);
}

}  // namespace app
