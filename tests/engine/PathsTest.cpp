/*
 * Checks how the default data folder is chosen from the environment and how a chosen folder is
 * created or refused. The test changes process-wide environment variables and the engine's data
 * folder, and puts both back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "support/TempDir.h"

TEST(Paths, TheDefaultDataFolderFollowsXdgThenHomeAndIsMadeOnDemand) {
    testsupport::TempDir dir;
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the text getenv returned; the old pointer then only
    // tells whether the variable was set.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    EXPECT_EQ(engine::Paths::DefaultDataDir(), dir / "xdg" / "tarsel-quillon");
    // An empty value counts as unset, so HOME decides.
    setenv("XDG_DATA_HOME", "", 1);
    setenv("HOME", (dir / "home").c_str(), 1);
    EXPECT_EQ(engine::Paths::DefaultDataDir(), dir / "home" / ".local" / "share" / "tarsel-quillon");

    auto restore = [](const char* name, const char* old, const std::string& saved) {
        if (old) {
            setenv(name, saved.c_str(), 1);
        } else {
            unsetenv(name);
        }
    };
    restore("XDG_DATA_HOME", oldXdg, savedXdg);
    restore("HOME", oldHome, savedHome);

    const auto previous = engine::Paths::DataDir();
    engine::Paths::SetDataDir(dir / "a" / "b" / "tarsel-quillon");
    EXPECT_TRUE(engine::Paths::EnsureDataDir());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b" / "tarsel-quillon"));
    // A regular file cannot hold a subfolder, so creating the next path must fail.
    std::ofstream(dir / "file") << "x";
    engine::Paths::SetDataDir(dir / "file" / "sub");
    engine::LogCapture log;
    EXPECT_FALSE(engine::Paths::EnsureDataDir());
    EXPECT_TRUE(log.Contains("cannot create data folder"));
    engine::Paths::SetDataDir(previous);
}
