/*
 * Waits in a coroutine, in real time so that a time scale of 0 cannot hold it up.
 */
#include "game/core/FakeTitleUI.h"

#include "engine/SceneManager.h"
#include "game/core/CoreState.h"

void FakeTitleUI::Start() {
    StartCoroutine("NextScene", NextScene());
}

engine::Routine FakeTitleUI::NextScene() {
    co_await engine::WaitForSecondsRealtime(2.0);
    engine::SceneManager::LoadScene(CoreState::kTitle);
}
