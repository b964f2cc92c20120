#include <gtest/gtest.h>

#include <memory>

#include "UIFixture.h"
#include "engine/ObjectBuilder.h"
#include "platform/sdl/SdlSoftwareTarget.h"
#include "ui/UIEventListener.h"
#include "ui/UILabel.h"
#include "ui/UIProgressBar.h"
#include "ui/UISprite.h"

using namespace engine;
using namespace engine::ui;

namespace {
struct UISample : UIFixture {
    GameObject* sample = nullptr;
    UISample() { sample = GameObject::Instantiate("Prefabs/Dev/UISample", root); }
};

// Pixels in a box that differ clearly from a colour.
int Differing(const platform::SdlSoftwareTarget& t, int x0, int y0, int x1, int y1, platform::DrawColor c) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto p = t.Pixel(x, y);
            if (std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) > 120) ++n;
        }
    return n;
}
}  // namespace

TEST_F(UISample, TemplateLoadsWithoutErrors) {
    EXPECT_TRUE(ObjectBuilder::Validate("Prefabs/Dev/UISample").empty());
    ASSERT_NE(sample, nullptr);
    EXPECT_NE(sample->Find("Popup/BtnOk")->GetComponent<UISprite>(), nullptr);
}

TEST_F(UISample, ClickingTheButtonRunsTheHandlerOnce) {
    ASSERT_NE(sample, nullptr);
    Frames(30);  // the open tween has finished
    GameObject* ok = sample->Find("Popup/BtnOk");
    int clicks = 0;
    UIEventListener::Get(ok)->onClick = [&](GameObject* o) {
        EXPECT_EQ(o->Name(), "BtnOk");
        ++clicks;
    };
    ASSERT_TRUE(ui.ClickObject(ok));
    Frames(2);
    EXPECT_EQ(clicks, 1);
    // Elsewhere on the popup the dim layer takes the touch.
    ui.Input().Click({0, 500});
    Frames();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.HitTest({0, 500})->Name(), "BackSprite");
}

TEST_F(UISample, HeadlessFrameKeepsTextsSpritesAndValues) {
    ASSERT_NE(sample, nullptr);
    Frames(30);
    EXPECT_NE(renderer.FindText("こんにちは、世界！"), nullptr);
    EXPECT_NE(renderer.FindText("Hello, world!"), nullptr);
    EXPECT_NE(renderer.FindTag("block_purple"), nullptr);
    EXPECT_FLOAT_EQ(sample->Find("Popup/Progress")->GetComponent<UIProgressBar>()->Value(), 0.65f);
    EXPECT_FLOAT_EQ(sample->Find("Popup")->LocalScale().x, 1.0f);
    // The block's rotation tween moves it between frames.
    const float before = sample->Find("Popup/Block")->LocalRotation().z;
    Frames(5);
    EXPECT_NE(sample->Find("Popup/Block")->LocalRotation().z, before);
}

TEST_F(UISample, ScreenshotShowsTheSpriteAndTheLabelWhereTheyBelong) {
    ASSERT_NE(sample, nullptr);
    Frames(30);
    platform::SdlSoftwareTarget target;
    ASSERT_TRUE(target.Ok());
    target.Render(ui.LastFrame());
    // The purple block at UI (0, -20) = reference (360, 660).
    const auto centre = target.Pixel(360, 665);
    EXPECT_GT(centre.r, 110);
    EXPECT_LT(centre.g, 100);
    EXPECT_GT(centre.b, 140);
    // The Japanese label at UI (0, 290) = reference y 350: dark ink on the cream panel.
    const platform::DrawColor cream{255, 246, 230, 255};
    EXPECT_GT(Differing(target, 170, 330, 550, 385, cream), 800);
    // Between the label lines and the bar: only the panel.
    EXPECT_EQ(Differing(target, 150, 445, 570, 470, cream), 0);
    // The OK button is green.
    const auto ok = target.Pixel(300, 920);
    EXPECT_GT(ok.g, 150);
    EXPECT_LT(ok.r, 120);
}

TEST_F(UISample, AWideWindowLetterboxesAndClicksLandWhereTheButtonIsDrawn) {
    ASSERT_NE(sample, nullptr);
    Frames(30);
    const int w = 1000, h = 600;  // wider than the reference: bars left and right
    platform::SdlSoftwareTarget target(w, h);
    ASSERT_TRUE(target.Ok());
    target.Render(ui.LastFrame());
    EXPECT_EQ(target.Pixel(100, 300), (platform::DrawColor{0, 0, 0, 255}));
    EXPECT_EQ(target.Pixel(900, 300), (platform::DrawColor{0, 0, 0, 255}));
    // Find the red close button in the picture.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto p = target.Pixel(x, y);
            if (p.r > 200 && p.g < 100 && p.b > 65 && p.b < 100) {  // #E8574E
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    ASSERT_GE(x1, x0);
    // Right of the centre, where a stretched mapping would place it elsewhere.
    EXPECT_GT(x0, 600);
    EXPECT_LT(x1, 670);

    int closes = 0;
    UIEventListener::Get(sample->Find("Popup/BtnClose"))->onClick = [&](GameObject*) { ++closes; };
    const float cx = (x0 + x1) / 2.0f, cy = (y0 + y1) / 2.0f;
    using Type = platform::InputEvent::Type;
    ui.Input().Push({Type::PointerDown, cx, cy}, w, h);
    ui.Input().Push({Type::PointerUp, cx, cy}, w, h);
    Frames(2);
    EXPECT_EQ(closes, 1);
}

TEST_F(UISample, TwoSoftwareTargetsCanLiveAndEndInAnyOrder) {
    ASSERT_NE(sample, nullptr);
    Frames(2);
    auto first = std::make_unique<platform::SdlSoftwareTarget>();
    {
        platform::SdlSoftwareTarget second;
        ASSERT_TRUE(second.Ok());
        second.Render(ui.LastFrame());
    }
    // The first target's fonts must survive the second one's end.
    first->Render(ui.LastFrame());
    const platform::DrawColor cream{255, 246, 230, 255};
    EXPECT_GT(Differing(*first, 170, 330, 550, 385, cream), 800);
    first.reset();
}
