/*
 * Forwards each request to the current engine. With none, Quit does nothing, both queries answer
 * false and UnloadUnusedAssets returns a new operation instead of a null pointer.
 */
#include "engine/Application.h"

#include "engine/Engine.h"

namespace engine {

void Application::Quit() {
    if (auto* e = Engine::Current()) e->RequestQuit();
}

bool Application::IsQuitting() {
    auto* e = Engine::Current();
    return e && e->QuitRequested();
}

std::shared_ptr<AsyncOperation> Application::UnloadUnusedAssets() {
    if (auto* e = Engine::Current()) return e->UnloadUnusedAssets();
    auto op = std::make_shared<AsyncOperation>("");
    return op;
}

bool Application::IsPaused() {
    auto* e = Engine::Current();
    return e && e->ApplicationPaused();
}

}  // namespace engine
