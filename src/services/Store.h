#pragma once
#include <functional>
#include <string>
#include <vector>

namespace services {

// A purchase the store approved: its transaction and product. It stays on the store's list until the
// game consumes it, so a purchase not yet credited survives a kill.
struct StorePurchase {
    std::string transactionId;
    std::string productId;
};

// What the store reports. They run on the main loop, from DispatchCompleted.
struct StoreEvents {
    std::function<void(const StorePurchase& purchase)> purchased;
    std::function<void(const std::string& productId)> cancelled;
    std::function<void(const std::string& productId, const std::string& message)> failed;
};

// In-app purchases of consumable products. A real adapter must verify each purchase's receipt with the
// platform's store (or the game's backend) before it reports it as purchased; the game trusts the
// purchased event. That verification is not part of this interface.
class Store {
  public:
    virtual ~Store() = default;
    // The product ids on sale ("store.products" in the settings), in their order.
    virtual std::vector<std::string> Products() const = 0;
    virtual void SetEvents(StoreEvents events) = 0;
    // Asks the player to buy one product; one purchase at a time (another while one is asked fails).
    virtual void Purchase(const std::string& productId) = 0;
    // The purchase is delivered: it leaves the list of purchases not yet consumed.
    virtual void Consume(const std::string& transactionId) = 0;
    virtual std::vector<StorePurchase> Unconsumed() const = 0;
    // Events may be raised on another thread; they are handed to the main loop here.
    virtual int DispatchCompleted() = 0;
};

}  // namespace services
