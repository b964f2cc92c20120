#include "game/core/GameManager.h"

#include "engine/GameObject.h"
#include "engine/Singleton.h"

GameManager* GameManager::Instance() {
    GameManager* gm = engine::FindOrCreateInstance<GameManager>(kObjectName);
    if (gm && !gm->mbInitialised) gm->Init();
    return gm;
}

void GameManager::Init() {
    mbInitialised = true;
    CreateUIFocusStack();
}

void GameManager::Awake() {
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    if (!engine::Registered<GameManager>::Get()) engine::Registered<GameManager>::Set(this);
}

void GameManager::OnDestroy() {
    engine::Registered<GameManager>::Forget(this);
}

void GameManager::OnApplicationQuit() {
    engine::Registered<GameManager>::Forget(this);
}
