/*
 * Writes analytics events to a local file and answers push-messaging requests from settings and
 * the device id. LogEvent checks an event and appends it at once, while dependency and token
 * answers wait in queue_. Injected messages wait in inbox_, guarded by mutex_ together with the
 * handler. DispatchCompleted delivers both kinds and has to be called regularly for callbacks to
 * run.
 */
#include "services/LocalAnalytics.h"

#include <chrono>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/Device.h"
#include "platform/Files.h"

namespace services {

// Serves for parameter names as well as event names. "level_2" passes; "_level", "2nd" and an
// empty name fail on the first character or the length.
bool LocalAnalytics::IsEventName(const std::string& name) {
    if (name.empty() || name.size() > 40) return false;
    if (!((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'))) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

void LocalAnalytics::LogEvent(const std::string& name, const nlohmann::json& params) {
    if (!IsEventName(name)) {
        engine::LogError("analytics: event name refused: \"" + name + "\"");
        return;
    }
    // The conditional makes a temporary in either case, and binding it to a const reference keeps
    // it alive to the end of the method.
    const nlohmann::json& p = params.is_null() ? nlohmann::json::object() : params;
    if (!p.is_object()) {
        engine::LogError("analytics: parameters of " + name + " are not an object; event dropped");
        return;
    }
    // One bad parameter drops the whole event, so no partial line is written; nulls, arrays and
    // nested objects count as bad.
    for (const auto& [key, value] : p.items()) {
        if (!IsEventName(key) || !(value.is_string() || value.is_number() || value.is_boolean())) {
            engine::LogError("analytics: parameter \"" + key + "\" of " + name + " refused; event dropped");
            return;
        }
    }
    using namespace std::chrono;
    const int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    nlohmann::json line = {{"time", now}, {"event", name}, {"params", p}};
    // An indent of -1 keeps the event on one line, and replace swaps invalid UTF-8 for a
    // substitute character where the default handler would throw.
    platform::Files::Append(kEventsFile,
                            line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

const char* PushDependencyStatusName(PushDependencyStatus status) {
    switch (status) {
        case PushDependencyStatus::Available:
            return "Available";
        case PushDependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case PushDependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case PushDependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

void LocalAnalytics::CheckAndFixDependencies(std::function<void(PushDependencyStatus)> done) {
    // Any value other than exactly "available" reports UnavailableMissing.
    const std::string setting = engine::Settings::GetString("analytics.pushDependencies", "available");
    const PushDependencyStatus status =
        setting == "available" ? PushDependencyStatus::Available : PushDependencyStatus::UnavailableMissing;
    queue_.Post([done = std::move(done), status] {
        if (done) done(status);
    });
}

void LocalAnalytics::RequestPushToken(std::function<void(const std::string& token)> done) {
    std::string token = "local-" + platform::Device::DeviceId();
    queue_.Post([done = std::move(done), token] {
        if (done) done(token);
    });
}

void LocalAnalytics::SetMessageHandler(std::function<void(const PushMessage&)> handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void LocalAnalytics::InjectMessage(PushMessage message) {
    std::lock_guard lock(mutex_);
    inbox_.push_back(std::move(message));
    // Updated under the lock so the counter matches inbox_; it lets DispatchCompleted see an empty
    // inbox without locking.
    inboxed_.store(inbox_.size(), std::memory_order_release);
}

int LocalAnalytics::DispatchCompleted() {
    int ran = queue_.DispatchCompleted();
    // A message injected after this look is delivered on the next call.
    if (inboxed_.load(std::memory_order_acquire) == 0) return ran;
    {
        std::lock_guard lock(mutex_);
        if (!handler_ || inbox_.empty()) return ran;  // most frames: no deque made (an empty one allocates)
    }
    std::deque<PushMessage> arrived;
    std::function<void(const PushMessage&)> handler;
    {
        std::lock_guard lock(mutex_);
        // Checked again because the handler may have been cleared between the two locks; the
        // messages then stay in inbox_.
        if (!handler_) return ran;
        arrived.swap(inbox_);
        inboxed_.store(0, std::memory_order_release);
        handler = handler_;
    }
    // Runs on local copies with the mutex released, so a handler may inject messages or replace
    // itself without deadlock. What it injects waits for the next call.
    for (const auto& m : arrived) {
        handler(m);
        ++ran;
    }
    return ran;
}

}  // namespace services
