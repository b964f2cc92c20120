#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace services {

// The social SDK: app activations and app events.
class SocialSdk {
  public:
    virtual ~SocialSdk() = default;
    virtual bool IsInitialized() const = 0;
    // done runs on the main loop once the SDK is ready.
    virtual void Initialize(std::function<void()> done) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, const nlohmann::json& params) = 0;
    virtual int DispatchCompleted() = 0;
};

}  // namespace services
