#include <algorithm>

#include "app/bot/BotPolicy.h"
#include "game/blocks/BlockData.h"
#include "game/core/GameManager.h"

namespace app {
namespace {

// What a special pair is worth against plain matches: about the cells its blasts reach.
int PairWorth(SPangType pair) {
    switch (pair) {
        case SPangType::LineX2:
            return 17;
        case SPangType::LineBomb:
            return 27;
        case SPangType::BombX2:
            return 25;
        case SPangType::ColorBomb:
            return 15;
        case SPangType::LineColorBomb:
        case SPangType::BombColorBomb:
            return 40;
        case SPangType::ColorBombX2:
            return 81;
        case SPangType::None:
            break;
    }
    return 0;
}

// The runs on the match kinds after a swap: each cell in a run counts, three more when its kind serves
// a mission slot, a special caught in one counts as what it blasts, and a run of four, five or a
// crossing as the special it makes.
// Whether a kind serves a mission slot, asked of the game once per kind and pick.
class MissionKinds {
  public:
    explicit MissionKinds(const GameManager& gm) : gm_(gm) { known_.fill(-1); }
    bool Serves(int kind) {
        if (kind < 0 || kind >= static_cast<int>(known_.size()))
            return gm_.GetMissionIndexByBlockType(static_cast<BlockType>(kind)) >= 0;
        auto& k = known_[static_cast<size_t>(kind)];
        if (k < 0) k = gm_.GetMissionIndexByBlockType(static_cast<BlockType>(kind)) >= 0 ? 1 : 0;
        return k == 1;
    }

  private:
    const GameManager& gm_;
    std::array<signed char, 128> known_;
};

int ScoreRuns(const std::array<int, 81>& match, const std::array<int, 81>& special, MissionKinds& missions) {
    std::array<int, 81> across{}, down{};
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9;) {
            const int k = match[static_cast<size_t>(x + 9 * y)];
            int n = 1;
            while (k != 0 && x + n < 9 && match[static_cast<size_t>(x + n + 9 * y)] == k) ++n;
            if (k != 0 && n >= 3)
                for (int d = 0; d < n; ++d) across[static_cast<size_t>(x + d + 9 * y)] = n;
            x += n;
        }
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9;) {
            const int k = match[static_cast<size_t>(x + 9 * y)];
            int n = 1;
            while (k != 0 && y + n < 9 && match[static_cast<size_t>(x + 9 * (y + n))] == k) ++n;
            if (k != 0 && n >= 3)
                for (int d = 0; d < n; ++d) down[static_cast<size_t>(x + 9 * (y + d))] = n;
            y += n;
        }
    int score = 0;
    for (size_t i = 0; i < 81; ++i) {
        if (across[i] == 0 && down[i] == 0) continue;
        score += 1;
        if (missions.Serves(match[i])) score += 3;
        if (special[i] != 0) score += special[i] == static_cast<int>(SBlockType::Bomb) ? 8 : 9;
        if (across[i] > 0 && down[i] > 0) score += 6;  // a crossing: a bomb
        const int longest = std::max(across[i], down[i]);
        if (longest == 4) score += 1;  // shared by the run's four cells: a line bomb
        if (longest >= 5) score += 2;  // a colour bomb
    }
    return score;
}

class GreedyPolicy final : public BotPolicy {
  public:
    const char* Name() const override { return "greedy"; }
    std::optional<BotSwap> Pick(const GameManager& gm, const BotBoard& board,
                                const std::vector<BotSwap>& skip) override {
        std::optional<BotSwap> best;
        int bestScore = -1;
        MissionKinds missions(gm);
        for (const BotSwap& s : MovesOnBoard(gm, board)) {
            if (std::find(skip.begin(), skip.end(), s) != skip.end()) continue;
            const int other = SwapTarget(s);
            const BlockData* a = gm.GetBlockData(s.idx);
            const BlockData* b = gm.GetBlockData(other);
            int score = 0;
            if (a && b) score = PairWorth(GameManager::ClassifyPair(*a, *b));
            if (score == 0) {
                std::array<int, 81> match = board.match, special = board.special;
                std::swap(match[static_cast<size_t>(s.idx)], match[static_cast<size_t>(other)]);
                std::swap(special[static_cast<size_t>(s.idx)], special[static_cast<size_t>(other)]);
                score = ScoreRuns(match, special, missions);
            }
            // Ties go to the lower move: what falls after it has more to land in.
            score = score * 16 + std::max(s.idx, other) / 9;
            if (score > bestScore) {
                bestScore = score;
                best = s;
            }
        }
        return best;
    }
};

}  // namespace

std::unique_ptr<BotPolicy> MakeGreedyPolicy() {
    return std::make_unique<GreedyPolicy>();
}

}  // namespace app
