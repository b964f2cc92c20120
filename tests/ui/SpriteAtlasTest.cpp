/*
 * Writes small sprite maps into a temporary assets folder and checks what the atlas finds in them
 * and how templates take their size from it. AtlasDir points the engine at that folder and
 * switches back when it is destroyed, so it comes first in each test. Files changed after a lookup
 * count only once the resource cache is cleared and the atlas reloaded.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "support/TempDir.h"
#include "ui/SpriteAtlas.h"
#include "ui/UIComponents.h"
#include "ui/UISprite.h"

using namespace engine::ui;

namespace {
struct AtlasDir {
    testsupport::TempDir dir;
    // Initialised before the constructor body changes the assets folder, so it holds the one to go
    // back to.
    std::filesystem::path previous = engine::Paths::AssetsDir();
    AtlasDir() {
        std::filesystem::create_directories(dir.Path() / "Atlas");
        engine::Paths::SetAssetsDir(dir.Path());
        engine::Resources::ClearCache();
        SpriteAtlas::Reload();
    }
    ~AtlasDir() {
        // The destructor body runs before the members are destroyed, so the engine leaves the
        // temporary folder while it still exists.
        engine::Paths::SetAssetsDir(previous);
        engine::Resources::ClearCache();
        SpriteAtlas::Reload();
    }
    void Put(const std::string& name, const std::string& text) {
        std::ofstream(dir.Path() / "Atlas" / name) << text;
    }
};
}  // namespace

TEST(SpriteAtlas, ReadsEveryMapAndSkipsBrokenOnesWithAnError) {
    AtlasDir assets;
    assets.Put("Good.json",
               R"({"texture":"Atlas/Good_Texture","width":256,"height":128,"pixelsPerUnit":2,
                   "sprites":{"a":{"x":2,"y":4,"w":100,"h":50,"border":[10,11,12,13]},
                              "bad":{"x":"no"}}})");
    assets.Put("Good_Texture.png", "not read here");
    assets.Put("Broken.json", "{ this is not json");
    // Capturing has to begin before the first Find, because that lookup reads the maps and logs
    // their errors.
    engine::LogCapture log;
    const SpriteInfo* a = SpriteAtlas::Find("a");
    ASSERT_NE(a, nullptr);
    // Sizes are in units: 100 pixels at 2 pixels per unit are 50. The sheet width below stays in
    // pixels.
    EXPECT_FLOAT_EQ(a->Width(), 50.0f);
    EXPECT_FLOAT_EQ(a->Height(), 25.0f);
    EXPECT_FLOAT_EQ(a->borderBottom, 13.0f);
    EXPECT_FLOAT_EQ(a->sheetWidth, 256.0f);
    EXPECT_TRUE(log.Contains("atlas Atlas/Broken: not a sprite map"));
    // An unreadable entry is counted and left out, while its neighbour "a" in the same map is
    // still found.
    EXPECT_TRUE(log.Contains("1 sprite entries unreadable"));
    EXPECT_EQ(SpriteAtlas::Find("bad"), nullptr);
    EXPECT_FALSE(SpriteAtlas::Has("nothing"));
}

// A template's sprite without a size takes its sprite's. Compiled templates keep configured sprites,
// so a reload of the atlases makes the next instance take the size the atlas gives then.
TEST(SpriteAtlas, ATemplateSpriteSizedByItsSpriteFollowsAReload) {
    AtlasDir assets;
    RegisterUIComponents();
    // Lookup of a name before :: ignores variables, so engine::Resources below still means the
    // namespace.
    engine::Engine engine;
    auto atlas = [&](int w, int h) {
        assets.Put(
            "Dots.json",
            R"({"texture":"Atlas/Dots_Texture","width":64,"height":64,"sprites":{"dot":{"x":0,"y":0,"w":)" +
                std::to_string(w) + R"(,"h":)" + std::to_string(h) + "}}}");
        assets.Put("Dots_Texture.png", "not read here");
    };
    atlas(10, 20);
    std::filesystem::create_directories(assets.dir.Path() / "Prefabs");
    std::ofstream(assets.dir.Path() / "Prefabs" / "Dot.json")
        << R"({ "name": "Dot", "components": [ { "type": "UISprite", "sprite": "dot" } ] })";
    auto size = [] {
        // Makes a new instance on each call, so the size shows what the template gives now, not
        // what an earlier object kept.
        auto* s = engine::GameObject::Instantiate("Prefabs/Dot")->GetComponent<UISprite>();
        return engine::Vector2{s->width, s->height};
    };
    EXPECT_EQ(size(), (engine::Vector2{10, 20}));
    EXPECT_EQ(size(), (engine::Vector2{10, 20}));  // the copy of the compiled sprite
    atlas(30, 40);
    engine::Resources::ClearCache();
    SpriteAtlas::Reload();
    EXPECT_EQ(size(), (engine::Vector2{30, 40}));
}
