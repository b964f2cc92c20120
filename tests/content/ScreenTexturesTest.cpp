#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SdlSoftwareTarget.h"
#include "ui/UIFixture.h"
#include "ui/UITexture.h"

namespace {
const char* const kLanguages[] = {"kor", "jpn", "eng"};
const char* const kTitleKinds[] = {"title_load_", "title_logo_", "title_start_"};

// Every full-screen picture the title, the curtain and the stage screen load by path.
std::vector<std::string> ScreenTexturePaths() {
    std::vector<std::string> out;
    for (const char* kind : kTitleKinds)
        for (const char* lang : kLanguages)
            out.push_back(std::string("tarsel_texture/tql_bg/") + kind + lang);
    for (int i = 0; i < 8; ++i) out.push_back("tarsel_texture/LoadingTexture/Loading_0" + std::to_string(i));
    for (int n = 1; n <= 5; ++n) out.push_back("tarsel_texture/ingame_bg/cover" + std::to_string(n));
    return out;
}

platform::Image Decode(const std::string& path) {
    auto bytes = engine::Resources::LoadBytes(path);
    if (!bytes) return {};
    return platform::SdlImageDecoder().Decode(*bytes).value_or(platform::Image{});
}

platform::DrawColor At(const platform::Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

int Distance(platform::DrawColor a, platform::DrawColor b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Pixels of two same-sized pictures that differ, over rows [y0, y1) given as 0..1 of the height.
int DifferingPixels(const platform::Image& a, const platform::Image& b, float y0, float y1) {
    int n = 0;
    for (int y = static_cast<int>(y0 * a.height); y < static_cast<int>(y1 * a.height); ++y)
        for (int x = 0; x < a.width; ++x)
            if (Distance(At(a, x, y), At(b, x, y)) > 30) ++n;
    return n;
}

struct ScreenTextureDrawing : UIFixture {};
}  // namespace

TEST(ScreenTextures, EachPathIsAnOpaquePortraitPicture) {
    engine::LogCapture log;
    for (const auto& path : ScreenTexturePaths()) {
        SCOPED_TRACE(path);
        EXPECT_EQ(engine::Resources::Locate(path).extension(), ".png");
        const auto img = Decode(path);
        ASSERT_GT(img.width, 0);
        EXPECT_GE(img.width, 720);
        EXPECT_EQ(img.width * 16, img.height * 9);  // the 720x1280 reference space, at any zoom
        std::set<uint32_t> colours;
        for (int y = 0; y < img.height; y += img.height / 40)
            for (int x = 0; x < img.width; x += img.width / 24) {
                const auto c = At(img, x, y);
                EXPECT_EQ(c.a, 255) << "see-through at " << x << "," << y;
                colours.insert(c.r << 16 | c.g << 8 | c.b);
            }
        EXPECT_GE(colours.size(), 16u);  // a drawn scene, not a flat fill
    }
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
}

TEST(ScreenTextures, EachLanguageHasItsOwnTitleAndTheTitleStaysStillWhileItsBottomChanges) {
    for (const char* kind : kTitleKinds) {
        const auto kor = Decode(std::string("tarsel_texture/tql_bg/") + kind + "kor");
        const auto jpn = Decode(std::string("tarsel_texture/tql_bg/") + kind + "jpn");
        const auto eng = Decode(std::string("tarsel_texture/tql_bg/") + kind + "eng");
        ASSERT_GT(kor.width, 0);
        // The logo, in the upper third, is written in each language.
        EXPECT_GT(DifferingPixels(kor, jpn, 0.1f, 0.4f), 5000) << kind;
        EXPECT_GT(DifferingPixels(kor, eng, 0.1f, 0.4f), 5000) << kind;
        EXPECT_GT(DifferingPixels(jpn, eng, 0.1f, 0.4f), 5000) << kind;
    }
    // Loading picture, logo screen and start picture share the scene above the bottom band, so the
    // swaps between them only change the line at the bottom.
    for (const char* lang : kLanguages) {
        SCOPED_TRACE(lang);
        const auto load = Decode(std::string("tarsel_texture/tql_bg/title_load_") + lang);
        const auto logo = Decode(std::string("tarsel_texture/tql_bg/title_logo_") + lang);
        const auto start = Decode(std::string("tarsel_texture/tql_bg/title_start_") + lang);
        ASSERT_GT(load.width, 0);
        EXPECT_EQ(DifferingPixels(load, logo, 0.0f, 0.86f), 0);
        EXPECT_EQ(DifferingPixels(start, logo, 0.0f, 0.86f), 0);
        EXPECT_GT(DifferingPixels(load, logo, 0.86f, 1.0f), 2000);
        EXPECT_GT(DifferingPixels(start, logo, 0.86f, 1.0f), 10000);
    }
}

TEST_F(ScreenTextureDrawing, AUITextureShowsEachPictureFromItsPath) {
    auto* widget = Make("Picture")->AddComponent<engine::ui::UITexture>();
    widget->SetSize({720, 1280});
    platform::SdlSoftwareTarget target;
    ASSERT_TRUE(target.Ok());
    engine::LogCapture log;
    for (const auto& path : ScreenTexturePaths()) {
        SCOPED_TRACE(path);
        widget->SetTexture(path);
        Frames();
        ASSERT_NE(renderer.FindTag(path), nullptr);
        target.Render(ui.LastFrame());
        const auto img = Decode(path);
        ASSERT_GT(img.width, 0);
        // Sample a grid away from hard edges: the screen shows the picture where it belongs.
        int off = 0;
        for (int y = 20; y < 1280; y += 60)
            for (int x = 20; x < 720; x += 45) {
                const auto want = At(img, x * img.width / 720, y * img.height / 1280);
                if (Distance(target.Pixel(x, y), want) > 60) ++off;
            }
        EXPECT_LT(off, 12) << "of " << (1280 / 60 + 1) * 16 << " samples";
    }
    EXPECT_FALSE(log.Contains("cannot load texture"));
    EXPECT_FALSE(log.Contains("Resource not found"));
}
