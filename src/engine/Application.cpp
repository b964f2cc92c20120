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

bool Application::IsPaused() {
    auto* e = Engine::Current();
    return e && e->ApplicationPaused();
}

}  // namespace engine
