/*
 * Checks the drawing path without a window: items are ordered in a list, textures are named by
 * ids, the reference space is fitted into the window, and a headless renderer keeps the frame for
 * lookups.
 */
#include <gtest/gtest.h>

#include "platform/draw/DrawList.h"
#include "platform/draw/HeadlessRenderer.h"
#include "platform/draw/Letterbox.h"

using namespace platform;

TEST(DrawList, SortsByLayerThenDepthThenTreeOrder) {
    DrawList list;
    auto add = [&](int layer, int depth, const char* tag) {
        DrawItem item;
        item.layer = layer;
        item.depth = depth;
        item.tag = tag;
        list.Add(item);
    };
    add(10, 0, "popup");
    add(0, 5, "hud-top");
    add(0, 1, "hud-a");
    // Same layer and depth as hud-a, so only the order of adding decides; the sort has to be
    // stable.
    add(0, 1, "hud-b");
    add(-1, 99, "background");
    list.Sort();
    std::vector<std::string> order;
    for (const auto& i : list.Items()) order.push_back(i.tag);
    EXPECT_EQ(order, (std::vector<std::string>{"background", "hud-a", "hud-b", "hud-top", "popup"}));
}

TEST(DrawList, TextureIdsAreStablePerPath) {
    const TextureId a = TextureIds::Get("Atlas/UI_Texture");
    EXPECT_EQ(TextureIds::Get("Atlas/UI_Texture"), a);
    EXPECT_NE(TextureIds::Get("Atlas/Blocks_Texture"), a);
    EXPECT_EQ(TextureIds::Path(a), "Atlas/UI_Texture");
    EXPECT_EQ(TextureIds::Get(""), kNoTexture);
    // An id that was not handed out gives an empty path; this relies on far fewer textures being
    // registered.
    EXPECT_EQ(TextureIds::Path(12345), "");
}

TEST(Letterbox, FitsTheReferenceSpaceIntoAnyWindow) {
    struct Case {
        int w, h;
        float scale, ox, oy;
    };
    // The smaller ratio wins and the spare space is halved. For 1920x1080 the ratios to 720x1280
    // are 2.667 and 0.84375; the width becomes 607.5, leaving 1312.5, or 656.25 on each side.
    const Case cases[] = {{720, 1280, 1, 0, 0},
                          {540, 960, 0.75f, 0, 0},
                          {1920, 1080, 0.84375f, 656.25f, 0},
                          {720, 2000, 1, 0, 360}};
    for (const auto& c : cases) {
        const Letterbox lb = Letterbox::For(c.w, c.h);
        EXPECT_FLOAT_EQ(lb.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(lb.offsetX, c.ox);
        EXPECT_FLOAT_EQ(lb.offsetY, c.oy);
        float rx, ry, px, py;
        lb.ToTarget(100, 200, px, py);
        lb.ToReference(px, py, rx, ry);
        EXPECT_NEAR(rx, 100, 1e-3);
        EXPECT_NEAR(ry, 200, 1e-3);
    }
}

TEST(HeadlessRenderer, KeepsTheLastFrameForQueries) {
    HeadlessRenderer r;
    DrawList list;
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.runs = {{"Hello ", {}}, {"world", {255, 0, 0, 255}}};
    text.tag = "Title";
    list.Add(text);
    r.Render(list);
    // The search text spans both runs, so the lookup has to join them.
    ASSERT_NE(r.FindText("Hello world"), nullptr);
    EXPECT_EQ(r.FindTag("Title")->runs[1].color, (DrawColor{255, 0, 0, 255}));
    EXPECT_EQ(r.FindText("nope"), nullptr);
    // An empty frame still counts, and it replaces the previous one entirely.
    r.Render(DrawList{});
    EXPECT_EQ(r.FindTag("Title"), nullptr);
    EXPECT_EQ(r.Frames(), 2);
}
