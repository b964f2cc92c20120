#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ObjectMemory.h"

namespace engine {

class GameObject;

// A loaded scene: its name and its root objects in order. The engine holds the active scene and the
// scene of the objects that survive scene loads ("DontDestroyOnLoad").
class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    size_t RootCount() const { return roots_.size(); }
    GameObject* Root(size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }
    // The first root with that name (inactive ones included).
    GameObject* FindRoot(std::string_view name) const;

  private:
    friend class Engine;
    friend class GameObject;
    friend class ObjectBuilder;
    void Adopt(std::unique_ptr<GameObject> root, int index = -1);
    std::unique_ptr<GameObject> Release(GameObject* root);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>, ObjectAllocator<std::unique_ptr<GameObject>>> roots_;
};

}  // namespace engine
