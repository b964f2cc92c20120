#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/MainThreadQueue.h"
#include "services/Store.h"

namespace services {

// The store stood in by an on-screen "Purchase (test)" panel with Buy and Cancel (the service overlay
// draws it from Asking()). The setting "store.mode" decides instead when it is not "ask": "approve"
// buys at once, "cancel" cancels, "fail" fails. Products are "store.products". Approved purchases not
// yet consumed are kept in the data folder ("local-store.json"), as a real store keeps them, so they
// are still listed after a restart. Events reach the game through DispatchCompleted.
class LocalStore : public Store {
  public:
    static constexpr const char* kFile = "local-store.json";
    enum class Mode { Ask, Approve, Cancel, Fail };

    LocalStore();
    std::vector<std::string> Products() const override;
    void SetEvents(StoreEvents events) override;
    void Purchase(const std::string& productId) override;
    void Consume(const std::string& transactionId) override;
    std::vector<StorePurchase> Unconsumed() const override;
    int DispatchCompleted() override { return queue_.DispatchCompleted(); }

    // "store.mode", read when a purchase starts; an unknown mode is logged and asks.
    static Mode ReadMode();
    // The product the test panel asks about, if any.
    std::optional<std::string> Asking() const;
    // The panel's answers.
    void Buy();
    void Cancel();

  private:
    void Approve(const std::string& productId);
    void Load();
    void SaveLocked() const;

    mutable std::mutex mutex_;
    platform::MainThreadQueue queue_;
    StoreEvents events_;
    std::optional<std::string> asking_;
    std::vector<StorePurchase> unconsumed_;
    int nextTransaction_ = 1;
};

}  // namespace services
