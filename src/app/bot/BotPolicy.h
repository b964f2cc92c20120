#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/bot/BotBoard.h"

class GameManager;

namespace app {

// How the bot picks its swap at an input wait: one class a policy, each in its own file.
class BotPolicy {
  public:
    virtual ~BotPolicy() = default;
    virtual const char* Name() const = 0;
    // The swap to make on the board as it stands, but the ones to skip (they came back); none when the
    // policy sees nothing to do.
    virtual std::optional<BotSwap> Pick(const GameManager& gm, const BotBoard& board,
                                        const std::vector<BotSwap>& skip) = 0;
};

// "hint": the game's own hint move (DevAutoplay::PickSwap).
std::unique_ptr<BotPolicy> MakeHintPolicy();
// "random": one of the board's moves (MovesOnBoard) drawn from its own generator, seeded; the game's
// generator is never drawn from.
std::unique_ptr<BotPolicy> MakeRandomPolicy(uint64_t seed);
// "greedy": every move of the board played one move ahead on a copy of the match kinds, the one whose
// outcome scores best for the stage's missions (cells of a kind a mission slot counts weigh more).
std::unique_ptr<BotPolicy> MakeGreedyPolicy();

// The policy of that name, seeded; null for an unknown name.
std::unique_ptr<BotPolicy> MakePolicy(std::string_view name, uint64_t seed);
// "hint, random, greedy"
std::string PolicyNames();

}  // namespace app
