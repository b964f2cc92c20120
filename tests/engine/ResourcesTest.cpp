#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "support/ScopedAssets.h"

using testsupport::ScopedAssets;

TEST(Resources, PathWithoutExtensionFindsTheFile) {
    ScopedAssets assets;
    assets.Put("Table/Message_Kor.bytes", "hello");
    assets.Put("Table/Dialog/Chapter1_Eng.bin", "x");
    assets.Put("Table/Dialog/Chapter2_Eng.bin", "y");
    EXPECT_EQ(engine::Resources::LoadText("Table/Message_Kor"), "hello");
    EXPECT_EQ(engine::Resources::List("Table/Dialog/"),
              (std::vector<std::string>{"Table/Dialog/Chapter1_Eng", "Table/Dialog/Chapter2_Eng"}));
}

TEST(Resources, MissingAndUnsafePathsLogAndYieldNothing) {
    ScopedAssets assets;
    assets.Put("a.txt", "x");
    for (auto path : {"Table/Nope", "../a", "/a", "Table\\a"}) {
        engine::LogCapture log;
        EXPECT_EQ(engine::Resources::LoadBytes(path), nullptr) << path;
        EXPECT_TRUE(log.Contains(path)) << path;
    }
}

TEST(Resources, LoadsAreCached) {
    ScopedAssets assets;
    assets.Put("c.txt", "one");
    auto first = engine::Resources::LoadBytes("c");
    assets.Put("c.txt", "two");
    EXPECT_EQ(engine::Resources::LoadBytes("c"), first);
}
