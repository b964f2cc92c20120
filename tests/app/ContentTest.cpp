/*
 * Checks the game's content folders and built assets for names that lead nowhere. One test
 * collects the sprite names out of the raw JSON and asks the atlases for them. Another turns the
 * files into resource paths and runs the object builder's validation on them. The last walks the
 * built assets and compares what the resource lookup finds with the file on disk. The tests share
 * only the two helpers at the top and also check that they found something, so an empty folder
 * cannot pass unnoticed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/Components.h"
#include "engine/Engine.h"
#include "engine/ObjectBuilder.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "ui/SpriteAtlas.h"

namespace fs = std::filesystem;

namespace {
// Resource paths ("Prefabs/UI/StartPopup") of the .json files under a content folder.
std::vector<std::string> ContentFiles(const std::string& folder, const std::string& resourcePrefix) {
    std::vector<std::string> out;
    const fs::path root = fs::path(TQ_SOURCE_DIR) / "content" / folder;
    // A missing folder gives an empty list, not an exception, so a caller that needs files has to
    // check for that itself.
    if (!fs::is_directory(root)) return out;
    for (auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // With folder "prefabs", content/prefabs/UI/StartPopup.json becomes UI/StartPopup.json,
        // then UI/StartPopup, and the prefix makes it Prefabs/UI/StartPopup.
        fs::path rel = fs::relative(entry.path(), root);
        rel.replace_extension();
        out.push_back(resourcePrefix + rel.generic_string());
    }
    // Directory iteration has no fixed order; sorting keeps failures in the same order from run to
    // run.
    std::sort(out.begin(), out.end());
    return out;
}
// Every sprite name a component entry of a template or scene names ("sprite", "frames").
void CollectSpriteNames(const nlohmann::json& node, std::vector<std::string>& out) {
    if (node.is_array()) {
        for (const auto& v : node) CollectSpriteNames(v, out);
        return;
    }
    if (!node.is_object()) return;
    if (node.contains("type")) {
        // An entry may hold its values directly or inside "fields", so both places are searched.
        std::vector<const nlohmann::json*> places{&node};
        if (node.contains("fields") && node["fields"].is_object()) places.push_back(&node["fields"]);
        for (const auto* f : places) {
            if (f->contains("sprite") && (*f)["sprite"].is_string()) out.push_back((*f)["sprite"]);
            // A frame animation by prefix starts at frame 1.
            if (f->contains("prefix") && (*f)["prefix"].is_string())
                out.push_back((*f)["prefix"].get<std::string>() + "1");
            if (f->contains("frames") && (*f)["frames"].is_array())
                for (const auto& name : (*f)["frames"])
                    if (name.is_string()) out.push_back(name);
        }
    }
    // The descent follows nested values under whatever key they sit, so children need no case of
    // their own. An object without "type" adds no names but is still searched.
    for (const auto& [key, v] : node.items())
        if (v.is_structured()) CollectSpriteNames(v, out);
}
}  // namespace

TEST(Content, EverySpriteATemplateNamesIsInTheAtlases) {
    size_t named = 0;
    for (const char* folder : {"prefabs", "scenes", "effects"}) {
        const fs::path root = fs::path(TQ_SOURCE_DIR) / "content" / folder;
        if (!fs::is_directory(root)) continue;
        for (auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            // With exceptions turned off, a broken file gives a discarded value, and the assert
            // below can then name the file.
            const auto doc = nlohmann::json::parse(in, nullptr, false);
            ASSERT_FALSE(doc.is_discarded()) << entry.path();
            std::vector<std::string> names;
            CollectSpriteNames(doc, names);
            named += names.size();
            for (const auto& name : names)
                EXPECT_TRUE(engine::ui::SpriteAtlas::Has(name)) << entry.path() << ": sprite " << name;
        }
    }
    // Without this, a change of key names in the JSON would leave nothing to check and the test
    // would still pass.
    EXPECT_GT(named, 0u);
}

TEST(Content, EveryTemplateAndSceneLoads) {
    app::RegisterComponents();
    engine::Engine engine;
    auto files = ContentFiles("prefabs", "Prefabs/");
    auto scenes = ContentFiles("scenes", "Scenes/");
    for (const char* name : {"FakeTitle", "Title", "Lobby", "Game"})
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), std::string("Scenes/") + name), scenes.end())
            << name;
    files.insert(files.end(), scenes.begin(), scenes.end());
    // The effect templates under their own resource paths.
    const auto effects = ContentFiles("effects", "");
    EXPECT_FALSE(effects.empty());
    files.insert(files.end(), effects.begin(), effects.end());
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
        // A key exists only because a file was added to it, so a size other than 1 means at least
        // two, and files[1] is there for the message.
        ASSERT_EQ(files.size(), 1u) << path << " names " << files[0] << " and " << files[1];
        EXPECT_EQ(engine::Resources::Locate(path), root / files[0]) << path;
    }
}
