/*
 * Checks the shipped pictures as they are loaded by path: sizes, transparency, real differences
 * between related pictures, and how they look once drawn. Two path lists, ScreenTexturePaths and
 * PreloadedTextures, feed most tests; Decode turns a path into pixels, and At, Distance and
 * DifferingPixels compare them. One test draws through UITexture into a software target, and the
 * last starts the game and lets RecollectionTextureLoader find its textures. Missing resources
 * show up in the log, so a LogCapture has to exist before the loads it is to watch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/story/RecollectionTextureLoader.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SdlSoftwareTarget.h"
#include "support/GameRun.h"
#include "ui/UIFixture.h"
#include "ui/UITexture.h"

namespace {
// Used as file name endings, as in title_load_kor.
const char* const kLanguages[] = {"kor", "jpn", "eng"};
const char* const kTitleKinds[] = {"title_load_", "title_logo_", "title_start_"};

// Every full-screen picture the title, the curtain and the stage screen load by path.
std::vector<std::string> ScreenTexturePaths() {
    // Gives 22 paths: 3 kinds in 3 languages, 8 loading pictures and 5 covers. They carry no
    // extension; Resources finds the file.
    std::vector<std::string> out;
    for (const char* kind : kTitleKinds)
        for (const char* lang : kLanguages)
            out.push_back(std::string("tarsel_texture/tql_bg/") + kind + lang);
    for (int i = 0; i < 8; ++i) out.push_back("tarsel_texture/LoadingTexture/Loading_0" + std::to_string(i));
    for (int n = 1; n <= 5; ++n) out.push_back("tarsel_texture/ingame_bg/cover" + std::to_string(n));
    return out;
}

// The episodes the story tells: ten a chapter, three chapters.
constexpr int kEpisodes = 30;

// Pads the number to three digits, so episode 7 gives "tarsel_texture/music panel/epi_cover_007".
// The padding keeps name order equal to episode order, which the folder test relies on.
std::string CoverPath(int episode) {
    char name[32];
    std::snprintf(name, sizeof name, "epi_cover_%03d", episode);
    return std::string("tarsel_texture/music panel/") + name;
}

// Every picture the texture preloader names, with its size in UI units, the pixels it carries per
// unit, and whether it is a whole picture or a shape over what lies behind it.
struct Preloaded {
    std::string path;
    // A size of 480 by 270 with zoom 2 asks for a picture at least 960 pixels wide.
    int w, h, zoom;
    bool opaque;
};

// The sizes are in UI units and must change together with the art. The eight loading pictures are
// also in ScreenTexturePaths, where stricter checks apply to them.
std::vector<Preloaded> PreloadedTextures() {
    std::vector<Preloaded> out;
    for (int n = 1; n <= kEpisodes; ++n) out.push_back({CoverPath(n), 480, 270, 2, true});
    out.push_back({"tarsel_texture/ui_texture/spin_on", 48, 48, 2, false});
    out.push_back({"tarsel_texture/ui_texture/spin_off", 48, 48, 2, false});
    out.push_back({"tarsel_texture/ui_texture/popup_character_03", 220, 220, 2, false});
    out.push_back({"tarsel_texture/ui_texture/popup_character_03_1", 220, 220, 2, false});
    for (int k = 1; k <= 3; ++k)
        out.push_back({"tarsel_texture/ingame_bg/ingame_move_0" + std::to_string(k), 720, 320, 2, false});
    for (int i = 1; i <= 5; ++i)
        out.push_back(
            {"tarsel_texture/RecollectionTextureTestDelYes/Epsode_01/Epsode_01_" + std::to_string(i), 600,
             450, 2, true});
    for (int i = 0; i < 8; ++i)
        out.push_back({"tarsel_texture/LoadingTexture/Loading_0" + std::to_string(i), 720, 1280, 1, true});
    return out;
}

// A missing file and one that cannot be decoded both come back as an empty image, so check the
// width before sampling: At on an empty image reads outside its data.
platform::Image Decode(const std::string& path) {
    auto bytes = engine::Resources::LoadBytes(path);
    if (!bytes) return {};
    return platform::SdlImageDecoder().Decode(*bytes).value_or(platform::Image{});
}

// Pixels lie row by row with 4 bytes each. In a picture 720 wide, (3, 1) starts at byte (720 + 3)
// * 4 = 2892. There is no range check, so x and y must lie inside the picture.
platform::DrawColor At(const platform::Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Sums the differences of red, green and blue, giving 0 to 765. Alpha is left out, so tests that
// care about transparency check it separately.
int Distance(platform::DrawColor a, platform::DrawColor b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// Pixels of two same-sized pictures that differ, over rows [y0, y1) given as 0..1 of the height.
int DifferingPixels(const platform::Image& a, const platform::Image& b, float y0, float y1) {
    // Both bounds are cut to whole rows in the same way, so bands that share a limit meet without
    // a gap or overlap: at a height of 1280, 0.86 is row 1100 for both. The size comes from the
    // first picture, so the second must not be smaller. A distance of up to 30 counts as equal.
    int n = 0;
    for (int y = static_cast<int>(y0 * a.height); y < static_cast<int>(y1 * a.height); ++y)
        for (int x = 0; x < a.width; ++x)
            if (Distance(At(a, x, y), At(b, x, y)) > 30) ++n;
    return n;
}

// Adds nothing to UIFixture; it gives the drawing test a suite name of its own.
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
        // Multiplied crosswise to stay in whole numbers: 720 * 16 and 1280 * 9 are both 11520.
        EXPECT_EQ(img.width * 16, img.height * 9);  // the 720x1280 reference space, at any zoom
        std::set<uint32_t> colours;
        // Samples a grid instead of each pixel. At 720x1280 the steps are 32 rows and 30 columns,
        // giving 40 by 24 samples.
        for (int y = 0; y < img.height; y += img.height / 40)
            for (int x = 0; x < img.width; x += img.width / 24) {
                const auto c = At(img, x, y);
                EXPECT_EQ(c.a, 255) << "see-through at " << x << "," << y;
                // Packs the three channels into one number, so the set counts distinct colours.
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
        // At 720x1280 the band covers rows 128 to 511, or 276480 pixels, so 5000 is just under 2
        // percent of it. All three pairs are compared, since two languages could share a picture
        // while the third differs.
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
        // Zero still allows small colour differences, as DifferingPixels ignores distances up to
        // 30.
        EXPECT_EQ(DifferingPixels(load, logo, 0.0f, 0.86f), 0);
        EXPECT_EQ(DifferingPixels(start, logo, 0.0f, 0.86f), 0);
        // The bottom band must really change, or a swap between the pictures would show nothing.
        // At 720x1280 it holds 180 rows, or 129600 pixels.
        EXPECT_GT(DifferingPixels(load, logo, 0.86f, 1.0f), 2000);
        EXPECT_GT(DifferingPixels(start, logo, 0.86f, 1.0f), 10000);
    }
}

TEST_F(ScreenTextureDrawing, AUITextureShowsEachPictureFromItsPath) {
    auto* widget = Make("Picture")->AddComponent<engine::ui::UITexture>();
    // Matches the 720x1280 space, so the widget fills the picture's whole area and screen points
    // map straight onto it.
    widget->SetSize({720, 1280});
    platform::SdlSoftwareTarget target;
    ASSERT_TRUE(target.Ok());
    engine::LogCapture log;
    for (const auto& path : ScreenTexturePaths()) {
        SCOPED_TRACE(path);
        widget->SetTexture(path);
        // The new texture has to go through a frame before LastFrame holds a draw for it; the tag
        // looked up next is the texture's path.
        Frames();
        ASSERT_NE(renderer.FindTag(path), nullptr);
        target.Render(ui.LastFrame());
        const auto img = Decode(path);
        ASSERT_GT(img.width, 0);
        // Sample a grid away from hard edges: the screen shows the picture where it belongs.
        int off = 0;
        for (int y = 20; y < 1280; y += 60)
            for (int x = 20; x < 720; x += 45) {
                // Scales the screen point to the picture's own size: in a 1440x2560 picture, x =
                // 65 reads column 130.
                const auto want = At(img, x * img.width / 720, y * img.height / 1280);
                // The limit is wider than in DifferingPixels, leaving room for small changes from
                // scaling and drawing.
                if (Distance(target.Pixel(x, y), want) > 60) ++off;
            }
        EXPECT_LT(off, 12) << "of " << (1280 / 60 + 1) * 16 << " samples";
    }
    EXPECT_FALSE(log.Contains("cannot load texture"));
    EXPECT_FALSE(log.Contains("Resource not found"));
}

TEST(PreloadedTextures, EachPathIsAPictureOfItsSizeWholeOrSeeThroughAroundItsShape) {
    engine::LogCapture log;
    for (const auto& t : PreloadedTextures()) {
        SCOPED_TRACE(t.path);
        EXPECT_EQ(engine::Resources::Locate(t.path).extension(), ".png");
        const auto img = Decode(t.path);
        ASSERT_GT(img.width, 0);
        // Holds the exact proportions while leaving the picture free to be larger than the next
        // check demands.
        EXPECT_EQ(img.width * t.h, img.height * t.w);
        EXPECT_GE(img.width, t.w * t.zoom);
        std::set<uint32_t> colours;
        int solid = 0;
        // The step is kept at 1 or more, since a picture under 40 pixels would otherwise give a
        // step of 0 and a loop without end.
        for (int y = 0; y < img.height; y += std::max(1, img.height / 40))
            for (int x = 0; x < img.width; x += std::max(1, img.width / 40)) {
                const auto c = At(img, x, y);
                if (t.opaque) {
                    EXPECT_EQ(c.a, 255) << "see-through at " << x << "," << y;
                }
                // Counts fully opaque samples; the total matters for the shapes at the end of the
                // loop.
                if (c.a == 255) ++solid;
                colours.insert(c.r << 16 | c.g << 8 | c.b);
            }
        EXPECT_GE(colours.size(), 8u);  // drawn, not a flat fill
        // Whole pictures have had their alpha checked at each sample, and the corner rule would
        // contradict it.
        if (t.opaque) continue;
        // Shapes leave their corners clear and cover a good part of the middle.
        for (auto [x, y] :
             {std::pair{0, 0}, {img.width - 1, 0}, {0, img.height - 1}, {img.width - 1, img.height - 1}})
            EXPECT_EQ(At(img, x, y).a, 0) << "corner " << x << "," << y;
        // 41 * 41 / 5 is 336 in whole numbers. A 440x440 picture has a step of 11 and 40 by 40
        // samples, so a little over a fifth of them must be solid.
        EXPECT_GT(solid, 41 * 41 / 5);
    }
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty());
}

TEST(PreloadedTextures, TheEpisodeCoverFolderHoldsACoverForEachEpisodeAndNothingElse) {
    // The preloader takes the whole folder, each file under its name, so a stray file becomes a key.
    std::vector<std::string> want;
    for (int n = 1; n <= kEpisodes; ++n) want.push_back(CoverPath(n));
    // Compares order as well as content, so the listing must come sorted by name and without
    // extensions.
    EXPECT_EQ(engine::Resources::List("tarsel_texture/music panel"), want);
}

TEST(PreloadedTextures, TheRouletteLightSwapsOnlyItsBulbAndGlowsWhenLit) {
    const auto on = Decode("tarsel_texture/ui_texture/spin_on");
    const auto off = Decode("tarsel_texture/ui_texture/spin_off");
    ASSERT_GT(on.width, 0);
    ASSERT_EQ(on.width, off.width);
    ASSERT_EQ(on.height, off.height);
    // Pixels per UI unit of the 48-unit picture: 2 for one 96 pixels wide.
    const float unit = on.width / 48.0f;
    // Reads the pixel at an angle and a radius in UI units from the centre (24, 24). With 2 pixels
    // per unit, angle 0 and radius 13.5 give x = 48 + 27 = 75 and y = 48. The largest radius used,
    // 19, reaches 43 of 48 units and stays inside the picture.
    auto at = [&](const platform::Image& img, float angle, float radius) {
        return At(img, static_cast<int>(24 * unit + std::cos(angle) * radius * unit),
                  static_cast<int>(24 * unit + std::sin(angle) * radius * unit));
    };
    for (int k = 0; k < 8; ++k) {
        // An eighth of a turn, so k from 0 to 7 goes once round the ring.
        const float a = k * 0.785398f;
        SCOPED_TRACE(k);
        // The socket ring stays put, so the alternation never seems to jump.
        EXPECT_LT(Distance(at(on, a, 13.5f), at(off, a, 13.5f)), 30);
        // Distance ignores alpha, so the ring could match in colour and still be see-through
        // without this check.
        EXPECT_EQ(at(on, a, 13.5f).a, 255);
        // Only the lit one shines past its ring.
        EXPECT_GT(at(on, a, 19.0f).a, 0);
        EXPECT_EQ(at(off, a, 19.0f).a, 0);
    }
    const auto bright = [](platform::DrawColor c) { return c.r + c.g + c.b; };
    // Taken 2 units from the centre, on the bulb itself. The margin of 60 is over three channels,
    // about 20 each.
    EXPECT_GT(bright(at(on, 0, 2)), bright(at(off, 0, 2)) + 60);
}

TEST(PreloadedTextures, EachPictureOfASetIsItsOwn) {
    std::vector<std::vector<std::string>> sets(4);
    for (const auto& t : PreloadedTextures()) {
        // Sorts the paths by a part of their name into sets of 30, 5, 3 and 2. The last pattern
        // matches both popup_character_03 and popup_character_03_1.
        if (t.path.find("epi_cover_") != std::string::npos) sets[0].push_back(t.path);
        if (t.path.find("Epsode_01_") != std::string::npos) sets[1].push_back(t.path);
        if (t.path.find("ingame_move_") != std::string::npos) sets[2].push_back(t.path);
        if (t.path.find("popup_character_03") != std::string::npos) sets[3].push_back(t.path);
    }
    for (const auto& set : sets) {
        // A renamed path would leave a set too small to form a pair, and the loops below would
        // then pass without comparing anything.
        ASSERT_GE(set.size(), 2u);
        std::vector<platform::Image> imgs;
        // Decoded once up front, since the 30 covers alone make 435 pairs.
        for (const auto& path : set) imgs.push_back(Decode(path));
        for (size_t i = 0; i < imgs.size(); ++i)
            for (size_t j = i + 1; j < imgs.size(); ++j) {
                SCOPED_TRACE(set[i] + " / " + set[j]);
                ASSERT_EQ(imgs[i].width, imgs[j].width);
                // More than a tenth of the pixels must differ: above 51840 for covers of 960x540.
                // Two pictures that failed to decode are caught here too, as 0 is not greater than
                // 0.
                EXPECT_GT(DifferingPixels(imgs[i], imgs[j], 0.0f, 1.0f), imgs[i].width * imgs[i].height / 10);
            }
    }
}

TEST(PreloadedTextures, APreloadFindsEveryTextureItNames) {
    engine::LogCapture log;
    testsupport::GameRun run;
    ASSERT_TRUE(run.Start());
    // Started after the game is up, because the loading goes on while the run advances; RunUntil
    // keeps it going until the loader reports that it is complete.
    RecollectionTextureLoader::Instance()->StartObject();
    ASSERT_TRUE(run->RunUntil([] { return RecollectionTextureLoader::Instance()->TextureLoadComplete; }, 10));
    // Counted once here and again after the lookups, which tells a failed load from a key that was
    // not found.
    EXPECT_EQ(log.Count("texture preloader"), 0u);
    EXPECT_EQ(log.Count("Resource not found: tarsel_texture"), 0u);
    for (int n = 1; n <= kEpisodes; ++n)
        EXPECT_EQ(RecollectionTextureLoader::TexDataOther(CoverPath(n).substr(27)), CoverPath(n));
    EXPECT_EQ(RecollectionTextureLoader::FieldUI_TopTexture("Move5"),
              "tarsel_texture/ingame_bg/ingame_move_01");
    EXPECT_EQ(RecollectionTextureLoader::FieldUI_TopTexture("Move6_10"),
              "tarsel_texture/ingame_bg/ingame_move_02");
    EXPECT_EQ(RecollectionTextureLoader::FieldUI_TopTexture("Move11"),
              "tarsel_texture/ingame_bg/ingame_move_03");
    EXPECT_EQ(RecollectionTextureLoader::Spin_Panel_Nerel_CenterTexture("Rolling"),
              "tarsel_texture/ui_texture/popup_character_03");
    EXPECT_EQ(RecollectionTextureLoader::Spin_Panel_Nerel_CenterTexture("GoBack"),
              "tarsel_texture/ui_texture/popup_character_03_1");
    EXPECT_EQ(RecollectionTextureLoader::EffectLight_PanelSpin("on"), "tarsel_texture/ui_texture/spin_on");
    EXPECT_EQ(RecollectionTextureLoader::EffectLight_PanelSpin("off"), "tarsel_texture/ui_texture/spin_off");
    // Pages count from 0 while the files count from 1, so page 0 is Epsode_01_1.
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(
            RecollectionTextureLoader::TexDate(1, p),
            "tarsel_texture/RecollectionTextureTestDelYes/Epsode_01/Epsode_01_" + std::to_string(p + 1));
    // The same number as the loading pictures 00 to 07 in the lists above.
    EXPECT_EQ(RecollectionTextureLoader::FakeLoadingCount(), 8);
    EXPECT_EQ(log.Count("texture preloader"), 0u);  // none of the lookups missed either
}
