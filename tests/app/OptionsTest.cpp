#include <gtest/gtest.h>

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
    EXPECT_EQ(o.frames.value(), 120);
    EXPECT_EQ(o.seed.value(), 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.configPath, "c.json");
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.show, "Prefabs/Dev/UISample");
    EXPECT_FALSE(o.stage.has_value());

    app::Options staged;
    ASSERT_TRUE(app::ParseOptions({"--stage", "12", "--headless"}, staged, error)) << error;
    EXPECT_EQ(staged.stage.value(), 12);
}

TEST(Options, RejectsBadInput) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frames"},         {"--frames", "-1"},
        {"--frames", "ten"},  {"--seed", "x"},
        {"--what"},           {"--data-dir"},
        {"--data-dir", ""},   {"--config", ""},
        {"--screenshot", ""}, {"--show", ""},
        {"--seed", ""},       {"--stage"},
        {"--stage", "0"},     {"--stage", "-2"},
        {"--stage", "two"},   {"--stage", "1", "--show", "Prefabs/Dev/UISample"}};
    for (auto& args : cases) {
        app::Options o;
        std::string error;
        EXPECT_FALSE(app::ParseOptions(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}
