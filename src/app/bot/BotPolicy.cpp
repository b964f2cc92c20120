/*
 * Maps a policy name to its maker; of the three, only random uses the seed. PolicyNames repeats
 * the names by hand.
 */
#include "app/bot/BotPolicy.h"

namespace app {

std::unique_ptr<BotPolicy> MakePolicy(std::string_view name, uint64_t seed) {
    if (name == "hint") return MakeHintPolicy();
    if (name == "random") return MakeRandomPolicy(seed);
    if (name == "greedy") return MakeGreedyPolicy();
    return nullptr;
}

std::string PolicyNames() {
    return "hint, random, greedy";
}

}  // namespace app
