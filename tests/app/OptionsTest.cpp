/*
 * Checks the command line of the game: what the parser accepts, what it turns down, and whether
 * the help text agrees with the README. The first two tests feed argument lists to ParseOptions
 * and look at the filled options or at the error text. The third reads the README's flag table and
 * the usage text into two maps, compares them in both directions, and then hands the listed flags
 * to the parser.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/Options.h"

TEST(Options, ParsesEveryFlag) {
    app::Options o;
    std::string error;
    ASSERT_TRUE(
        app::ParseOptions({"--headless", "--frames", "120", "--seed", "42", "--data-dir", "/tmp/d",
                           "--config", "c.json", "--screenshot", "s.png", "--show", "Prefabs/Dev/UISample"},
                          o, error))
        << error;
    EXPECT_TRUE(o.headless);
    // Numbers that may be left out are optionals, so a flag that was not given can be told from a
    // zero.
    EXPECT_EQ(o.frames.value(), 120);
    EXPECT_EQ(o.seed.value(), 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.configPath, "c.json");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.show, "Prefabs/Dev/UISample");
    // Showing a template does not bring a stage with it; the two are refused together in the bad
    // cases below.
    EXPECT_FALSE(o.stage.has_value());

    app::Options staged;
    ASSERT_TRUE(app::ParseOptions({"--stage", "12", "--headless"}, staged, error)) << error;
    EXPECT_EQ(staged.stage.value(), 12);
    // A stage alone leaves the bot off; autoplay has to be asked for, or come with a replay.
    EXPECT_FALSE(staged.autoplay);

    app::Options played;
    ASSERT_TRUE(app::ParseOptions({"--autoplay", "--stage", "3"}, played, error)) << error;
    EXPECT_TRUE(played.autoplay);
    EXPECT_EQ(played.stage.value(), 3);
    // Autoplay without a policy is accepted and leaves the name empty; no default is filled in
    // here.
    EXPECT_TRUE(played.policy.empty());

    app::Options bot;
    ASSERT_TRUE(app::ParseOptions(
        {"--autoplay", "--stage", "3", "--policy", "greedy", "--replay-out", "r.tqreplay"}, bot, error))
        << error;
    EXPECT_EQ(bot.policy, "greedy");
    EXPECT_EQ(bot.replayOut, "r.tqreplay");

    // A replay brings its own stage and plays with the bot.
    app::Options back;
    ASSERT_TRUE(app::ParseOptions({"--replay", "r.tqreplay", "--headless"}, back, error)) << error;
    EXPECT_TRUE(back.autoplay);
    EXPECT_EQ(back.replay, "r.tqreplay");
    EXPECT_FALSE(back.stage.has_value());

    app::Options lobby;
    ASSERT_TRUE(app::ParseOptions({"--lobby", "--headless"}, lobby, error)) << error;
    EXPECT_TRUE(lobby.lobby);
    EXPECT_TRUE(lobby.popup.empty());
    app::Options popup;
    ASSERT_TRUE(app::ParseOptions({"--popup", "ShowStartPopup"}, popup, error)) << error;
    EXPECT_EQ(popup.popup, "ShowStartPopup");
}

TEST(Options, RejectsBadInput) {
    // The list runs from single flags to combinations: values that are missing, empty, not numeric
    // or out of range, an unknown flag, then flags that need a partner or exclude each other. For
    // example, --autoplay alone fails for want of a stage, and --replay refuses a policy.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames"},
        {"--frames", "-1"},
        {"--frames", "ten"},
        {"--seed", "x"},
        {"--what"},
        {"--data-dir"},
        {"--data-dir", ""},
        {"--config", ""},
        {"--screenshot", ""},
        {"--show", ""},
        {"--seed", ""},
        {"--stage"},
        {"--stage", "0"},
        {"--stage", "-2"},
        {"--stage", "two"},
        {"--stage", "1", "--show", "Prefabs/Dev/UISample"},
        {"--autoplay"},
        {"--autoplay", "--headless"},
        {"--autoplay", "--stage", "1", "--policy", "best"},
        {"--policy", "hint", "--stage", "1"},
        {"--replay-out", "r.tqreplay", "--stage", "1"},
        {"--replay", "r.tqreplay", "--policy", "greedy"},
        {"--replay", "r.tqreplay", "--show", "Prefabs/Dev/UISample"},
        {"--replay", ""},
        {"--popup"},
        {"--popup", ""},
        {"--lobby", "--stage", "2"},
        {"--popup", "ShowExitPopup", "--show", "Prefabs/Dev/UISample"}};
    for (auto& args : cases) {
        // Fresh objects for each case: an error text left from the case before would satisfy the
        // check that the error is not empty.
        app::Options o;
        std::string error;
        EXPECT_FALSE(app::ParseOptions(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// --help gives every flag of the README's flag table its own line with what it does, and lists no flag
// the README or the parser does not know.
TEST(Options, HelpGivesEachFlagItsLine) {
    // The README's rows: "| `--flag ARG` | meaning |".
    std::ifstream readme(std::string(TQ_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(readme);
    std::map<std::string, std::string> documented;  // flag -> its argument ("" for none)
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("| `--", 0) != 0) continue;
        // The cell starts at index 3, after the bar, the blank and the backtick, and runs to the
        // closing backtick. A row opening with `--frames N` gives "--frames N", which the next
        // lines split into the flag "--frames" and the argument "N".
        const std::string cell = line.substr(3, line.find('`', 3) - 3);
        const size_t space = cell.find(' ');
        documented[cell.substr(0, space)] = space == std::string::npos ? "" : cell.substr(space + 1);
    }
    // Guards against a reworded table: if no row matched the prefix, the comparison loop below
    // would have nothing to compare.
    ASSERT_GE(documented.size(), 8u);

    const std::string help = app::UsageText();
    std::map<std::string, std::string> listed;  // flag -> the rest of its line
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        // Only lines indented by exactly two blanks before the dashes count as flag lines; other
        // help text is passed over.
        if (line.rfind("  --", 0) != 0) continue;
        std::istringstream words(line);
        std::string flag;
        words >> flag;
        if (flag.back() == ',') flag.pop_back();  // "--help, -h"
        listed[flag] = line;
    }
    for (const auto& [flag, argument] : documented) {
        ASSERT_TRUE(listed.count(flag)) << flag << " has no line in --help";
        const std::string& line = listed[flag];
        // For "--frames" with the argument "N" the head is "  --frames N", so the help has to show
        // the argument spelled as in the README.
        const std::string head = "  " + flag + (argument.empty() ? "" : " " + argument);
        EXPECT_EQ(line.rfind(head, 0), 0u) << line;
        // Its meaning follows the flag and its argument.
        EXPECT_GE(line.find_first_not_of(' ', head.size()), head.size() + 1) << line;
        // A line that ends with its head makes the search above return npos, which passes that
        // check, so the length has to show that a meaning follows. A head of 12 characters needs a
        // line of at least 21.
        EXPECT_GT(line.size(), head.size() + 8) << line;
    }
    for (const auto& [flag, line] : listed) {
        // --help is the one flag allowed to be listed without a row in the README.
        EXPECT_TRUE(flag == "--help" || documented.count(flag)) << flag << " is not in the README";
        // The parser knows every listed flag.
        app::Options o;
        std::string error;
        std::vector<std::string> args = {flag};
        if (documented.count(flag) && !documented[flag].empty())
            args.push_back(flag == "--stage" ? "1" : "7");
        // The result is ignored on purpose: a flag alone may be refused for want of a partner, as
        // --autoplay is. Only an "unknown flag" error counts, and the sample value is there so
        // that a flag with an argument gets one.
        app::ParseOptions(args, o, error);
        EXPECT_EQ(error.find("unknown flag"), std::string::npos) << flag;
    }
}
