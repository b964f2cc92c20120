#pragma once
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace engine {

// The registered instance of a singleton component type ("SoundManager Instance", "GameManager
// Instance"): a component registers itself when it wakes and is forgotten when it goes. Reading it is
// O(1); an instance that is torn down reads as null even if it never said goodbye. Components register
// through RegisteredComponent below.
template <typename T>
class Registered {
  public:
    static T* Get() { return Slot().Get(); }
    static void Set(T* instance) { Slot() = Ref<T>(instance); }
    static void Forget(const T* instance) {
        if (Slot().Get() == instance) Slot().Reset();
    }

  private:
    static Ref<T>& Slot() {
        static Ref<T> slot;
        return slot;
    }
};

// When a registered component takes its slot.
enum class RegisterOn {
    Wake,   // when it wakes, unless another one is registered
    Start,  // in its first frame, in place of any other
};

// The base of a singleton component: registers itself as the instance of T (Registered<T>) when it wakes
// or starts (see RegisterOn), and is forgotten when it is destroyed or the application quits. A subclass
// that overrides Awake (Start, with RegisterOn::Start), OnDestroy or OnApplicationQuit calls the base's.
//   class SoundManager : public engine::RegisteredComponent<SoundManager> { ... };
template <typename T, RegisterOn When = RegisterOn::Wake>
class RegisteredComponent : public Component {
  public:
    void Awake() override {
        if constexpr (When == RegisterOn::Wake)
            if (!Registered<T>::Get()) Registered<T>::Set(Self());
    }
    void Start() override {
        if constexpr (When == RegisterOn::Start) Registered<T>::Set(Self());
    }
    void OnDestroy() override { Registered<T>::Forget(Self()); }
    void OnApplicationQuit() override { Registered<T>::Forget(Self()); }

  private:
    T* Self() { return static_cast<T*>(this); }
};

// How FindOrCreateInstance came by its answer.
enum class InstanceOrigin { None, Registered, Found, Created };

// The accessor of the game's singletons:
//   1. the registered T;
//   2. else the first T among the loaded objects (a scene walk, only while none is registered), which
//      is registered;
//   3. else a new object `objectName` with a T added (its Awake runs at once), registered and, with
//      `persistent`, kept across scene loads.
// Nothing is created once the application is quitting (nullptr, logged once per type), nor without an
// engine. `origin` tells the caller whether to run the instance's own set-up (Found, Created).
template <typename T>
T* FindOrCreateInstance(std::string_view objectName, bool persistent = true,
                        InstanceOrigin* origin = nullptr) {
    if (origin) *origin = InstanceOrigin::None;
    if (T* registered = Registered<T>::Get()) {
        if (origin) *origin = InstanceOrigin::Registered;
        return registered;
    }
    if (T* found = GameObject::FindObjectOfType<T>()) {
        Registered<T>::Set(found);
        if (origin) *origin = InstanceOrigin::Found;
        return found;
    }
    if (Application::IsQuitting()) {
        static bool logged = false;
        if (!logged) {
            logged = true;
            LogWarning("\"" + std::string(objectName) + "\" is not created while the application quits");
        }
        return nullptr;
    }
    GameObject* obj = GameObject::Create(std::string(objectName));
    if (!obj) return nullptr;
    T* made = obj->AddComponent<T>();
    Registered<T>::Set(made);
    if (persistent) GameObject::DontDestroyOnLoad(obj);
    if (origin) *origin = InstanceOrigin::Created;
    return made;
}

}  // namespace engine
