#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace services {

struct PushMessage {
    std::string from;  // the sender
    std::string title;
    std::string body;
    std::map<std::string, std::string> data;
};

// What push messaging needs on the device, as its dependency check finds it.
enum class PushDependencyStatus { Available, UnavailableMissing, UnavailableDisabled, UnavailableOther };
const char* PushDependencyStatusName(PushDependencyStatus status);

// Analytics events and push messaging.
class Analytics {
  public:
    virtual ~Analytics() = default;
    // name: a letter, then letters, digits or "_", at most 40; params: an object of strings, numbers
    // and booleans under names of the same form. Anything else is logged and dropped.
    virtual void LogEvent(const std::string& name,
                          const nlohmann::json& params = nlohmann::json::object()) = 0;
    // Checks (and mends where it can) what push messaging needs; the answer comes on the main loop, in
    // a later frame's services update, whatever thread the platform answers on.
    virtual void CheckAndFixDependencies(std::function<void(PushDependencyStatus)> done) = 0;
    virtual void RequestPushToken(std::function<void(const std::string& token)> done) = 0;
    // Messages that arrived before a handler was set are delivered to it on the next dispatch.
    virtual void SetMessageHandler(std::function<void(const PushMessage&)> handler) = 0;
    virtual int DispatchCompleted() = 0;
};

}  // namespace services
