#pragma once
// The three pre-stage boosts as the start and result popups show them: each button's back ("button8"
// idle, "button9" armed), its count badge ("boost_none" none owned, "boost_count" count shown,
// "boost_select" armed) and its count label. Index 0 is the line bomb, 1 the bomb, 2 the colour bomb.
#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

struct BoostBadges {
    static constexpr int kCount = 3;
    std::array<engine::Ref<engine::ui::UISprite>, kCount> back;
    std::array<engine::Ref<engine::ui::UISprite>, kCount> badge;
    std::array<engine::Ref<engine::ui::UILabel>, kCount> count;

    // "<parent>/Icon1".."Icon3", each with "Badge" and "Badge/Count".
    void Find(engine::GameObject* parent) {
        for (int i = 0; i < kCount; ++i) {
            engine::GameObject* icon = parent ? parent->Find("Icon" + std::to_string(i + 1)) : nullptr;
            back[i] = icon ? icon->GetComponent<engine::ui::UISprite>() : nullptr;
            engine::GameObject* b = icon ? icon->Find("Badge") : nullptr;
            badge[i] = b ? b->GetComponent<engine::ui::UISprite>() : nullptr;
            engine::GameObject* c = b ? b->Find("Count") : nullptr;
            count[i] = c ? c->GetComponent<engine::ui::UILabel>() : nullptr;
        }
    }
    void SetBack(int i, const char* sprite) {
        if (auto* s = back[i].Get()) s->SetSpriteName(sprite);
    }
    void SetBadge(int i, const char* sprite) {
        if (auto* s = badge[i].Get()) s->SetSpriteName(sprite);
    }
    void ShowCount(int i, bool shown) {
        if (auto* l = count[i].Get()) l->GetGameObject()->SetActive(shown);
    }
    void SetCountText(int i, int n) {
        if (auto* l = count[i].Get()) l->SetText(std::to_string(n));
    }
    // Armed: back "button9", badge "boost_select", count hidden.
    void Armed(int i) {
        SetBack(i, "button9");
        SetBadge(i, "boost_select");
        ShowCount(i, false);
    }
    // Idle with a stock: back "button8", badge "boost_count", count shown.
    void Idle(int i) {
        SetBack(i, "button8");
        SetBadge(i, "boost_count");
        ShowCount(i, true);
    }
    // None owned: badge "boost_none", count hidden.
    void None(int i) {
        SetBadge(i, "boost_none");
        ShowCount(i, false);
    }
    // Back from the boost shop: each button whose shop was opened and that is not armed shows what is
    // owned now (owned(i)); one with a stock again is done with the shop.
    template <class Owned>
    void RefreshAfterShop(std::array<bool, kCount>& openShop, const std::array<bool, kCount>& armed,
                          Owned owned) {
        for (int i = 0; i < kCount; ++i) {
            const auto at = static_cast<size_t>(i);
            if (!openShop[at] || armed[at]) continue;
            const int n = owned(i);
            if (n <= 0) {
                None(i);
                continue;
            }
            SetBadge(i, "boost_count");
            SetCountText(i, n);
            ShowCount(i, true);
            openShop[at] = false;
        }
    }
};
