// Drawing 2,000 sprites and 200 labels per frame (collecting the draw list, then drawing it with the
// software renderer and with the SDL renderer of a window), and advancing 700 running tweens.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSoftwareTarget.h"
#include "tween/TweenManager.h"
#include "ui/UIComponents.h"
#include "ui/UILabel.h"
#include "ui/UIRoot.h"
#include "ui/UISprite.h"
#include "ui/UISystem.h"

namespace {
// Times list collection, two ways of drawing and tween updates separately. Each drawing benchmark
// builds its own Scene, whose constructor fills the UI tree and runs one engine frame. The two
// renderer benchmarks collect the draw list once, before their timed loops, so their figures leave
// collection out. The tween benchmark needs no scene and drives its manager directly.
const char* kSprites[] = {"block_red",   "block_orange", "block_yellow",
                          "block_green", "block_blue",   "block_purple"};

// A scene of 2,000 block sprites on a grid and 200 score labels.
struct Scene {
    // The order of these members matters: ui is built from eng, so eng must be constructed first
    // and destroyed last.
    engine::Engine eng{engine::Clock::Fixed()};
    engine::ui::UISystem ui{eng, nullptr};
    Scene() {
        engine::Paths::SetAssetsDir(TQ_ASSETS_DIR);
        engine::Log::SetStderr(false);
        engine::ui::RegisterUIComponents();
        auto* root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::ui::UIRoot>();
        for (int i = 0; i < 2000; ++i) {
            auto* o = engine::GameObject::Create("Block", root);
            // 40 columns by 50 rows: i = 41 is column 1, row 1, at (-323, 576). The steps of 17
            // and 24 are smaller than the 40-unit sprites, so neighbours overlap.
            o->SetLocalPosition({-340.0f + (i % 40) * 17.0f, 600.0f - (i / 40) * 24.0f, 0});
            auto* s = o->AddComponent<engine::ui::UISprite>();
            s->SetSpriteName(kSprites[i % 6]);
            s->width = s->height = 40;
        }
        for (int i = 0; i < 200; ++i) {
            auto* o = engine::GameObject::Create("Score", root);
            o->SetLocalPosition({-300.0f + (i % 10) * 66.0f, 560.0f - (i / 10) * 60.0f, 0});
            auto* l = o->AddComponent<engine::ui::UILabel>();
            // Odd labels share one text and even ones each have their own, which makes 101
            // distinct strings, 100 of them with Japanese characters.
            l->SetText(i % 2 ? "12,340" : "スコア " + std::to_string(i));
            l->fontSize = 24;
            l->width = 160;
            l->height = 30;
        }
        eng.RunFrame();
    }
};

void BM_CollectDrawList(benchmark::State& state) {
    Scene scene;
    platform::DrawList list;
    for (auto _ : state) {
        scene.ui.Collect(list);
        benchmark::DoNotOptimize(list.Size());
    }
    state.counters["items"] = static_cast<double>(list.Size());
}
BENCHMARK(BM_CollectDrawList)->Unit(benchmark::kMillisecond);

void BM_SoftwareRenderer(benchmark::State& state) {
    Scene scene;
    platform::DrawList list;
    scene.ui.Collect(list);
    platform::SdlSoftwareTarget target(720, 1280);
    target.Render(list);  // textures and text load once
    for (auto _ : state) target.Render(list);
}
BENCHMARK(BM_SoftwareRenderer)->Unit(benchmark::kMillisecond);

void BM_SdlWindowRenderer(benchmark::State& state) {
    Scene scene;
    platform::DrawList list;
    scene.ui.Collect(list);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no video");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    // One test covers both failures, since r stays null when the window could not be created.
    if (!r) {
        state.SkipWithError("no window renderer");
        if (window) SDL_DestroyWindow(window);
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(r, &info);
    // The label names the SDL driver that was picked, as figures from different drivers are not
    // comparable.
    state.SetLabel(info.name);
    {
        // The inner scope destroys the drawer before the SDL renderer it was given.
        platform::SdlRenderer drawer(r);
        // A first draw outside the timing keeps one-time loading out of the figure.
        drawer.Render(list);
        for (auto _ : state) drawer.Render(list);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_SdlWindowRenderer)->Unit(benchmark::kMillisecond);

void BM_Tweens700(benchmark::State& state) {
    engine::tween::TweenManager tweens;
    tweens.SetCapacity(700);
    std::vector<float> values(700);
    for (size_t i = 0; i < values.size(); ++i) {
        // The tweens keep this pointer, so values must not be resized while they run.
        float* v = &values[i];
        tweens.To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, 1.0f)
            ->SetEase(static_cast<engine::tween::Ease>(i % engine::tween::kEaseCount))
            .SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
    // Each iteration is one frame at 60 per second, so 60 iterations advance the tweens by one
    // second.
    for (auto _ : state) tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
    state.counters["tweens"] = tweens.ActiveCount();
}
BENCHMARK(BM_Tweens700)->Unit(benchmark::kMicrosecond);
}  // namespace
