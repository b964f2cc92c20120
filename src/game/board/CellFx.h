#pragma once
// Small steps the cell rules share: a sound effect by key, an object shown or hidden.
#include "engine/GameObject.h"
#include "game/core/SoundManager.h"

namespace cellfx {

// One play of the effect `key` at pitch 1.
inline void PlayEffect(const char* key) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayerEffectOneShot(key, 1.0f);
}

// Objects missing from a cell without its template are left alone.
inline void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace cellfx
