/*
 * Forwards scene requests to the current engine, looked up anew on each call, and logs failed
 * loads when there is none.
 */
#include "engine/SceneManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

void SceneManager::LoadScene(const std::string& name) {
    if (auto* e = Engine::Current())
        e->LoadScene(name);
    else
        LogError("LoadScene " + name + ": no engine");
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (auto* e = Engine::Current()) return e->LoadSceneAsync(name);
    LogError("LoadSceneAsync " + name + ": no engine");
    // Without an engine the caller still receives an operation object, not null.
    auto op = std::make_shared<AsyncOperation>(name);
    return op;
}

std::string SceneManager::GetActiveSceneName() {
    auto* e = Engine::Current();
    return e ? e->ActiveSceneName() : std::string();
}

}  // namespace engine
