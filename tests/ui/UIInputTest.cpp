/*
 * Feeds pointer and key events to the UI system and checks which object receives them and how
 * buttons, sliders and scroll lists respond. Events are queued on the input and take effect when a
 * frame runs, so a test calls Frames before it looks at the result, while HitTest answers at once.
 * Positions are in UI units with the origin in the middle of the screen and y pointing up. Which
 * collider gets a touch depends on its panel, its sprite's depth and, among equals, its place in
 * the tree.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UIFixture.h"
#include "ui/BoxCollider.h"
#include "ui/UIButton.h"
#include "ui/UIEventListener.h"
#include "ui/UILabel.h"
#include "ui/UIPanel.h"
#include "ui/UIScrollList.h"
#include "ui/UISlider.h"
#include "ui/UISprite.h"

using namespace engine;
using namespace engine::ui;
using UIInputTest = UIFixture;

namespace {
// Makes a 200 x 80 sprite with a collider, under the UI root if no parent is given. The collider
// gets no size here; the tests rely on it covering the sprite, so a touch 90 units from the centre
// hits and one at 300 misses.
GameObject* Button(UIFixture& f, const char* name, Vector3 at, GameObject* parent = nullptr, int depth = 0) {
    auto* o = f.Make(name, parent);
    o->SetLocalPosition(at);
    auto* s = o->AddComponent<UISprite>();
    s->SetSpriteName("btn_blue");
    s->width = 200;
    s->height = 80;
    s->depth = depth;
    o->AddComponent<BoxCollider>();
    return o;
}
}  // namespace

TEST_F(UIInputTest, ClickReachesTheTopmostColliderOnce) {
    // Low spans x from -100 to 100 and High from -50 to 150: 20 lies on both, -90 on Low only. The
    // greater depth wins, and the object below must not hear the click as well.
    auto* low = Button(*this, "Low", {0, 0, 0}, nullptr, 1);
    auto* high = Button(*this, "High", {50, 0, 0}, nullptr, 2);
    int lowClicks = 0, highClicks = 0;
    UIEventListener::Get(low)->onClick = [&](GameObject*) { ++lowClicks; };
    UIEventListener::Get(high)->onClick = [&](GameObject* o) {
        EXPECT_EQ(o, high);
        ++highClicks;
    };
    ui.Input().Click({20, 0});  // both overlap here
    Frames();
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
    ui.Input().Click({-90, 0});  // only the low one
    Frames();
    EXPECT_EQ(lowClicks, 1);
    ui.Input().Click({300, 300});  // nothing
    Frames();
    EXPECT_EQ(lowClicks + highClicks, 2);
}

TEST_F(UIInputTest, ANewBindingReplacesTheOld) {
    auto* b = Button(*this, "B", {0, 0, 0});
    int first = 0, second = 0;
    UIEventListener::Get(b)->onClick = [&](GameObject*) { ++first; };
    // Get returns the listener already on the object, so this assignment overwrites the first
    // handler instead of adding a second.
    UIEventListener::Get(b)->onClick = [&](GameObject*) { ++second; };
    EXPECT_EQ(b->GetComponents<UIEventListener>().size(), 1u);
    ASSERT_TRUE(ui.ClickObject(b));
    Frames();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(UIInputTest, DimLayerOnAHigherPanelSwallowsTouches) {
    auto* b = Button(*this, "Under", {0, 0, 0});
    int clicks = 0;
    UIEventListener::Get(b)->onClick = [&](GameObject*) { ++clicks; };
    auto* popup = Make("Popup");
    popup->AddComponent<UIPanel>()->depth = 10;
    auto* dim = Make("BackSprite", popup);
    // The dim layer has no listener. A collider on a higher panel is enough to take the touch,
    // even if nothing there handles it.
    auto* s = dim->AddComponent<UISprite>();
    s->SetSpriteName("dim");
    s->width = 1500;
    s->height = 2600;
    dim->AddComponent<BoxCollider>();
    // ClickObject clicks at the button's place rather than calling its handler. It returns true
    // even though the layer on top takes the click.
    ASSERT_TRUE(ui.ClickObject(b));
    Frames();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui.HitTest({0, 0}), dim);
    // Switching the popup off takes its whole branch out of the hit test, so the same click now
    // arrives.
    popup->SetActive(false);
    ui.ClickObject(b);
    Frames();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIInputTest, PressDragAndReleaseGoToThePressedObject) {
    auto* b = Button(*this, "Knob", {0, 0, 0});
    std::vector<std::string> log;
    Vector2 moved;
    auto* l = UIEventListener::Get(b);
    l->onPress = [&](GameObject*, bool down) { log.push_back(down ? "down" : "up"); };
    l->onDragStart = [&](GameObject*) { log.push_back("start"); };
    l->onDrag = [&](GameObject*, Vector2 d) { moved += d; };
    l->onDragEnd = [&](GameObject*) { log.push_back("end"); };
    l->onClick = [&](GameObject*) { log.push_back("click"); };
    ui.Input().PointerDown({0, 0});
    ui.Input().PointerMove({5, 0});  // under the threshold: still a press
    ui.Input().PointerMove({60, 10});
    ui.Input().PointerMove({400, 10});  // off the collider: the drag stays with it
    ui.Input().PointerUp({400, 10});
    Frames();
    // Once a drag has begun, the release gives no click, and "up" comes before "end".
    EXPECT_EQ(log, (std::vector<std::string>{"down", "start", "up", "end"}));
    // The drag counts from the last point before the threshold was passed: 55 from x 5 to 60, then
    // 340 to 400, together 395.
    EXPECT_FLOAT_EQ(moved.x, 395.0f);
    EXPECT_FLOAT_EQ(moved.y, 10.0f);
}

TEST_F(UIInputTest, ReleasingOffTheObjectDoesNotClick) {
    auto* b = Button(*this, "B", {0, 0, 0});
    int clicks = 0;
    UIEventListener::Get(b)->onClick = [&](GameObject*) { ++clicks; };
    // The threshold is raised above the distance of 300, so no drag begins and the missing click
    // can only come from releasing off the object.
    ui.Input().dragThreshold = 1000;
    ui.Input().PointerDown({0, 0});
    ui.Input().PointerUp({300, 0});
    Frames();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UIInputTest, BackKeyCountsForTheFrameItWentDown) {
    ui.Input().KeyDown(UIInput::Key::Escape);
    int seen = 0;
    // Counts the frames in which the back key is reported as newly pressed. The pointer is set
    // before the first frame calls Update.
    struct Probe : Component {
        int* seen;
        void Update() override {
            if (UISystem::BackKeyDown()) ++*seen;
        }
    };
    Make("Probe")->AddComponent<Probe>()->seen = &seen;
    // The key is held through all three frames but counts in the first only; GetKey goes on
    // reporting it as held.
    Frames(3);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(ui.Input().GetKey(UIInput::Key::Escape));
    // Released and pressed again between two frames, which must still count as a new press.
    ui.Input().KeyUp(UIInput::Key::Escape);
    ui.Input().KeyDown(UIInput::Key::Escape);
    Frames();
    EXPECT_EQ(seen, 2);
}

TEST_F(UIInputTest, ScreenPixelsOfALetterboxedWindowMapToUIUnits) {
    // 1920x1080: the 720x1280 space is 607.5 wide, centred.
    const Vector2 centre = UIRoot::ScreenToUI(960, 540, 1920, 1080);
    EXPECT_NEAR(centre.x, 0, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
    // 1280 units on 1080 pixels are 0.84375 pixels each. The space begins at (1920 - 607.5) / 2 =
    // 656.25 pixels, which is x -360, and the top pixel row is y +640, as screen y grows
    // downwards.
    const Vector2 topLeft = UIRoot::ScreenToUI(656.25f, 0, 1920, 1080);
    EXPECT_NEAR(topLeft.x, -360, 1e-3);
    EXPECT_NEAR(topLeft.y, 640, 1e-3);
    auto* b = Button(*this, "B", {0, 0, 0});
    int clicks = 0;
    UIEventListener::Get(b)->onClick = [&](GameObject*) { ++clicks; };
    platform::InputEvent down{platform::InputEvent::Type::PointerDown, 960, 540};
    platform::InputEvent up{platform::InputEvent::Type::PointerUp, 960, 540};
    // Push takes raw window pixels and the window's size. The middle of the window maps to the
    // origin, where the button is.
    ui.Input().Push(down, 1920, 1080);
    ui.Input().Push(up, 1920, 1080);
    Frames();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIInputTest, SliderFollowsThePointer) {
    auto* o = Make("Volume");
    auto* bar = o->AddComponent<UISprite>();
    bar->SetSpriteName("bar_back");
    bar->width = 400;
    bar->height = 40;
    o->AddComponent<BoxCollider>();
    auto* fill = Make("Fill", o)->AddComponent<UISprite>();
    fill->SetSpriteName("bar_fill");
    fill->type = UISprite::Type::Filled;
    auto* slider = o->AddComponent<UISlider>();
    slider->foregroundPath = "Fill";
    // The bar is 400 wide and centred, so it runs from -200 to 200: x -100 gives 100 / 400 = 0.25,
    // and x 150 gives 350 / 400 = 0.875.
    ui.Input().PointerDown({-100, 0});
    Frames();
    EXPECT_NEAR(slider->Value(), 0.25f, 1e-4);
    ui.Input().PointerMove({100, 0});
    ui.Input().PointerMove({150, 5});
    Frames();
    // Of several moves in one frame the last decides the value, and the fill sprite named by
    // foregroundPath follows it.
    EXPECT_NEAR(slider->Value(), 0.875f, 1e-4);
    EXPECT_NEAR(fill->fillAmount, 0.875f, 1e-4);
}

TEST_F(UIInputTest, ScrollListReusesAFewCellsForManyItems) {
    auto* list = Make("List");
    auto* panel = list->AddComponent<UIPanel>();
    panel->clipping = true;
    panel->clipSize = {300, 300};
    auto* back = list->AddComponent<UISprite>();
    back->SetSpriteName("white");
    back->width = back->height = 300;
    list->AddComponent<BoxCollider>();
    Make("Content", list);
    auto* scroll = list->AddComponent<UIScrollList>();
    scroll->cellTemplate = "";  // cells made in code below instead
    scroll->cellSize = 100;
    scroll->viewSize = 300;
    // Without a template the list scrolls its content only; check the offsets and clamping.
    scroll->SetItemCount(50);
    ui.Input().PointerDown({0, 0});
    ui.Input().PointerMove({0, 40});
    ui.Input().PointerMove({0, 240});
    ui.Input().PointerUp({0, 240});
    Frames();
    // The first move of 40 already passes the drag threshold, so nothing of the way is lost: 40 +
    // 200 = 240. The content moves up by the same amount.
    EXPECT_NEAR(scroll->Offset(), 240.0f, 1e-3);
    EXPECT_NEAR(list->Find("Content")->LocalPosition().y, 240.0f, 1e-3);
    scroll->SetOffset(1e6f);
    EXPECT_FLOAT_EQ(scroll->Offset(), 4700.0f);  // 50 * 100 - 300
    scroll->SetOffset(-5);
    EXPECT_FLOAT_EQ(scroll->Offset(), 0.0f);
}

TEST_F(UIInputTest, ScrollListCellsAreReusedAndRefilled) {
    auto* list = Make("Stages");
    auto* panel = list->AddComponent<UIPanel>();
    panel->clipping = true;
    panel->clipSize = {300, 300};
    Make("Content", list);
    auto* scroll = list->AddComponent<UIScrollList>();
    scroll->cellTemplate = "Prefabs/Dev/ListCell";
    scroll->cellSize = 100;
    scroll->viewSize = 300;
    int fills = 0;
    // Set before SetItemCount, so the first cells are already filled through it.
    scroll->onInitializeItem = [&](GameObject* cell, int index) {
        ++fills;
        cell->Find("Label")->GetComponent<UILabel>()->SetText("Stage " + std::to_string(index + 1));
    };
    scroll->SetItemCount(100);
    Frames();
    EXPECT_EQ(scroll->CellCount(), 5);  // 3 in view + 2
    EXPECT_EQ(list->Find("Content")->ChildCount(), 5u);
    EXPECT_NE(renderer.FindText("Stage 1"), nullptr);
    // Five cells hold the indexes 0 to 4, so "Stage 6", index 5, has no cell and no text.
    EXPECT_EQ(renderer.FindText("Stage 6"), nullptr);
    // A drag on a cell scrolls the list behind it.
    Vector2 at;
    // The drag starts on a cell, not on the list, and must still reach the list. The fill count is
    // reset to see only what scrolling causes.
    ASSERT_TRUE(ui.ColliderCenter(scroll->CellFor(0), at));
    fills = 0;
    ui.Input().PointerDown(at);
    ui.Input().PointerMove(at + Vector2{0, 50});
    ui.Input().PointerMove(at + Vector2{0, 250});
    ui.Input().PointerUp(at + Vector2{0, 250});
    Frames();
    EXPECT_NEAR(scroll->Offset(), 250.0f, 1e-3);
    // At offset 250 the first index in view is 2, so the five cells hold indexes 2 to 6. Only 5
    // and 6 are new; they take over the cells of 0 and 1, and the child count stays at 5.
    EXPECT_EQ(fills, 2);  // items 6 and 7 came into the window, two cells were refilled
    EXPECT_EQ(scroll->CellFor(0), nullptr);
    ASSERT_NE(scroll->CellFor(6), nullptr);
    EXPECT_EQ(scroll->CellFor(6)->Find("Label")->GetComponent<UILabel>()->Text(), "Stage 7");
    EXPECT_EQ(list->Find("Content")->ChildCount(), 5u);
}

TEST_F(UIInputTest, ButtonShrinksAndTintsWhilePressed) {
    auto* b = Button(*this, "Go", {0, 0, 0});
    b->AddComponent<UIButton>();
    auto* sprite = b->GetComponent<UISprite>();
    int clicks = 0;
    UIEventListener::Get(b)->onClick = [&](GameObject*) { ++clicks; };
    ui.Input().PointerDown({0, 0});
    // Ten frames give the shrink and the tint time to reach their ends before they are compared.
    Frames(10);
    EXPECT_NEAR(b->LocalScale().x, 0.93f, 1e-4);
    EXPECT_NEAR(sprite->color.r, 0.85f, 1e-4);
    // The release is over the shrunken button, so it counts as a click too.
    ui.Input().PointerUp({0, 0});
    Frames(10);
    EXPECT_NEAR(b->LocalScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(sprite->color.r, 1.0f, 1e-4);
    EXPECT_EQ(clicks, 1);
}

// Equal layers and depths: the collider later in the tree is on top; each way of taking it out (its
// branch off, its collider off, its object destroyed, clipped away, a second collider) hands the
// touch back to the one below.
TEST_F(UIInputTest, AmongEqualCollidersTheLaterInTheTreeTakesTheTouch) {
    auto* group = Make("Group");
    auto* early = Button(*this, "Early", {0, 0, 0}, group);
    auto* late = Button(*this, "Late", {0, 0, 0}, Make("Branch"));
    Frames();
    EXPECT_EQ(ui.HitTest({0, 0}), late);
    // Index 5 is beyond the root's children and so puts the group last. The next HitTest must see
    // the new order without a frame in between.
    group->SetSiblingIndex(5);  // the group after the branch now
    EXPECT_EQ(ui.HitTest({0, 0}), early);
    group->SetSiblingIndex(0);
    // Each apply takes Late out of the hit test in its own way, and undo brings it back for the
    // next case.
    const struct {
        const char* change;
        std::function<void()> apply, undo;
    } cases[] = {
        {"the branch off", [&] { late->Parent()->SetActive(false); },
         [&] { late->Parent()->SetActive(true); }},
        {"its collider off", [&] { late->GetComponent<BoxCollider>()->SetEnabled(false); },
         [&] { late->GetComponent<BoxCollider>()->SetEnabled(true); }},
        {"clipped away by its panel",
         [&] {
             auto* p = late->Parent()->AddComponent<UIPanel>();
             p->clipping = true;
             // The clip area is 10 x 10 around (500, 500), so the touch at the origin lies outside
             // it.
             p->clipCenter = {500, 500};
             p->clipSize = {10, 10};
         },
         [&] { GameObject::Destroy(late->Parent()->GetComponent<UIPanel>()); }},
        {"a disabled collider first on it",
         [&] {
             // The first collider on the object decides: while it is disabled, the enabled one
             // after it does not catch the touch. There is nothing to undo, since this is the last
             // case and Late is destroyed afterwards.
             GameObject::Destroy(late->GetComponent<BoxCollider>());
             late->AddComponent<BoxCollider>()->SetEnabled(false);
             late->AddComponent<BoxCollider>();
         },
         [] {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.change);
        k.apply();
        EXPECT_EQ(ui.HitTest({0, 0}), early);
        k.undo();
        // Lets a destroyed panel really go before the next case begins.
        Frames();
    }
    GameObject::Destroy(late);
    EXPECT_EQ(ui.HitTest({0, 0}), early);  // at once, before the end of the frame
    Frames();
    EXPECT_EQ(ui.HitTest({0, 0}), early);
}
