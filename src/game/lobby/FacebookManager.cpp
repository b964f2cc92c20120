/*
 * Keeps a single manager alive across scenes and sends its start and its resumes through
 * InitOrActivate.
 */
#include "game/lobby/FacebookManager.h"

#include "engine/GameObject.h"
#include "services/Services.h"

void FacebookManager::Start() {
    // Tested before the base Start, so a duplicate leaves without registering or reporting an
    // activation.
    if (FacebookManager* first = instance(); first && first != this) {
        engine::GameObject::Destroy(GetGameObject());
        return;
    }
    RegisteredComponent::Start();
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    InitOrActivate();
}

void FacebookManager::OnApplicationPause(bool paused) {
    // Only the registered manager reports a resume, so a duplicate adds no second activation.
    if (paused || instance() != this) return;
    InitOrActivate();
}

void FacebookManager::InitOrActivate() {
    services::SocialSdk& social = services::Services::Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    social.Initialize([] { services::Services::Social().ActivateApp(); });
}

void FacebookManager::SetLog(const std::string& appevent, const nlohmann::json& params) {
    if (params.is_null() || params.empty()) return;
    services::Services::Social().LogAppEvent(appevent, params);
}
