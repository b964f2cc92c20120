#pragma once
// BoxRun: the game started as a player starts it (EntryRun) on a profile past every entry popup, resting
// in the lobby; helpers for the reward popups on top and the item icons in flight.
#include <string>

#include "EntryRun.h"
#include "engine/GameObject.h"
#include "game/ingame/EffectManager.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

struct BoxRun : EntryRun {
    // Started (again) on this data folder; `profile` runs before the title's button is pressed.
    bool Open(const std::function<void(GameManager&)>& profile = nullptr) {
        const bool started = Start([&](GameManager& gm) {
            gm.SetFirstAccess(0);
            gm.SetInt_IsPreReserveReward(1);
            gm.SetAttendTime(DateTime::Now());
            gm.SetSpinDateTime(DateTime::Now());
            if (profile) profile(gm);
        });
        return started && runtime->RunUntil([&] { return Rested(); }, 60 * 10);
    }
    engine::GameObject* In(const std::string& path) const {
        engine::GameObject* top = Top();
        return top ? top->Find(path) : nullptr;
    }
    bool Shows(const std::string& path) const {
        engine::GameObject* o = In(path);
        return o && o->ActiveInHierarchy();
    }
    std::string Text(const std::string& path) const {
        engine::GameObject* o = In(path);
        auto* label = o ? o->GetComponent<engine::ui::UILabel>() : nullptr;
        return label ? label->Text() : std::string("<none>");
    }
    // A click on a child of the popup on top, then two frames.
    bool Tap(const std::string& path) {
        engine::GameObject* o = In(path);
        const bool ok = o && runtime->Click(o);
        runtime->RunFrames(2);
        return ok;
    }
    bool TapLobby(const std::string& path) {
        const bool ok = runtime->Click("UI Root/LobbyUI/" + path);
        runtime->RunFrames(2);
        return ok;
    }
    // The item icons in the air.
    static std::vector<ItemEffect*> Flying() {
        std::vector<ItemEffect*> out;
        for (ItemEffect* e : engine::GameObject::FindObjectsOfType<ItemEffect>())
            if (e->Flying()) out.push_back(e);
        return out;
    }
    static std::vector<std::string> FlyingSprites() {
        std::vector<std::string> out;
        for (ItemEffect* e : Flying()) out.push_back(e->mySprite ? e->mySprite->SpriteName() : "");
        std::sort(out.begin(), out.end());
        return out;
    }
};
