#pragma once
#include <functional>
#include <vector>

#include "engine/Vector2.h"
#include "platform/draw/DrawList.h"
#include "ui/UIDrawContext.h"
#include "ui/UIInput.h"

namespace platform {
class Renderer;
}

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::ui {

class UIWidget;

// The UI toolkit's part of the frame: it routes input in the engine's input phase and in the draw
// phase collects every active widget of the loaded scenes into a sorted draw list (panel depth, widget
// depth, tree order) for the renderer. One system is current at a time, like the engine. (The tween
// library's phase is plugged in by main.)
class UISystem {
  public:
    UISystem(Engine& engine, platform::Renderer* renderer);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    static UISystem* Current();

    UIInput& Input() { return input_; }
    void SetRenderer(platform::Renderer* renderer);
    platform::Renderer* GetRenderer() const { return renderer_; }
    // The last frame's sorted draw list. Without a renderer, or with one that only keeps frames to be
    // read, the list is collected when it is read rather than every frame.
    const platform::DrawList& LastFrame();

    // Collects the draw list of the loaded scenes now (sorted).
    void Collect(platform::DrawList& out);
    // The object of the topmost active collider at a UI position, nullptr when none.
    GameObject* HitTest(Vector2 at);
    // Centre of the object's collider in UI units; false when it has no active collider.
    bool ColliderCenter(GameObject* object, Vector2& out);
    // Simulated click at the centre of the object's collider (goes through hit testing, so something
    // on top takes it instead). False when the object has no active collider.
    bool ClickObject(GameObject* object);
    // The back key, for the frame it went down in.
    static bool BackKeyDown();

  private:
    struct Hit {
        GameObject* object;
        Vector2 corners[4];  // reference pixels
        int layer, depth;
        bool clipped;
        platform::DrawRect clip;
    };
    struct WalkState {
        int layer = 0;
        float alpha = 1.0f;
        bool clipped = false;
        platform::DrawRect clip;
    };
    void Walk(GameObject* object, const UIDrawContext& parent, WalkState state, platform::DrawList& list,
              int& order);
    static UIDrawContext World(platform::DrawList* list);
    // Whether a comes before b in the walk's order.
    bool TreeBefore(GameObject* a, GameObject* b);
    // One object's context under its parent's; its panel (if any) changes the state.
    static UIDrawContext Enter(GameObject* object, const UIDrawContext& parent, WalkState& state, bool named);
    // The two halves of Enter: the object's transform, then its panel.
    static UIDrawContext Place(GameObject* object, const UIDrawContext& parent);
    static void EnterPanel(GameObject* object, UIDrawContext& ctx, WalkState& state);
    // The draw list of the last frame drawn, collected now when it was not.
    void Refresh();
    // Hands the kept-frames renderer its source (or takes it back).
    void Attach(bool attach);

    Engine& engine_;
    platform::Renderer* renderer_;
    UIInput input_;
    platform::DrawList list_;
    bool stale_ = false;  // a frame was drawn since list_ was collected
    std::vector<int> hooks_;
    UISystem* previous_ = nullptr;
};

}  // namespace engine::ui
