/*
 * Reads typed fields and object references out of a component's JSON entry while a template or
 * scene loads. A Read overload looks its key up through Find, checks the JSON type and writes the
 * caller's variable only on success. Bind goes the same way, but hands the string to Resolve,
 * which tries the compiled path table before walking the object tree. Problems end up in Error,
 * which appends to the caller's error list and labels the line with the component last given to
 * SetCurrent, so that call has to come before the reads.
 */
#include "engine/TemplateContext.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

// The error list is held by reference, so it must outlive this context. The source name and scene
// roots are kept as own copies.
TemplateContext::TemplateContext(std::string source, GameObject* root, std::vector<GameObject*> sceneRoots,
                                 std::vector<std::string>& errors)
    : source_(std::move(source)), root_(root), sceneRoots_(std::move(sceneRoots)), errors_(errors) {}

// Turns a mangled name such as N6engine10GameObjectE into engine::GameObject. If demangling fails,
// the mangled name is returned instead.
std::string TemplateContext::TypeLabel(const std::type_info& type) {
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && d ? d : type.name();
    // __cxa_demangle allocates its result with malloc, so it is released with free, which accepts
    // null after a failure.
    std::free(d);
    return out;
}

GameObject* TemplateContext::Resolve(std::string_view path) const {
    if (paths_) {
        // The binary search works only on a table sorted by path. The node number found indexes
        // objects_, so both must belong to the same template, which is why UsePaths sets them
        // together.
        auto it = std::lower_bound(paths_->begin(), paths_->end(), path,
                                   [](const ResolvedPath& p, std::string_view v) { return p.path < v; });
        if (it != paths_->end() && it->path == path) return objects_[it->node];
    }
    GameObject* found = Walk(path);
    // Only walked paths that led to an object get here: a table hit has already returned, and a
    // failed walk is not recorded.
    if (record_ && found) record_->emplace_back(std::string(path), found);
    return found;
}

GameObject* TemplateContext::Walk(std::string_view path) const {
    // In a scene file root_ is null, so "." and the empty path give no object there.
    if (path == "." || path.empty()) return root_;
    if (root_) return root_->Find(path);
    // For "Canvas/Popup/Coin" the slash is at 6: the root must be called "Canvas" and is then
    // asked for "Popup/Coin".
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* r : sceneRoots_) {
        if (r->Name() != first) continue;
        if (slash == std::string_view::npos) return r;
        // Root names may repeat, so a root without the rest of the path doesn't end the search;
        // the next one of that name is tried.
        if (GameObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void TemplateContext::Error(std::string_view message) {
    std::string line = source_ + ": ";
    if (current_) {
        line += current_->TypeName();
        if (current_->GetGameObject()) line += " on " + current_->GetGameObject()->Path();
        line += ": ";
    }
    line += message;
    errors_.push_back(std::move(line));
}

const nlohmann::json* TemplateContext::Field(const nlohmann::json& def, std::string_view key) {
    if (!def.is_object()) return nullptr;
    // The entry's own key wins even when its value is null, which hides a key of that name in
    // "fields".
    if (auto it = def.find(key); it != def.end()) return &*it;
    if (auto f = def.find("fields"); f != def.end() && f->is_object())
        if (auto it = f->find(key); it != f->end()) return &*it;
    return nullptr;
}

// Flattens an entry in the order Field searches it. {"depth": 3, "fields": {"depth": 5, "text":
// "a"}} gives depth (3), fields and text. Keys and values point into def, so the table is valid
// only while def lives unchanged.
TemplateContext::Fields TemplateContext::Fields::Of(const nlohmann::json& def) {
    Fields out;
    out.def = &def;
    if (!def.is_object()) return out;
    for (auto it = def.begin(); it != def.end(); ++it) out.keys.emplace_back(it.key(), &*it);
    if (auto f = def.find("fields"); f != def.end() && f->is_object())
        for (auto it = f->begin(); it != f->end(); ++it)
            if (!def.contains(it.key())) out.keys.emplace_back(it.key(), &*it);
    return out;
}

const nlohmann::json* TemplateContext::Fields::Find(std::string_view key) const {
    for (const auto& [k, v] : keys)
        if (k.size() == key.size() && (key.empty() || (k[0] == key[0] && k == key))) return v;
    return nullptr;
}

// Returns false so that a reader can record the error and leave in one statement. Callers thus get
// false for an absent field and for a wrong type; only the error count tells them apart.
bool TemplateContext::TypeError(std::string_view key, std::string_view expected) {
    Error("field \"" + std::string(key) + "\" should be " + std::string(expected));
    return false;
}

bool TemplateContext::Read(const nlohmann::json& def, std::string_view key, bool& out) {
    const auto* v = Find(def, key);
    if (!v) return false;
    if (!v->is_boolean()) return TypeError(key, "true or false");
    out = v->get<bool>();
    return true;
}

bool TemplateContext::Read(const nlohmann::json& def, std::string_view key, int& out) {
    const auto* v = Find(def, key);
    if (!v) return false;
    // A number written as 3.0 is stored as floating point and is refused here, although its value
    // is whole.
    if (!v->is_number_integer()) return TypeError(key, "a whole number");
    out = v->get<int>();
    return true;
}

bool TemplateContext::Read(const nlohmann::json& def, std::string_view key, float& out) {
    // Reuses the double reader, so whole numbers are accepted too and a failure leaves out
    // untouched.
    double d = out;
    if (!Read(def, key, d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool TemplateContext::Read(const nlohmann::json& def, std::string_view key, double& out) {
    const auto* v = Find(def, key);
    if (!v) return false;
    if (!v->is_number()) return TypeError(key, "a number");
    out = v->get<double>();
    return true;
}

bool TemplateContext::Read(const nlohmann::json& def, std::string_view key, std::string& out) {
    const auto* v = Find(def, key);
    if (!v) return false;
    if (!v->is_string()) return TypeError(key, "a text");
    out = v->get_ref<const std::string&>();
    return true;
}

// maxCount must not exceed the room in out. Elements before a bad one have already been written
// when this returns false, so the vector readers pass a scratch array.
bool TemplateContext::Numbers(const nlohmann::json& v, size_t minCount, size_t maxCount, float* out) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

namespace {
// A list whose every element passes `is`; false when the value is not such a list.
template <typename T, typename Is>
bool ListOf(const nlohmann::json& v, Is is, std::vector<T>& out) {
    if (!v.is_array()) return false;
    // Collected apart from out, so [1, "a"] read as numbers leaves the caller's list as it was. An
    // empty list succeeds and empties out.
    std::vector<T> list;
    for (auto& e : v) {
        if (!is(e)) return false;
        list.push_back(e.template get<T>());
    }
    out = std::move(list);
    return true;
}
}  // namespace

bool TemplateContext::Read(const nlohmann::json& def, std::string_view key, Vector2& out) {
    const auto* v = Find(def, key);
    if (!v) return false;
    float f[2] = {0, 0};
    if (!Numbers(*v, 2, 2, f)) return TypeError(key, "[x, y]");
    out = {f[0], f[1]};
    return true;
}

bool TemplateContext::Read(const nlohmann::json& def, std::string_view key, Vector3& out) {
    const auto* v = Find(def, key);
    if (!v) return false;
    // z starts from the present value, so [7, 8] read into (1, 2, 5) gives (7, 8, 5).
    float f[3] = {0, 0, out.z};
    if (!Numbers(*v, 2, 3, f)) return TypeError(key, "[x, y] or [x, y, z]");
    out = {f[0], f[1], f[2]};
    return true;
}

bool TemplateContext::Read(const nlohmann::json& def, std::string_view key, std::vector<float>& out) {
    const auto* v = Find(def, key);
    if (!v) return false;
    // TypeError runs only when ListOf fails, and its false becomes the result.
    return ListOf(
               *v, [](const nlohmann::json& e) { return e.is_number(); }, out) ||
           TypeError(key, "a list of numbers");
}

bool TemplateContext::Read(const nlohmann::json& def, std::string_view key, std::vector<int>& out) {
    const auto* v = Find(def, key);
    if (!v) return false;
    return ListOf(
               *v, [](const nlohmann::json& e) { return e.is_number_integer(); }, out) ||
           TypeError(key, "a list of whole numbers");
}

bool TemplateContext::Read(const nlohmann::json& def, std::string_view key, std::vector<std::string>& out) {
    const auto* v = Find(def, key);
    if (!v) return false;
    return ListOf(
               *v, [](const nlohmann::json& e) { return e.is_string(); }, out) ||
           TypeError(key, "a list of texts");
}

bool TemplateContext::BindValue(const nlohmann::json* v, std::string_view key, GameObject*& out) {
    // Null counts as absent: no error is recorded, and out keeps its object instead of being
    // cleared.
    if (!v || v->is_null()) return false;
    if (!v->is_string()) return TypeError(key, "a path");
    const std::string& path = v->get_ref<const std::string&>();
    GameObject* obj = Resolve(path);
    if (!obj) {
        Error("field \"" + std::string(key) + "\": no object at path \"" + path + "\"");
        return false;
    }
    out = obj;
    return true;
}

}  // namespace engine
