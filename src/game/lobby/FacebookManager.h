#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Singleton.h"

// The social SDK's app activations, on the object "FacebookManager" of the title scene: at its first
// frame and at every resume it initialises services::Services::Social() with an activation as its
// completion, or reports the activation when the SDK is already initialised. Going into pause does
// nothing.
class FacebookManager : public engine::RegisteredComponent<FacebookManager, engine::RegisterOn::Start> {
  public:
    static FacebookManager* instance() { return engine::Registered<FacebookManager>::Get(); }

    // First frame: becomes the instance (a second manager removes its own object), then the activation.
    void Start() override;
    void OnApplicationPause(bool paused) override;
    // An app event with its parameters; nothing when there are none.
    void SetLog(const std::string& appevent, const nlohmann::json& params);

  private:
    static void InitOrActivate();
};
