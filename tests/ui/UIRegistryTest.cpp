/*
 * Builds UI components by registry name, from a JSON template and directly on scene objects, then
 * checks what they hold and draw. The drawing tests set fields first, call Frames, and then read
 * the result, since a field changed after a frame shows up only in the next one. Geometry is read
 * from the headless renderer's last frame. The two label tests instead rasterise the frame from ui
 * into a software target and count dark pixels.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ComponentRegistry.h"
#include "engine/ObjectBuilder.h"
#include "platform/sdl/SdlSoftwareTarget.h"
#include "support/ScopedAssets.h"
#include "ui/UILabel.h"
#include "ui/UILineRenderer.h"
#include "ui/UIParticleBurst.h"

using namespace engine;
using namespace engine::ui;
using UIRegistry = UIFixture;

TEST_F(UIRegistry, EveryUITypeIsMadeByItsTemplateName) {
    // The list is kept by hand, so a newly registered type is covered here only once its name is
    // added.
    const char* names[] = {"UIRoot",          "UIPanel",           "UISprite",      "UILabel",
                           "UITexture",       "UIProgressBar",     "UISlider",      "BoxCollider",
                           "UIButton",        "UIEventListener",   "TweenPosition", "TweenScale",
                           "TweenAlpha",      "TweenRotation",     "TweenColor",    "UIAnimator",
                           "UITypewriter",    "UISpriteAnimation", "UIGrid",        "UIScrollList",
                           "UIParticleBurst", "UILineRenderer"};
    for (const char* n : names) {
        auto c = ComponentRegistry::Create(n);
        // A null result ends the test here, before the dereference below, so names later in the
        // list go unchecked.
        ASSERT_NE(c, nullptr) << n;
        EXPECT_EQ(c->TypeName(), n);
    }
}

// A burst reads only its own entry, so a template configures it once and copies it into each instance:
// every instance holds the entry's values, and one burst emitting leaves the next instance's untouched.
TEST_F(UIRegistry, ParticleBurstOfATemplateIsTheSameInEveryInstance) {
    testsupport::ScopedAssets assets;
    // The asset is stored with its .json ending but instantiated without it. The scalar fields
    // hold different numbers, so a copy that swaps two of them fails, and the two colours cover
    // both the hex and the array notation.
    assets.Put("Prefabs/Sparks.json", R"({ "name": "Sparks", "children": [ { "name": "Burst",
        "components": [ { "type": "UIParticleBurst", "sprite": "star", "count": 7, "lifetime": 0.25,
                          "speed": 120, "speedJitter": 0.5, "angle": 45, "spread": 90, "gravity": 10,
                          "startColor": "#ff0000", "endColor": [0, 0, 1, 0.5], "startSize": 30,
                          "endSize": 2, "playOnStart": true, "ignoreTimeScale": true, "depth": 4,
                          "size": [11, 13] } ] } ] })");
    ASSERT_NE(ComponentRegistry::Find("UIParticleBurst")->copy, nullptr);
    // Earlier instances stay alive under root, and have already emitted, when the next one is
    // made. State leaking from one into another would therefore show as a nonzero Alive() before
    // its first frame.
    for (int i = 0; i < 3; ++i) {
        GameObject* o = GameObject::Instantiate("Prefabs/Sparks", root);
        ASSERT_NE(o, nullptr) << i;
        auto* p = o->Find("Burst")->GetComponent<UIParticleBurst>();
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(p->sprite, "star") << i;
        EXPECT_EQ(p->count, 7) << i;
        EXPECT_FLOAT_EQ(p->lifetime, 0.25f) << i;
        EXPECT_FLOAT_EQ(p->speed, 120.0f) << i;
        EXPECT_FLOAT_EQ(p->speedJitter, 0.5f) << i;
        EXPECT_FLOAT_EQ(p->angle, 45.0f) << i;
        EXPECT_FLOAT_EQ(p->spread, 90.0f) << i;
        EXPECT_FLOAT_EQ(p->gravity, 10.0f) << i;
        EXPECT_EQ(p->startColor, (Color{1, 0, 0, 1})) << i;
        EXPECT_EQ(p->endColor, (Color{0, 0, 1, 0.5f})) << i;
        EXPECT_FLOAT_EQ(p->startSize, 30.0f) << i;
        EXPECT_FLOAT_EQ(p->endSize, 2.0f) << i;
        EXPECT_TRUE(p->playOnStart) << i;
        EXPECT_TRUE(p->ignoreTimeScale) << i;
        EXPECT_EQ(p->depth, 4) << i;
        EXPECT_FLOAT_EQ(p->width, 11.0f) << i;
        EXPECT_FLOAT_EQ(p->height, 13.0f) << i;
        // Started, it bursts once: each instance's own particles, none carried into the next.
        EXPECT_EQ(p->Alive(), 0) << i;
        Frames();
        EXPECT_EQ(p->Alive(), 7) << i;
    }
}

TEST_F(UIRegistry, LineRendererDrawsOneQuadPerSegmentBlendingItsColours) {
    auto* o = Make("Beam");
    auto* line = o->AddComponent<UILineRenderer>();
    line->points = {{0, 0}, {100, 0}, {100, 100}};
    line->lineWidth = 10;
    line->startColor = Color{1, 0, 0, 1};
    line->endColor = Color{0, 0, 1, 1};
    Frames();
    // Both segments share one draw item. Each brings its own four corners and two triangles, so
    // two segments give 2 * 4 = 8 vertices and 2 * 6 = 12 indices, with no vertices shared at the
    // bend.
    ASSERT_EQ(renderer.LastFrame().size(), 1u);
    const auto& mesh = renderer.LastFrame()[0];
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.indices.size(), 12u);
    // First segment along +x at the centre: its edges 5 units above and below (y down in pixels).
    EXPECT_FLOAT_EQ(mesh.vertices[0].x, 360.0f);
    EXPECT_FLOAT_EQ(std::abs(mesh.vertices[0].y - mesh.vertices[1].y), 10.0f);
    EXPECT_EQ(mesh.vertices[0].color, (platform::DrawColor{255, 0, 0, 255}));
    EXPECT_EQ(mesh.vertices[7].color, (platform::DrawColor{0, 0, 255, 255}));
}

TEST_F(UIRegistry, ClampedLabelDropsLinesBelowItsBox) {
    platform::SdlSoftwareTarget target;
    ASSERT_TRUE(target.Ok());
    auto* o = Make("Note");
    o->SetLocalPosition({0, 300, 0});
    auto* l = o->AddComponent<UILabel>();
    l->SetText("one two three four five six seven eight nine ten");
    l->fontSize = 40;
    l->width = 200;
    l->height = 50;
    // With the pivot at the top, the box hangs down from its object: UI y 300 is reference y 640 -
    // 300 = 340, so the box covers 340 to 390.
    l->pivot = Pivot::Top;
    l->color = Color::Black();
    l->overflow = platform::TextOverflow::Clamp;
    Frames();
    target.Render(ui.LastFrame());
    // Counts dark pixels in rows y0 up to but not including y1. Red alone is enough to tell black
    // ink from the light background, and the columns leave 60 pixels on either side of the 200
    // wide box.
    auto inked = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 200; x < 520; ++x)
                if (target.Pixel(x, y).r < 100) ++n;
        return n;
    };
    EXPECT_GT(inked(340, 395), 100);  // the first line
    EXPECT_EQ(inked(400, 700), 0);    // nothing after it
    // Only the overflow mode changes. Ink below the box now proves that the text was long enough
    // to need clamping, so the zero above was not just a short text.
    l->overflow = platform::TextOverflow::Wrap;
    Frames();
    target.Render(ui.LastFrame());
    EXPECT_GT(inked(400, 700), 100);  // wrapped lines run on below the box
}

TEST_F(UIRegistry, RotatedLabelTurnsAboutItsObject) {
    platform::SdlSoftwareTarget target;
    ASSERT_TRUE(target.Ok());
    auto* o = Make("Turned");
    o->SetLocalRotation({0, 0, 90});  // counter-clockwise: the line now runs upwards
    auto* l = o->AddComponent<UILabel>();
    l->SetText("MMMMMMMM");
    l->fontSize = 40;
    l->width = 400;
    l->height = 50;
    l->color = Color::Black();
    Frames();
    target.Render(ui.LastFrame());
    // Takes two corners, x before y, unlike the row-only helper of the previous test. Turned by 90
    // degrees about (360, 640), the 400 by 50 box covers x 335 to 385 and y 440 to 840.
    auto inked = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (target.Pixel(x, y).r < 100) ++n;
        return n;
    };
    EXPECT_GT(inked(330, 450, 390, 620), 300);  // above the centre, in a vertical band
    EXPECT_EQ(inked(450, 600, 720, 680), 0);    // nothing where the unturned line would run
}
