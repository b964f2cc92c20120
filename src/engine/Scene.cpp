/*
 * Owns the root objects of a scene and keeps each root's scene_ pointer in step as Adopt takes it
 * in and Release hands it back to the caller.
 */
#include "engine/Scene.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

// Destroys the roots one at a time from last to first, an order the vector's own destructor does
// not promise.
Scene::~Scene() {
    while (!roots_.empty()) roots_.pop_back();
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->Name() == name) return r.get();
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> root, int index) {
    Engine::LiveChanged();
    root->parent_ = nullptr;
    root->scene_ = this;
    // A negative index, or one at or past the end, appends.
    if (index < 0 || index >= static_cast<int>(roots_.size()))
        roots_.push_back(std::move(root));
    else
        roots_.insert(roots_.begin() + index, std::move(root));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* root) {
    Engine::LiveChanged();
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == root) {
            // Ownership moves out first, since erasing the slot would otherwise destroy the
            // object.
            auto out = std::move(*it);
            roots_.erase(it);
            out->scene_ = nullptr;
            return out;
        }
    }
    return nullptr;
}

}  // namespace engine
