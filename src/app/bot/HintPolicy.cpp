/*
 * Lets the bot play the swap that DevAutoplay::PickSwap gives. The policy keeps no state and
 * ignores the board snapshot, handing on the manager and skip list.
 */
#include "app/DevAutoplay.h"
#include "app/bot/BotPolicy.h"

namespace app {
namespace {
class HintPolicy final : public BotPolicy {
  public:
    const char* Name() const override { return "hint"; }
    std::optional<BotSwap> Pick(const GameManager& gm, const BotBoard&,
                                const std::vector<BotSwap>& skip) override {
        return DevAutoplay::PickSwap(gm, skip);
    }
};
}  // namespace

std::unique_ptr<BotPolicy> MakeHintPolicy() {
    return std::make_unique<HintPolicy>();
}

}  // namespace app
