/*
 * Logs social events and counts app activations, ignoring both until the callback that Initialize
 * posts has run from DispatchCompleted.
 */
#include "services/LocalSocialSdk.h"

#include "engine/Log.h"
#include "engine/Settings.h"

namespace services {

void LocalSocialSdk::Initialize(std::function<void()> done) {
    queue_.Post([this, done = std::move(done)] {
        // Set before done runs, so done may already call ActivateApp.
        initialized_ = true;
        engine::LogDebug("social: initialised for app " + engine::Settings::GetString("social.appId"));
        if (done) done();
    });
}

void LocalSocialSdk::ActivateApp() {
    if (!initialized_) {
        engine::LogWarning("social: activation before initialisation ignored");
        return;
    }
    ++activations_;
    engine::LogDebug("social: app activated");
}

void LocalSocialSdk::LogAppEvent(const std::string& name, const nlohmann::json& params) {
    if (!initialized_) {
        engine::LogWarning("social: event before initialisation ignored: " + name);
        return;
    }
    // Invalid UTF-8 in params is replaced, since a plain dump would throw.
    engine::LogDebug("social: app event " + name + " " +
                     params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace services
