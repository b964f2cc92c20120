/*
 * Checks how settings are loaded from JSON and read by dotted keys, where each dot steps into a
 * nested object. A getter gives its fallback when the key is missing or its value does not fit the
 * type asked for, and a failed load reports the file's path both in the error text and in the log.
 * The settings are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "support/TempDir.h"

TEST(Settings, LoadsAndReadsDottedKeys) {
    testsupport::TempDir dir;
    std::ofstream(dir / "s.json") << R"({"a": {"b": 3, "s": "x"}, "f": 1.5, "on": true})";
    ASSERT_TRUE(engine::Settings::Load((dir / "s.json").string()));
    EXPECT_EQ(engine::Settings::GetInt("a.b"), 3);
    EXPECT_EQ(engine::Settings::GetString("a.s"), "x");
    EXPECT_EQ(engine::Settings::GetDouble("f"), 1.5);
    EXPECT_TRUE(engine::Settings::GetBool("on"));
    EXPECT_EQ(engine::Settings::GetInt("a.missing", 7), 7);
    // The key exists but holds the string "x", so an int read gives the fallback.
    EXPECT_EQ(engine::Settings::GetInt("a.s", 9), 9);
}

// A whole number that does not fit an int reads as the fallback (logged with its key), never wrapped.
TEST(Settings, IntsOutsideTheIntRangeReadAsTheFallback) {
    struct Case {
        const char* text;
        int expected;
        bool logged;
    };
    const Case cases[] = {
        {"4294967297", 11, true},   // 2^32 + 1 would wrap to 1
        {"-4294966756", 11, true},  // would wrap to 540
        {"2147483648", 11, true},
        {"-2147483649", 11, true},
        {"18446744073709551615", 11, true},
        {"2147483647", 2147483647, false},
        {"-2147483648", -2147483648, false},
        {"540", 540, false},
    };
    // Kept and put back at the end, because each case replaces the settings that later tests in
    // the same process would see.
    const nlohmann::json previous = engine::Settings::Json();
    for (const Case& c : cases) {
        engine::Settings::Set(nlohmann::json::parse(std::string(R"({"window": {"width": )") + c.text + "}}"));
        engine::LogCapture log;
        EXPECT_EQ(engine::Settings::GetInt("window.width", 11), c.expected) << c.text;
        EXPECT_EQ(log.Contains("settings: \"window.width\""), c.logged) << c.text;
        // The message names the key but must not repeat the value.
        EXPECT_FALSE(log.Contains(c.text)) << c.text;
    }
    engine::Settings::Set(previous);
}

TEST(Settings, MissingOrMalformedFileNamesTheFile) {
    testsupport::TempDir dir;
    std::ofstream(dir / "bad.json") << "{ not json";
    // Well-formed JSON, but still refused: the top level has to be an object for keys to be looked
    // up.
    std::ofstream(dir / "array.json") << "[1, 2]";
    for (auto name : {"bad.json", "array.json", "absent.json"}) {
        engine::LogCapture log;
        std::string error;
        const std::string path = (dir / name).string();
        EXPECT_FALSE(engine::Settings::Load(path, &error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_TRUE(log.Contains(path));
    }
}

TEST(Settings, ShippedSettingsLoad) {
    ASSERT_TRUE(engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json"));
    EXPECT_EQ(engine::Settings::GetString("textTableKey").size(), 8u);
}
