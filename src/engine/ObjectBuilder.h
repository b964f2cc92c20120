#pragma once
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Component;
class Blueprint;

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
// A template or scene is compiled into a Blueprint (Blueprint.h) when it is first loaded: any error fails
// the load, every error logged with the file's path (a file that failed is compiled again on every
// load). Its first build calls Configure on every component (so paths reach any node) and checks each
// component's RequiredPaths; later instances are built from the blueprint. The parsed files and the
// blueprints outlive an unload between scenes: after one (Resources::Recheck) each is used again only
// while every file it was made from is unchanged. Nothing is woken during a build; on success the objects
// get Awake/OnEnable in tree order.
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
    // Forgets the parsed files and their blueprints.
    static void ClearCache();

    // A file a blueprint was made from, with the bytes it was made from.
    struct Source {
        std::string path;
        std::shared_ptr<const std::vector<uint8_t>> bytes;
    };
    using Sources = std::vector<Source>;

  private:
    static bool BuildSceneErrors(const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots,
                                 std::vector<std::string>& errors);
    // The parsed file (and the bytes it was parsed from into `bytes`, when asked for).
    static std::shared_ptr<const nlohmann::json> LoadJson(
        std::string_view path, std::vector<std::string>& errors,
        std::shared_ptr<const std::vector<uint8_t>>* bytes = nullptr);
    // The template's or scene's blueprint, compiled and proven on first use (the proof's tree into
    // `first`, when asked for), its files added to `sources`; nullptr with the errors added.
    static std::shared_ptr<const Blueprint> LoadBlueprint(std::string_view path,
                                                          std::vector<std::string>& errors, int depth,
                                                          std::vector<std::unique_ptr<GameObject>>* first,
                                                          Sources* sources, bool scene);
};

}  // namespace engine
