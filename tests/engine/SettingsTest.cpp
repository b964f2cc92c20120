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
    EXPECT_EQ(engine::Settings::GetInt("a.s", 9), 9);
}

TEST(Settings, MissingOrMalformedFileNamesTheFile) {
    testsupport::TempDir dir;
    std::ofstream(dir / "bad.json") << "{ not json";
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
