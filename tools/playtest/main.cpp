// tq_playtest: the bot (--autoplay) on every stage, policy and seed asked for, in this one process, a
// fresh data folder a run; one CSV row a run on stdout or --out:
//   stage,policy,seed,won,moves_used,moves_left,stars,score,frames,wall_s,longest_settle_frames,map,
//   missions_left,result,failure
// map is the map played at the end and the stage's maps ("2/3"); missions_left each slot of that map with
// a goal as kind:count ("Block:12 Score:0"; the score's count is the points still missing).
// Failed runs keep their replay in --replays DIR. Exit status 1 when any run failed.
//
//   tq_playtest --stages 1-60 --policies hint,greedy --seeds 20 --out part.csv --replays failed/
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/DevAutoplay.h"
#include "app/Runtime.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Singleton.h"
#include "game/core/GameManager.h"
#include "game/rules/MissionType.h"

namespace {

// Each comma-separated part is a single number or an inclusive range, so "1-3,9" appends 1, 2, 3,
// 9. Values are added to whatever `out` already holds. Zero, a leading minus and a backwards range
// such as "5-2" give false, as does text std::stoi throws on, like the empty end of "5-". On
// false, `out` may already hold the earlier parts, so callers stop there.
bool ParseList(const std::string& text, std::vector<int>& out) {
    std::stringstream ss(text);
    for (std::string part; std::getline(ss, part, ',');) {
        const size_t dash = part.find('-');
        try {
            const int a = std::stoi(part.substr(0, dash));
            const int b = dash == std::string::npos ? a : std::stoi(part.substr(dash + 1));
            if (a < 1 || b < a) return false;
            for (int i = a; i <= b; ++i) out.push_back(i);
        } catch (...) {
            return false;
        }
    }
    return !out.empty();
}

// Blanks out newlines, commas and quotes instead of quoting the field, so a row can be split on
// plain commas and stays on one line.
std::string Csv(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == ',' || c == '"') c = ' ';
    return s;
}

// The table is indexed by the enum's numeric value, so its order must follow MissionType; a value
// outside the table prints as "?".
const char* MissionName(MissionType type) {
    static const char* const kNames[] = {
        "None",          "Score",      "bSlate",        "Block",         "Compass",      "Artifact",
        "Artifact_B",    "JewelTile",  "Multi01",       "Web",           "DisBlock",     "DisColor",
        "fSlate",        "fSlate_Red", "fSlate_Orange", "fSlate_Yellow", "fSlate_Green", "fSlate_Blue",
        "fSlate_Purple", "Marble",     "Letter",        "Bag",           "Torch",        "Cave",
        "GoldBar",       "Ice",        "Painting",      "Crayon",        "IronBox",      "Prison",
        "DisBlockCount", "Bubble",     "Castella",      "HangingScroll", "Iron_Slate"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "?";
}

// The open slots of the map being played, "Block:12 Score:0".
std::string MissionsLeft(const GameManager& gm) {
    std::string out;
    for (int i = 0; i < gm.GetMissionTypeCnt(); ++i) {
        const MissionType type = gm.GetMissionType(i);
        if (type == MissionType::None) continue;
        // For a score slot the returned count is treated as the goal, and the points made so far
        // are taken off here: 5000 with 3200 scored prints "Score:1800", and a passed goal prints
        // 0. For other kinds a negative count prints as "-".
        int left = gm.GetMissionRemainCount(type, i);
        if (type == MissionType::Score) left = std::max(0, left - gm.miTargetScore);
        if (!out.empty()) out += ' ';
        out += std::string(MissionName(type)) + ":" + (left < 0 ? "-" : std::to_string(left));
    }
    return out;
}

// Returns 2, so that bad arguments can be told apart from the exit status 1 of a failed run.
int Usage(const std::string& error) {
    std::fprintf(
        stderr,
        "%s\nusage: tq_playtest --stages LIST [--policies hint,random,greedy] [--seeds N | --seed-list "
        "LIST] [--out FILE] [--replays DIR] [--max-minutes M]\n",
        error.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> stages, seeds;
    std::vector<std::string> policies = {"hint", "random", "greedy"};
    std::string out, replays;
    double maxGameMinutes = 20.0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Every flag takes exactly one value, so the arguments are read in pairs, and a flag at
        // the end of the line is an error whatever its name.
        if (i + 1 >= argc) return Usage(a + " needs a value");
        const std::string v = argv[++i];
        if (a == "--stages") {
            if (!ParseList(v, stages)) return Usage("--stages takes numbers and ranges, e.g. 1-5,9");
        } else if (a == "--seeds") {
            // The count goes through ParseList, which turns down zero and negatives; "--seeds 3"
            // then adds seeds 1, 2 and 3. Seeds from --seed-list go into the same list, so the two
            // flags add up.
            std::vector<int> n;
            if (!ParseList(v, n) || n.size() != 1) return Usage("--seeds takes a count");
            for (int s = 1; s <= n[0]; ++s) seeds.push_back(s);
        } else if (a == "--seed-list") {
            if (!ParseList(v, seeds)) return Usage("--seed-list takes numbers and ranges");
        } else if (a == "--policies") {
            // The list given replaces the three default policies, while repeated --stages flags
            // accumulate.
            policies.clear();
            std::stringstream ss(v);
            for (std::string p; std::getline(ss, p, ',');) {
                if (p != "hint" && p != "random" && p != "greedy") return Usage("no policy '" + p + "'");
                policies.push_back(p);
            }
        } else if (a == "--out") {
            out = v;
        } else if (a == "--replays") {
            replays = v;
        } else if (a == "--max-minutes") {
            maxGameMinutes = std::stod(v);
        } else {
            return Usage("unknown flag '" + a + "'");
        }
    }
    if (stages.empty()) return Usage("give --stages");
    if (seeds.empty())
        for (int s = 1; s <= 20; ++s) seeds.push_back(s);

    std::ofstream file;
    if (!out.empty()) {
        // Opened before the first run, so that an unwritable path ends the program at once and not
        // after the games have been played.
        file.open(out, std::ios::trunc);
        if (!file) return Usage("cannot write " + out);
    }
    std::ostream& csv = out.empty() ? std::cout : file;
    csv << "stage,policy,seed,won,moves_used,moves_left,stars,score,frames,wall_s,longest_settle_frames,map,"
           "missions_left,result,failure\n";
    if (!replays.empty()) std::filesystem::create_directories(replays);
    engine::Log::SetStderr(false);

    const std::filesystem::path exeDir = engine::Paths::ExeDir();
    // The process id keeps the folders of several playtests running side by side apart.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tq_playtest." + std::to_string(::getpid()));
    int failed = 0, runs = 0;
    // Every combination is played: 2 stages, 3 policies and 20 seeds make 120 runs. The run number
    // goes on counting across all three loops, so no folder name comes up twice.
    for (int stage : stages)
        for (const std::string& policy : policies)
            for (int seed : seeds) {
                // A folder of its own a run: the profile store follows the data folder by its path.
                const std::filesystem::path data = root / ("run" + std::to_string(++runs));
                app::RuntimeOptions o;
                o.headless = true;
                o.seed = static_cast<uint64_t>(seed);
                o.dataDir = data.string();
                o.configPath = (exeDir / "config" / "settings.json").string();
                // Points the backend at the local machine, so that a batch of bot games does not
                // talk to a real server.
                o.settingsPatch = {{"backend", {{"endpoint", "http://127.0.0.1:1/request/"}}}};
                o.stage = stage;
                o.autoplay = true;
                o.autoplayPolicy = policy;
                o.logFile = false;
                // The clock starts before the Runtime is built and is read after the data folder
                // is removed, so wall_s covers start-up and teardown as well as play.
                const auto t0 = std::chrono::steady_clock::now();
                // A run counts as failed until the bot reports a win or a loss. A game that does
                // not start, a bot failure and a spent budget all keep this value. The other
                // defaults are what the row shows when the game never started.
                std::string result = "failed", failure, stars = "0", map, missions;
                int movesUsed = 0, movesLeft = 0, score = 0;
                int64_t frames = 0, settle = 0;
                {
                    // The inner block destroys the Runtime before its data folder is deleted
                    // below. Anything taken from the run or the bot has to be copied into the
                    // outer variables before the block ends.
                    app::Runtime run(o);
                    if (!run.Start()) {
                        failure = "the game did not start";
                    } else {
                        // Minutes times 60 seconds times 60 frames: the default 20 minutes give
                        // 72000 frames. The limit is in game time, so a slow machine does not cut
                        // a run short.
                        const auto budget = static_cast<int64_t>(maxGameMinutes * 60 * 60);
                        // Comes back when the bot has finished or the budget is used up; in the
                        // second case the outcome is still Playing, which the switch below turns
                        // into a failure text.
                        run.RunUntil([&] { return run.Autoplay()->Finished(); }, budget);
                        app::DevAutoplay& bot = *run.Autoplay();
                        frames = run.FrameCount();
                        movesUsed = bot.MovesTaken();
                        settle = bot.LongestSettleFrames();
                        // Without a registered GameManager the score, moves left, stars, map and
                        // missions columns keep their defaults.
                        if (const GameManager* gm = engine::Registered<GameManager>::Get()) {
                            score = gm->miTargetScore;
                            // A negative MovesLeftAtClear means there is no such value to use, and
                            // the manager's current move count is reported instead.
                            movesLeft =
                                bot.MovesLeftAtClear() >= 0 ? bot.MovesLeftAtClear() : gm->miMoveCount;
                            // The map index counts from zero, so index 1 of 3 maps is written
                            // "2/3".
                            map = std::to_string(gm->miCurFieldMapsIndex + 1) + "/" +
                                  std::to_string(gm->mCurStageData.miMapCount);
                            missions = MissionsLeft(*gm);
                            // Stars are asked for only after a win; any other outcome reports 0.
                            stars = std::to_string(
                                bot.Result() == app::DevAutoplay::Outcome::Won ? gm->GetStarCount() : 0);
                        }
                        switch (bot.Result()) {
                            case app::DevAutoplay::Outcome::Won:
                                result = "won";
                                break;
                            case app::DevAutoplay::Outcome::Lost:
                                result = "lost";
                                break;
                            case app::DevAutoplay::Outcome::Failed:
                                failure = bot.Failure();
                                break;
                            case app::DevAutoplay::Outcome::Playing:
                                failure =
                                    "no result within " + std::to_string(maxGameMinutes) + " game minutes";
                                break;
                        }
                        // Lost games are a normal result and keep no replay. The name carries the
                        // whole combination, such as "stage12-greedy-3.tqreplay", so runs do not
                        // overwrite one another's files.
                        if (result == "failed" && !replays.empty()) {
                            std::string error;
                            bot.Recorded().Write((std::filesystem::path(replays) /
                                                  ("stage" + std::to_string(stage) + "-" + policy + "-" +
                                                   std::to_string(seed) + ".tqreplay"))
                                                     .string(),
                                                 error);
                        }
                    }
                }
                std::filesystem::remove_all(data);
                const double wall =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                if (result == "failed") ++failed;
                // The order of the fields must match the header row written above. Only the first
                // line of the failure text is kept; when it has no newline, find returns npos and
                // substr takes it all.
                csv << stage << "," << policy << "," << seed << "," << (result == "won" ? 1 : 0) << ","
                    << movesUsed << "," << movesLeft << "," << stars << "," << score << "," << frames << ","
                    << wall << "," << settle << "," << map << "," << Csv(missions) << "," << result << ","
                    << Csv(failure.substr(0, failure.find('\n'))) << "\n";
                // Flushed after each run, so the finished rows are already out if a later game
                // brings the process down.
                csv.flush();
            }
    std::filesystem::remove_all(root);
    // A lost game does not count here, only a run without a result.
    return failed > 0 ? 1 : 0;
}
