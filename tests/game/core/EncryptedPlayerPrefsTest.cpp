// The tamper-checked store: its three entries per key, what reads as the default, and the settings it
// takes its constants from.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <set>

#include "ProfileFixture.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/core/EncryptedPlayerPrefs.h"

namespace {

using Prefs = EncryptedPlayerPrefs;
using testsupport::ExpectedCheck;

struct PrefsTest : ::testing::Test {
    testsupport::ScopedDataDir data;
    testsupport::ScopedShippedSettings settings;
    platform::PreferenceStore& raw = platform::PreferenceStore::Shared();
    void SetUp() override { engine::Random::InitState(7); }
};

// Every write leaves the clear value, the digest of "<type>_<privateKey>_<word>_<value text>" under a
// drawn word, and that word's index; the value reads back.
TEST_F(PrefsTest, AWriteLeavesTheValueItsCheckAndItsWordIndex) {
    struct Case {
        const char* key;
        std::function<bool()> write;
        const char* type;
        std::string valueText;
        std::function<bool()> readsBack;
    };
    const std::vector<Case> cases = {
        {"iCoin", [] { return Prefs::SetInt("iCoin", 500); }, "int", "500",
         [] { return Prefs::GetInt("iCoin") == 500; }},
        {"neg", [] { return Prefs::SetInt("neg", -3); }, "int", "-3",
         [] { return Prefs::GetInt("neg", 9) == -3; }},
        {"half", [] { return Prefs::SetFloat("half", 0.5f); }, "float", "500",
         [] { return Prefs::GetFloat("half") == 0.5f; }},
        {"f", [] { return Prefs::SetFloat("f", 1.2345f); }, "float", "1234",
         [] { return Prefs::GetFloat("f") == 1.2345f; }},
        {"tiny", [] { return Prefs::SetFloat("tiny", -0.0005f); }, "float", "-1",
         [] { return Prefs::GetFloat("tiny", 7.f) == -0.0005f; }},
        {"s", [] { return Prefs::SetString("s", "Tavrin"); }, "string", "Tavrin",
         [] { return Prefs::GetString("s") == "Tavrin"; }},
        {"empty", [] { return Prefs::SetString("empty", ""); }, "string", "",
         [] { return Prefs::GetString("empty", "dflt").empty(); }},
        {"utf8", [] { return Prefs::SetString("utf8", "ネレル"); }, "string", "ネレル",
         [] { return Prefs::GetString("utf8") == "ネレル"; }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.write()) << c.key;
        const int index = raw.GetInt(std::string(c.key) + "_used_key", -1);
        EXPECT_GE(index, 0) << c.key;
        EXPECT_LT(index, 143) << c.key;
        const std::string check = raw.GetString(std::string(c.key) + "_encryption_check");
        EXPECT_EQ(check, ExpectedCheck(c.type, index, c.valueText)) << c.key;
        EXPECT_EQ(check.size(), 32u);
        EXPECT_TRUE(c.readsBack()) << c.key;
        EXPECT_TRUE(Prefs::HasKey(c.key));
    }
    // The value sits in the store's slot of its kind.
    EXPECT_TRUE(std::holds_alternative<int>(*raw.Get("iCoin")));
    EXPECT_TRUE(std::holds_alternative<float>(*raw.Get("f")));
    EXPECT_TRUE(std::holds_alternative<std::string>(*raw.Get("s")));
}

TEST(PrefsFloatText, IsTheFloorOfAThousandTimesTheValue) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.5f, "500"}, {1.2345f, "1234"},      {-0.0005f, "-1"},   {0.f, "0"},       {-0.f, "0"},
        {2.f, "2000"}, {9999.999f, "9999999"}, {10000.f, "1E+07"}, {-1.5f, "-1500"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Prefs::FloatText(value), text) << value;
}

// A value, check or index that does not fit reads as the caller's default; the key is still there and
// the entries stay as they are.
TEST_F(PrefsTest, AnythingEditedByHandReadsAsTheDefault) {
    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    const std::vector<Case> cases = {
        {"value", [&] { raw.SetInt("iCoin", 9999); }},
        {"value of another kind", [&] { raw.SetString("iCoin", "700"); }},
        {"check", [&] { raw.SetString("iCoin_encryption_check", std::string(32, 'a')); }},
        {"check in capitals",
         [&] {
             std::string c = raw.GetString("iCoin_encryption_check");
             for (char& ch : c) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
             raw.SetString("iCoin_encryption_check", c);
         }},
        {"check removed", [&] { raw.DeleteKey("iCoin_encryption_check"); }},
        {"check of another kind", [&] { raw.SetInt("iCoin_encryption_check", 1); }},
        {"index changed", [&] { raw.SetInt("iCoin_used_key", (raw.GetInt("iCoin_used_key") + 1) % 143); }},
        {"index 143", [&] { raw.SetInt("iCoin_used_key", 143); }},
        {"index -1", [&] { raw.SetInt("iCoin_used_key", -1); }},
        {"index far out", [&] { raw.SetInt("iCoin_used_key", 2147483647); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Prefs::SetInt("iCoin", 700));
        // A write that drew index 0 would still verify with its index removed or read as 0.
        while (raw.GetInt("iCoin_used_key") == 0) ASSERT_TRUE(Prefs::SetInt("iCoin", 700));
        ASSERT_EQ(Prefs::GetInt("iCoin"), 700);
        c.edit();
        EXPECT_EQ(Prefs::GetInt("iCoin"), 0) << c.name;
        EXPECT_EQ(Prefs::GetInt("iCoin", 500), 500) << c.name;
        EXPECT_TRUE(Prefs::HasKey("iCoin")) << c.name;
    }
    // A removed index is refused, also under a check made with word 0.
    ASSERT_TRUE(Prefs::SetString("name", "Nerel"));
    const std::string check = raw.GetString("name_encryption_check");
    raw.SetString("name_encryption_check", ExpectedCheck("string", 0, "Nerel"));
    raw.DeleteKey("name_used_key");
    EXPECT_EQ(Prefs::GetString("name", "x"), "x");
    raw.SetString("name_encryption_check", check);
    raw.SetInt("name_used_key", 0);
    if (ExpectedCheck("string", 0, "Nerel") != check) {
        EXPECT_EQ(Prefs::GetString("name", "x"), "x");
    }
}

// A value whose check was made with word 0 verifies only with its index stored as the whole number 0:
// an index removed, or replaced by a text or a fraction, reads as the default.
TEST_F(PrefsTest, AnIndexThatIsMissingOrNotAWholeNumberReadsAsTheDefault) {
    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    const std::vector<Case> cases = {
        {"index removed", [&] { raw.DeleteKey("iCoin_used_key"); }},
        {"index as the text 0", [&] { raw.SetString("iCoin_used_key", "0"); }},
        {"index as a word", [&] { raw.SetString("iCoin_used_key", "zero"); }},
        {"index as an empty text", [&] { raw.SetString("iCoin_used_key", ""); }},
        {"index as a fraction", [&] { raw.SetFloat("iCoin_used_key", 0.0f); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Prefs::SetInt("iCoin", 700));
        // The entries a write that drew word 0 leaves.
        raw.SetString("iCoin_encryption_check", ExpectedCheck("int", 0, "700"));
        raw.SetInt("iCoin_used_key", 0);
        ASSERT_EQ(Prefs::GetInt("iCoin"), 700) << c.name;
        c.edit();
        EXPECT_EQ(Prefs::GetInt("iCoin"), 0) << c.name;
        EXPECT_EQ(Prefs::GetInt("iCoin", 500), 500) << c.name;
        EXPECT_TRUE(Prefs::HasKey("iCoin")) << c.name;
    }
}

TEST_F(PrefsTest, MissingKeysReadAsTheDefault) {
    EXPECT_EQ(Prefs::GetInt("nothing"), 0);
    EXPECT_EQ(Prefs::GetInt("nothing", 5), 5);
    EXPECT_EQ(Prefs::GetString("nothing"), "");
    EXPECT_EQ(Prefs::GetString("nothing", "true"), "true");
    EXPECT_EQ(Prefs::GetFloat("nothing", 2.5f), 2.5f);
    EXPECT_FALSE(Prefs::HasKey("nothing"));
    // A check and index with no value: the value reads as the default, not as the checked one.
    ASSERT_TRUE(Prefs::SetInt("gone", 0));
    raw.DeleteKey("gone");
    EXPECT_FALSE(Prefs::HasKey("gone"));
    EXPECT_EQ(Prefs::GetInt("gone", 42), 42);
}

// A float edited within the same thousandth still verifies; across a thousandth boundary it does not.
TEST_F(PrefsTest, AFloatVerifiesToTheThousandth) {
    ASSERT_TRUE(Prefs::SetFloat("volume", 1.2345f));
    raw.SetFloat("volume", 1.2349f);
    EXPECT_EQ(Prefs::GetFloat("volume"), 1.2349f);
    raw.SetFloat("volume", 1.2351f);
    EXPECT_EQ(Prefs::GetFloat("volume", -1.f), -1.f);
    raw.SetFloat("volume", 1.2339f);
    EXPECT_EQ(Prefs::GetFloat("volume", -1.f), -1.f);
}

// Each write draws its word index from the shared generator: the same seed draws the same indexes, the
// same value written again usually gets another index, and every one verifies.
TEST_F(PrefsTest, EachWriteDrawsItsIndexFromTheSharedGenerator) {
    auto draw = [&] {
        std::vector<int> indexes;
        for (int i = 0; i < 20; ++i) {
            EXPECT_TRUE(Prefs::SetInt("iClearLevel", 12));
            indexes.push_back(raw.GetInt("iClearLevel_used_key"));
            EXPECT_EQ(Prefs::GetInt("iClearLevel"), 12);
        }
        return indexes;
    };
    engine::Random::InitState(99);
    const auto first = draw();
    const float after = engine::Random::Value();
    engine::Random::InitState(99);
    EXPECT_EQ(draw(), first);
    EXPECT_EQ(engine::Random::Value(), after);
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 10u);
    engine::Random::InitState(99);
    EXPECT_NE(engine::Random::Value(), after);  // the writes advanced the generator
}

TEST_F(PrefsTest, DeleteKeyRemovesTheValueAndBothCompanions) {
    ASSERT_TRUE(Prefs::SetInt("iCoin", 700));
    ASSERT_TRUE(raw.SetInt("plain", 1));  // another code's plain key
    ASSERT_TRUE(Prefs::DeleteKey("iCoin"));
    for (const char* k : {"iCoin", "iCoin_encryption_check", "iCoin_used_key"})
        EXPECT_FALSE(raw.HasKey(k)) << k;
    EXPECT_FALSE(Prefs::HasKey("iCoin"));
    EXPECT_TRUE(raw.HasKey("plain"));
    ASSERT_TRUE(Prefs::SetInt("iCoin", 1));
    ASSERT_TRUE(Prefs::DeleteAll());
    EXPECT_TRUE(raw.Keys().empty());
}

// Without the private key or the word list nothing is stored (logged once, naming no secret) and every
// read answers its default; the constants themselves never reach the log.
TEST(PrefsSettings, MissingOrMalformedConstantsStoreNothing) {
    testsupport::ScopedDataDir data;
    engine::LogCapture log;
    const std::string privateKey = [] {
        testsupport::ScopedShippedSettings shipped;
        EXPECT_TRUE(Prefs::SetInt("kept", 3));
        return engine::Settings::Json().at("playerPrefs").at("privateKey").get<std::string>();
    }();
    std::vector<nlohmann::json> broken = {
        nlohmann::json::object(),
        {{"playerPrefs", {{"keys", nlohmann::json::array()}}}},
    };
    {
        testsupport::ScopedShippedSettings shipped(
            nlohmann::json{{"playerPrefs", {{"privateKey", "short"}}}});
        broken.push_back(engine::Settings::Json());
    }
    {
        testsupport::ScopedShippedSettings shipped;
        auto json = engine::Settings::Json();
        json["playerPrefs"]["keys"].erase(0);
        broken.push_back(json);
        json["playerPrefs"]["keys"].push_back("abc");
        broken.push_back(json);
    }
    const nlohmann::json previous = engine::Settings::Json();
    for (const auto& settings : broken) {
        engine::Settings::Set(settings);
        EXPECT_FALSE(Prefs::SetInt("iCoin", 700)) << settings.dump().substr(0, 80);
        EXPECT_FALSE(platform::PreferenceStore::Shared().HasKey("iCoin"));
        EXPECT_EQ(Prefs::GetInt("kept", 9), 9);
    }
    engine::Settings::Set(previous);
    EXPECT_LE(log.Count("player prefs: "), 1u);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find(privateKey), std::string::npos) << line;
}

// A process killed during a burst of profile writes loses none it had acknowledged: every value reads
// back as written (or newer), none as the default, also through the manager's Init. Killed at a
// different point each round.
TEST(PrefsKill, AKilledWriterLosesNoAcknowledgedValue) {
    testsupport::ScopedShippedSettings settings;
    testsupport::ScopedTimeZone zone("UTC0");
    engine::Rng pick(2024);
    const std::vector<std::string> keys = {"iCoin",   "iClearLevel",      "iItemNum_0",
                                           "Boost_2", "MaxContinueStage", "miStarNum_7"};
    const int kKeys = static_cast<int>(keys.size());
    for (int round = 0; round < 3; ++round) {
        testsupport::ScopedDataDir data;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            for (int n = 1;; ++n) {
                if (!Prefs::SetInt(keys[static_cast<size_t>(n % kKeys)], n)) ::_exit(2);
                if (::write(fds[1], &n, sizeof n) != sizeof n) ::_exit(3);
            }
        }
        ::close(fds[1]);
        const int killAt = pick.Range(50, 400);
        int acked = 0, n = 0;
        while (acked < killAt && ::read(fds[0], &n, sizeof n) == sizeof n) acked = n;
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(fds[0]);
        ASSERT_EQ(acked, killAt);
        ASSERT_TRUE(WIFSIGNALED(status));
        std::vector<int> values;
        for (int k = 0; k < kKeys; ++k) {
            const std::string& key = keys[static_cast<size_t>(k)];
            const int lastAcked = acked - ((acked - k) % kKeys + kKeys) % kKeys;
            const int value = Prefs::GetInt(key, -1);
            EXPECT_GE(value, lastAcked) << key << " round " << round;
            EXPECT_EQ(((value - k) % kKeys + kKeys) % kKeys, 0) << key;
            values.push_back(value);
        }
        engine::Engine eng(engine::Clock::Fixed(), 7);
        GameManager& gm = *GameManager::Instance();
        EXPECT_EQ(gm.iCoin(), values[0]);
        EXPECT_EQ(gm.iClearLevel(), values[1]);
        EXPECT_EQ(gm.GetItemNum(0), values[2]);
        EXPECT_EQ(gm.GetBoostNum(2), values[3]);
        EXPECT_EQ(gm.MaxContinueStage(), values[4]);
        eng.Shutdown();
    }
}

}  // namespace

namespace {

// Writes made while a OneCommit lives are held: the store has none of them until the outermost scope
// ends (a kill before it keeps none), reads see them meanwhile, and then all are stored with their checks.
TEST_F(PrefsTest, AOneCommitStoresItsWritesTogetherAtItsEnd) {
    ASSERT_TRUE(Prefs::SetInt("gone", 4));
    {
        Prefs::OneCommit outer;
        EXPECT_TRUE(Prefs::SetInt("coins", 300));
        EXPECT_TRUE(Prefs::SetInts({{"item_0", 2}, {"item_1", 5}}));
        {
            Prefs::OneCommit inner;
            EXPECT_TRUE(Prefs::SetString("used", "True"));
            EXPECT_TRUE(Prefs::SetInt("coins", 400));
            EXPECT_TRUE(Prefs::DeleteKey("gone"));
        }
        // The inner end commits nothing: the outer one holds on.
        EXPECT_FALSE(raw.HasKey("coins"));
        EXPECT_FALSE(raw.HasKey("used"));
        EXPECT_TRUE(raw.HasKey("gone"));
        EXPECT_EQ(Prefs::GetInt("coins"), 400);
        EXPECT_EQ(Prefs::GetString("used"), "True");
        EXPECT_TRUE(Prefs::HasKey("item_1"));
        EXPECT_FALSE(Prefs::HasKey("gone"));
        EXPECT_EQ(Prefs::GetInt("gone", -1), -1);
    }
    EXPECT_EQ(Prefs::GetInt("coins"), 400);
    EXPECT_EQ(raw.GetInt("coins", 0), 400);
    EXPECT_EQ(Prefs::GetInt("item_0"), 2);
    EXPECT_EQ(Prefs::GetInt("item_1"), 5);
    EXPECT_EQ(Prefs::GetString("used"), "True");
    EXPECT_FALSE(raw.HasKey("gone"));
    EXPECT_FALSE(raw.HasKey("gone_encryption_check"));
    // Later writes go straight to the store again.
    EXPECT_TRUE(Prefs::SetInt("after", 1));
    EXPECT_TRUE(raw.HasKey("after"));
}

}  // namespace
