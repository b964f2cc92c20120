#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Command-line flags of the game.
struct Options {
    bool headless = false;
    std::optional<long> frames;  // stop after this many frames
    std::optional<uint64_t> seed;
    std::string dataDir;       // empty: the default data folder
    std::string configPath;    // empty: config/settings.json beside the executable
    std::string screenshot;    // PNG of the last frame
    std::string show;          // developer flag: one template in an empty scene
    std::optional<int> stage;  // developer flag: through the title and the lobby into this stage
    bool autoplay = false;     // developer flag, with --stage: the stage played by the bot
    std::string policy;        // developer flag, with --autoplay: the bot's policy (empty: hint)
    std::string replayOut;     // developer flag, with --autoplay: the run's replay written here
    std::string replay;        // developer flag: a replay played back (the bot on its stage and seed)
    bool lobby = false;        // developer flag: through the title into the lobby, and stay there
    std::string popup;         // developer flag: into the lobby, then this popup opener
    bool help = false;
};

// false with a message for an unknown flag or a bad value.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string UsageText();

}  // namespace app
