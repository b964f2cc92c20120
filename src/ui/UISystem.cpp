/*
 * Runs the UI's share of each engine frame and answers which object lies under a point. Collect
 * walks the active scene and then the persistent one, passing transform, layer, alpha and clip
 * down the tree while widgets append their draw items. HitTest and ColliderCenter build the same
 * contexts through Enter, Place and EnterPanel, so a change to placement or panel rules there
 * reaches drawing and input alike. With no renderer, or a headless one, a drawn frame just marks
 * list_ as stale and Refresh collects it on demand.
 */
#include "ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "platform/draw/HeadlessRenderer.h"
#include "platform/draw/Renderer.h"
#include "tween/TweenManager.h"
#include "ui/BoxCollider.h"
#include "ui/UIPanel.h"
#include "ui/UIRoot.h"
#include "ui/UIWidget.h"

namespace engine::ui {
namespace {
UISystem* gCurrent = nullptr;

// Null for a null renderer as well as for one of another type, so callers need one test.
platform::HeadlessRenderer* Kept(platform::Renderer* r) {
    return dynamic_cast<platform::HeadlessRenderer*>(r);
}

// Rectangles that don't meet give a zero size, not a negative one: x ranges 0 to 10 and 50 to 60
// yield width 0.
platform::DrawRect Intersect(const platform::DrawRect& a, const platform::DrawRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Inside(const Vector2 (&q)[4], Vector2 p) {
    // Same side of all four edges (either winding).
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = q[i], b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // Zero means the point is on the edge's line; the other edges decide, so the border counts
        // as inside.
        if (cross == 0) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}
}  // namespace

// The hooks capture this, so their ids are kept for the destructor to remove. The system that was
// current is remembered and becomes current again when this one goes.
UISystem::UISystem(Engine& engine, platform::Renderer* renderer) : engine_(engine), renderer_(renderer) {
    previous_ = gCurrent;
    gCurrent = this;
    hooks_.push_back(engine_.AddFrameHook(FramePhase::Input, [this] { input_.Process(*this); }));
    hooks_.push_back(engine_.AddFrameHook(FramePhase::Draw, [this] {
        platform::HeadlessRenderer* kept = Kept(renderer_);
        if (!renderer_ || kept) {
            // Nothing shows the frame: it is collected only if it is read.
            stale_ = true;
            if (kept) kept->FrameDrawn();
            return;
        }
        Collect(list_);
        renderer_->Render(list_);
    }));
    Attach(true);
}

UISystem::~UISystem() {
    // Comes first, so the headless renderer no longer holds a source that calls into this object.
    Attach(false);
    for (int id : hooks_) engine_.RemoveFrameHook(id);
    // Tweens hold setters into this engine's objects.
    tween::TweenManager::Instance().KillAll();
    if (gCurrent == this) gCurrent = previous_;
}

// The source lets the renderer ask for a frame when one is read: it calls Refresh, which passes
// the list back through Keep. Other renderers are left alone.
void UISystem::Attach(bool attach) {
    if (platform::HeadlessRenderer* kept = Kept(renderer_))
        kept->SetSource(attach ? std::function<void()>([this] { Refresh(); }) : std::function<void()>());
}

void UISystem::SetRenderer(platform::Renderer* renderer) {
    // The order matters: a pending frame still goes to the old renderer, which is then detached
    // while renderer_ points to it.
    Refresh();
    Attach(false);
    renderer_ = renderer;
    Attach(true);
}

// The list shows the scenes as they are at the time of reading, not as they were in the draw
// phase.
void UISystem::Refresh() {
    if (!stale_) return;
    // Cleared before collecting, so a read that comes back here meanwhile returns at once.
    stale_ = false;
    Collect(list_);
    if (platform::HeadlessRenderer* kept = Kept(renderer_)) kept->Keep(list_);
}

// The reference is to list_ itself, whose content the next collection replaces.
const platform::DrawList& UISystem::LastFrame() {
    Refresh();
    return list_;
}

UISystem* UISystem::Current() {
    return gCurrent;
}

bool UISystem::BackKeyDown() {
    return gCurrent && gCurrent->input_.GetKeyDown(UIInput::Key::Escape);
}

UIDrawContext UISystem::Place(GameObject* object, const UIDrawContext& parent) {
    // The parent's transform, not its texts: each widget sets the tag, and the name is only read by a
    // draw list.
    UIDrawContext ctx;
    ctx.list = parent.list;
    ctx.alpha = parent.alpha;
    const Vector3& lp = object->LocalPosition();
    const Vector3& ls = object->LocalScale();
    const Vector2 at = parent.Map({lp.x, lp.y});
    ctx.x = at.x;
    ctx.y = at.y;
    // Scales multiply and z rotations add down the tree: a child at 0.5 under a parent at 2 draws
    // at 1.
    ctx.sx = parent.sx * ls.x;
    ctx.sy = parent.sy * ls.y;
    ctx.rotation = parent.rotation + object->LocalRotation().z;
    return ctx;
}

void UISystem::EnterPanel(GameObject* object, UIDrawContext& ctx, WalkState& state) {
    if (auto* panel = object->GetComponent<UIPanel>(); panel && panel->Enabled()) {
        // A nested panel replaces the layer but multiplies the alpha: depth 3 inside depth 10
        // gives layer 3, and 0.5 inside 0.5 gives 0.25.
        state.layer = panel->depth;
        state.alpha *= panel->alpha;
        if (panel->clipping) {
            // Mapping can swap the corners, since y turns over and scales may be negative; min and
            // abs below restore a proper rectangle.
            const Vector2 a = ctx.Map(
                {panel->clipCenter.x - panel->clipSize.x / 2, panel->clipCenter.y + panel->clipSize.y / 2});
            const Vector2 b = ctx.Map(
                {panel->clipCenter.x + panel->clipSize.x / 2, panel->clipCenter.y - panel->clipSize.y / 2});
            platform::DrawRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                                 std::abs(b.y - a.y)};
            // An inner panel can only narrow the clip it inherits.
            state.clip = state.clipped ? Intersect(state.clip, r) : r;
            state.clipped = true;
        }
    }
    // Copied even without a panel, because Place starts from a fresh context that lacks the
    // inherited layer and clip.
    ctx.layer = state.layer;
    ctx.clipped = state.clipped;
    ctx.clip = state.clip;
}

UIDrawContext UISystem::Enter(GameObject* object, const UIDrawContext& parent, WalkState& state, bool named) {
    UIDrawContext ctx = Place(object, parent);
    if (named) ctx.object = object->Name();
    EnterPanel(object, ctx, state);
    return ctx;
}

// The state comes by value, so a panel affects its own subtree and not the siblings after it. An
// inactive or destroyed object ends the walk for its whole branch.
void UISystem::Walk(GameObject* object, const UIDrawContext& parent, WalkState state,
                    platform::DrawList& list, int& order) {
    if (!object->ActiveSelf() || object->IsDestroyed()) return;
    UIDrawContext ctx = Enter(object, parent, state, true);

    float childAlpha = state.alpha;
    bool hasWidget = false;
    for (auto* w : object->GetComponents<UIWidget>()) {
        if (!w->Enabled()) continue;
        const float alpha = state.alpha * w->color.a;
        // The first enabled widget passes its alpha on to the children; further ones fade just
        // themselves. From 0.8, widgets at 0.5 and 0.25 draw at 0.4 and 0.2, and the children
        // start from 0.4.
        if (!hasWidget) {
            childAlpha = alpha;
            hasWidget = true;
        }
        ctx.depth = w->depth;
        ctx.tag.clear();
        const size_t before = list.Size();
        w->Fill(ctx, alpha);
        // Fill may add no item or several; each gets the next number, which lets the sort keep
        // tree order between equal layers and depths.
        for (size_t i = before; i < list.Size(); ++i) list.Items()[i].order = ++order;
    }
    state.alpha = childAlpha;
    for (size_t i = 0; i < object->ChildCount(); ++i) Walk(object->Child(i), ctx, state, list, order);
}

UIDrawContext UISystem::World(platform::DrawList* list) {
    // World space to reference pixels: the UI root's scale undone, origin at the centre, y down.
    UIDrawContext world;
    world.list = list;
    world.x = UIRoot::kWidth / 2;
    world.y = UIRoot::kHeight / 2;
    world.sx = world.sy = 1.0f / UIRoot::kScale;
    return world;
}

void UISystem::Collect(platform::DrawList& out) {
    out.Clear();
    const UIDrawContext world = World(&out);
    int order = 0;
    // The persistent scene comes second, so at equal layer and depth it lies above the active one.
    for (Scene* scene : {&engine_.ActiveScene(), &engine_.PersistentScene()})
        for (size_t i = 0; i < scene->RootCount(); ++i) Walk(scene->Root(i), world, WalkState{}, out, order);
    out.Sort();
}

GameObject* UISystem::HitTest(Vector2 at) {
    // The enabled colliders, each placed by the walk down its own branch (a branch shared by several
    // is entered once); the same boxes, layers and depths as a walk of the whole tree finds.
    struct Entered {
        UIDrawContext ctx;
        WalkState state;
    };
    std::unordered_map<const GameObject*, Entered> entered;
    std::vector<GameObject*> branch;
    auto enter = [&](GameObject* object) -> const Entered* {
        branch.clear();
        const Entered* above = nullptr;
        // Climbs until it meets an ancestor already entered, or passes the root. An inactive or
        // destroyed object on the way rules the branch out.
        for (GameObject* o = object; o; o = o->Parent()) {
            if (auto it = entered.find(o); it != entered.end()) {
                above = &it->second;
                break;
            }
            if (!o->ActiveSelf() || o->IsDestroyed()) return nullptr;
            branch.push_back(o);
        }
        // Without a known ancestor the climb went to the top, so the last entry is the root and
        // tells the scene. A known ancestor has passed this check before.
        if (!above) {
            const Scene* scene = branch.back()->GetScene();
            if (scene != &engine_.ActiveScene() && scene != &engine_.PersistentScene()) return nullptr;
        }
        Entered cur = above ? *above : Entered{World(nullptr), WalkState{}};
        for (auto it = branch.rbegin(); it != branch.rend(); ++it) {
            cur.ctx = Enter(*it, cur.ctx, cur.state, false);
            // Pointers to elements of an unordered_map survive later insertions, so the returned
            // entry stays valid while the map grows.
            above = &entered.emplace(*it, cur).first->second;
        }
        return above;
    };
    const UIDrawContext world = World(nullptr);
    const Vector2 p = UIRoot::UIToReference(at);
    Hit best{};
    bool found = false;
    // The order of this set doesn't matter, as ties are settled by TreeBefore.
    for (BoxCollider* c : BoxCollider::AllEnabled()) {
        GameObject* object = c->GetGameObject();
        if (!object || !c->Enabled() || !object->ActiveSelf() || object->IsDestroyed() ||
            object->GetComponent<BoxCollider>() != c)
            continue;
        // The branch above is entered once for all its colliders; the collider's own object is placed
        // and its box tried first, its panel (which can only clip the box) looked at after.
        const Entered* above = nullptr;
        // The parent's branch checks activity and scene for everything above; a root object has no
        // such branch and needs its own scene test.
        if (GameObject* parent = object->Parent()) {
            if (!(above = enter(parent))) continue;
        } else if (const Scene* scene = object->GetScene();
                   scene != &engine_.ActiveScene() && scene != &engine_.PersistentScene()) {
            continue;
        }
        UIDrawContext ctx = Place(object, above ? above->ctx : world);
        float l, b, r, t;
        c->LocalRect(l, b, r, t);
        Hit h{object, {ctx.Map({l, t}), ctx.Map({r, t}), ctx.Map({r, b}), ctx.Map({l, b})}, 0, 0, false, {}};
        if (!Inside(h.corners, p)) continue;
        WalkState state = above ? above->state : WalkState{};
        EnterPanel(object, ctx, state);
        h.layer = state.layer;
        h.clipped = state.clipped;
        h.clip = state.clip;
        if (h.clipped &&
            (p.x < h.clip.x || p.y < h.clip.y || p.x > h.clip.x + h.clip.w || p.y > h.clip.y + h.clip.h))
            continue;
        // The collider's depth counts only without an enabled widget; otherwise the first enabled
        // one decides, so clicks follow what is drawn.
        h.depth = c->depth;
        object->EachComponent<UIWidget>([&](UIWidget* w) {
            if (!w->Enabled()) return true;
            h.depth = w->depth;
            return false;
        });
        // Equal layers and depths: the later one in the tree is on top.
        if (!found || std::tie(h.layer, h.depth) > std::tie(best.layer, best.depth) ||
            (std::tie(h.layer, h.depth) == std::tie(best.layer, best.depth) &&
             TreeBefore(best.object, object))) {
            // Layer is compared before depth: layer 2 with depth 1 beats layer 1 with depth 9.
            best = h;
            found = true;
        }
    }
    return found ? best.object : nullptr;
}

// Each path starts with 0 or 1 for the scene, followed by the sibling indices from the root down:
// child 3 of root 2 in the active scene is {0, 2, 3}. A parent's path is a prefix of its child's
// and so compares as smaller.
bool UISystem::TreeBefore(GameObject* a, GameObject* b) {
    // The walk's order: active scene first, then the persistent one; roots in order; an object before
    // its children; children in order.
    auto path = [this](GameObject* o) {
        std::vector<int> out;
        for (; o->Parent(); o = o->Parent()) out.push_back(o->SiblingIndex());
        out.push_back(o->SiblingIndex());
        out.push_back(o->GetScene() == &engine_.ActiveScene() ? 0 : 1);
        std::reverse(out.begin(), out.end());
        return out;
    };
    const std::vector<int> pa = path(a), pb = path(b);
    return std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end());
}

// Leaves out unchanged when it returns false. Panel clips are not tested, so the centre may lie
// outside the visible area.
bool UISystem::ColliderCenter(GameObject* object, Vector2& out) {
    // Only the object's own branch: the walk down to it, as a hit test makes it.
    if (!object) return false;
    auto* collider = object->GetComponent<BoxCollider>();
    if (!collider || !collider->Enabled()) return false;
    std::vector<GameObject*> branch;
    for (GameObject* o = object; o; o = o->Parent()) {
        if (!o->ActiveSelf() || o->IsDestroyed()) return false;
        branch.push_back(o);
    }
    const Scene* scene = branch.back()->GetScene();
    if (scene != &engine_.ActiveScene() && scene != &engine_.PersistentScene()) return false;
    UIDrawContext ctx = World(nullptr);
    WalkState state;
    // From the root down, as each context builds on the one above it.
    for (auto it = branch.rbegin(); it != branch.rend(); ++it) ctx = Enter(*it, ctx, state, false);
    float l, b, r, t;
    collider->LocalRect(l, b, r, t);
    const Vector2 corners[4] = {ctx.Map({l, t}), ctx.Map({r, t}), ctx.Map({r, b}), ctx.Map({l, b})};
    Vector2 c{0, 0};
    // The mean of the four corners stays the centre under rotation and negative scale: x values 0,
    // 10, 10 and 0 give 5.
    for (const auto& p : corners) c += p * 0.25f;
    out = UIRoot::ReferenceToUI(c);
    return true;
}

// True means that a click was passed to the input, not that this object received it.
bool UISystem::ClickObject(GameObject* object) {
    Vector2 at;
    if (!object || !ColliderCenter(object, at)) return false;
    input_.Click(at);
    return true;
}

}  // namespace engine::ui
