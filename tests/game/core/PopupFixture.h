#pragma once
// A fresh engine on the fixed 1/60 s clock with the UI system over a headless renderer, the game's
// components and the built assets; a "UI Root" holding "Popup Root" and "Loading Root/Fade" with the
// shared dim layer "PopupFade" and the full-screen "Fade"; the game manager bound to those roots, with
// the shipped message tables loaded as the start-up loads them; a fresh data folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/core/UIContainer.h"
#include "game/data/LM.h"
#include "game/data/MessageTable.h"
#include "game/data/TextAsset.h"
#include "platform/draw/HeadlessRenderer.h"
#include "support/TempDir.h"
#include "tween/EngineTweens.h"
#include "tween/TweenManager.h"
#include "ui/UIComponents.h"
#include "ui/UILabel.h"
#include "ui/UIPanel.h"
#include "ui/UIRoot.h"
#include "ui/UISprite.h"
#include "ui/UISystem.h"

struct PopupFixture : ::testing::Test {
    // The player's data (the manager's stored profile) in a folder of its own.
    testsupport::ScopedDataDir data;
    engine::Engine eng{engine::Clock::Fixed(), 7};
    platform::HeadlessRenderer renderer;
    engine::ui::UISystem ui{eng, &renderer};
    engine::GameObject* uiRoot = nullptr;
    engine::GameObject* popupRoot = nullptr;
    engine::GameObject* popupFade = nullptr;
    engine::GameObject* screenFade = nullptr;
    GameManager* gm = nullptr;

    PopupFixture() {
        std::string error;
        EXPECT_TRUE(engine::Settings::Load(std::string(TQ_SOURCE_DIR) + "/config/settings.json", &error))
            << error;
        engine::ui::RegisterUIComponents();
        RegisterGameComponents();
        engine::tween::PlugIntoEngine(eng);
        UIContainer::mbEnableBackKey = true;
        engine::Time::SetTimeScale(1.0f);
        engine::ui::UILabel::SetTextLookup([](const std::string& id) { return LM::GetMsg(id); });

        uiRoot = engine::GameObject::Create("UI Root");
        uiRoot->AddComponent<engine::ui::UIRoot>();
        popupRoot = engine::GameObject::Create("Popup Root", uiRoot);
        auto* loadingRoot = engine::GameObject::Create("Loading Root", uiRoot);
        auto* fades = engine::GameObject::Create("Fade", loadingRoot);
        popupFade = MakeLayer("PopupFade", fades, 0.5f);
        screenFade = MakeLayer("Fade", fades, 0.0f);

        gm = GameManager::Instance();
        gm->mPopupRoot = popupRoot;
        gm->mLoadingRoot = loadingRoot;
        LoadMessages("En");
    }
    ~PopupFixture() override {
        engine::tween::TweenManager::Instance().KillAll();
        engine::ui::UILabel::SetTextLookup(nullptr);
        UIContainer::mbEnableBackKey = true;
        engine::Time::SetTimeScale(1.0f);
    }

    static engine::GameObject* MakeLayer(const char* name, engine::GameObject* parent, float alpha) {
        auto* layer = engine::GameObject::Create(name, parent);
        auto* sprite = layer->AddComponent<engine::ui::UISprite>();
        sprite->SetSpriteName("dim");
        sprite->SetSize({1500, 2600});
        sprite->SetAlpha(alpha);
        layer->SetActive(false);
        return layer;
    }

    // The message tables of the three languages, as the start-up loads them; `country` picks one.
    void LoadMessages(const std::string& country) {
        auto load = [](const char* language) {
            auto table = std::make_unique<MessageTable>();
            EXPECT_TRUE(table->LoadFile(TextAsset::Load(std::string("Table/Message_") + language)))
                << table->LoadError();
            return table;
        };
        gm->mMessageTable_Kor = load("Kor");
        gm->mMessageTable_Eng = load("Eng");
        gm->mMessageTable_Jpn = load("Jpn");
        gm->mCountryStr = country;
    }

    void Frames(int n = 1) { eng.RunFrames(n); }
    // Seconds of simulated time.
    void Seconds(double s) { eng.RunFrames(static_cast<int64_t>(s * 60.0 + 0.5)); }
    // A real click through the UI's hit test, taking effect in the next frame.
    bool Click(engine::GameObject* object) {
        if (!ui.ClickObject(object)) return false;
        Frames();
        return true;
    }
    void PressBackKey() {
        ui.Input().KeyDown(engine::ui::UIInput::Key::Escape);
        ui.Input().KeyUp(engine::ui::UIInput::Key::Escape);
        Frames();
    }
    static std::string LabelText(engine::GameObject* root, const char* path) {
        engine::GameObject* o = root ? root->Find(path) : nullptr;
        auto* label = o ? o->GetComponent<engine::ui::UILabel>() : nullptr;
        return label ? label->Text() : std::string("<no label at ") + path + ">";
    }
    static int PanelDepth(engine::GameObject* o) {
        auto* panel = o ? o->GetComponent<engine::ui::UIPanel>() : nullptr;
        return panel ? panel->depth : -1;
    }
};
