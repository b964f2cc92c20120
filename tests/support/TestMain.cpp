#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "support/TempDir.h"

// Tests read the built assets and keep their log lines off the terminal unless asked.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // No real window or sound device in tests, also when a test binary is run by hand.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Paths::SetAssetsDir(TQ_ASSETS_DIR);
    // A test that writes the profile without a data folder of its own writes into this one, never into
    // the player's.
    testsupport::TempDir data;
    engine::Paths::SetDataDir(data.Path());
    if (!std::getenv("TQ_TEST_LOG")) engine::Log::SetStderr(false);
    return RUN_ALL_TESTS();
}
