/*
 * Mirrors the state of the local services as popups by polling them every frame. Each update step
 * casts the current service to its local type, drops the popup if the cast fails or there is
 * nothing to show, and otherwise creates it on demand. Button handlers only tell the service about
 * the click; the popup disappears when a later poll sees the changed state.
 */
#include "services/ui/ServiceOverlay.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/LocalGamesService.h"
#include "services/LocalRewardedAds.h"
#include "services/LocalStore.h"
#include "services/Services.h"
#include "ui/UIEventListener.h"
#include "ui/UIGrid.h"
#include "ui/UILabel.h"
#include "ui/UIRoot.h"

namespace services {

namespace {

// A missing object, node or label component is silently ignored, so a prefab may leave out any of
// these texts.
void SetLabel(engine::GameObject* at, const char* path, const std::string& text) {
    engine::GameObject* node = at ? at->Find(path) : nullptr;
    auto* label = node ? node->GetComponent<engine::ui::UILabel>() : nullptr;
    if (label) label->SetText(text);
}

}  // namespace

engine::GameObject* ServiceOverlay::Create() {
    auto* root = engine::GameObject::Create("Service Overlay");
    root->AddComponent<engine::ui::UIRoot>();
    root->AddComponent<ServiceOverlay>();
    engine::GameObject::DontDestroyOnLoad(root);
    return root;
}

// Takes the pointer by reference so that the member itself is cleared; a stale pointer would make
// the next poll believe the popup still exists. Calling it with no popup does nothing.
void ServiceOverlay::Drop(engine::GameObject*& popup) {
    if (popup) engine::GameObject::Destroy(popup);
    popup = nullptr;
}

// Only forgets the popups and issues no Destroy of its own.
void ServiceOverlay::OnDestroy() {
    ad_ = nullptr;
    list_ = nullptr;
    store_ = nullptr;
}

void ServiceOverlay::Update() {
    UpdateAd();
    UpdateList();
    UpdateStore();
}

void ServiceOverlay::UpdateStore() {
    auto* store = dynamic_cast<LocalStore*>(&Services::Purchases());
    const std::optional<std::string> asking = store ? store->Asking() : std::nullopt;
    if (!asking) return Drop(store_);
    // The panel is filled once, when the question first appears, and then left alone until the
    // question is gone.
    if (store_) return;
    store_ = engine::GameObject::Instantiate("Prefabs/Services/StorePurchase", GetGameObject());
    // If the prefab could not be created, store_ stays null and the next frame tries again.
    if (!store_) return;
    SetLabel(store_, "Popup/Product", *asking);
    // The handlers look the store up again at click time instead of capturing the pointer, because
    // the service may have been replaced while the panel was open.
    if (auto* buy = store_->Find("Popup/BtnBuy"))
        engine::ui::UIEventListener::Get(buy)->onClick = [](engine::GameObject*) {
            if (auto* s = dynamic_cast<LocalStore*>(&Services::Purchases())) s->Buy();
        };
    if (auto* cancel = store_->Find("Popup/BtnCancel"))
        engine::ui::UIEventListener::Get(cancel)->onClick = [](engine::GameObject*) {
            if (auto* s = dynamic_cast<LocalStore*>(&Services::Purchases())) s->Cancel();
        };
}

void ServiceOverlay::UpdateAd() {
    auto* ads = dynamic_cast<LocalRewardedAds*>(&Services::Ads());
    if (!ads || !ads->IsShowing()) return Drop(ad_);
    if (!ad_) {
        ad_ = engine::GameObject::Instantiate("Prefabs/Services/AdCountdown", GetGameObject());
        if (!ad_) return;
        if (auto* close = ad_->Find("BtnClose"))
            engine::ui::UIEventListener::Get(close)->onClick = [](engine::GameObject*) {
                if (auto* a = dynamic_cast<LocalRewardedAds*>(&Services::Ads())) a->CloseEarly();
            };
    }
    // Rounds up so the display reaches 0 only when no time is left: 4.2 seconds shows 5, and 0.1
    // still shows 1.
    const int seconds = static_cast<int>(std::ceil(ads->CountdownRemaining()));
    SetLabel(ad_, "Countdown", std::to_string(seconds));
}

void ServiceOverlay::UpdateList() {
    auto* games = dynamic_cast<LocalGamesService*>(&Services::Games());
    if (!games || games->Shown().kind == ShownList::Kind::None) {
        // Remembers the revision while nothing is shown, or -1 when another games service is
        // installed.
        listRevision_ = games ? games->ShownRevision() : -1;
        return Drop(list_);
    }
    // An unchanged revision means the rows on screen are current. Any change rebuilds the whole
    // popup rather than editing rows, and a failed creation leaves list_ null, so it is retried
    // next frame.
    if (list_ && listRevision_ == games->ShownRevision()) return;
    Drop(list_);
    listRevision_ = games->ShownRevision();
    list_ = engine::GameObject::Instantiate("Prefabs/Services/ServiceList", GetGameObject());
    if (!list_) return;
    const ShownList& shown = games->Shown();
    const bool achievements = shown.kind == ShownList::Kind::Achievements;
    SetLabel(list_, "Popup/Ribbon/Title", achievements ? "Achievements" : "Leaderboard");
    if (auto* empty = list_->Find("Popup/Empty")) empty->SetActive(shown.rows.empty());
    engine::GameObject* rows = list_->Find("Popup/Rows");
    for (const auto& row : shown.rows) {
        auto* line =
            rows ? engine::GameObject::Instantiate("Prefabs/Services/ServiceListRow", rows) : nullptr;
        // Without a "Rows" node or the row prefab no further row could be made either, so the loop
        // stops; the popup stays open and still gets its close button.
        if (!line) break;
        if (achievements) {
            char percent[16];
            // The cast drops the fraction, so 66.7 shows as "66%" and a locked achievement at 99.9
            // does not read as 100%.
            std::snprintf(percent, sizeof percent, "%d%%", static_cast<int>(row.percent));
            SetLabel(line, "Label", row.label);
            SetLabel(line, "Value", row.unlocked ? "Unlocked" : percent);
        } else {
            SetLabel(line, "Label", std::to_string(row.rank) + ". " + row.label);
            SetLabel(line, "Value", std::to_string(row.score));
        }
    }
    // The grid is laid out once, after the last row has been added.
    if (auto* grid = rows ? rows->GetComponent<engine::ui::UIGrid>() : nullptr) grid->Reposition();
    if (auto* close = list_->Find("Popup/BtnClose"))
        engine::ui::UIEventListener::Get(close)->onClick = [](engine::GameObject*) {
            if (auto* g = dynamic_cast<LocalGamesService*>(&Services::Games())) g->CloseShown();
        };
}

}  // namespace services
