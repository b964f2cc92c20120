/*
 * Sets a stage timer that hides the logo, then tells FieldUI to move on.
 */
#include "game/ingame/ClearLogo.h"

#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "game/core/GameManager.h"
#include "game/ingame/FieldUI.h"

void ClearLogo::Show() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->mStageTimers.DelayedCall(kShowSeconds, this, [this] {
        GetGameObject()->SetActive(false);
        // Looked up again when the timer fires, as the manager may have gone since Show.
        GameManager* g = engine::Registered<GameManager>::Get();
        if (FieldUI* field = g ? g->mFieldUI.Get() : nullptr) field->IllustChangeTop();
    });
}
