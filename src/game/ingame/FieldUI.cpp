#include "game/ingame/FieldUI.h"

#include "game/core/GameManager.h"

void FieldUI::Awake() {
    GameManager* gm = GameManager::Instance();
    if (gm && !gm->mbApplicationStart) gm->ApplicationStart();
}
