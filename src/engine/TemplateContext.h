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
class TemplateContext {
  public:
    TemplateContext(std::string source, GameObject* root, std::vector<GameObject*> sceneRoots,
                    std::vector<std::string>& errors);

    const std::string& Source() const { return source_; }
    GameObject* Root() const { return root_; }
    // The object at a path, or nullptr.
    GameObject* Resolve(std::string_view path) const;
    // Records "<source>: <component> on <object>: <message>".
    void Error(std::string_view message);
    size_t ErrorCount() const { return errors_.size(); }
    void SetCurrent(Component* component) { current_ = component; }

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
    bool Bind(const nlohmann::json& def, std::string_view key, GameObject*& out);
    // A path string naming an object that has a T.
    template <typename T>
    bool Bind(const nlohmann::json& def, std::string_view key, T*& out) {
        GameObject* obj = nullptr;
        if (!Bind(def, key, obj) || !obj) return false;
        T* c = obj->GetComponent<T>();
        if (!c) {
            Error("field \"" + std::string(key) + "\": " + obj->Path() + " has no " + TypeLabel(typeid(T)));
            return false;
        }
        out = c;
        return true;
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
        const nlohmann::json* v = Field(def, key);
        if (!v) return false;
        if (!v->is_array()) return TypeError(key, "a list of paths");
        std::vector<T*> list;
        for (size_t i = 0; i < v->size(); ++i) {
            nlohmann::json one = {{"p", (*v)[i]}};
            T* p = nullptr;
            if (!Bind(one, "p", p)) return false;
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

    std::string source_;
    GameObject* root_;
    std::vector<GameObject*> sceneRoots_;
    std::vector<std::string>& errors_;
    Component* current_ = nullptr;
};

}  // namespace engine
