#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ComponentRegistry.h"
#include "engine/ObjectBuilder.h"
#include "platform/sdl/SdlSoftwareTarget.h"
#include "ui/UILabel.h"
#include "ui/UILineRenderer.h"

using namespace engine;
using namespace engine::ui;
using UIRegistry = UIFixture;

TEST_F(UIRegistry, EveryUITypeIsMadeByItsTemplateName) {
    const char* names[] = {"UIRoot",          "UIPanel",           "UISprite",      "UILabel",
                           "UITexture",       "UIProgressBar",     "UISlider",      "BoxCollider",
                           "UIButton",        "UIEventListener",   "TweenPosition", "TweenScale",
                           "TweenAlpha",      "TweenRotation",     "TweenColor",    "UIAnimator",
                           "UITypewriter",    "UISpriteAnimation", "UIGrid",        "UIScrollList",
                           "UIParticleBurst", "UILineRenderer"};
    for (const char* n : names) {
        auto c = ComponentRegistry::Create(n);
        ASSERT_NE(c, nullptr) << n;
        EXPECT_EQ(c->TypeName(), n);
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
    l->pivot = Pivot::Top;
    l->color = Color::Black();
    l->overflow = platform::TextOverflow::Clamp;
    Frames();
    target.Render(ui.LastFrame());
    auto inked = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 200; x < 520; ++x)
                if (target.Pixel(x, y).r < 100) ++n;
        return n;
    };
    EXPECT_GT(inked(340, 395), 100);  // the first line
    EXPECT_EQ(inked(400, 700), 0);    // nothing after it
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
