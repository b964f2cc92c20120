#pragma once
#include "engine/Component.h"

namespace services {

// Draws what the local stand-ins show: the rewarded video's full-screen countdown
// ("Prefabs/Services/AdCountdown") and the games service's achievements or leaderboard list
// ("Prefabs/Services/ServiceList") and the test store's "Purchase (test)" panel with Buy and Cancel
// ("Prefabs/Services/StorePurchase"), above the game. The close buttons end the video early or close
// the list. Real services draw their own screens; with them installed the overlay shows nothing.
class ServiceOverlay : public engine::Component {
  public:
    // A persistent UI root holding the overlay.
    static engine::GameObject* Create();

    void Update() override;
    void OnDestroy() override;

    engine::GameObject* AdPopup() const { return ad_; }
    engine::GameObject* ListPopup() const { return list_; }
    engine::GameObject* StorePopup() const { return store_; }

  private:
    void UpdateAd();
    void UpdateList();
    void UpdateStore();
    void Drop(engine::GameObject*& popup);

    engine::GameObject* ad_ = nullptr;
    engine::GameObject* list_ = nullptr;
    engine::GameObject* store_ = nullptr;
    int listRevision_ = -1;
};

}  // namespace services
