/*
 * Keeps the tree of scene objects, where a parent's child list or, for a root, its scene holds the
 * owning pointer. Moving an object takes that pointer out of one list and hands it to another,
 * while world transforms are worked out on demand by following parent links. Changes that can
 * affect which components run mark the object's branch dirty, and the engine is then asked to
 * bring activation into step. Creating, finding by name and destroying need a current engine.
 */
#include "engine/GameObject.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ObjectBuilder.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Turns x towards y for positive degrees and leaves z alone: (1, 0, 5) by 90 gives about (0, 1,
// 5). Zero degrees returns the input exactly, with no rounding.
Vector3 RotateZ(const Vector3& v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// The non-empty parts of a "/" path, in order, while f says go on.
template <typename F>
void ForEachSegment(std::string_view path, F&& f) {
    const char* p = path.data();
    const char* end = p + path.size();
    while (p < end) {
        const char* start = p;
        while (p < end && *p != '/') ++p;
        // Leading, doubled and trailing slashes make empty parts, which are skipped: "/A//B/"
        // gives A, then B.
        if (p > start && !f(std::string_view(start, static_cast<size_t>(p - start)))) return;
        ++p;
    }
}
}  // namespace

// The text is looked up once, on first use, so later objects do not take the lock inside
// InternedText.
const std::string& GameObject::UntaggedText() {
    static const std::string& text = InternedText("Untagged");
    return text;
}

const std::string& GameObject::EmptyText() {
    static const std::string& text = InternedText("");
    return text;
}

// Children go before this object's own components, each list from last to first. Left to the
// member destructors, components_ would go first, as it is declared after children_.
GameObject::~GameObject() {
    Engine::Deleted(this);
    while (!children_.empty()) children_.pop_back();
    while (!components_.empty()) components_.pop_back();
}

std::unique_ptr<GameObject> GameObject::MakeDetached(std::string name) {
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

// The tree owns the new object; the pointer returned is only for use, and is taken before
// ownership moves on.
GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto* e = Engine::Current();
    if (!e) {
        LogError("GameObject \"" + name + "\" cannot be made without an engine");
        return nullptr;
    }
    auto owned = MakeDetached(std::move(name));
    GameObject* obj = owned.get();
    if (parent) {
        // Copied before adoption, so a child added during a template build counts as being built
        // too.
        obj->building_ = parent->building_;
        parent->AdoptChild(std::move(owned));
    } else {
        e->ActiveScene().Adopt(std::move(owned));
    }
    return obj;
}

GameObject* GameObject::Instantiate(std::string_view templatePath, GameObject* parent) {
    return ObjectBuilder::Instantiate(templatePath, parent);
}

void GameObject::Destroy(GameObject* object) {
    if (auto* e = Engine::Current(); e && object) e->ScheduleDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (auto* e = Engine::Current(); e && component) e->ScheduleDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    auto* e = Engine::Current();
    if (!e || !object) return;
    // Only a root is owned by a scene, so the whole tree has to move with the object asked for.
    GameObject* root = object->Root();
    if (root != object)
        LogWarning("DontDestroyOnLoad on " + object->Path() + ": its root " + root->Name() + " is kept");
    e->MakePersistent(root);
}

GameObject* GameObject::FindByName(std::string_view nameOrPath) {
    auto* e = Engine::Current();
    if (!e) return nullptr;
    const size_t slash = nameOrPath.find('/');
    // "A/B/C" splits into "A" and "B/C". Without a slash the rest is empty and the object itself
    // is the target.
    const std::string_view first = nameOrPath.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
    GameObject* found = nullptr;
    e->ForEachLoadedObject([&](GameObject* o) {
        if (o->name_ != first) return true;
        GameObject* target = rest.empty() ? o : o->Find(rest);
        // A match on the first name whose child path is missing or inactive does not end the
        // search: the next object of that name is tried.
        if (target && target->ActiveInHierarchy()) found = target;
        return found == nullptr;
    });
    return found;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Set before the engine is called below, so ActiveInHierarchy already gives the new answer
    // there.
    activeSelf_ = active;
    Engine::LiveChanged();
    // A subtree whose kept lists are up to date and empty adds nothing to the frame's lists above it,
    // on or off: those stay as they are.
    if (liveDirty_ || !liveList_.empty() || !lateList_.empty()) MarkLiveDirty();
    if (auto* e = Engine::Current()) e->RefreshActivation(this);
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Only roots carry scene_, so the answer comes from the top of the tree; it is null for a tree not
// yet placed in a scene.
Scene* GameObject::GetScene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

// Starts at the parent, so an object is not its own child, and a null ancestor gives false.
bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// Takes ownership. An index outside the list, such as the default -1, appends; with three
// children, 1 inserts before the second and 3 appends.
void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    Engine::LiveChanged();
    MarkLiveDirty();
    child->parent_ = this;
    child->scene_ = nullptr;
    if (index < 0 || index >= static_cast<int>(children_.size()))
        children_.push_back(std::move(child));
    else
        children_.insert(children_.begin() + index, std::move(child));
}

// Hands the owning pointer to the caller, who must place it again, or the object dies with it.
// Null means that no parent or scene owned the object.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    Engine::LiveChanged();
    if (parent_) {
        parent_->MarkLiveDirty();
        auto& siblings = parent_->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == this) {
                // Moved out before the erase, which would otherwise destroy this very object.
                auto out = std::move(*it);
                siblings.erase(it);
                parent_ = nullptr;
                return out;
            }
        }
        return nullptr;
    }
    if (scene_) return scene_->Release(this);
    return nullptr;
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    // For a null parent, only a root already in a scene counts as in place; an object with no
    // owner goes on to the error below.
    if (parent == parent_ && (parent || scene_)) return;
    // A cycle would make objects own each other and keep the walks up the parent links from
    // ending.
    if (parent == this || (parent && parent->IsChildOf(this))) {
        LogError("SetParent: " + Path() + " cannot go under its own descendant");
        return;
    }
    // Scene, world position and liveness are all read through the parent links, so they must be
    // taken before detaching.
    Scene* scene = GetScene();
    const Vector3 world = WorldPosition();
    const bool wasLive = ActiveInHierarchy() && !destroyPending_;
    // A subtree that adds nothing to the frame's lists leaves those of both branches as they are, unless
    // the move changes what in it is being destroyed: the ones up to date now are kept so.
    constexpr int kKept = 32;
    // Room for 32 ancestors from each of the two branches. A longer branch turns quiet off, and
    // everything is then marked dirty instead.
    GameObject* kept[2 * kKept];
    int nKept = 0;
    bool quiet = !liveDirty_ && liveList_.empty() && lateList_.empty();
    for (GameObject* chain : {parent_, parent}) {
        int depth = 0;
        for (GameObject* o = chain; quiet && o; o = o->parent_) {
            if (++depth > kKept)
                quiet = false;
            else if (!o->liveDirty_)
                kept[nKept++] = o;
        }
    }
    auto self = DetachFromOwner();
    if (!self) {
        LogError("SetParent: " + Path() + " is not in a scene yet");
        return;
    }
    if (parent) {
        parent->AdoptChild(std::move(self));
    } else if (scene) {
        scene->Adopt(std::move(self));
    } else if (auto* e = Engine::Current()) {
        e->ActiveScene().Adopt(std::move(self));
    }
    if (keepWorld) SetWorldPosition(world);
    // Moved out from under an object that is being destroyed, it stays (and the other way round).
    bool pendingChanged = false;
    // Walk visits a parent before its children, so each object reads a parent flag that is already
    // up to date, and a change at the top passes down the subtree.
    Walk([&pendingChanged](GameObject* o) {
        const bool pending = o->destroyScheduled_ || (o->parent_ && o->parent_->destroyPending_);
        pendingChanged |= pending != o->destroyPending_;
        o->destroyPending_ = pending;
    });
    if (quiet && !pendingChanged) {
        // Detaching and adopting marked both branches dirty. Only ancestors that were up to date
        // before are reset; those already dirty stay so.
        for (int i = 0; i < nKept; ++i) kept[i]->liveDirty_ = false;
    } else {
        Walk([](GameObject* o) { o->liveDirty_ = true; });
        MarkLiveDirty();
    }
    Engine::LiveChanged();
    // A branch as live as it was has nothing to be told: its components are in step with it, unless a
    // hook of the engine's activation is under way (what that has not reached yet is seen to here).
    auto* e = Engine::Current();
    if (e && (pendingChanged || building_ || Engine::watches_ ||
              wasLive != (ActiveInHierarchy() && !destroyPending_)))
        e->RefreshActivation(this);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (auto& c : children_) {
        const std::string& n = c->name_;
        // Length and first character rule out most names cheaply. The empty check comes first
        // because an empty view has no first character to read.
        if (n.size() == name.size() && (name.empty() || (n[0] == name[0] && n == name))) return c.get();
    }
    return nullptr;
}

// Takes the first matching child at each level and does not go back: with two children A of which
// only the second holds B, "A/B" gives null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    ForEachSegment(path, [&](std::string_view part) {
        cur = cur->FindChild(part);
        return cur != nullptr;
    });
    return const_cast<GameObject*>(cur);
}

int GameObject::SiblingIndex() const {
    // With neither parent nor scene, children_ merely stands in as something to bind to, and the
    // next line turns that into 0.
    const auto& list = parent_ ? parent_->children_ : scene_ ? scene_->roots_ : children_;
    if (&list == &children_) return 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
    if (!list) return;
    const int from = SiblingIndex();
    const int last = static_cast<int>(list->size()) - 1;
    // Clamped to the list: with five siblings, the 1 << 30 of SetAsLastSibling becomes 4.
    const int to = index < 0 ? 0 : index > last ? last : index;
    if (from == to) return;
    Engine::LiveChanged();
    if (parent_) parent_->MarkLiveDirty();
    auto self = std::move((*list)[from]);
    list->erase(list->begin() + from);
    // The index is the final position, counted after the erase: moving B from 1 to 3 in A B C D
    // leaves A C D, then A C D B.
    list->insert(list->begin() + to, std::move(self));
}

std::string GameObject::Path() const {
    std::string out = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) out = o->name_ + "/" + out;
    return out;
}

Vector3 GameObject::WorldScale() const {
    return parent_ ? parent_->WorldScale().Scaled(localScale_) : localScale_;
}

// Angles are summed without wrapping, so 270 under 180 gives 450.
float GameObject::WorldRotationZ() const {
    return parent_ ? parent_->WorldRotationZ() + localRotation_.z : localRotation_.z;
}

namespace {
// An object's world position, scale and rotation, made from the root down in one walk with the same
// steps, in the same order, as the one-level-at-a-time definitions (TransformPoint of the parent).
struct WorldFrame {
    Vector3 position, scale;
    float rotation;
};
}  // namespace

Vector3 GameObject::WorldPosition() const {
    if (!parent_) return localPosition_;
    constexpr int kDeep = 64;
    const GameObject* chain[kDeep];
    int n = 0;
    for (const GameObject* o = this; o; o = o->parent_) {
        // The parent's own WorldPosition then tries again one level higher, until the rest of the
        // chain fits.
        if (n == kDeep) return parent_->TransformPoint(localPosition_);  // very deep: level by level
        chain[n++] = o;
    }
    const GameObject* root = chain[n - 1];
    WorldFrame f{root->localPosition_, root->localScale_, root->localRotation_.z};
    for (int k = n - 2; k >= 0; --k) {
        const GameObject* o = chain[k];
        // f still describes the parent here. With it at (10, 0, 0), scale 2 and 90 degrees, a
        // local (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and lands at about (10, 2,
        // 0).
        f.position = f.position + RotateZ(f.scale.Scaled(o->localPosition_), f.rotation);
        // An object's own scale and rotation do not affect its own position.
        if (k == 0) break;
        f.scale = f.scale.Scaled(o->localScale_);
        f.rotation = f.rotation + o->localRotation_.z;
    }
    return f.position;
}

void GameObject::SetWorldPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Vector3 GameObject::TransformPoint(const Vector3& local) const {
    return WorldPosition() + RotateZ(WorldScale().Scaled(local), WorldRotationZ());
}

// Undoes TransformPoint in reverse order: offset, rotation, then scale.
Vector3 GameObject::InverseTransformPoint(const Vector3& world) const {
    const Vector3 v = RotateZ(world - WorldPosition(), -WorldRotationZ());
    const Vector3 s = WorldScale();
    // An axis scaled to zero cannot be inverted, so it gives 0 instead of a division by zero.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    Component* c = component.get();
    // The owner must be set and the component listed before the engine is told of it below.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    Engine::LiveChanged();
    MarkLiveDirty();
    if (auto* e = Engine::Current()) e->SyncComponent(c);
    return c;
}

}  // namespace engine
