/*
 * Runs the frame loop and the life cycle of the objects in two scenes, the active one and the
 * persistent one. Each frame goes through Start, Update, routines, delayed calls and LateUpdate,
 * with hooks between them, and only then carries out the queued destroys and scene changes. Kept
 * lists on each object spare the loop a full walk of the trees; changes mark them dirty and raise
 * a version counter. Component hooks may throw, change the trees or delete objects, so calls are
 * guarded, flags are set before the hook they stand for, and watches or life tokens tell whether a
 * pointer still holds.
 */
#include "engine/Engine.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"

namespace engine {
namespace {
// The engine made last. Each engine remembers the one before it and puts it back when destroyed,
// so nested engines must go in reverse order of creation.
Engine* gCurrent = nullptr;

// A hook that throws is logged with its component and object; the frame goes on, as every failure in
// the game is logged rather than raised.
template <typename F>
void Guarded(const Component* c, const char* hook, F&& f) noexcept {
    // Called only once something has thrown, so a hook that succeeds costs no string building.
    auto where = [&] {
        std::string w = std::string(hook);
        if (c) w += " of " + c->TypeName() + (c->GetGameObject() ? " on " + c->GetGameObject()->Path() : "");
        return w;
    };
    try {
        f();
    } catch (const std::exception& e) {
        LogError(where() + " failed: " + e.what());
    } catch (...) {
        LogError(where() + " failed");
    }
}

}  // namespace

// Watches one or two things (an object, a component) while it lives; the watches in force form a
// chain on the stack, innermost first.
struct Engine::Watch {
    // Deleted nulls the field that matches the address. With a single thing to watch both fields
    // hold it, so Alive can test the two alike.
    const void* a;
    const void* b;
    Watch* outer;
    explicit Watch(const void* first, const void* second = nullptr)
        : a(first), b(second ? second : first), outer(watches_) {
        watches_ = this;
    }
    ~Watch() { watches_ = outer; }
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    bool Alive() const { return a && b; }
};

// Walks the whole chain, because hooks nest: an Awake that activates another object leaves two
// SyncComponent calls open, and either may be watching what is deleted.
void Engine::Deleted(const void* what) {
    ++deletions_;
    ++liveVersion_;
    for (Watch* w = watches_; w; w = w->outer) {
        if (w->a == what) w->a = nullptr;
        if (w->b == what) w->b = nullptr;
    }
}

Engine* Engine::Current() {
    return gCurrent;
}

Engine::Engine(std::unique_ptr<Clock> clock, std::optional<uint64_t> seed)
    : clock_(clock ? std::move(clock) : Clock::Fixed()),
      active_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      previous_(gCurrent) {
    gCurrent = this;
    Time::Reset();
    if (seed) Random::InitState(*seed);
}

Engine::~Engine() {
    // The order matters: the quit hooks run while the trees are whole, then the teardown hooks,
    // and only then are the scenes freed. The current engine is put back last, so all of these
    // hooks still reach this one through Current.
    Shutdown();
    for (Scene* s : {active_.get(), persistent_.get()}) {
        for (size_t i = 0; i < s->RootCount(); ++i) TearDown(s->Root(i));
    }
    active_.reset();
    persistent_.reset();
    routines_.StopAll();
    delayed_.Clear();
    hooks_.clear();
    teardownHooks_.clear();
    gCurrent = previous_;
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> fn) {
    hooks_.push_back({nextHook_, phase, std::move(fn)});
    return nextHook_++;
}

void Engine::RemoveFrameHook(int id) {
    for (auto& h : hooks_)
        if (h.id == id) {
            // A function must not be destroyed while it is executing, so a hook that removes
            // itself is only flagged, and RunHooks clears it once its last run has returned.
            if (h.running)
                h.removed = true;
            else
                h.fn = nullptr;
        }
}

int Engine::AddTeardownHook(std::function<void(const void*)> fn) {
    teardownHooks_.emplace_back(nextHook_, std::move(fn));
    return nextHook_++;
}

void Engine::RemoveTeardownHook(int id) {
    std::erase_if(teardownHooks_, [id](const auto& h) { return h.first == id; });
}

void Engine::RunTeardownHooks(const void* who) {
    for (auto& hook : teardownHooks_) Guarded(nullptr, "teardown hook", [&] { hook.second(who); });
}

void Engine::RunHooks(FramePhase phase) {
    // Hooks added meanwhile wait for the next run; the list is only compacted by the outermost run.
    ++hookDepth_;
    for (size_t i = 0, n = hooks_.size(); i < n; ++i) {
        Hook& h = hooks_[i];
        if (h.phase != phase || !h.fn || h.removed) continue;
        ++h.running;
        Guarded(nullptr, "frame hook", h.fn);
        if (--h.running == 0 && h.removed) h.fn = nullptr;
    }
    // A nested run that erased entries would shift the indexes the run around it is still using.
    if (--hookDepth_ == 0) std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

bool Engine::IsLive(const Component* c) const {
    const GameObject* o = c->gameObject_;
    return c->enabled_ && !c->destroyPending_ && o && !o->destroyPending_ && !o->building_ &&
           o->ActiveInHierarchy();
}

namespace {
inline void Append(std::vector<Component*>& to, const std::vector<Component*>& from) {
    // Most useful for objects with one component: a single push_back avoids the general range
    // insert.
    if (from.size() == 1)
        to.push_back(from.front());
    else
        to.insert(to.end(), from.begin(), from.end());
}
}  // namespace

// Remakes the lists of an active object's subtree where marked dirty; the clean ones are kept. A started
// component whose per-frame hook is the empty one is in neither list (idle ones in none).
void Engine::CollectSubtree(GameObject* o) {
    auto& list = o->liveList_;
    auto& late = o->lateList_;
    list.clear();
    late.clear();
    uint32_t unstarted = 0;
    if (!o->building_)
        for (auto& owned : o->components_) {
            Component* c = owned.get();
            if (!c->enabled_ || c->destroyPending_) continue;
            // A sleeping component that has not started stays in the list, because its Start is
            // still owed; it drops out when the list is next made after that.
            if (!c->baseUpdate_ && !(c->updateAsleep_ && c->started_)) {
                list.push_back(c);
                unstarted += c->started_ ? 0 : 1;
            }
            if (!c->baseLateUpdate_) late.push_back(c);
        }
    for (auto& child : o->children_) {
        GameObject* k = child.get();
        if (!k->activeSelf_ || k->destroyPending_) continue;
        // The children's lists are copied in after the object's own components, so a list reads
        // parent first, then each child's subtree in order. A component is therefore held in the
        // lists of its object and of the ancestors above it, up to the root.
        if (k->liveDirty_) CollectSubtree(k);
        if (!k->liveList_.empty()) {
            Append(list, k->liveList_);
            unstarted += k->liveUnstarted_;
        }
        // Checked apart from the update list, as a subtree may have only LateUpdate work.
        if (!k->lateList_.empty()) Append(late, k->lateList_);
    }
    o->liveUnstarted_ = unstarted;
    o->liveDirty_ = false;
}

size_t Engine::CollectLive(std::vector<Component*>& out, bool late) {
    out.clear();
    size_t unstarted = 0;
    for (Scene* s : {active_.get(), persistent_.get()}) {
        for (auto& root : s->roots_) {
            GameObject* r = root.get();
            // An inactive root is passed over without remaking its lists, so its dirty mark stays
            // until it is active again.
            if (!r->activeSelf_ || r->destroyPending_) continue;
            if (r->liveDirty_) CollectSubtree(r);
            const auto& from = late ? r->lateList_ : r->liveList_;
            if (!from.empty()) Append(out, from);
            unstarted += r->liveUnstarted_;
        }
    }
    // Records which version of the trees the collected list matches.
    liveCacheVersion_ = liveVersion_;
    return unstarted;
}

void Engine::RunFrame() {
    inFrame_ = true;
    Time::BeginFrame(clock_->NextDelta());
    RunHooks(FramePhase::Input);

    // The list holds every component owed Start or Update, in update order; all the Starts come first.
    std::vector<Component*> live;
    // Taking the buffer out keeps its capacity from frame to frame, while a frame run from inside
    // a hook finds an empty one instead of the list in use here.
    live.swap(scratch_);
    // Links this pass in front of any outer one, so that Woken can reach the lists being run and
    // insert into them.
    UpdatePass pass{&live, 0, false, pass_};
    pass_ = &pass;
    // The count of components not yet started lets a frame with none skip this scan.
    if (CollectLive(live, false) > 0) {
        // The index is a reference to the pass's own position, because Woken moves it when it
        // inserts in front of the component being started.
        for (size_t& i = pass.at; i < live.size(); ++i) {
            Component* c = live[i];
            if (!c->started_ && StillLive(c)) {
                // Set before the call, so a Start that throws is logged once and not tried again
                // next frame.
                c->started_ = true;
                // Asleep, it leaves the kept lists now that it has started.
                if (c->updateAsleep_) c->gameObject_->MarkLiveDirty();
                // One fewer not started in the kept lists that hold it (a list made again counts anew).
                for (GameObject* o = c->gameObject_; o; o = o->parent_)
                    if (!o->liveDirty_ && o->liveUnstarted_ > 0) --o->liveUnstarted_;
                Guarded(c, "Start", [c] { c->Start(); });
            }
        }
    }
    pass.updating = true;
    pass.at = 0;
    // One guard around the run: a throw is logged for its component and the run goes on after it.
    for (size_t& i = pass.at; i < live.size();) {
        // If the component at index 3 of 5 throws, it is logged, the index moves to 4 and the loop
        // enters a new try block there.
        try {
            for (; i < live.size(); ++i) {
                Component* c = live[i];
                // Tested again right before the call, since an earlier Update in this pass may
                // have disabled, destroyed or put to sleep a component further on.
                if (c->started_ && !c->baseUpdate_ && !c->updateAsleep_ && StillLive(c)) c->Update();
            }
        } catch (...) {
            // Rethrows the exception being handled inside Guarded, which logs it with the
            // component's name. The index still points at the component that threw, because the
            // try block was left before it advanced.
            Guarded(live[i], "Update", [] { throw; });
            ++i;
        }
    }
    pass_ = pass.outer;
    live.swap(scratch_);

    routines_.Step(false);
    delayed_.Step();
    RunHooks(FramePhase::Tween);

    std::vector<Component*> late;
    late.swap(lateScratch_);
    // Collected afresh, because the updates, routines, delayed calls and tween hooks may have
    // changed the trees since the first list.
    CollectLive(late, true);
    for (Component* c : late)
        if (c->started_ && !c->baseLateUpdate_ && StillLive(c))
            Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
    late.swap(lateScratch_);
    RunHooks(FramePhase::Late);

    routines_.Step(true);
    // Destroys come before scene changes, so a scene asked for in an OnDestroy is loaded in the
    // same frame, and both come before the draw hooks, which see the result.
    ProcessDestroys();
    ProcessScenes();
    RunHooks(FramePhase::Draw);
    inFrame_ = false;
}

void Engine::RunFrames(int64_t frames) {
    for (int64_t i = 0; i < frames; ++i) RunFrame();
}

bool Engine::RunUntil(const std::function<bool()>& pred, int64_t maxFrames) {
    for (int64_t i = 0; i < maxFrames; ++i) {
        // The condition is tested only after a frame, so one frame runs even if it already holds;
        // with maxFrames at 0 or below the answer is false without a test.
        RunFrame();
        if (pred()) return true;
    }
    return false;
}

// ---- object life cycle ------------------------------------------------------------------------

bool Engine::UpdatesBefore(const Component* a, const Component* b) const {
    // Must give the same order in which CollectLive and CollectSubtree append, since Woken places
    // components by it: the active scene first, roots in order, an object's own components before
    // its children's.
    const GameObject* oa = a->gameObject_;
    const GameObject* ob = b->gameObject_;
    if (oa == ob) {
        for (auto& c : oa->components_) {
            if (c.get() == a) return true;
            if (c.get() == b) return false;
        }
        return false;
    }
    auto indexIn = [](const auto& list, const GameObject* o) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == o) return i;
        return list.size();
    };
    const GameObject* ra = oa;
    const GameObject* rb = ob;
    while (ra->parent_) ra = ra->parent_;
    while (rb->parent_) rb = rb->parent_;
    if (ra != rb) {
        if (ra->scene_ != rb->scene_) return ra->scene_ == active_.get();
        return ra->scene_ && indexIn(ra->scene_->roots_, ra) < indexIn(ra->scene_->roots_, rb);
    }
    // Under one root: each object's chain up to it, then down from the root to where the two part.
    std::vector<const GameObject*> ca, cb;
    for (const GameObject* o = oa; o; o = o->parent_) ca.push_back(o);
    for (const GameObject* o = ob; o; o = o->parent_) cb.push_back(o);
    // The chains run from object to root, so they are compared from the back. For R/A/X and R/B,
    // ia starts at 2 and ib at 1; A and B differ at once, so the two part at R and the order of A
    // and B among its children decides.
    size_t ia = ca.size() - 1, ib = cb.size() - 1;
    while (ia > 0 && ib > 0 && ca[ia - 1] == cb[ib - 1]) --ia, --ib;
    if (ia == 0) return true;  // a's object holds b's: its own components come first
    if (ib == 0) return false;
    const auto& siblings = ca[ia]->children_;
    return indexIn(siblings, ca[ia - 1]) < indexIn(siblings, cb[ib - 1]);
}

void Engine::Woken(Component* c) {
    // A component that has not started needs nothing here, because sleep never took it out of the
    // lists.
    if (!pass_ || !c->started_ || c->baseUpdate_ || !IsLive(c)) return;
    for (UpdatePass* p = pass_; p; p = p->outer) {
        std::vector<Component*>& list = *p->list;
        size_t from = 0;
        if (p->updating) {
            // Skipped when the list is finished, when the component is the one running now, or
            // when its turn has passed; in the last case it is called from the next frame on.
            if (p->at >= list.size() || list[p->at] == c || !UpdatesBefore(list[p->at], c)) continue;
            from = p->at + 1;
        }
        const auto begin = list.begin() + static_cast<std::ptrdiff_t>(from);
        if (std::find(begin, list.end(), c) != list.end()) continue;
        // The binary search relies on the rest of the list being in tree order, and inserting at
        // that point keeps it so.
        const auto at =
            std::partition_point(begin, list.end(), [&](const Component* e) { return UpdatesBefore(e, c); });
        const size_t pos = static_cast<size_t>(at - list.begin());
        list.insert(at, c);
        // During the Start loop an insert at or before the current position pushes the current
        // component back. With the position at 4 and an insert at 2, that component is now at 5,
        // so the position follows; otherwise the loop would visit it twice.
        if (!p->updating && pos <= p->at) ++p->at;
    }
}

void Engine::SyncComponent(Component* c) {
    GameObject* o = c->gameObject_;
    if (!o || o->building_ || c->destroyPending_) return;
    SyncComponent(c, o->ActiveInHierarchy() && !o->destroyPending_);
}

void Engine::SyncComponent(Component* c, bool objActive) {
    GameObject* o = c->gameObject_;
    if (!o || o->building_ || c->destroyPending_) return;
    const Watch watch(c, o);  // a hook may delete either
    if (objActive && !c->awoken_) {
        // Set before the hook, so an Awake that changes its own enabled state and comes back here
        // does not run a second time.
        c->awoken_ = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
        if (!watch.Alive()) return;
        // Awake may have deactivated or destroyed its own object, in which case OnEnable is no
        // longer owed.
        objActive = o->ActiveInHierarchy() && !o->destroyPending_;
    }
    // Compared with enableNotified_, so OnEnable and OnDisable alternate however often this is
    // called.
    const bool enabledNow = objActive && c->enabled_ && !c->destroyPending_;
    if (enabledNow && !c->enableNotified_) {
        c->enableNotified_ = true;
        Guarded(c, "OnEnable", [c] { c->OnEnable(); });
    } else if (!enabledNow && c->enableNotified_) {
        c->enableNotified_ = false;
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
    // Only an inactive object stops the routines; disabling the component alone leaves them
    // running.
    if (!objActive && watch.Alive()) routines_.StopOwner(c);
}

void Engine::RefreshActivation(GameObject* root, bool built) {
    // An object still being built gets no hooks until its builder calls this with built set, which
    // clears the flag across the tree.
    if (root->building_ && !built) return;
    // When a hook deleted anything outright the walk starts again from the root, if it is still there
    // (SyncComponent calls only the hooks a component is owed, so what is already in step stays so).
    const Watch watch(root);
    // These shared buffers are used as stacks: a nested call from a hook appends above the entries
    // of this one and cuts back to where it began. Entries are read by index, because such an
    // append may move the storage.
    auto& objects = activationObjects_;
    auto& comps = activationComponents_;
    const size_t firstObject = objects.size();
    for (bool again = true; again && watch.Alive();) {
        again = false;
        root->Walk([&](GameObject* o) {
            if (built) o->building_ = false;
            if (built) ++liveVersion_;
            if (built) o->liveDirty_ = true;
            objects.push_back(o);
        });
        if (built) root->MarkLiveDirty();
        // Any deletion during the walk may have left a stale pointer in the gathered entries, so a
        // change in this count ends the pass before another entry is read.
        const uint64_t deletions = deletions_;
        for (size_t i = firstObject; i < objects.size() && !again; ++i) {
            GameObject* o = objects[i];
            if (o->components_.empty()) continue;
            const size_t firstComp = comps.size();
            for (auto& c : o->components_) comps.push_back(c.get());
            // Whether the object is active is read again only after a change to the trees or flags
            // (every one bumps liveVersion_; a hook may make one).
            uint64_t readAt = liveVersion_;
            bool objActive = o->ActiveInHierarchy() && !o->destroyPending_;
            for (size_t k = firstComp; k < comps.size() && !again; ++k) {
                Component* c = comps[k];
                // A hook has moved the component away from this object, so the active state read
                // for this object does not apply and is worked out from its own.
                if (c->gameObject_ != o) {
                    SyncComponent(c);
                } else {
                    if (readAt != liveVersion_) {
                        readAt = liveVersion_;
                        objActive = o->ActiveInHierarchy() && !o->destroyPending_;
                    }
                    SyncComponent(c, objActive);
                }
                again = deletions_ != deletions;
            }
            comps.resize(firstComp);
        }
        objects.resize(firstObject);
    }
}

void Engine::ScheduleDestroy(GameObject* object) {
    if (object->destroyScheduled_) return;
    object->destroyScheduled_ = true;
    // The whole subtree is marked at once, so it gets no more updates this frame, though it is
    // freed only in ProcessDestroys.
    object->Walk([](GameObject* o) {
        o->destroyPending_ = true;
        o->liveDirty_ = true;
    });
    object->MarkLiveDirty();
    ++liveVersion_;
    // The token and the pointer are queued at the same index; the token tells later whether the
    // pointer may still be used.
    destroyObjects_.push_back(object->LifeToken());
    destroyObjectPtrs_.push_back(object);
}

void Engine::ScheduleDestroy(Component* component) {
    if (component->destroyPending_) return;
    component->destroyPending_ = true;
    ++liveVersion_;
    if (component->gameObject_) component->gameObject_->MarkLiveDirty();
    destroyComponents_.push_back(component->LifeToken());
    destroyComponentPtrs_.push_back(component);
}

void Engine::TearDownComponent(Component* c) {
    c->destroyPending_ = true;
    ++liveVersion_;
    if (c->gameObject_) c->gameObject_->MarkLiveDirty();
    // OnDisable is called only if OnEnable ran, and OnDestroy only if Awake did. Each flag is
    // cleared before its hook, so tearing down twice calls nothing twice.
    if (c->enableNotified_) {
        c->enableNotified_ = false;
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (c->awoken_) {
        c->awoken_ = false;
        Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    // Follows the hooks, so that a delayed call added in OnDisable or OnDestroy is dropped too.
    routines_.StopOwner(c);
    delayed_.KillOwner(c);
    RunTeardownHooks(c);
}

void Engine::TearDown(GameObject* root) {
    std::vector<GameObject*> objects;
    root->Walk([&](GameObject* o) { objects.push_back(o); });
    ++liveVersion_;
    root->MarkLiveDirty();
    for (GameObject* o : objects) {
        o->destroyPending_ = true;
        o->liveDirty_ = true;
        // The size is read on every turn, so a component that a hook adds to this object is torn
        // down as well.
        for (size_t i = 0; i < o->components_.size(); ++i) TearDownComponent(o->components_[i].get());
        delayed_.KillOwner(o);
        RunTeardownHooks(o);
    }
}

void Engine::ProcessDestroys() {
    // Hooks run in here may schedule more destroys. Each round moves the queues into locals and
    // the loop goes on until both stay empty, so those take effect in the same frame.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto lives = std::move(destroyObjects_);
        auto ptrs = std::move(destroyObjectPtrs_);
        destroyObjects_.clear();
        destroyObjectPtrs_.clear();
        for (size_t i = 0; i < ptrs.size(); ++i) {
            // Already gone, for example a child that was scheduled as well as its parent: freeing
            // the parent freed it.
            if (lives[i].expired()) continue;
            TearDown(ptrs[i]);
            if (lives[i].expired()) continue;
            // Taken out of its owner's list first, so the destructors run when the tree no longer
            // holds the object.
            auto owned = ptrs[i]->DetachFromOwner();
            owned.reset();
        }
        auto clives = std::move(destroyComponents_);
        auto cptrs = std::move(destroyComponentPtrs_);
        destroyComponents_.clear();
        destroyComponentPtrs_.clear();
        for (size_t i = 0; i < cptrs.size(); ++i) {
            if (clives[i].expired()) continue;
            Component* c = cptrs[i];
            TearDownComponent(c);
            if (clives[i].expired()) continue;
            auto& list = c->gameObject_->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
            if (it != list.end()) {
                // Keeps the component alive to the end of this block, because its object pointer
                // is still read after the erase.
                auto owned = std::move(*it);
                list.erase(it);
                ++liveVersion_;
                c->gameObject_->MarkLiveDirty();
            }
        }
    }
}

void Engine::MakePersistent(GameObject* root) {
    if (!root->scene_ || root->scene_ == persistent_.get()) return;
    // Ownership passes from one scene to the other, so the object itself stays in place and
    // pointers to it remain valid.
    auto owned = root->scene_->Release(root);
    if (owned) persistent_->Adopt(std::move(owned));
}

// ---- scenes -----------------------------------------------------------------------------------

bool Engine::SwapScene(const std::string& name) {
    std::vector<std::unique_ptr<GameObject>> roots;
    // The new roots are built before the old scene is touched, so a scene that fails to build
    // leaves the current one running.
    if (!ObjectBuilder::BuildScene(name, roots)) return false;
    auto old = std::move(active_);
    // Hooks run by the teardown below already see the new, still empty scene as the active one.
    active_ = std::make_unique<Scene>(name);
    ++liveVersion_;
    for (size_t i = 0; i < old->RootCount(); ++i) TearDown(old->Root(i));
    old.reset();
    std::vector<GameObject*> added;
    for (auto& r : roots) {
        added.push_back(r.get());
        active_->Adopt(std::move(r));
    }
    for (GameObject* r : added) {
        r->Walk([](GameObject* o) {
            // Every root is adopted and cleared of its building flag before the first activation,
            // so an Awake in the first root can find objects in the last.
            o->building_ = false;
            o->liveDirty_ = true;
        });
        r->MarkLiveDirty();
        ++liveVersion_;
    }
    for (GameObject* r : added) RefreshActivation(r);
    LogDebug("Scene loaded: " + name);
    return true;
}

bool Engine::LoadSceneNow(const std::string& name) {
    // When the load is put off, true means only that it was queued; whether the scene builds is
    // known at the end of the frame.
    if (inFrame_ || routines_.Busy()) {
        // Objects must outlive the frame (or routine) that holds pointers to them: swap at the end of
        // the frame instead.
        LogWarning("LoadSceneNow " + name + " during a frame: loaded at the end of the frame");
        LoadScene(name);
        return true;
    }
    return SwapScene(name);
}

void Engine::LoadScene(const std::string& name) {
    // One slot only: of several requests in a frame, the last one wins.
    pendingScene_ = name;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>(name);
    pendingAsync_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> Engine::UnloadUnusedAssets() {
    auto op = std::make_shared<AsyncOperation>("");
    pendingUnloads_.push_back(op);
    return op;
}

void Engine::ProcessScenes() {
    if (pendingScene_) {
        std::string name = std::move(*pendingScene_);
        // Emptied before the swap, so a scene requested by a hook during it is kept for the next
        // frame.
        pendingScene_.reset();
        SwapScene(name);
    }
    if (!pendingAsync_.empty()) {
        // Only the front operation is worked on in a frame, so one whose activation is held back
        // also holds back those queued behind it.
        auto op = pendingAsync_.front();
        // The check runs until progress reaches 0.9. A scene that passes can be swapped in within
        // this same call if activation is allowed, otherwise it waits at 0.9; one that fails ends
        // here as done and failed, with progress 1.
        if (op->progress_ < 0.9f) {
            if (ObjectBuilder::CheckScene(op->target_)) {
                op->progress_ = 0.9f;
            } else {
                op->done_ = op->failed_ = true;
                op->progress_ = 1;
                pendingAsync_.erase(pendingAsync_.begin());
                op = nullptr;
            }
        }
        if (op && op->allow_) {
            pendingAsync_.erase(pendingAsync_.begin());
            op->failed_ = !SwapScene(op->target_);
            op->done_ = true;
            op->progress_ = 1;
        }
    }
    if (!pendingUnloads_.empty()) {
        // One recheck serves all the waiting operations.
        Resources::Recheck();  // the templates compiled from a file that changed are compiled again
        for (auto& op : pendingUnloads_) {
            op->done_ = true;
            op->progress_ = 1;
        }
        pendingUnloads_.clear();
    }
}

// ---- app life cycle ---------------------------------------------------------------------------

void Engine::ForEachLoadedObject(const std::function<bool(GameObject*)>& f) {
    bool go = true;
    auto visit = [&](auto& self, GameObject* o) -> void {
        // An inactive or unfinished object hides its whole subtree from the visit.
        if (!go || !o->activeSelf_ || o->building_) return;
        if (!f(o)) {
            go = false;
            return;
        }
        // Indexes are used and the size is read again, so the callback may add children while the
        // walk goes on.
        for (size_t i = 0; go && i < o->children_.size(); ++i) self(self, o->children_[i].get());
    };
    for (Scene* s : {active_.get(), persistent_.get()})
        for (size_t i = 0; go && i < s->roots_.size(); ++i) visit(visit, s->roots_[i].get());
}

bool Engine::IsLoaded(const GameObject* object) const {
    const GameObject* root = object;
    for (const GameObject* o = object; o; o = o->parent_) {
        if (!o->activeSelf_ || o->building_) return false;
        root = o;
    }
    // A null object leaves root null and gives false, as does a tree held by neither scene.
    return root && (root->scene_ == active_.get() || root->scene_ == persistent_.get());
}

size_t Engine::ObjectCount() {
    size_t n = 0;
    for (Scene* s : {active_.get(), persistent_.get()})
        for (auto& r : s->roots_) r->Walk([&](GameObject*) { ++n; });
    return n;
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // Gathered before the first hook runs, so a component added by one of the hooks is not called
    // in this round.
    std::vector<Component*> comps;
    ForEachLoadedObject([&](GameObject* o) {
        for (auto& c : o->components_)
            if (c->awoken_ && !c->destroyPending_) comps.push_back(c.get());
        return true;
    });
    for (Component* c : comps)
        Guarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void Engine::Shutdown() {
    // The destructor calls this too, so after an explicit shutdown the quit hooks do not run
    // again.
    if (shutDown_) return;
    shutDown_ = true;
    quitRequested_ = true;
    std::vector<Component*> comps;
    ForEachLoadedObject([&](GameObject* o) {
        for (auto& c : o->components_)
            if (c->awoken_ && !c->destroyPending_) comps.push_back(c.get());
        return true;
    });
    for (Component* c : comps) Guarded(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
}

}  // namespace engine
