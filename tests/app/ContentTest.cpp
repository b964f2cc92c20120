#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/Components.h"
#include "engine/Engine.h"
#include "engine/ObjectBuilder.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;

namespace {
// Resource paths ("Prefabs/UI/StartPopup") of the .json files under a content folder.
std::vector<std::string> ContentFiles(const std::string& folder, const std::string& resourcePrefix) {
    std::vector<std::string> out;
    const fs::path root = fs::path(TQ_SOURCE_DIR) / "content" / folder;
    if (!fs::is_directory(root)) return out;
    for (auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        fs::path rel = fs::relative(entry.path(), root);
        rel.replace_extension();
        out.push_back(resourcePrefix + rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

TEST(Content, EveryTemplateAndSceneLoads) {
    app::RegisterComponents();
    engine::Engine engine;
    auto files = ContentFiles("prefabs", "Prefabs/");
    auto scenes = ContentFiles("scenes", "Scenes/");
    for (const char* name : {"FakeTitle", "Title", "Lobby", "Game"})
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), std::string("Scenes/") + name), scenes.end())
            << name;
    files.insert(files.end(), scenes.begin(), scenes.end());
    for (const auto& path : files) {
        auto errors = engine::ObjectBuilder::Validate(path);
        std::string all;
        for (auto& e : errors) all += "\n  " + e;
        EXPECT_TRUE(errors.empty()) << path << all;
    }
}

// A resource path names the one file that is the path plus an extension: no two built files may share
// a path without extension, or the game would read whichever sorts first.
TEST(Content, EveryBuiltAssetHasAPathOfItsOwn) {
    const fs::path root = engine::Paths::AssetsDir();
    std::map<std::string, std::vector<std::string>> byPath;
    for (auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || !entry.path().has_extension()) continue;
        fs::path rel = fs::relative(entry.path(), root);
        byPath[fs::path(rel).replace_extension().generic_string()].push_back(rel.generic_string());
    }
    ASSERT_GT(byPath.size(), 10u) << root;
    for (const auto& [path, files] : byPath) {
        ASSERT_EQ(files.size(), 1u) << path << " names " << files[0] << " and " << files[1];
        EXPECT_EQ(engine::Resources::Locate(path), root / files[0]) << path;
    }
}
