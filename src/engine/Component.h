#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ObjectMemory.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class TemplateContext;

// The base of every behaviour on a GameObject. The frame loop calls the hooks (Engine.h has the order):
//   Awake          once, when the object is first active in the hierarchy (after a template's fields
//                  are set and wired)
//   OnEnable       each time it becomes active and enabled; OnDisable each time it stops being so
//   Start          once, in the first frame it is active and enabled, before its first Update
//   Update, LateUpdate   every frame while active and enabled
//   OnDestroy      once, when the destroy takes effect (end of frame), if Awake ran
//   OnApplicationPause(paused), OnApplicationQuit   on every active component
// Templates: a registered type name creates the component (ComponentRegistry) and Configure reads its
// fields; RequiredPaths names the child paths it needs (a template without one fails to load).
// Routines: started by name or anonymously; all stop when the object is deactivated or destroyed.
class Component {
  public:
    Component() = default;
    virtual ~Component();
    Component& operator=(const Component&) = delete;
    // From ObjectMemory: a template's instance lies together in memory.
    static void* operator new(std::size_t size) { return ObjectMemory::Allocate(size); }
    static void operator delete(void* p) noexcept { ObjectMemory::Release(p); }

    GameObject* GetGameObject() const { return gameObject_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // The registered type name, or the C++ type's name when made in code.
    const std::string& TypeName() const;
    // Expires when the component goes (made on first use).
    const std::shared_ptr<char>& LifeToken() const {
        if (!life_) life_ = ObjectMemory::LifeToken();
        return life_;
    }

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A type that keeps these two as they are here is not called for them again after the first time.
    virtual void Update() {
        baseUpdate_ = true;
        LeftFrameHook();
    }
    virtual void LateUpdate() {
        baseLateUpdate_ = true;
        LeftFrameHook();
    }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Fields from a template's component entry: `def` is the entry ({"type": ..., "depth": 10, "fields":
    // {...}}); read with the context's Read/Bind helpers, which log and count errors.
    virtual void Configure(const nlohmann::json& /*def*/, TemplateContext& /*ctx*/) {}
    // Child paths (relative to this component's object) that must exist when its template loads.
    virtual std::vector<std::string> RequiredPaths() const { return {}; }

    // Routines. A routine only starts on an object active in the hierarchy (else logged, id 0).
    uint64_t StartCoroutine(Routine routine);
    uint64_t StartCoroutine(std::string name, Routine routine);
    // Stops every running routine of that name, then starts this one.
    uint64_t RestartCoroutine(std::string name, Routine routine);
    void StopCoroutine(std::string_view name);
    void StopCoroutine(uint64_t id);
    void StopAllCoroutines();
    bool IsCoroutineRunning(std::string_view name) const;

    // Calls fn after `seconds` (scaled, or real time), unless this component goes first. Returns an id
    // for Engine::KillDelayedCall.
    uint64_t Invoke(double seconds, std::function<void()> fn, bool realTime = false);
    void CancelInvokes();

    // Shorthands for the object's own lookups.
    template <typename T>
    T* GetComponent() const;
    GameObject* Find(std::string_view path) const;

  protected:
    // A component with nothing to do for a while leaves the frame's Update calls until it is woken (its
    // Start and LateUpdate are as before). Woken during the Update pass before its turn in the tree's
    // order, it is called in that pass as if it had never slept; woken later, from the next frame.
    void SleepUpdate();
    void WakeUpdate();
    bool UpdateAsleep() const { return updateAsleep_; }
    // A fresh component with the other's fields and enabled flag: no object, not woken, a life of its
    // own. Only a compiled template copies components (ComponentRegistry::RegisterCopied).
    Component(const Component& other);

  private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentRegistry;
    friend class ObjectBuilder;
    friend class Blueprint;
    friend class RoutineRunner;
    // The base Update or LateUpdate ran: the frame's lists of the object are made again without it.
    void LeftFrameHook();
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable ran and OnDisable has not
    bool destroyPending_ = false;
    bool baseUpdate_ = false;                        // Update is the empty one above
    bool baseLateUpdate_ = false;                    // LateUpdate is the empty one above
    bool ownedRoutines_ = false;                     // a routine was started with it as owner
    bool updateAsleep_ = false;                      // SleepUpdate: left out of the Update calls
    // Started, and both per-frame hooks are the empty ones: the frame has nothing more to call.
    bool Idle() const { return started_ && baseUpdate_ && baseLateUpdate_; }
    mutable const std::string* typeName_ = nullptr;  // interned
    mutable std::shared_ptr<char> life_;
};

}  // namespace engine
