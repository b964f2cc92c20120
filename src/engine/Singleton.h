#pragma once
#include <string>

#include "engine/GameObject.h"

namespace engine {

// The found-or-created manager of the game's singletons: the loaded object with a T, else a new
// object under the fixed name ("GameManager Instance") with a T added (its Awake runs at once).
//   bool created = false;
//   auto* gm = engine::FindOrCreate<GameManager>("GameManager Instance", &created);
// nullptr only without an engine.
template <typename T>
T* FindOrCreate(const std::string& objectName, bool* created = nullptr) {
    if (created) *created = false;
    if (T* found = GameObject::FindObjectOfType<T>()) return found;
    GameObject* obj = GameObject::Create(objectName);
    if (!obj) return nullptr;
    if (created) *created = true;
    return obj->AddComponent<T>();
}

}  // namespace engine
