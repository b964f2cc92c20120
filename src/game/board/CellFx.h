#pragma once
// Small steps the cell rules share: a sound effect by key, an object or sprite shown or hidden, a
// sprite named or found. Objects and sprites missing from a cell without its template are left alone.
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/core/SoundManager.h"
#include "ui/UISprite.h"

namespace cellfx {

// One play of the effect `key` at pitch 1.
inline void PlayEffect(const char* key) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayerEffectOneShot(key, 1.0f);
}

inline void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
// The component's object.
inline void Show(engine::Component* c, bool on) {
    if (c) c->GetGameObject()->SetActive(on);
}

inline void SetSprite(engine::ui::UISprite* s, std::string name) {
    if (s) s->SetSpriteName(std::move(name));
}

// The sprite on the object at `path` below `parent`; null when either is missing.
inline engine::ui::UISprite* SpriteAt(engine::GameObject* parent, const char* path) {
    engine::GameObject* o = parent ? parent->Find(path) : nullptr;
    return o ? o->GetComponent<engine::ui::UISprite>() : nullptr;
}

}  // namespace cellfx
