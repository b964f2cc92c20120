/*
 * Simulates an in-app store on the local machine. A purchase either waits in asking_ for Buy or
 * Cancel, or is decided at once by the configured mode. Approval adds an entry to unconsumed_ and
 * rewrites the JSON file, and Consume removes the entry and rewrites it again. Outcomes are never
 * reported directly: they are posted to queue_, and the handlers run when DispatchCompleted drains
 * it. mutex_ guards the pending question, the list and the transaction counter.
 */
#include "services/LocalStore.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/Files.h"

namespace services {

LocalStore::LocalStore() {
    Load();
}

// Yields an empty list when the settings, the "store" object or the "products" array is missing or
// of another type, and Purchase then refuses any id as unknown. Non-string entries are skipped;
// order and duplicates are kept.
std::vector<std::string> LocalStore::Products() const {
    std::vector<std::string> out;
    const nlohmann::json& settings = engine::Settings::Json();
    const auto store = settings.is_object() ? settings.find("store") : settings.end();
    if (store == settings.end() || !store->is_object()) return out;
    const auto products = store->find("products");
    if (products == store->end() || !products->is_array()) return out;
    for (const auto& p : *products)
        if (p.is_string()) out.push_back(p.get<std::string>());
    return out;
}

void LocalStore::SetEvents(StoreEvents events) {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
}

// The comparison is exact, so "Approve" with a capital is logged as unknown and treated as "ask".
LocalStore::Mode LocalStore::ReadMode() {
    const std::string mode = engine::Settings::GetString("store.mode", "ask");
    if (mode == "approve") return Mode::Approve;
    if (mode == "cancel") return Mode::Cancel;
    if (mode == "fail") return Mode::Fail;
    if (mode != "ask")
        engine::LogError("store: store.mode \"" + mode + "\" is not ask, approve, cancel or fail; asking");
    return Mode::Ask;
}

void LocalStore::Purchase(const std::string& productId) {
    const std::vector<std::string> products = Products();
    std::unique_lock lock(mutex_);
    // The id and message are captured by value because the caller's strings may be gone when the
    // queue runs. events_ is looked up at that moment too, so the handler set at dispatch time
    // gets the report.
    auto fail = [this](const std::string& id, const std::string& message) {
        queue_.Post([this, id, message] {
            if (events_.failed) events_.failed(id, message);
        });
    };
    if (std::find(products.begin(), products.end(), productId) == products.end()) {
        engine::LogError("store: no product \"" + productId + "\"");
        return fail(productId, "unknown product");
    }
    if (asking_) return fail(productId, "another purchase is in progress");
    switch (ReadMode()) {
        case Mode::Ask:
            asking_ = productId;
            engine::LogDebug("store: asking about " + productId);
            return;
        case Mode::Approve:
            // Approve locks mutex_ itself and std::mutex is not recursive, so holding the lock
            // across this call would deadlock.
            lock.unlock();
            return Approve(productId);
        case Mode::Cancel:
            queue_.Post([this, productId] {
                if (events_.cancelled) events_.cancelled(productId);
            });
            return;
        case Mode::Fail:
            return fail(productId, "the test store refused the purchase");
    }
}

// The caller must not hold mutex_. The entry is listed and saved before the event is queued, so a
// handler can already find it in Unconsumed and consume it. With the counter at 7 the purchase
// becomes "local-7", and 8 is what gets saved.
void LocalStore::Approve(const std::string& productId) {
    std::lock_guard lock(mutex_);
    StorePurchase purchase{"local-" + std::to_string(nextTransaction_++), productId};
    unconsumed_.push_back(purchase);
    SaveLocked();
    engine::LogDebug("store: purchased " + productId + " as " + purchase.transactionId);
    queue_.Post([this, purchase] {
        if (events_.purchased) events_.purchased(purchase);
    });
}

std::optional<std::string> LocalStore::Asking() const {
    std::lock_guard lock(mutex_);
    return asking_;
}

void LocalStore::Buy() {
    std::optional<std::string> product;
    {
        std::lock_guard lock(mutex_);
        // Taking the product out under the lock means a second Buy finds nothing and cannot
        // approve it twice. The inner scope ends before Approve, which takes the lock again.
        product.swap(asking_);
    }
    if (product) Approve(*product);
}

void LocalStore::Cancel() {
    std::lock_guard lock(mutex_);
    if (!asking_) return;
    const std::string product = *asking_;
    asking_.reset();
    queue_.Post([this, product] {
        if (events_.cancelled) events_.cancelled(product);
    });
}

// Matches by transaction, not product, so two purchases of one product are consumed separately. A
// repeated or unknown id only logs a warning and leaves the file untouched.
void LocalStore::Consume(const std::string& transactionId) {
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(unconsumed_.begin(), unconsumed_.end(),
                                 [&](const StorePurchase& p) { return p.transactionId == transactionId; });
    if (it == unconsumed_.end()) {
        engine::LogWarning("store: no purchase " + transactionId + " to consume");
        return;
    }
    unconsumed_.erase(it);
    SaveLocked();
}

std::vector<StorePurchase> LocalStore::Unconsumed() const {
    std::lock_guard lock(mutex_);
    return unconsumed_;
}

void LocalStore::Load() {
    const auto text = platform::Files::Read(kFile);
    if (!text) return;
    // With exceptions turned off, broken text gives a discarded value, which the next check
    // catches.
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::LogError(std::string("store: ") + kFile + " is not a JSON object; no purchases kept");
        return;
    }
    // Numbering never resumes below 1: a stored -3 becomes 1.
    nextTransaction_ = std::max(1, doc.value("next", 1));
    if (const auto it = doc.find("unconsumed"); it != doc.end() && it->is_array()) {
        for (const auto& p : *it) {
            if (!p.is_object() || !p.contains("transaction") || !p.contains("product") ||
                !p["transaction"].is_string() || !p["product"].is_string()) {
                engine::LogError(std::string("store: a purchase in ") + kFile + " is malformed; skipped");
                continue;
            }
            unconsumed_.push_back({p["transaction"].get<std::string>(), p["product"].get<std::string>()});
        }
    }
}

// The caller must hold mutex_, since both the counter and the list are read here. Saving the
// counter as well keeps ids of consumed purchases from being handed out again after a restart.
void LocalStore::SaveLocked() const {
    nlohmann::json doc;
    doc["next"] = nextTransaction_;
    doc["unconsumed"] = nlohmann::json::array();
    for (const StorePurchase& p : unconsumed_)
        doc["unconsumed"].push_back({{"transaction", p.transactionId}, {"product", p.productId}});
    platform::Files::WriteAtomic(kFile, doc.dump());
}

}  // namespace services
