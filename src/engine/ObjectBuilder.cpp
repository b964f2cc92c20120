#include "engine/ObjectBuilder.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/Blueprint.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {
using nlohmann::json;

constexpr int kMaxNesting = 16;

struct Compiled {
    std::shared_ptr<const Blueprint> blueprint;
    uint64_t generation = 0;  // of the component registry it was compiled against
};

std::mutex gCacheMutex;
std::map<std::string, std::shared_ptr<const json>, std::less<>> gCache;
std::map<std::string, Compiled, std::less<>> gBlueprints;

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}
}  // namespace

void ObjectBuilder::ClearCache() {
    std::lock_guard lock(gCacheMutex);
    gCache.clear();
    gBlueprints.clear();
}

std::shared_ptr<const json> ObjectBuilder::LoadJson(std::string_view path, std::vector<std::string>& errors) {
    {
        std::lock_guard lock(gCacheMutex);
        if (auto it = gCache.find(path); it != gCache.end()) return it->second;
    }
    if (!Resources::Exists(path)) {
        errors.push_back(std::string(path) + ": no such file in the assets");
        return nullptr;
    }
    const std::string text = Resources::LoadText(path);
    std::shared_ptr<const json> parsed;
    try {
        parsed = std::make_shared<const json>(json::parse(text));
    } catch (const json::exception& e) {
        errors.push_back(std::string(path) + ": malformed JSON: " + e.what());
        return nullptr;
    }
    std::lock_guard lock(gCacheMutex);
    gCache[std::string(path)] = parsed;
    return parsed;
}

std::shared_ptr<const Blueprint> ObjectBuilder::LoadBlueprint(std::string_view path,
                                                              std::vector<std::string>& errors, int depth,
                                                              std::unique_ptr<GameObject>* first) {
    if (depth > kMaxNesting) {
        errors.push_back(std::string(path) + ": templates nest too deep (a template inside itself?)");
        return nullptr;
    }
    const uint64_t generation = ComponentRegistry::Generation();
    {
        std::lock_guard lock(gCacheMutex);
        if (auto it = gBlueprints.find(path); it != gBlueprints.end() && it->second.generation == generation)
            return it->second.blueprint;
    }
    auto doc = LoadJson(path, errors);
    if (!doc) return nullptr;
    const Blueprint::Loader nested = [](std::string_view p, std::vector<std::string>& e, int d) {
        return LoadBlueprint(p, e, d, nullptr);
    };
    auto bp = Blueprint::CompileTemplate(doc, std::string(path), nested, errors, depth);
    if (!bp) return nullptr;
    std::vector<std::unique_ptr<GameObject>> roots;
    if (!bp->Prove(roots, errors)) return nullptr;
    if (first) *first = std::move(roots.front());
    std::lock_guard lock(gCacheMutex);
    gBlueprints[std::string(path)] = {bp, generation};
    return bp;
}

GameObject* ObjectBuilder::Instantiate(std::string_view templatePath, GameObject* parent) {
    auto* e = Engine::Current();
    if (!e) {
        LogError("Instantiate " + std::string(templatePath) + ": no engine");
        return nullptr;
    }
    std::vector<std::string> errors;
    std::unique_ptr<GameObject> root;
    auto bp = LoadBlueprint(templatePath, errors, 0, &root);
    if (bp && !root) root = bp->Build(errors);
    if (!root) {
        for (auto& line : errors) LogError(line);
        if (errors.empty()) LogError(std::string(templatePath) + ": template did not load");
        return nullptr;
    }
    GameObject* r = root.get();
    if (parent)
        parent->AdoptChild(std::move(root));
    else
        e->ActiveScene().Adopt(std::move(root));
    e->RefreshActivation(r, true);
    return r;
}

bool ObjectBuilder::CheckScene(const std::string& name) {
    std::vector<std::string> errors;
    if (LoadJson("Scenes/" + name, errors)) return true;
    for (auto& line : errors) LogError(line);
    return false;
}

bool ObjectBuilder::BuildScene(const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots) {
    std::vector<std::string> errors;
    if (BuildSceneErrors(name, roots, errors)) return true;
    for (auto& line : errors) LogError(line);
    LogError("Scene " + name + " not loaded");
    return false;
}

bool ObjectBuilder::BuildSceneErrors(const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots,
                                     std::vector<std::string>& errors) {
    const std::string source = "Scenes/" + name;
    const Blueprint::Loader nested = [](std::string_view p, std::vector<std::string>& e, int d) {
        return LoadBlueprint(p, e, d, nullptr);
    };
    if (auto doc = LoadJson(source, errors))
        if (auto bp = Blueprint::CompileScene(doc, source, nested, errors); bp && errors.empty())
            bp->Prove(roots, errors);
    if (!errors.empty()) {
        roots.clear();
        return false;
    }
    return true;
}

std::vector<std::string> ObjectBuilder::Validate(std::string_view resourcePath) {
    std::vector<std::string> errors;
    if (StartsWith(resourcePath, "Scenes/")) {
        std::vector<std::unique_ptr<GameObject>> roots;
        BuildSceneErrors(std::string(resourcePath.substr(7)), roots, errors);
        return errors;
    }
    LoadBlueprint(resourcePath, errors, 0, nullptr);
    return errors;
}

}  // namespace engine
