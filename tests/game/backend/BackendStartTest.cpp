/*
 * Starts the game against a local server and checks the configuration's round trip: one request
 * goes out, and its values reach both the preference store and the live tool.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "game/backend/GameManagerTool.h"
#include "platform/HttpClient.h"
#include "platform/PreferenceStore.h"
#include "support/GameRun.h"
#include "support/LocalBackend.h"

namespace {

// The whole game, headless, with backend.endpoint on the local backend: the title's client fetches the
// configuration at its first frame.
TEST(BackendStart, AHeadlessStartStoresTheConfiguration) {
    // Declared before the game, which needs its endpoint, and so destroyed after it.
    testsupport::LocalBackend backend("net.tarselquillon.game");
    ASSERT_TRUE(backend.Ok()) << backend.Error();
    testsupport::GameRun game(nlohmann::json{{"backend", {{"endpoint", backend.Endpoint()}}}});
    ASSERT_TRUE(game.Start());
    bool stored = false;
    // The cap makes a reply that never arrives fail the assertion below rather than hang.
    for (int i = 0; i < 3000 && !stored; ++i) {
        game->RunFrames(1);
        platform::HttpClient::Current().WaitIdle(std::chrono::milliseconds(5));
        const GameManagerTool* tool = GameManagerTool::instance();
        // Not sending is also true before the request starts, so the stored key is needed too.
        stored = tool && !tool->IsSending(GameManagerTool::Command::Config) &&
                 platform::PreferenceStore::Shared().HasKey("ConfigTime");
    }
    ASSERT_TRUE(stored);
    EXPECT_EQ(backend.Bodies("/request/config").size(), 1u);
    EXPECT_EQ(platform::PreferenceStore::Shared().GetInt("bannerUID"), testsupport::LocalBackend::kBannerUid);
    EXPECT_EQ(GameManagerTool::instance()->Banner.width, testsupport::LocalBackend::kBannerWidth);
}

}  // namespace
