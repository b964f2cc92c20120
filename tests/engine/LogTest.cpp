/*
 * Checks the engine log through a real file in a temporary folder: which messages reach it, how
 * its lines are laid out, what reopening does and how level names parse. The level and the open
 * file are static state shared between tests, so the tests that open a file hold a LogReset. They
 * log first, then read the whole file back with ReadAll and search the text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "support/TempDir.h"

namespace {
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Restores the log's level and closes its file whatever the test did.
struct LogReset {
    ~LogReset() {
        engine::Log::SetMinLevel(engine::LogLevel::Debug);
        engine::Log::CloseFile();
    }
};
}  // namespace

TEST(Log, TheFileGetsStampedLinesAtOrAboveTheLevel) {
    testsupport::TempDir dir;
    // Declared after dir, so it is destroyed first and the log closes its file before the folder
    // object goes.
    LogReset reset;
    const auto file = dir / "game.log";
    engine::Log::OpenFile(file.string());
    engine::LogDebug("first debug");
    engine::LogWarning("a warning");
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    engine::LogDebug("hidden debug");
    engine::LogError("an error");
    engine::Log::CloseFile();
    engine::LogError("after close");

    const std::string text = ReadAll(file);
    EXPECT_NE(text.find("[debug] first debug\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[warning] a warning\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[error] an error\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("hidden debug"), std::string::npos) << text;
    EXPECT_EQ(text.find("after close"), std::string::npos) << text;
    // Every line starts with its date and time: "YYYY-MM-DD HH:MM:SS [level] ...".
    std::istringstream lines(text);
    std::string line;
    int n = 0;
    while (std::getline(lines, line)) {
        ++n;
        // The stamp fills indexes 0 to 18, a space sits at 19 and the bracket at 20, hence 21
        // characters. The assert ends the test before a shorter line is indexed out of range.
        ASSERT_GE(line.size(), 21u) << line;
        EXPECT_EQ(line[4], '-') << line;
        EXPECT_EQ(line[10], ' ') << line;
        EXPECT_EQ(line[13], ':') << line;
        EXPECT_EQ(line[20], '[') << line;
    }
    EXPECT_EQ(n, 3);
}

TEST(Log, ReopeningAppendsAndAnUnwritableFileKeepsTheGameGoing) {
    testsupport::TempDir dir;
    LogReset reset;
    const auto file = dir / "game.log";
    engine::Log::OpenFile(file.string());
    engine::LogDebug("run one");
    engine::Log::OpenFile(file.string());
    engine::LogDebug("run two");
    // The parent folder was never made, so this open fails. Later messages must still reach the
    // capture, but not the file opened before.
    engine::Log::OpenFile((dir / "no-such-folder" / "game.log").string());
    engine::LogCapture capture;
    engine::LogError("still logged");
    EXPECT_TRUE(capture.Contains("still logged"));
    const std::string text = ReadAll(file);
    EXPECT_NE(text.find("run one"), std::string::npos);
    EXPECT_NE(text.find("run two"), std::string::npos);
    EXPECT_EQ(text.find("still logged"), std::string::npos);
}

TEST(Log, LevelNamesParseBack) {
    struct Case {
        const char* name;
        bool ok;
        engine::LogLevel level;
    } cases[] = {{"debug", true, engine::LogLevel::Debug}, {"warning", true, engine::LogLevel::Warning},
                 {"error", true, engine::LogLevel::Error}, {"Error", false, engine::LogLevel::Debug},
                 {"warn", false, engine::LogLevel::Debug}, {"", false, engine::LogLevel::Debug}};
    for (const auto& c : cases) {
        // Starts at Debug, the level the rejected rows expect, so a failed parse has to leave it
        // there.
        engine::LogLevel level = engine::LogLevel::Debug;
        EXPECT_EQ(engine::Log::ParseLevel(c.name, level), c.ok) << c.name;
        EXPECT_EQ(level, c.level) << c.name;
        if (c.ok) {
            EXPECT_STREQ(engine::Log::LevelName(level), c.name);
        }
    }
}
