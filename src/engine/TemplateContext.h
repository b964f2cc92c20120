#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

// What a component's Configure gets while its template or scene file loads: the readers for its
// fields and the wiring of object references by node path. Every problem is recorded as an error
// (which fails the load, naming the file); an absent field is no error and leaves the value as it is.
//
//   void PausePopupUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
//       ctx.Read(def, "depth", mDepth);                       // number
//       ctx.Bind(def, "UICoinLabelText", UICoinLabelText);    // "Popup/Coin/Label" -> its UILabel
//       ctx.Bind(def, "fade", fade);                          // GameObject*
//   }
//
// A field is looked up in the entry itself, then in its "fields" object. Paths are relative to the
// template's root ("" or "." is the root itself); in a scene file the first name is a root object.
// A compiled template (Blueprint.h) hands each entry over with its keys in a flat table and the paths
// its components asked for resolved to objects, so an instance reads without the JSON tree's maps.
class TemplateContext {
  public:
    // The fields of one component entry: its own keys, then the keys of its "fields" object it does
    // not have itself (the order a look-up takes), pointing into the entry.
    struct Fields {
        const nlohmann::json* def = nullptr;
        std::vector<std::pair<std::string_view, const nlohmann::json*>> keys;
        static Fields Of(const nlohmann::json& def);
        const nlohmann::json* Find(std::string_view key) const;
    };
    // A path a component of a compiled template asked for, and the index of its object in the
    // template's node order.
    struct ResolvedPath {
        std::string path;
        int node = -1;
    };

    TemplateContext(std::string source, GameObject* root, std::vector<GameObject*> sceneRoots,
                    std::vector<std::string>& errors);

    const std::string& Source() const { return source_; }
    GameObject* Root() const { return root_; }
    // The object at a path, or nullptr.
    GameObject* Resolve(std::string_view path) const;
    // Records "<source>: <component> on <object>: <message>".
    void Error(std::string_view message);
    size_t ErrorCount() const { return errors_.size(); }
    void SetCurrent(Component* component, const Fields* fields = nullptr) {
        current_ = component;
        fields_ = fields;
    }
    // Paths answered from a compiled template's table (sorted by path) and its instance's objects in
    // node order; a path not in the table is walked.
    void UsePaths(const std::vector<ResolvedPath>* paths, GameObject* const* objects) {
        paths_ = paths;
        objects_ = objects;
    }
    // Every path resolved (and its object) is added here, for a compiled template's table.
    void RecordPaths(std::vector<std::pair<std::string, GameObject*>>* record) { record_ = record; }

    // The field in `def` (the current entry's table when `def` is the current entry).
    const nlohmann::json* Find(const nlohmann::json& def, std::string_view key) const {
        return fields_ && fields_->def == &def ? fields_->Find(key) : Field(def, key);
    }
    static const nlohmann::json* Field(const nlohmann::json& def, std::string_view key);

    bool Read(const nlohmann::json& def, std::string_view key, bool& out);
    bool Read(const nlohmann::json& def, std::string_view key, int& out);
    bool Read(const nlohmann::json& def, std::string_view key, float& out);
    bool Read(const nlohmann::json& def, std::string_view key, double& out);
    bool Read(const nlohmann::json& def, std::string_view key, std::string& out);
    bool Read(const nlohmann::json& def, std::string_view key, Vector2& out);  // [x, y]
    bool Read(const nlohmann::json& def, std::string_view key, Vector3& out);  // [x, y] or [x, y, z]
    bool Read(const nlohmann::json& def, std::string_view key, std::vector<float>& out);
    bool Read(const nlohmann::json& def, std::string_view key, std::vector<int>& out);
    bool Read(const nlohmann::json& def, std::string_view key, std::vector<std::string>& out);

    // A path string (or null) naming an object.
    bool Bind(const nlohmann::json& def, std::string_view key, GameObject*& out) {
        return BindValue(Find(def, key), key, out);
    }
    // A path string naming an object that has a T.
    template <typename T>
    bool Bind(const nlohmann::json& def, std::string_view key, T*& out) {
        return BindValue(Find(def, key), key, out);
    }
    template <typename T>
    bool Bind(const nlohmann::json& def, std::string_view key, Ref<T>& out) {
        T* p = nullptr;
        if (!Bind(def, key, p)) return false;
        out = Ref<T>(p);
        return true;
    }
    // A list of paths.
    template <typename T>
    bool BindList(const nlohmann::json& def, std::string_view key, std::vector<T*>& out) {
        const nlohmann::json* v = Find(def, key);
        if (!v) return false;
        if (!v->is_array()) return TypeError(key, "a list of paths");
        std::vector<T*> list;
        for (const nlohmann::json& one : *v) {
            T* p = nullptr;
            if (!BindValue(&one, "p", p)) return false;
            list.push_back(p);
        }
        out = std::move(list);
        return true;
    }

    static std::string TypeLabel(const std::type_info& type);
    // [a, b, ...] of minCount..maxCount numbers into out.
    static bool Numbers(const nlohmann::json& v, size_t minCount, size_t maxCount, float* out);

  private:
    bool TypeError(std::string_view key, std::string_view expected);
    // The field value `v` (null when absent) as a path to an object, or to an object's T.
    bool BindValue(const nlohmann::json* v, std::string_view key, GameObject*& out);
    template <typename T>
    bool BindValue(const nlohmann::json* v, std::string_view key, T*& out) {
        GameObject* obj = nullptr;
        if (!BindValue(v, key, obj) || !obj) return false;
        T* c = obj->GetComponent<T>();
        if (!c) {
            Error("field \"" + std::string(key) + "\": " + obj->Path() + " has no " + TypeLabel(typeid(T)));
            return false;
        }
        out = c;
        return true;
    }
    GameObject* Walk(std::string_view path) const;

    std::string source_;
    GameObject* root_;
    std::vector<GameObject*> sceneRoots_;
    std::vector<std::string>& errors_;
    Component* current_ = nullptr;
    const Fields* fields_ = nullptr;
    const std::vector<ResolvedPath>* paths_ = nullptr;
    GameObject* const* objects_ = nullptr;
    std::vector<std::pair<std::string, GameObject*>>* record_ = nullptr;
};

}  // namespace engine
