#pragma once
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "platform/draw/HeadlessRenderer.h"
#include "tween/EngineTweens.h"
#include "tween/TweenManager.h"
#include "ui/UIComponents.h"
#include "ui/UIRoot.h"
#include "ui/UISystem.h"

// A fresh engine on the fixed 1/60 s clock with the UI system over a headless renderer and a
// "UI Root"; tweens advance in the tween phase and end with their objects, as in the game.
struct UIFixture : ::testing::Test {
    engine::Engine eng{engine::Clock::Fixed()};
    platform::HeadlessRenderer renderer;
    engine::ui::UISystem ui{eng, &renderer};
    engine::GameObject* root = nullptr;

    UIFixture() {
        engine::ui::RegisterUIComponents();
        engine::tween::PlugIntoEngine(eng);
        root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::ui::UIRoot>();
    }
    ~UIFixture() override { engine::tween::TweenManager::Instance().KillAll(); }

    engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent ? parent : root);
    }
    void Frames(int n = 1) { eng.RunFrames(n); }
};
