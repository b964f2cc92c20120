/*
 * Turns the command-line arguments into an Options value and prints the list of flags.
 * ParseOptions goes through the arguments once, storing values as it meets them, and checks which
 * flags go together only after the loop, so those checks do not depend on flag order. It stops at
 * the first problem with one message in error; out may then hold the flags read before it, so a
 * caller drops it on false. UsageText keeps a table of its own, so a new flag has to be added in
 * both places.
 */
#include "app/Options.h"

#include <charconv>

namespace app {
namespace {
// Takes the text only when all of it is a number: from_chars stops at the first character that
// does not fit, and the end check refuses what is left, as in "12x". Empty text, a leading space
// or plus sign, and a number too large for T fail as well.
template <typename T>
bool ParseNumber(const std::string& text, T& value) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

std::string UsageText() {
    struct Flag {
        const char* flag;
        const char* meaning;
    };
    static const Flag kFlags[] = {
        {"--headless", "no window, no sound; the fixed 1/60 s clock"},
        {"--frames N", "stop after N frames"},
        {"--seed N", "seed the shared random generator (a run replays to the frame)"},
        {"--data-dir DIR",
         "the player's data folder (default $XDG_DATA_HOME/tarsel-quillon; the log tarsel-quillon.log is "
         "there)"},
        {"--config FILE", "settings file (default config/settings.json beside the executable)"},
        {"--show TEMPLATE",
         "developer: one template (e.g. Prefabs/Dev/UISample) under a fresh UI root instead of "
         "the first scene"},
        {"--stage N",
         "developer: the normal start through the title and the lobby into stage N; not with --show"},
        {"--lobby", "developer: the normal start through the title into the lobby, staying there"},
        {"--popup OPENER",
         "developer: as --lobby, then the popup opener of that name (e.g. ShowStartPopup) with default "
         "arguments"},
        {"--autoplay",
         "developer, with --stage: the bot plays the stage to its result through the touch input, then "
         "the game ends (status 1 when the run failed: a soft lock or an error)"},
        {"--policy NAME",
         "developer, with --autoplay: how the bot picks its swap: hint (default), random, greedy"},
        {"--replay-out FILE", "developer, with --autoplay: write the run's replay to FILE"},
        {"--replay FILE",
         "developer: play FILE back (its stage and seed, the same drags on the same frames), checking the "
         "board after every move"},
        {"--screenshot FILE", "write the last frame as a PNG (works headless)"},
        {"--help, -h", "this text"},
    };
    std::string text = "usage: tarsel-quillon [flags]\n\n";
    for (const Flag& f : kFlags) {
        std::string line = "  ";
        line += f.flag;
        // The two leading spaces count towards the 22 columns. resize also shortens, so a flag
        // text longer than 20 characters would be cut.
        line.resize(22, ' ');
        text += line + f.meaning + "\n";
    }
    return text;
}

bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    // A flag given twice keeps its later value.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop does not read it as a flag. The next argument is
        // taken even when it starts with a dash, which is how "--frames -1" reaches its own range
        // message.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            if (v.empty()) {
                // An empty folder or file would silently mean the default one (the player's own data).
                error = a + " needs a value, not an empty one";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so "--help --bogus" still returns false.
            out.help = true;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames takes a whole number of frames, not '" + v + "'";
                return false;
            }
            out.frames = n;
        } else if (a == "--seed") {
            // Unsigned, so a minus sign already fails in ParseNumber and no range check is needed.
            uint64_t n = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, n)) {
                error = "--seed takes a whole number, not '" + v + "'";
                return false;
            }
            out.seed = n;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--config") {
            if (!value(out.configPath)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--show") {
            if (!value(out.show)) return false;
        } else if (a == "--lobby") {
            out.lobby = true;
        } else if (a == "--popup") {
            if (!value(out.popup)) return false;
        } else if (a == "--autoplay") {
            out.autoplay = true;
        } else if (a == "--policy") {
            if (!value(out.policy)) return false;
            if (out.policy != "hint" && out.policy != "random" && out.policy != "greedy") {
                error = "--policy is hint, random or greedy, not '" + out.policy + "'";
                return false;
            }
        } else if (a == "--replay-out") {
            if (!value(out.replayOut)) return false;
        } else if (a == "--replay") {
            if (!value(out.replay)) return false;
        } else if (a == "--stage") {
            int n = 0;
            if (!value(v)) return false;
            // Only the lower bound can be checked here, as the stage tables are not read yet.
            if (!ParseNumber(v, n) || n < 1) {
                error = "--stage takes a stage number from 1, not '" + v + "'";
                return false;
            }
            out.stage = n;
        } else {
            error = "unknown flag '" + a + "'";
            return false;
        }
    }
    if (out.stage && !out.show.empty()) {
        error = "--stage starts the game, --show a template instead of it: give one of them";
        return false;
    }
    // --lobby and --popup may be given together, since the opener is called from the lobby anyway.
    if ((out.lobby || !out.popup.empty()) && (out.stage || !out.show.empty())) {
        error = "--lobby and --popup start in the lobby: not with --stage or --show";
        return false;
    }
    // A --stage or --seed beside --replay passes here: Runtime::Start compares them once it has
    // read the replay.
    if (!out.replay.empty()) {
        if (!out.show.empty() || out.lobby || !out.popup.empty()) {
            error = "--replay plays its stage: not with --show, --lobby or --popup";
            return false;
        }
        if (!out.policy.empty()) {
            error = "--replay plays its own moves: give no --policy with it";
            return false;
        }
        // Has to come before the next two checks: "--replay A --replay-out B" passes the first of
        // them only because autoplay is on by then.
        out.autoplay = true;
    }
    // An absent --policy leaves the string empty instead of "hint", which is how this check knows
    // that the flag was not given.
    if ((!out.policy.empty() || !out.replayOut.empty()) && !out.autoplay) {
        error = "--policy and --replay-out go with --autoplay";
        return false;
    }
    if (out.autoplay && !out.stage && out.replay.empty()) {
        error = "--autoplay plays the stage of --stage: give --stage N with it";
        return false;
    }
    return true;
}

}  // namespace app
