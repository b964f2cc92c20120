#include "ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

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

platform::HeadlessRenderer* Kept(platform::Renderer* r) {
    return dynamic_cast<platform::HeadlessRenderer*>(r);
}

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
        if (cross == 0) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}
}  // namespace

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
    Attach(false);
    for (int id : hooks_) engine_.RemoveFrameHook(id);
    // Tweens hold setters into this engine's objects.
    tween::TweenManager::Instance().KillAll();
    if (gCurrent == this) gCurrent = previous_;
}

void UISystem::Attach(bool attach) {
    if (platform::HeadlessRenderer* kept = Kept(renderer_))
        kept->SetSource(attach ? std::function<void()>([this] { Refresh(); }) : std::function<void()>());
}

void UISystem::SetRenderer(platform::Renderer* renderer) {
    Refresh();
    Attach(false);
    renderer_ = renderer;
    Attach(true);
}

void UISystem::Refresh() {
    if (!stale_) return;
    stale_ = false;
    Collect(list_);
    if (platform::HeadlessRenderer* kept = Kept(renderer_)) kept->Keep(list_);
}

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

void UISystem::Walk(GameObject* object, const UIDrawContext& parent, WalkState state,
                    platform::DrawList* list, std::vector<Hit>* hits, int& order) {
    if (!object->ActiveSelf() || object->IsDestroyed()) return;
    UIDrawContext ctx = parent;
    const Vector3& lp = object->LocalPosition();
    const Vector3& ls = object->LocalScale();
    const Vector2 at = parent.Map({lp.x, lp.y});
    ctx.x = at.x;
    ctx.y = at.y;
    ctx.sx = parent.sx * ls.x;
    ctx.sy = parent.sy * ls.y;
    ctx.rotation = parent.rotation + object->LocalRotation().z;
    ctx.object = object->Name();

    if (auto* panel = object->GetComponent<UIPanel>(); panel && panel->Enabled()) {
        state.layer = panel->depth;
        state.alpha *= panel->alpha;
        if (panel->clipping) {
            const Vector2 a = ctx.Map(
                {panel->clipCenter.x - panel->clipSize.x / 2, panel->clipCenter.y + panel->clipSize.y / 2});
            const Vector2 b = ctx.Map(
                {panel->clipCenter.x + panel->clipSize.x / 2, panel->clipCenter.y - panel->clipSize.y / 2});
            platform::DrawRect r{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                                 std::abs(b.y - a.y)};
            state.clip = state.clipped ? Intersect(state.clip, r) : r;
            state.clipped = true;
        }
    }
    ctx.layer = state.layer;
    ctx.clipped = state.clipped;
    ctx.clip = state.clip;

    float childAlpha = state.alpha;
    int widgetDepth = 0;
    bool hasWidget = false;
    for (auto* w : object->GetComponents<UIWidget>()) {
        if (!w->Enabled()) continue;
        const float alpha = state.alpha * w->color.a;
        if (!hasWidget) {
            childAlpha = alpha;
            widgetDepth = w->depth;
            hasWidget = true;
        }
        if (list) {
            ctx.depth = w->depth;
            ctx.tag.clear();
            const size_t before = list->Size();
            w->Fill(ctx, alpha);
            for (size_t i = before; i < list->Size(); ++i) list->Items()[i].order = ++order;
        }
    }
    if (hits) {
        if (auto* c = object->GetComponent<BoxCollider>(); c && c->Enabled()) {
            float l, b, r, t;
            c->LocalRect(l, b, r, t);
            Hit h{object,      {ctx.Map({l, t}), ctx.Map({r, t}), ctx.Map({r, b}), ctx.Map({l, b})},
                  state.layer, hasWidget ? widgetDepth : c->depth,
                  ++order,     state.clipped,
                  state.clip};
            hits->push_back(h);
        }
    }
    state.alpha = childAlpha;
    for (size_t i = 0; i < object->ChildCount(); ++i) Walk(object->Child(i), ctx, state, list, hits, order);
}

void UISystem::WalkAll(platform::DrawList* list, std::vector<Hit>* hits) {
    // World space to reference pixels: the UI root's scale undone, origin at the centre, y down.
    UIDrawContext world;
    world.list = list;
    world.x = UIRoot::kWidth / 2;
    world.y = UIRoot::kHeight / 2;
    world.sx = world.sy = 1.0f / UIRoot::kScale;
    int order = 0;
    for (Scene* scene : {&engine_.ActiveScene(), &engine_.PersistentScene()})
        for (size_t i = 0; i < scene->RootCount(); ++i)
            Walk(scene->Root(i), world, WalkState{}, list, hits, order);
}

void UISystem::Collect(platform::DrawList& out) {
    out.Clear();
    WalkAll(&out, nullptr);
    out.Sort();
}

GameObject* UISystem::HitTest(Vector2 at) {
    std::vector<Hit> hits;
    WalkAll(nullptr, &hits);
    const Vector2 p = UIRoot::UIToReference(at);
    const Hit* best = nullptr;
    for (const Hit& h : hits) {
        if (h.clipped &&
            (p.x < h.clip.x || p.y < h.clip.y || p.x > h.clip.x + h.clip.w || p.y > h.clip.y + h.clip.h))
            continue;
        if (!Inside(h.corners, p)) continue;
        if (!best || std::tie(h.layer, h.depth, h.order) > std::tie(best->layer, best->depth, best->order))
            best = &h;
    }
    return best ? best->object : nullptr;
}

bool UISystem::ColliderCenter(GameObject* object, Vector2& out) {
    std::vector<Hit> hits;
    WalkAll(nullptr, &hits);
    for (const Hit& h : hits) {
        if (h.object != object) continue;
        Vector2 c{0, 0};
        for (const auto& p : h.corners) c += p * 0.25f;
        out = UIRoot::ReferenceToUI(c);
        return true;
    }
    return false;
}

bool UISystem::ClickObject(GameObject* object) {
    Vector2 at;
    if (!object || !ColliderCenter(object, at)) return false;
    input_.Click(at);
    return true;
}

}  // namespace engine::ui
