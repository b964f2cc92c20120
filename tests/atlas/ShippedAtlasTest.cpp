#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Pixel size an SVG is rendered at, from its root element.
bool SvgSize(const fs::path& p, int& w, int& h) {
    static const std::regex kSize(R"re(<svg[^>]*\swidth="(\d+)"[^>]*\sheight="(\d+)")re");
    std::smatch m;
    const std::string text = ReadFile(p);
    if (!std::regex_search(text, m, kSize)) return false;
    w = std::stoi(m[1]);
    h = std::stoi(m[2]);
    return true;
}
}  // namespace

// Each folder of content/art arrives as one atlas holding every one of its pictures at full size, on a
// sheet any renderer takes, and no sprite name is used by two atlases (a look-up by name would take
// either).
TEST(ShippedAtlases, HoldEveryPictureOnceAtItsSize) {
    const fs::path art = fs::path(TQ_SOURCE_DIR) / "content" / "art";
    std::map<std::string, std::string> owner;
    size_t folders = 0;
    for (const auto& dir : fs::directory_iterator(art)) {
        if (!dir.is_directory()) continue;
        ++folders;
        const std::string atlas = dir.path().filename().string();
        SCOPED_TRACE(atlas);
        std::ifstream in(fs::path(TQ_ASSETS_DIR) / "Atlas" / (atlas + ".json"));
        ASSERT_TRUE(in) << "no built atlas " << atlas;
        const auto map = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(map.is_object() && map.contains("sprites"));
        EXPECT_LE(map.value("width", 0), 4096);
        EXPECT_LE(map.value("height", 0), 4096);
        std::set<std::string> pictures;
        for (const auto& f : fs::directory_iterator(dir.path())) {
            if (f.path().extension() != ".svg") continue;
            const std::string name = f.path().stem().string();
            pictures.insert(name);
            int w = 0, h = 0;
            ASSERT_TRUE(SvgSize(f.path(), w, h)) << name << " has no pixel size";
            ASSERT_TRUE(map["sprites"].contains(name)) << name << " is missing from the atlas";
            EXPECT_EQ(map["sprites"][name].value("w", 0), w) << name;
            EXPECT_EQ(map["sprites"][name].value("h", 0), h) << name;
            auto [it, fresh] = owner.emplace(name, atlas);
            EXPECT_TRUE(fresh) << name << " is in both " << it->second << " and " << atlas;
        }
        EXPECT_EQ(map["sprites"].size(), pictures.size())
            << "the atlas holds pictures no longer in the folder";
    }
    EXPECT_GT(folders, 0u);
}
