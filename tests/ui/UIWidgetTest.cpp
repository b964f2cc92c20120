/*
 * Checks the draw items that sprites, labels, panels and textures hand to the renderer, along with
 * template parsing and colour markup. Most of the tests set fields, run Frames and look an item up
 * by sprite name, object name or text. UI units have their origin at the screen centre with y up,
 * while items use reference pixels with y down, so a point (x, y) lands at (360 + x, 640 - y). An
 * item pointer belongs to the frame it was found in and is looked up again after further frames.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/Log.h"
#include "engine/TemplateContext.h"
#include "ui/ColorMarkup.h"
#include "ui/UILabel.h"
#include "ui/UIPanel.h"
#include "ui/UIProgressBar.h"
#include "ui/UISprite.h"
#include "ui/UITexture.h"

using namespace engine;
using namespace engine::ui;
using UIWidgets = UIFixture;

TEST_F(UIWidgets, SpriteLandsInReferencePixelsFromUIUnits) {
    auto* o = Make("Button");
    o->SetLocalPosition({100, 200, 0});
    auto* s = o->AddComponent<UISprite>();
    s->SetSpriteName("btn_green");
    // Takes the size from the sprite, so the sprite name has to be set first.
    s->MakePixelPerfect();
    EXPECT_FLOAT_EQ(s->width, 150.0f);  // 300 px drawn at 2x
    Frames();
    const auto* item = renderer.FindTag("btn_green");
    ASSERT_NE(item, nullptr);
    // Centre pivot at (100, 200) UI units = (460, 440) reference pixels.
    EXPECT_FLOAT_EQ(item->dst.x, 460.0f - 75.0f);
    EXPECT_FLOAT_EQ(item->dst.w, 150.0f);
    EXPECT_NEAR(item->dst.y + item->dst.h / 2, 440.0f, 1e-3);
    EXPECT_EQ(item->object, "Button");
}

TEST_F(UIWidgets, AFlippedSpriteIsDrawnMirroredInPlace) {
    // The first three flags are the input, the last two the expected mirroring. A negative x scale
    // and flipX cancel out, so exactly one of them must be set for a horizontal mirror.
    const struct {
        bool flipX, flipY, scaledX;
        bool mirroredX, mirroredY;
    } cases[] = {{false, false, false, false, false},
                 {true, false, false, true, false},
                 {false, true, false, false, true},
                 {true, true, false, true, true},
                 {true, false, true, false, false}};  // a mirrored object mirrors the flip back
    for (const auto& c : cases) {
        auto* o = Make("Flipped");
        o->SetLocalPosition({100, 200, 0});
        if (c.scaledX) o->SetLocalScale({-1, 1, 1});
        auto* s = o->AddComponent<UISprite>();
        s->SetSpriteName("btn_green");
        s->MakePixelPerfect();
        s->flipX = c.flipX;
        s->flipY = c.flipY;
        Frames();
        const auto* item = renderer.FindTag("btn_green");
        ASSERT_NE(item, nullptr) << c.flipX << c.flipY << c.scaledX;
        // Mirroring is carried by the flags alone: the rectangle keeps its left edge and a
        // positive width even when the object's scale is -1.
        EXPECT_FLOAT_EQ(item->dst.x, 460.0f - 75.0f);
        EXPECT_FLOAT_EQ(item->dst.w, 150.0f);
        EXPECT_EQ(item->flipX, c.mirroredX) << c.flipX << c.flipY << c.scaledX;
        EXPECT_EQ(item->flipY, c.mirroredY) << c.flipX << c.flipY << c.scaledX;
        // The next case looks up the same sprite name, so a leftover object could be found in its
        // place.
        engine::GameObject::Destroy(o);
        Frames();
    }
}

TEST_F(UIWidgets, OrderIsPanelDepthThenWidgetDepthThenTreeOrder) {
    auto* popup = Make("Popup");
    popup->AddComponent<UIPanel>()->depth = 10;
    auto* hud = Make("Hud");
    hud->AddComponent<UIPanel>()->depth = 1;
    auto add = [&](GameObject* parent, const char* name, const char* sprite, int depth) {
        auto* s = Make(name, parent)->AddComponent<UISprite>();
        s->SetSpriteName(sprite);
        s->depth = depth;
    };
    // Creation order is deliberately not the drawing order. PopupBack comes first and has the
    // lowest widget depth, yet its panel's depth of 10 puts it last. HudTop is made before HudA
    // and HudB but has a greater depth, and those two tie at 1, so their order in the tree
    // decides.
    add(popup, "PopupBack", "panel", 0);
    add(hud, "HudTop", "frame", 5);
    add(hud, "HudA", "white", 1);
    add(hud, "HudB", "dim", 1);
    Frames();
    std::vector<std::string> order;
    for (const auto& i : renderer.LastFrame()) order.push_back(i.object);
    EXPECT_EQ(order, (std::vector<std::string>{"HudA", "HudB", "HudTop", "PopupBack"}));
}

TEST_F(UIWidgets, AlphaMultipliesThroughPanelsAndParentWidgets) {
    auto* panel = Make("Panel");
    panel->AddComponent<UIPanel>()->alpha = 0.5f;
    auto* back = Make("Back", panel)->AddComponent<UISprite>();
    back->SetSpriteName("panel");
    back->color.a = 0.5f;
    auto* child = Make("Child", back->GetGameObject())->AddComponent<UISprite>();
    child->SetSpriteName("white");
    Frames();
    EXPECT_EQ(renderer.FindObject("Back")->color.a, 64);   // 0.5 * 0.5
    // The child's own alpha is 1, so it ends up with its parent's combined 0.25, and 0.25 * 255 =
    // 63.75 rounds to 64.
    EXPECT_EQ(renderer.FindObject("Child")->color.a, 64);  // inherits its parent's
    panel->SetActive(false);
    Frames();
    EXPECT_EQ(renderer.FindObject("Back"), nullptr);
}

TEST_F(UIWidgets, SlicedKeepsBordersAndFilledCutsBySide) {
    auto* o = Make("Bar");
    auto* s = o->AddComponent<UISprite>();
    s->SetSpriteName("panel");
    s->type = UISprite::Type::Sliced;
    s->width = 400;
    s->height = 200;
    Frames();
    // A sliced sprite becomes a 3 by 3 set of pieces. Only the middle ones stretch: of the 400
    // width, the two borders keep 24 each and the centre takes 352.
    EXPECT_EQ(renderer.LastFrame().size(), 9u);
    float minW = 1e9f;
    for (const auto& i : renderer.LastFrame()) minW = std::min(minW, i.dst.w);
    EXPECT_FLOAT_EQ(minW, 24.0f);  // 48 px border at 2x stays 24 units
    s->type = UISprite::Type::Filled;
    s->fillAmount = 0.25f;
    Frames();
    ASSERT_EQ(renderer.LastFrame().size(), 1u);
    // A quarter of 400 is 100, and the cut keeps the left edge at 360 - 200 = 160 instead of
    // centring the remainder.
    EXPECT_FLOAT_EQ(renderer.LastFrame()[0].dst.w, 100.0f);
    EXPECT_FLOAT_EQ(renderer.LastFrame()[0].dst.x, 360.0f - 200.0f);
    s->fillDirection = UISprite::FillDirection::Radial360;
    Frames();
    ASSERT_EQ(renderer.LastFrame().size(), 1u);
    // A radial cut is generally not a rectangle, so it is sent as a mesh, still as a single item.
    EXPECT_EQ(renderer.LastFrame()[0].kind, platform::DrawItem::Kind::Mesh);
}

TEST_F(UIWidgets, MissingSpriteLogsOnceAndDrawsNothing) {
    LogCapture log;
    Make("X")->AddComponent<UISprite>()->SetSpriteName("no_such_sprite");
    // Several frames are run because the missing sprite is met again in each, and the log must not
    // grow with them.
    Frames(3);
    EXPECT_TRUE(renderer.LastFrame().empty());
    EXPECT_EQ(log.Count("Missing sprite: no_such_sprite"), 1u);
}

TEST_F(UIWidgets, LabelMarkupBecomesColouredRuns) {
    auto* l = Make("Title")->AddComponent<UILabel>();
    l->SetText("Get [ff0000]3[-] stars");
    l->color = Color{0, 0, 1, 1};
    Frames();
    const auto* item = renderer.FindText("Get 3 stars");
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->runs.size(), 3u);
    EXPECT_EQ(item->runs[0].color, (platform::DrawColor{0, 0, 255, 255}));
    // Tag and label colours multiply per channel: (1, 0, 0) times (0, 0, 1) leaves black.
    EXPECT_EQ(item->runs[1].color, (platform::DrawColor{0, 0, 0, 255}));  // red tinted by blue
    l->supportEncoding = false;
    Frames();
    EXPECT_NE(renderer.FindText("Get [ff0000]3[-] stars"), nullptr);
}

TEST(ColorMarkup, TagsNestAndBadTagsStayText) {
    struct Case {
        std::string text, plain;
        size_t runs;
    };
    // Colours nest like a stack. In the first case b is green, the first [-] returns c to red and
    // the second returns d to the base colour, which makes four runs. A surplus [-] is dropped
    // without effect, whereas a tag with non-hex digits or no closing bracket is kept as ordinary
    // text. Eight digits add an alpha.
    const Case cases[] = {
        {"[ff0000]a[00ff00]b[-]c[-]d", "abcd", 4},
        {"[zzzzzz]x", "[zzzzzz]x", 1},
        {"[-][-]x", "x", 1},
        {"[ff000080]half", "half", 1},
        {"a[ff0000", "a[ff0000", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorMarkup::Strip(c.text), c.plain) << c.text;
        EXPECT_EQ(ColorMarkup::Parse(c.text, Color::White(), 1, true).size(), c.runs) << c.text;
    }
    EXPECT_EQ(ColorMarkup::Parse("[ff000080]half", Color::White(), 1, true)[0].color.a, 128);
}

TEST_F(UIWidgets, LabelTextIdGoesThroughTheLookup) {
    // The lookup must be in place before Configure, which resolves the id at once, without a
    // frame.
    UILabel::SetTextLookup([](const std::string& id) { return id == "Popup_Pause_Title" ? "Pause" : ""; });
    auto* o = Make("L");
    auto* l = o->AddComponent<UILabel>();
    nlohmann::json def = {{"type", "UILabel"}, {"textId", "Popup_Pause_Title"}, {"fontSize", 48}};
    std::vector<std::string> errors;
    TemplateContext ctx("test", o, {}, errors);
    l->Configure(def, ctx);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(l->Text(), "Pause");
    EXPECT_FLOAT_EQ(l->fontSize, 48.0f);
    // The lookup is static and shared by the labels, so it is cleared for later tests. The checks
    // above are EXPECTs, which let the test reach this line even when one fails.
    UILabel::SetTextLookup(nullptr);
}

TEST_F(UIWidgets, BadTemplateFieldsAreErrorsNamingTheField) {
    auto* o = Make("S");
    auto* s = o->AddComponent<UISprite>();
    nlohmann::json def = {
        {"type", "UISprite"}, {"sprite", "white"}, {"color", "#12"}, {"spriteType", "Tiled"}};
    std::vector<std::string> errors;
    TemplateContext ctx("Prefabs/Test", o, {}, errors);
    s->Configure(def, ctx);
    // One bad field does not stop the reading of the others. The count is asserted because the
    // lines below index into the list.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("color"), std::string::npos);
    EXPECT_NE(errors[1].find("spriteType"), std::string::npos);
}

TEST_F(UIWidgets, ProgressBarDrivesItsForeground) {
    auto* bar = Make("Bar");
    auto* fill = Make("Fill", bar)->AddComponent<UISprite>();
    fill->SetSpriteName("bar_fill");
    fill->type = UISprite::Type::Filled;
    auto* pb = bar->AddComponent<UIProgressBar>();
    pb->foregroundPath = "Fill";
    std::vector<float> seen;
    pb->onChange.push_back([&](float v) { seen.push_back(v); });
    pb->SetValue(0.4f);
    // SetValue finds the foreground by its path and updates it directly, so no frame is needed
    // here.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.4f);
    pb->SetValue(0.4f);
    pb->SetValue(7.0f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
    // Repeating 0.4 reports nothing, and 7 is reported as the clamped 1.
    EXPECT_EQ(seen, (std::vector<float>{0.4f, 1.0f}));
    pb->numberOfSteps = 3;
    pb->SetValue(0.3f);
    // Three steps allow 0, 0.5 and 1, and 0.3 snaps to the nearest, 0.5.
    EXPECT_FLOAT_EQ(pb->Value(), 0.5f);
}

TEST_F(UIWidgets, ClipRectangleOfThePanelReachesItsItems) {
    auto* view = Make("View");
    auto* p = view->AddComponent<UIPanel>();
    p->clipping = true;
    p->clipSize = {200, 100};
    Make("Cell", view)->AddComponent<UISprite>()->SetSpriteName("white");
    Frames();
    const auto* item = renderer.FindObject("Cell");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->clipped);
    // The clip area is centred on the panel: left is 360 - 100 = 260 and top is 640 - 50 = 590.
    EXPECT_FLOAT_EQ(item->clip.x, 260.0f);
    EXPECT_FLOAT_EQ(item->clip.w, 200.0f);
    EXPECT_FLOAT_EQ(item->clip.y, 590.0f);
}

TEST_F(UIWidgets, TextureFromBytesIsDrawnByItsName) {
    auto* t = Make("Banner")->AddComponent<UITexture>();
    t->SetTextureBytes("Banner/1", {1, 2, 3});
    t->uvW = 0.5f;
    Frames();
    const auto* item = renderer.FindTag("Banner/1");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->srcUV);
    EXPECT_FLOAT_EQ(item->src.w, 0.5f);
    const int v = platform::TextureIds::Version(item->texture);
    t->SetTextureBytes("Banner/1", {4, 5});
    // New bytes under the same name keep the texture id and raise its version by one. The item is
    // still usable because no frame has run since it was found.
    EXPECT_EQ(platform::TextureIds::Version(item->texture), v + 1);
}
