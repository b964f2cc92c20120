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

// After a recheck (an unload between scenes) a file is read again when it changed, moved or went; an
// unchanged one keeps its very bytes, so what was made from them can tell it is still current.
TEST(Resources, ARecheckReadsWhatChangedAndKeepsTheBytesOfWhatDidNot) {
    ScopedAssets assets;
    auto text = [](const std::shared_ptr<const engine::Bytes>& b) {
        return b ? std::string(b->begin(), b->end()) : std::string("(none)");
    };
    assets.Put("Table/c.txt", "one");
    assets.Put("Table/d.txt", "dee");
    const auto first = engine::Resources::LoadBytes("Table/c");
    const auto other = engine::Resources::LoadBytes("Table/d");
    const uint64_t generation = engine::Resources::Generation();
    engine::Resources::Recheck();
    EXPECT_NE(engine::Resources::Generation(), generation);
    EXPECT_EQ(engine::Resources::LoadBytes("Table/c"), first);
    assets.Put("Table/c.txt", "two");  // the same size, within the same tick of the file's clock
    EXPECT_EQ(engine::Resources::LoadBytes("Table/c"), first);  // not checked again before a recheck
    engine::Resources::Recheck();
    const auto second = engine::Resources::LoadBytes("Table/c");
    EXPECT_EQ(text(second), "two");
    EXPECT_EQ(engine::Resources::LoadBytes("Table/d"), other);

    std::filesystem::remove(assets.Path() / "Table/c.txt");
    assets.Put("Table/c.json", "three");  // another file for the same path
    engine::Resources::Recheck();
    EXPECT_EQ(text(engine::Resources::LoadBytes("Table/c")), "three");

    std::filesystem::remove(assets.Path() / "Table/c.json");
    engine::Resources::Recheck();
    {
        engine::LogCapture log;
        EXPECT_EQ(engine::Resources::CurrentBytes("Table/c"), nullptr);
        EXPECT_FALSE(log.Contains("Table/c"));  // quietly
    }
    for (int round = 0; round < 2; ++round) {
        engine::LogCapture log;
        EXPECT_EQ(engine::Resources::LoadBytes("Table/c"), nullptr);
        EXPECT_TRUE(log.Contains("Resource not found: Table/c")) << round;
    }
}

// Locate names the file the path arithmetic names (the folder of assets / path, the file there whose
// stem is the path's last part), for paths of every shape, under an assets folder named with and
// without a trailing slash; Exists agrees with it.
TEST(Resources, LocateNamesTheFileOfThePathForEveryShapeOfPath) {
    ScopedAssets assets;
    assets.Put("top.txt", "t");
    assets.Put("Table/Message_Kor.bytes", "m");
    assets.Put("Table/Deep/Map_Kor.bytes", "d");
    auto expected = [](const std::filesystem::path& root, const std::string& path) {
        const std::filesystem::path full = root / path;
        std::error_code ec;
        if (full.filename().empty() || !std::filesystem::is_directory(full.parent_path(), ec)) return false;
        for (auto& e : std::filesystem::directory_iterator(full.parent_path(), ec))
            if (e.is_regular_file() && e.path().has_extension() && e.path().stem() == full.filename())
                return true;
        return false;
    };
    const std::filesystem::path root = assets.Path();
    for (const std::string& dir : {root.string(), root.string() + "/"}) {
        engine::Paths::SetAssetsDir(dir);
        for (const std::string path :
             {"top", "Table/Message_Kor", "Table/Deep/Map_Kor", "./Table/Message_Kor", "Table//Message_Kor",
              "Table/./Deep/Map_Kor", "Table/Message_Kor/", "Table/", "Table", "Nope", "Table/Nope",
              "Table/Deep/Nope"}) {
            const std::filesystem::path file = engine::Resources::Locate(path);
            EXPECT_EQ(!file.empty(), expected(dir, path)) << dir << " " << path;
            EXPECT_EQ(engine::Resources::Exists(path), !file.empty()) << dir << " " << path;
            if (file.empty()) continue;
            EXPECT_EQ(file.stem(), std::filesystem::path(path).filename()) << dir << " " << path;
            EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
        }
    }
    engine::Paths::SetAssetsDir(root);
}
