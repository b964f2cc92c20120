/*
 * Renders short draw lists into an offscreen software target and reads pixels back to see what
 * landed where. Item positions are in a 720 x 1280 reference space, which a smaller target scales
 * down. Each test fills a DrawList, calls Render, and only then samples single pixels or counts
 * the changed ones in a box. Boxes that must stay empty matter as much as the inked ones, since
 * they catch text or shapes that spill over.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSoftwareTarget.h"

using namespace platform;

namespace {
// Counts pixels in a box that differ clearly from the background.
int Inked(const SdlSoftwareTarget& t, int x0, int y0, int x1, int y1, DrawColor bg) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const DrawColor c = t.Pixel(x, y);
            // Differences are summed over the three channels. Full text colour on the usual
            // background gives 230 + 220 + 205 = 655, so faint antialiased edges at or below 90
            // are not counted.
            if (std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) > 90) ++n;
        }
    return n;
}
DrawItem Text(const std::string& s, float x, float y, float size) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.runs = {{s, {20, 20, 20, 255}}};
    // Width and height stay 0 here; a test that needs wrapping sets the width itself.
    item.dst = {x, y, 0, 0};
    item.fontSize = size;
    return item;
}
}  // namespace

TEST(SdlRenderer, DrawsAnAtlasSpriteWithItsColourWhereItBelongs) {
    SdlSoftwareTarget target(360, 640);  // half size: everything lands at half the reference position
    ASSERT_TRUE(target.Ok());
    auto map = nlohmann::json::parse(engine::Resources::LoadText("Atlas/UI"));
    const auto& r = map["sprites"]["btn_green"];
    DrawList list;
    DrawItem quad;
    quad.texture = TextureIds::Get(map["texture"]);
    quad.src = {r["x"], r["y"], r["w"], r["h"]};
    quad.dst = {200, 400, 300, 122};
    list.Add(quad);
    DrawItem fill;
    // No texture is set, so the box is filled with its plain colour.
    fill.dst = {0, 1000, 100, 100};
    fill.color = {0, 0, 255, 255};
    list.Add(fill);
    target.Render(list);
    // The reference point (350, 490) lies inside the sprite, which spans 200..500 by 400..522.
    // Halved for this target it becomes pixel (175, 245).
    const DrawColor centre = target.Pixel((200 + 150) / 2, (400 + 90) / 2);
    EXPECT_GT(centre.g, 150);
    EXPECT_LT(centre.r, 120);
    EXPECT_EQ(target.Pixel(25, 525), (DrawColor{0, 0, 255, 255}));
    EXPECT_EQ(target.Pixel(5, 5), (DrawColor{250, 240, 225, 255}));  // background
}

TEST(SdlRenderer, DrawsJapaneseKoreanAndLatinText) {
    SdlSoftwareTarget target;
    ASSERT_TRUE(target.Ok());
    DrawList list;
    list.Add(Text("こんにちは", 100, 100, 48));
    list.Add(Text("안녕하세요", 100, 300, 48));
    list.Add(Text("Hello", 100, 500, 48));
    target.Render(list);
    const DrawColor bg{250, 240, 225, 255};
    EXPECT_GT(Inked(target, 100, 100, 360, 170, bg), 400);
    EXPECT_GT(Inked(target, 100, 300, 360, 370, bg), 400);
    EXPECT_GT(Inked(target, 100, 500, 300, 570, bg), 300);
    // The gap between the first two lines must be untouched, so the ink counted above belongs to
    // each line and not to a neighbour.
    EXPECT_EQ(Inked(target, 100, 180, 360, 280, bg), 0);
}

TEST(SdlRenderer, CentredTextWrapsInsideItsWidthAndClipRectCuts) {
    SdlSoftwareTarget target;
    ASSERT_TRUE(target.Ok());
    DrawList list;
    // For centred text dst.x is the middle of the box, not its left edge: 360 with a width of 200
    // covers 260..460. The empty checks below leave 10 pixels of slack on both sides.
    DrawItem t = Text("one two three four five six seven", 360, 100, 40);
    t.dst.w = 200;
    t.align = TextAlign::Center;
    list.Add(t);
    DrawItem clipped = Text("CLIPPED", 100, 800, 60);
    clipped.clipped = true;
    // The clip rectangle ends at y 700 and the text starts at y 800, so none of it may appear.
    clipped.clip = {0, 0, 720, 700};
    list.Add(clipped);
    target.Render(list);
    const DrawColor bg{250, 240, 225, 255};
    EXPECT_EQ(Inked(target, 0, 100, 250, 600, bg), 0);      // nothing left of the box
    EXPECT_EQ(Inked(target, 470, 100, 720, 600, bg), 0);    // nothing right of it
    EXPECT_GT(Inked(target, 260, 200, 460, 400, bg), 200);  // later lines below the first
    EXPECT_EQ(Inked(target, 0, 780, 720, 900, bg), 0);
}

// Outline and shadow draw the effect colour around or behind the glyphs; a plain label has none.
TEST(SdlRenderer, OutlineAndShadowShowTheirColour) {
    const DrawColor bg{250, 240, 225, 255};
    auto reds = [](const SdlSoftwareTarget& t, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const DrawColor c = t.Pixel(x, y);
                // Neither the dark text nor the light background passes this test, and a blend of
                // the two stays too grey to pass, so only the effect colour is counted.
                if (c.r > 180 && c.g < 90 && c.b < 90) ++n;
            }
        return n;
    };
    struct Case {
        TextEffect effect;
        bool wantRed;
    };
    for (const Case& tc : {Case{TextEffect::None, false}, Case{TextEffect::Outline, true},
                           Case{TextEffect::Shadow, true}}) {
        SdlSoftwareTarget target;
        ASSERT_TRUE(target.Ok());
        DrawList list;
        DrawItem t = Text("HOLD", 100, 100, 60);
        t.effect = tc.effect;
        // The colour is set for the None case too, which shows that the effect, not the colour,
        // decides whether red is drawn.
        t.effectColor = {220, 20, 20, 255};
        t.effectDistance = 3.0f;
        list.Add(t);
        target.Render(list);
        EXPECT_GT(Inked(target, 100, 100, 400, 180, bg), 300) << static_cast<int>(tc.effect);
        // The box starts 10 pixels before the text origin so that an outline on the left and top
        // edges is counted as well.
        const int red = reds(target, 90, 90, 420, 190);
        if (tc.wantRed)
            EXPECT_GT(red, 100) << static_cast<int>(tc.effect);
        else
            EXPECT_EQ(red, 0);
    }
}

// Lines and particles reach the renderer as coloured meshes.
TEST(SdlRenderer, DrawsAColouredMesh) {
    SdlSoftwareTarget target;
    ASSERT_TRUE(target.Ok());
    DrawList list;
    DrawItem mesh;
    mesh.kind = DrawItem::Kind::Mesh;
    const DrawColor green{10, 200, 30, 255};
    // A horizontal band 100..600 x 300..320: two triangles.
    mesh.vertices = {{100, 300, 0, 0, green}, {600, 300, 0, 0, green}, {600, 320, 0, 0, green},
                     {100, 320, 0, 0, green}};
    // Both triangles share the diagonal from corner 0 to corner 2, so four vertices are enough.
    mesh.indices = {0, 1, 2, 0, 2, 3};
    list.Add(mesh);
    target.Render(list);
    EXPECT_EQ(target.Pixel(350, 310), green);
    EXPECT_EQ(target.Pixel(120, 305), green);
    // This point is 20 pixels below the band and the next one 50 pixels to its right, so the mesh
    // must not bleed outside its corners.
    EXPECT_EQ(target.Pixel(350, 340), (DrawColor{250, 240, 225, 255}));
    EXPECT_EQ(target.Pixel(650, 310), (DrawColor{250, 240, 225, 255}));
}

TEST(SdlRenderer, MissingTextureLogsAndDrawsNothing) {
    engine::LogCapture log;
    SdlSoftwareTarget target(72, 128);
    DrawList list;
    DrawItem quad;
    quad.texture = TextureIds::Get("Atlas/NoSuchSheet");
    quad.src = {0, 0, 10, 10};
    // The quad covers the whole reference area, so if anything were drawn in place of the texture,
    // the centre pixel would show it.
    quad.dst = {0, 0, 720, 1280};
    list.Add(quad);
    target.Render(list);
    // The second render must not log again: a missing texture is reported once, not on each frame.
    target.Render(list);
    EXPECT_EQ(log.Count("NoSuchSheet"), 1u);
    EXPECT_EQ(target.Pixel(36, 64), (DrawColor{250, 240, 225, 255}));
}

TEST(SdlSoftwareTarget, SavesThePng) {
    SdlSoftwareTarget target(72, 128);
    target.Render(DrawList{});
    const std::string path = testing::TempDir() + "/tq-shot.png";
    ASSERT_TRUE(target.SavePng(path));
    std::ifstream in(path, std::ios::binary);
    char sig[8] = {};
    in.read(sig, 8);
    // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}
