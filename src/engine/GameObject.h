#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/InternedText.h"
#include "engine/ObjectMemory.h"
#include "engine/Vector3.h"

namespace engine {

class Scene;

// dynamic_cast<T*> of a component, its answer kept per concrete type: the concrete type alone decides
// whether the cast holds and where T lies inside, so the type walk runs once per pair, not per call.
template <typename T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;
    } else {
        struct Slot {
            const std::type_info* type = nullptr;
            std::ptrdiff_t offset = 0;
            bool holds = false;
        };
        static thread_local Slot slots[32];
        if (!c) return nullptr;
        const std::type_info* type = &typeid(*c);
        Slot& s = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 31];
        if (s.type == type)
            return s.holds ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + s.offset) : nullptr;
        T* t = dynamic_cast<T*>(c);
        s.type = type;
        s.holds = t != nullptr;
        s.offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0;
        return t;
    }
}

// An object of the scene tree: name, own active flag, parent, ordered children, transform (local
// position, scale, Euler rotation in degrees; 2D composition about z for world values), tag, layer and
// owned components.
//
//   GameObject* root = GameObject::Create("Popup Root");          // a root of the active scene
//   auto* label = popup->Find("Top/TopBar/Score/Label");          // child path, first match wins
//   auto* gm = GameObject::FindByName("GameManager Instance");    // every loaded object (active ones)
//   auto* ui = GameObject::Instantiate("Prefabs/UI/PausePopup", root);  // template (nullptr, logged)
//   GameObject::Destroy(ui);                                       // takes effect at the end of frame
//   GameObject::DontDestroyOnLoad(root);                           // survives scene loads
//
// Every object belongs to the current Engine: it owns the roots of the loaded scenes, which own their
// children, which own their components. Hold Ref<T> (Ref.h) to learn when something is gone.
class GameObject {
  public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    // From ObjectMemory: a template's instance lies together in memory.
    static void* operator new(std::size_t size) { return ObjectMemory::Allocate(size); }
    static void operator delete(void* p) noexcept { ObjectMemory::Release(p); }

    // A new active object under `parent`, or a root of the active scene (nullptr without an engine).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Instantiates a template by resource path ("Prefabs/UI/StartPopup"); nullptr (logged) on any error.
    static GameObject* Instantiate(std::string_view templatePath, GameObject* parent = nullptr);
    // Deferred to the end of the frame; the object and its subtree get OnDisable/OnDestroy then.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Moves the object's root into the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // The first active object with that name in the loaded scenes (persistent ones last), depth
    // first; "A/B/C" finds A that way and then walks the child path.
    static GameObject* FindByName(std::string_view nameOrPath);
    template <typename T>
    static T* FindObjectOfType();
    template <typename T>
    static std::vector<T*> FindObjectsOfType();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return *tag_; }
    void SetTag(std::string tag) { tag_ = &InternedText(tag); }
    bool CompareTag(std::string_view tag) const { return *tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyPending_; }

    // Tree.
    GameObject* Parent() const { return parent_; }
    GameObject* Root();
    // Reparents (nullptr: a root of the object's scene); keepWorld keeps the world position.
    void SetParent(GameObject* parent, bool keepWorld = false);
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    GameObject* FindChild(std::string_view name) const;  // direct child by name
    // Child path "Top/TopBar/Label" (inactive objects included); "" is this object.
    GameObject* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const GameObject* ancestor) const;
    // The path from the root ("UI Root/LobbyUI"), for messages.
    std::string Path() const;
    // The template this object is the root of ("Prefabs/UI/Parts/CoinCounter"), else empty.
    const std::string& TemplatePath() const { return *templatePath_; }
    Scene* GetScene() const;

    // Transform.
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    const Vector3& LocalRotation() const { return localRotation_; }  // Euler degrees
    void SetLocalRotation(const Vector3& r) { localRotation_ = r; }
    Vector3 WorldPosition() const;
    void SetWorldPosition(const Vector3& p);
    Vector3 WorldScale() const;
    float WorldRotationZ() const;
    // A local point of this object in world space, and back.
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto* c = new T(std::forward<Args>(args)...);
        Attach(std::unique_ptr<Component>(c));
        return c;
    }
    Component* AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    // f(T*) for each of the object's components of that type, in order, without a list; f returns false
    // to stop.
    template <typename T, typename F>
    void EachComponent(F&& f) const {
        for (size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (auto* t = ComponentCast<T>(c); t && !c->destroyPending_)
                if (!f(t)) return;
        }
    }
    // This object first, then its descendants depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }
    // Expires when the object goes (made on first use).
    const std::shared_ptr<char>& LifeToken() const {
        if (!life_) life_ = ObjectMemory::LifeToken();
        return life_;
    }

    // Visits this object and its descendants depth first (children in order).
    template <typename F>
    void Walk(F&& f, bool includeInactive = true) {
        if (!includeInactive && !activeSelf_) return;
        f(this);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(f, includeInactive);
    }

  private:
    friend class Engine;
    friend class Scene;
    friend class ObjectBuilder;
    friend class Blueprint;
    friend class Component;
    explicit GameObject(std::string name) : name_(std::move(name)) {}
    explicit GameObject(std::string_view name) : name_(name) {}
    static std::unique_ptr<GameObject> MakeDetached(std::string name);
    Component* Attach(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> DetachFromOwner();
    void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);

    std::string name_;
    const std::string* tag_ = &UntaggedText();        // interned
    const std::string* templatePath_ = &EmptyText();  // interned
    static const std::string& UntaggedText();
    static const std::string& EmptyText();
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyPending_ = false;    // scheduled itself or under a scheduled object
    bool destroyScheduled_ = false;  // Destroy was called on this very object
    bool building_ = false;          // inside a template build: no hooks yet
    // The frame's components of this subtree (Engine::CollectLive), made again when marked dirty:
    // every change to what they depend on marks the object and its ancestors. liveList_ holds those
    // still owed Start or Update (liveUnstarted_ of them not started), lateList_ those owed LateUpdate.
    bool liveDirty_ = true;
    uint32_t liveUnstarted_ = 0;
    std::vector<Component*> liveList_;
    std::vector<Component*> lateList_;
    void MarkLiveDirty() {
        for (GameObject* o = this; o; o = o->parent_) o->liveDirty_ = true;
    }
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // roots only
    // The lists come from ObjectMemory with the objects.
    using Children = std::vector<std::unique_ptr<GameObject>, ObjectAllocator<std::unique_ptr<GameObject>>>;
    Children children_;
    std::vector<std::unique_ptr<Component>, ObjectAllocator<std::unique_ptr<Component>>> components_;
    Vector3 localPosition_;
    Vector3 localScale_ = Vector3::One();
    Vector3 localRotation_;
    mutable std::shared_ptr<char> life_;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : children_) {
        if (!includeInactive && !child->activeSelf_) continue;
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    const_cast<GameObject*>(this)->Walk(
        [&](GameObject* o) {
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

}  // namespace engine

#include "engine/Engine.h"

namespace engine {

template <typename T>
T* GameObject::FindObjectOfType() {
    T* found = nullptr;
    if (auto* e = Engine::Current()) {
        e->ForEachLoadedObject([&](GameObject* o) {
            if (!found) found = o->GetComponent<T>();
            return found == nullptr;
        });
    }
    return found;
}

template <typename T>
std::vector<T*> GameObject::FindObjectsOfType() {
    std::vector<T*> out;
    if (auto* e = Engine::Current()) {
        e->ForEachLoadedObject([&](GameObject* o) {
            for (auto* t : o->GetComponents<T>()) out.push_back(t);
            return true;
        });
    }
    return out;
}

}  // namespace engine
