#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Clock.h"
#include "engine/DelayedCalls.h"
#include "engine/RoutineRunner.h"
#include "engine/Scene.h"

namespace engine {

class GameObject;
class Component;

// Where layers above the engine plug into the frame (the engine names none of them).
enum class FramePhase {
    Input,  // before Start/Update: the UI toolkit routes pointer and key events
    Tween,  // after routines and delayed calls: the tween library advances its tweens
    Late,   // after LateUpdate: per-frame work that reads the frame's final state (layout, cameras)
    Draw,   // after the frame is complete: the renderer draws the scene
};

// The frame loop and owner of everything live: the loaded scenes with their objects, the routines,
// the delayed calls, the clock. One engine is current at a time (tests make a fresh one per case).
//
// The order of one frame (RunFrame), fixed:
//    1. time       Time advances by the clock's delta (scaled by the time scale)
//    2. input      FramePhase::Input hooks
//    3. Start      for every component active and enabled that has not started
//    4. Update     every started component, active and enabled, depth first in tree order
//                  (active scene first, then the persistent objects)
//    5. routines   routines whose wait is over (seconds, real seconds, next frame, condition)
//    6. delayed    delayed calls that fell due
//    7. tweens     FramePhase::Tween hooks
//    8. LateUpdate every started component, active and enabled
//    9. late       FramePhase::Late hooks
//   10. end        routines waiting for the end of the frame
//   11. destroys   deferred destroys take effect (OnDisable, OnDestroy, removal)
//   12. scenes     a requested scene load or an allowed async activation: the old scene's objects
//                  (except persistent ones) are destroyed, the new scene's built and woken
//                  (Awake, OnEnable; Start in the next frame); cached resources are to be rechecked
//   13. draw       FramePhase::Draw hooks
// A hook that throws is logged (naming the hook, component and object) and the frame goes on.
class Engine {
  public:
    explicit Engine(std::unique_ptr<Clock> clock = Clock::Fixed(),
                    std::optional<uint64_t> seed = std::nullopt);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    void RunFrame();
    void RunFrames(int64_t frames);
    // Runs frames until pred() holds after a frame; false when maxFrames passed first.
    bool RunUntil(const std::function<bool()>& pred, int64_t maxFrames);

    // Hooks of a phase run in the order added. Returns an id for RemoveFrameHook.
    int AddFrameHook(FramePhase phase, std::function<void()> fn);
    void RemoveFrameHook(int id);
    // Called with each component and each object as it is torn down (after its OnDestroy, with its
    // routines and delayed calls already gone), so layers above can drop what still points at it.
    int AddTeardownHook(std::function<void(const void*)> fn);
    void RemoveTeardownHook(int id);

    // Scenes ("Scenes/<name>" under the assets). LoadSceneNow swaps at once (start-up, tests; asked
    // during a frame it waits for the frame's end);
    // LoadScene at the end of this frame; LoadSceneAsync as the operation allows.
    bool LoadSceneNow(const std::string& name);
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // At the end of this frame, has cached resources and templates checked against their files on their
    // next load (Resources::Recheck): what changed is read again.
    std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }
    const std::string& ActiveSceneName() const { return active_->Name(); }

    // App life cycle: pause/resume and quit reach every active component.
    void SetApplicationPaused(bool paused);
    bool ApplicationPaused() const { return paused_; }
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Sends OnApplicationQuit once; the objects go with the engine.
    void Shutdown();

    RoutineRunner& Routines() { return routines_; }
    DelayedCalls& Delayed() { return delayed_; }
    uint64_t DelayedCall(double seconds, std::function<void()> fn, const void* owner = nullptr,
                         bool realTime = false) {
        return delayed_.Add(seconds, std::move(fn), owner, realTime);
    }
    bool KillDelayedCall(uint64_t id) { return delayed_.Kill(id); }
    int KillDelayedCalls(const void* owner) { return delayed_.KillOwner(owner); }

    // Visits the objects active in the hierarchy, active scene first, depth first; f returns false to
    // stop.
    void ForEachLoadedObject(const std::function<bool(GameObject*)>& f);
    // Whether that walk reaches the object (active in the hierarchy of a loaded scene, built).
    bool IsLoaded(const GameObject* object) const;
    size_t ObjectCount();

  private:
    friend class GameObject;
    friend class Component;
    friend class ObjectBuilder;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
        int running = 0;       // calls of fn under way (a hook may run a frame inside)
        bool removed = false;  // removed while running: fn is let go once it returns
    };
    void RunHooks(FramePhase phase);
    // The Start and Update calls of a frame under way (frames run inside a hook nest): a component woken
    // meanwhile is added at its place in the tree's order, when that place is still ahead.
    struct UpdatePass {
        std::vector<Component*>* list;
        size_t at;      // the component being called
        bool updating;  // the Update calls (else the Start calls)
        UpdatePass* outer;
    };
    UpdatePass* pass_ = nullptr;
    void Woken(Component* c);
    // Whether a is called before b in a frame: the active scene first, depth first, an object's own
    // components (in order) before its children's.
    bool UpdatesBefore(const Component* a, const Component* b) const;
    // The components the frame calls, in update order: those owed Start or Update, or (late) those owed
    // LateUpdate. Returns how many of the first kind have not started.
    size_t CollectLive(std::vector<Component*>& out, bool late);
    void CollectSubtree(GameObject* o);
    void ProcessDestroys();
    void ProcessScenes();
    bool SwapScene(const std::string& name);

    // Object life cycle (called by GameObject and Component).
  public:
    static void LiveChanged() { ++liveVersion_; }

  private:
    void ScheduleDestroy(GameObject* object);
    void ScheduleDestroy(Component* component);
    // Wakes, enables or disables what the subtree's state asks for. `built`: the subtree has just been
    // built (from a template or scene) and leaves its building state on the way.
    void RefreshActivation(GameObject* root, bool built = false);
    void SyncComponent(Component* c);
    // objActive: the object is active in the hierarchy and not being destroyed, as read just before.
    void SyncComponent(Component* c, bool objActive);
    bool IsLive(const Component* c) const;
    // Live, or in the frame's list with nothing changed since it was made.
    bool StillLive(const Component* c) const { return liveVersion_ == liveCacheVersion_ || IsLive(c); }
    void TearDown(GameObject* root);
    void TearDownComponent(Component* c);
    void MakePersistent(GameObject* root);

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    RoutineRunner routines_;
    DelayedCalls delayed_;
    std::deque<Hook> hooks_;  // a deque: hooks added while one runs leave it in place
    int hookDepth_ = 0;
    std::vector<std::pair<int, std::function<void(const void*)>>> teardownHooks_;
    void RunTeardownHooks(const void* who);
    int nextHook_ = 1;
    std::vector<std::weak_ptr<char>> destroyObjects_;
    std::vector<GameObject*> destroyObjectPtrs_;
    std::vector<std::weak_ptr<char>> destroyComponents_;
    std::vector<Component*> destroyComponentPtrs_;
    std::optional<std::string> pendingScene_;
    std::vector<std::shared_ptr<AsyncOperation>> pendingAsync_;
    std::vector<std::shared_ptr<AsyncOperation>> pendingUnloads_;
    std::vector<Component*> scratch_;
    std::vector<Component*> lateScratch_;
    // RefreshActivation's objects and components, used as stacks (a hook may refresh again inside).
    std::vector<GameObject*> activationObjects_;
    std::vector<Component*> activationComponents_;
    // A hook may delete objects and components outright (a scene swapped from inside it). What the
    // engine is working on while it calls hooks is watched: Deleted (from their destructors) counts
    // every deletion and clears the watches on what goes.
    struct Watch;
    static void Deleted(const void* what);
    static inline uint64_t deletions_ = 0;
    // Bumped by every change that can change which components run (activation, enabling, the trees,
    // the scenes, deletions): a component of the frame's list is checked again only after one.
    static inline uint64_t liveVersion_ = 0;
    uint64_t liveCacheVersion_ = ~uint64_t{0};
    static inline Watch* watches_ = nullptr;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool inFrame_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace engine
