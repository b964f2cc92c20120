#pragma once
// A container made in code that counts what reaches its handlers, and the popups built from it.
#include <functional>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "ui/BoxCollider.h"
#include "ui/TweenScale.h"
#include "ui/UIAnimator.h"

class ProbeUI : public UIContainer {
  public:
    int backKeys = 0, updates = 0, loops = 0;
    std::vector<std::string> clicks, presses, drags;
    std::function<void()> onBack;
    std::function<void(engine::GameObject*)> onClick;

    void OnBackKey() override {
        ++backKeys;
        if (onBack) onBack();
    }
    void UpdateData() override { ++updates; }
    void Loop() override { ++loops; }
    void OnClick(engine::GameObject* o) override {
        clicks.push_back(o->Name());
        if (onClick) onClick(o);
    }
    void OnPress(engine::GameObject* o, bool pressed) override {
        presses.push_back(o->Name() + (pressed ? " down" : " up"));
    }
    void OnDragStart(engine::GameObject* o) override { drags.push_back("start " + o->Name()); }
    void OnDrag(engine::GameObject* o, engine::Vector2) override {
        if (drags.empty() || drags.back() != "drag " + o->Name()) drags.push_back("drag " + o->Name());
    }
    void OnDragEnd(engine::GameObject* o) override { drags.push_back("end " + o->Name()); }
    void ResetCounts() {
        backKeys = updates = loops = 0;
        clicks.clear();
        presses.clear();
        drags.clear();
    }
};

// How a probe closes: at once, by playing its open tween back, or with a "Close" animation.
enum class Closing { Plain, Tween, Animator };

struct Probe {
    engine::GameObject* obj = nullptr;
    ProbeUI* ui = nullptr;
    engine::GameObject* btn = nullptr;
    engine::GameObject* back = nullptr;
};

struct ProbeOptions {
    int depth = 20;
    Closing closing = Closing::Plain;
    // A full-screen backdrop that takes every touch below the popup, with its own panel (the `fade`).
    bool backdrop = true;
    float buttonX = 0;
};

struct ProbeFixture : PopupFixture {
    // Made under the popup root, woken with its fields set; its button is bound for clicks.
    Probe MakeProbe(const char* name, ProbeOptions opt = {}) {
        using namespace engine::ui;
        Probe p;
        p.obj = engine::GameObject::Create(name, popupRoot);
        p.obj->SetActive(false);
        p.obj->AddComponent<UIPanel>()->depth = opt.depth;
        if (opt.backdrop) {
            p.back = engine::GameObject::Create("BackSprite", p.obj);
            p.back->AddComponent<UIPanel>()->depth = opt.depth - 2;
            auto* s = p.back->AddComponent<UISprite>();
            s->SetSpriteName("dim");
            s->SetSize({720, 1280});
            p.back->AddComponent<BoxCollider>();
        }
        auto* body = engine::GameObject::Create("Popup", p.obj);
        p.btn = engine::GameObject::Create("Btn", body);
        p.btn->SetLocalPosition({opt.buttonX, 0, 0});
        auto* s = p.btn->AddComponent<UISprite>();
        s->SetSpriteName("white");
        s->SetSize({160, 100});
        s->depth = 2;
        p.btn->AddComponent<BoxCollider>();
        TweenScale* open = nullptr;
        if (opt.closing == Closing::Tween) {
            open = body->AddComponent<TweenScale>();
            open->from = {0.8f, 0.8f, 1};
            open->to = {1, 1, 1};
            open->duration = 0.25f;
            open->finishMessages = {"ClosePopUI"};
        }
        if (opt.closing == Closing::Animator) {
            auto* animator = p.obj->AddComponent<UIAnimator>();
            animator->states = {{"Open", 0}, {"Close", 1}};
            auto* shrink = body->AddComponent<TweenScale>();
            shrink->from = {1, 1, 1};
            shrink->to = {0.85f, 0.85f, 1};
            shrink->duration = 0.15f;
            shrink->tweenGroup = 1;
            shrink->SetEnabled(false);
        }
        p.ui = p.obj->AddComponent<ProbeUI>();
        p.ui->mTween = open;
        if (p.back) p.ui->fade = p.back;
        p.obj->SetActive(true);
        p.ui->SetBtnObject(p.btn);
        return p;
    }
    // Shown as a popup is (dimmed) and pushed.
    Probe OpenProbe(const char* name, ProbeOptions opt = {}) {
        Probe p = MakeProbe(name, opt);
        p.ui->ShowInit(150, true);
        gm->PushUIFocus(p.obj);
        return p;
    }
    // The close action popups use: HidePopup of the popup itself, counted.
    UIContainer::CloseCallback Hide(Probe p, int& runs) {
        engine::Ref<engine::GameObject> obj(p.obj);
        return [this, obj, &runs] {
            ++runs;
            gm->HidePopup(obj.Get());
        };
    }
};
