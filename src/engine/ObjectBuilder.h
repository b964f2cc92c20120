#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Component;
class TemplateContext;

// Builds object trees from template and scene files (JSON resources, cached once parsed).
//
// A node:
//   { "name": "Popup", "active": true, "tag": "Untagged", "layer": 5,
//     "position": [0, 40], "scale": [1, 1] or 1, "rotation": 90 (z degrees) or [x, y, z],
//     "template": "Prefabs/UI/Parts/CoinCounter",   (optional: that template built here; this node's
//                                                    keys override its root, its components and
//                                                    children are added)
//     "components": [ { "type": "UISprite", "enabled": true, ...fields, "fields": {...} } ],
//     "children": [ node, ... ] }
// A template file is one node; a scene file is { "objects": [ node, ... ] } under "Scenes/<name>".
//
// A build makes the whole tree, then calls Configure on every component (so paths reach any node),
// then checks each component's RequiredPaths. Any error fails the build: every error is logged with
// the file's path and nothing is woken; on success the objects get Awake/OnEnable in tree order.
class ObjectBuilder {
  public:
    static GameObject* Instantiate(std::string_view templatePath, GameObject* parent);
    // The roots of a scene, built but not woken; false (logged) on any error.
    static bool BuildScene(const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots);
    // The scene file exists and parses.
    static bool CheckScene(const std::string& name);
    // Builds a template ("Prefabs/...") or scene ("Scenes/...") file without waking it; the errors
    // (empty when it loads).
    static std::vector<std::string> Validate(std::string_view resourcePath);
    static void ClearCache();

  private:
    struct Pending {
        Component* component;
        const nlohmann::json* def;
    };
    static bool BuildSceneErrors(const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots,
                                 std::vector<std::string>& errors);
    static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path,
                                                          std::vector<std::string>& errors);
    static std::unique_ptr<GameObject> BuildTemplate(std::string_view path, std::vector<std::string>& errors,
                                                     int depth);
    static std::unique_ptr<GameObject> BuildNode(const nlohmann::json& node, const std::string& source,
                                                 std::vector<std::string>& errors,
                                                 std::vector<Pending>& pending,
                                                 std::vector<std::shared_ptr<const nlohmann::json>>& keep,
                                                 int depth);
    static void Finish(TemplateContext& ctx, std::vector<Pending>& pending,
                       const std::vector<GameObject*>& roots);
};

}  // namespace engine
