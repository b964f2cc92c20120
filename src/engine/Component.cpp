/*
 * Carries out what a component asks of its object and of the running engine. Changes to the
 * enabled or asleep flags mark the object's kept update lists dirty and then tell the engine,
 * which calls the hooks now owed. Routines and delayed calls are passed on with this component as
 * owner, so they can be stopped together. Without a current engine these requests do nothing and
 * return 0 or false.
 */
#include "engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InternedText.h"
#include "engine/Log.h"

namespace engine {

// Clears any watch on this component, so engine code further up the stack learns that it is gone.
Component::~Component() {
    Engine::Deleted(this);
}

// The object, the life-cycle flags and the life token are left at their defaults, so the copy is
// owed its own Awake and Start.
Component::Component(const Component& other) : enabled_(other.enabled_), typeName_(other.typeName_) {}

void Component::LeftFrameHook() {
    if (gameObject_) gameObject_->MarkLiveDirty();
}

void Component::SleepUpdate() {
    if (updateAsleep_) return;
    updateAsleep_ = true;
    if (gameObject_) gameObject_->MarkLiveDirty();
}

void Component::WakeUpdate() {
    if (!updateAsleep_) return;
    updateAsleep_ = false;
    if (gameObject_) gameObject_->MarkLiveDirty();
    // Comes after the flag is cleared and the lists are marked: a pass now running has its own
    // list, into which Woken may insert this component.
    if (auto* e = Engine::Current()) e->Woken(this);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine::LiveChanged();
    if (gameObject_) gameObject_->MarkLiveDirty();
    if (auto* e = Engine::Current(); e && gameObject_) e->SyncComponent(this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

const std::string& Component::TypeName() const {
    if (!typeName_) {
        const char* raw = typeid(*this).name();
        int status = 0;
        char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
        // The interned text is made before the demangled buffer is freed; when demangling fails,
        // the raw name is used and free gets a null pointer, which is harmless.
        typeName_ = &InternedText(status == 0 && demangled ? demangled : raw);
        std::free(demangled);
    }
    return *typeName_;
}

uint64_t Component::StartCoroutine(Routine routine) {
    return StartCoroutine(std::string(), std::move(routine));
}

uint64_t Component::StartCoroutine(std::string name, Routine routine) {
    auto* e = Engine::Current();
    if (!e || !gameObject_ || !gameObject_->ActiveInHierarchy() || destroyPending_) {
        LogWarning("Routine \"" + name +
                   "\" not started: " + (gameObject_ ? gameObject_->Path() : "(no object)") + " is inactive");
        return 0;
    }
    return e->Routines().Start(this, std::move(name), std::move(routine));
}

uint64_t Component::RestartCoroutine(std::string name, Routine routine) {
    // The name is still needed here, so it is moved only in the call after this one.
    StopCoroutine(name);
    return StartCoroutine(std::move(name), std::move(routine));
}

void Component::StopCoroutine(std::string_view name) {
    if (auto* e = Engine::Current()) e->Routines().Stop(this, name);
}

void Component::StopCoroutine(uint64_t id) {
    // Id 0 is what a refused start returns, so it is ignored.
    if (auto* e = Engine::Current(); e && id) e->Routines().Stop(id);
}

void Component::StopAllCoroutines() {
    if (auto* e = Engine::Current()) e->Routines().StopOwner(this);
}

bool Component::IsCoroutineRunning(std::string_view name) const {
    auto* e = Engine::Current();
    return e && e->Routines().IsRunning(this, name);
}

uint64_t Component::Invoke(double seconds, std::function<void()> fn, bool realTime) {
    auto* e = Engine::Current();
    return e ? e->DelayedCall(seconds, std::move(fn), this, realTime) : 0;
}

void Component::CancelInvokes() {
    if (auto* e = Engine::Current()) e->KillDelayedCalls(this);
}

GameObject* Component::Find(std::string_view path) const {
    return gameObject_ ? gameObject_->Find(path) : nullptr;
}

}  // namespace engine
