// A first headless start of the whole game: once the manager is made, the data folder's preference
// store holds the starting coins with their check under the settings' private key and word list.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game/core/GameManager.h"
#include "platform/Crypto.h"
#include "platform/PreferenceStore.h"
#include "support/GameRun.h"

namespace {

TEST(FirstStart, ThePreferenceFileHoldsTheStartingCoinsWithTheirCheck) {
    testsupport::GameRun run;
    ASSERT_TRUE(run.Start());
    run.RunSeconds(0.5);
    ASSERT_NE(GameManager::Instance(), nullptr);  // the title screen's first access
    run.RunSeconds(0.5);

    // The settings file itself, read apart from the game.
    std::ifstream file(std::string(TQ_SOURCE_DIR) + "/config/settings.json");
    const nlohmann::json shipped = nlohmann::json::parse(file);
    const std::string privateKey = shipped.at("playerPrefs").at("privateKey");
    const auto& words = shipped.at("playerPrefs").at("keys");
    ASSERT_EQ(privateKey.size(), 22u);
    ASSERT_EQ(words.size(), 143u);

    platform::PreferenceStore store;  // a second reader of the file in the data folder
    ASSERT_TRUE(store.Open(run.Data().Path() / "preferences.db"));
    const auto coins = store.Get("iCoin");
    ASSERT_TRUE(coins);
    ASSERT_TRUE(std::holds_alternative<int>(*coins));
    EXPECT_EQ(std::get<int>(*coins), 500);
    const auto index = store.Get("iCoin_used_key");
    ASSERT_TRUE(index && std::holds_alternative<int>(*index));
    const int i = std::get<int>(*index);
    ASSERT_GE(i, 0);
    ASSERT_LT(i, 143);
    const auto check = store.Get("iCoin_encryption_check");
    ASSERT_TRUE(check && std::holds_alternative<std::string>(*check));
    EXPECT_EQ(std::get<std::string>(*check),
              platform::Crypto::Md5Hex("int_" + privateKey + "_" +
                                       words.at(static_cast<size_t>(i)).get<std::string>() + "_500"));
}

}  // namespace
