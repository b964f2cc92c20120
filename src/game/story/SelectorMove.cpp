/*
 * Shows, hides and slides the selector; hiding leaves Epsode_Data as it was, so the same chapter
 * asked for again answers true without a move.
 */
#include "game/story/SelectorMove.h"

#include "engine/GameObject.h"

bool SelectorMove::SelectorPosition(engine::Vector3 at, int EpsodeNumber) {
    engine::GameObject* self = GetGameObject();
    if (EpsodeNumber == 0) {
        self->SetActive(false);
        return false;
    }
    self->SetActive(true);
    if (EpsodeNumber == Epsode_Data) return true;
    Epsode_Data = EpsodeNumber;
    engine::Vector3 to = self->WorldPosition();
    to.y = at.y;
    self->SetWorldPosition(to);
    return false;
}
