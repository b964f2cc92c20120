#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/bot/BotBoard.h"

namespace app {

// A bot run written down: the stage, the seed and the policy it was played with, each swap with the
// frame its drag began on, and after each swap the board's hash and picture at the next point the bot
// looked at it (the next input wait, or the result).
//
//   tq-replay 1
//   stage 3
//   seed 7
//   policy greedy
//   frame-rate 60
//   move <frame> <x>,<y> <Dir> <hash hex> <picture: the nine rows and the counters, '/' between lines>
//   ...
//   end <won|lost|failed> <frame>
struct BotReplay {
    struct Move {
        int64_t frame = 0;
        BotSwap swap;
        uint64_t hash = 0;
        std::string picture;  // BotBoard::Picture
    };
    int stage = 0;
    uint64_t seed = 0;
    std::string policy;
    std::vector<Move> moves;
    std::string end;  // "won", "lost" or "failed"; empty while unfinished
    int64_t endFrame = 0;

    std::string Text() const;
    bool Write(const std::string& path, std::string& error) const;
    // false with a message naming the line for a file that is not a replay.
    static bool Parse(const std::string& text, BotReplay& out, std::string& error);
    static bool Read(const std::string& path, BotReplay& out, std::string& error);
};

}  // namespace app
