// The flinches: short chains of scale tweens on one object.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "game/board/BoardState.h"
#include "game/core/GameManager.h"
#include "tween/TransformTweens.h"
#include "ui/UISprite.h"

namespace {

// Plays a fixed list of scale steps on one object, each step starting when the one before
// completes. The public methods build the list and pass it to Start, which wraps it in a shared
// Chain that RunStep walks by index. The tween callbacks hold the chain between steps, and each
// tween is handed to the game manager's stage timers.
struct Step {
    engine::Vector3 scale;
    float seconds;
};

engine::Vector3 Uniform(float k) {
    return engine::Vector3(k, k, k);
}

struct Chain {
    engine::Ref<engine::GameObject> obj;
    std::vector<Step> steps;
    engine::tween::Ease ease;
    std::function<void(engine::GameObject*)> end;  // after the last step
};

// Starts step i of the chain; the next one starts from its completion.
void RunStep(std::shared_ptr<const Chain> chain, size_t i) {
    engine::GameObject* obj = chain->obj.Get();
    GameManager* gm = GameManager::Instance();
    // Both are looked up afresh for each step, since either can go while a tween runs; the chain
    // then stops here without calling end.
    if (!obj || !gm) return;
    if (i >= chain->steps.size()) {
        if (chain->end) chain->end(obj);
        return;
    }
    const Step& step = chain->steps[i];
    auto tween = engine::tween::TransformTweens::Scale(obj, step.scale, step.seconds);
    // The callback copies the shared pointer and the index, so the steps outlive this call. With
    // three steps, i runs 0, 1, 2 and the call with 3 goes to end.
    tween->SetEase(chain->ease).OnComplete([chain, i] { RunStep(chain, i + 1); });
    gm->mStageTimers.Own(tween);
}

void Start(engine::GameObject* obj, std::vector<Step> steps, engine::tween::Ease ease,
           std::function<void(engine::GameObject*)> end = nullptr) {
    if (!obj) return;
    RunStep(std::make_shared<const Chain>(Chain{obj, std::move(steps), ease, std::move(end)}), 0);
}

}  // namespace

void BoardState::FlinchBlockBombpang(engine::GameObject* _obj) {
    // The last step leaves the object at scale 2.0 after 0.25 seconds; nothing here brings it back
    // to 1.0.
    Start(_obj, {{Uniform(2.0f), 0.1f}, {Uniform(1.0f), 0.1f}, {Uniform(2.0f), 0.05f}},
          engine::tween::Ease::OutQuad);
}

void BoardState::FlinchBlockScaleDouble(engine::GameObject* _obj) {
    Start(_obj, {{Uniform(1.5f), 0.1f}, {Uniform(1.0f), 0.1f}, {Uniform(1.5f), 0.1f}, {Uniform(1.0f), 0.05f}},
          engine::tween::Ease::OutQuad);
}

void BoardState::FlinchBlockScaleSBlock(engine::GameObject* _obj) {
    Start(_obj,
          {{engine::Vector3(1.2f, 0.7f, 1.0f), 0.05f},
           {Uniform(1.0f), 0.05f},
           {engine::Vector3(0.8f, 1.1f, 1.0f), 0.05f},
           {Uniform(1.0f), 0.05f},
           {engine::Vector3(1.1f, 0.8f, 1.0f), 0.05f},
           {Uniform(1.0f), 0.1f}},
          engine::tween::Ease::Linear);
}

void BoardState::FlinchBlockScaleBombBombPang(engine::GameObject* _obj) {
    std::vector<Step> steps;
    // Three rounds of two steps take 0.6 seconds and finish at 2.8, not at 1.0.
    for (int i = 0; i < 3; ++i) {
        steps.push_back({Uniform(3.2f), 0.1f});
        steps.push_back({Uniform(2.8f), 0.1f});
    }
    Start(_obj, std::move(steps), engine::tween::Ease::Linear, [](engine::GameObject* obj) {
        engine::GameObject* base = obj->Find("BaseImg");
        if (auto* sprite = base ? base->GetComponent<engine::ui::UISprite>() : nullptr) sprite->depth = 13;
    });
}
