#include "engine/ObjectBuilder.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TemplateContext.h"

namespace engine {
namespace {
using nlohmann::json;

constexpr int kMaxNesting = 16;

std::mutex gCacheMutex;
std::map<std::string, std::shared_ptr<const json>, std::less<>> gCache;

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

bool ReadFloats(const json& v, float* out, size_t minCount, size_t maxCount) {
    return TemplateContext::Numbers(v, minCount, maxCount, out);
}
}  // namespace

void ObjectBuilder::ClearCache() {
    std::lock_guard lock(gCacheMutex);
    gCache.clear();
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

std::unique_ptr<GameObject> ObjectBuilder::BuildNode(const json& node, const std::string& source,
                                                     std::vector<std::string>& errors,
                                                     std::vector<Pending>& pending,
                                                     std::vector<std::shared_ptr<const json>>& keep,
                                                     int depth) {
    if (!node.is_object()) {
        errors.push_back(source + ": a node should be an object");
        return nullptr;
    }
    const std::string label = node.contains("name") && node["name"].is_string()
                                  ? node["name"].get<std::string>()
                                  : std::string("(unnamed)");
    auto fail = [&](const std::string& what) {
        errors.push_back(source + ": node \"" + label + "\": " + what);
    };
    static const char* const kKeys[] = {"name",  "active",   "tag",      "layer",      "position",
                                        "scale", "rotation", "template", "components", "children"};
    for (auto it = node.begin(); it != node.end(); ++it) {
        bool known = false;
        for (const char* k : kKeys) known = known || it.key() == k;
        if (!known) fail("unknown key \"" + it.key() + "\"");
    }

    std::unique_ptr<GameObject> obj;
    if (auto t = node.find("template"); t != node.end()) {
        if (!t->is_string()) {
            fail("\"template\" should be a resource path");
            return nullptr;
        }
        obj = BuildTemplate(t->get<std::string>(), errors, depth + 1);
        if (!obj) {
            fail("its template " + t->get<std::string>() + " did not load");
            return nullptr;
        }
    } else {
        obj = GameObject::MakeDetached("GameObject");
        obj->building_ = true;
    }

    if (auto v = node.find("name"); v != node.end()) {
        if (v->is_string())
            obj->SetName(v->get<std::string>());
        else
            fail("\"name\" should be a text");
    }
    if (auto v = node.find("active"); v != node.end()) {
        if (v->is_boolean())
            obj->activeSelf_ = v->get<bool>();
        else
            fail("\"active\" should be true or false");
    }
    if (auto v = node.find("tag"); v != node.end()) {
        if (v->is_string())
            obj->SetTag(v->get<std::string>());
        else
            fail("\"tag\" should be a text");
    }
    if (auto v = node.find("layer"); v != node.end()) {
        if (v->is_number_integer())
            obj->SetLayer(v->get<int>());
        else
            fail("\"layer\" should be a whole number");
    }
    if (auto v = node.find("position"); v != node.end()) {
        float f[3] = {0, 0, 0};
        if (ReadFloats(*v, f, 2, 3))
            obj->SetLocalPosition({f[0], f[1], f[2]});
        else
            fail("\"position\" should be [x, y] or [x, y, z]");
    }
    if (auto v = node.find("scale"); v != node.end()) {
        float f[3] = {1, 1, 1};
        if (v->is_number())
            obj->SetLocalScale({v->get<float>(), v->get<float>(), v->get<float>()});
        else if (ReadFloats(*v, f, 2, 3))
            obj->SetLocalScale({f[0], f[1], f[2]});
        else
            fail("\"scale\" should be a number, [x, y] or [x, y, z]");
    }
    if (auto v = node.find("rotation"); v != node.end()) {
        float f[3] = {0, 0, 0};
        if (v->is_number())
            obj->SetLocalRotation({0, 0, v->get<float>()});
        else if (ReadFloats(*v, f, 3, 3))
            obj->SetLocalRotation({f[0], f[1], f[2]});
        else
            fail("\"rotation\" should be a number (degrees about z) or [x, y, z]");
    }
    if (auto v = node.find("components"); v != node.end()) {
        if (!v->is_array()) {
            fail("\"components\" should be a list");
        } else {
            for (const json& def : *v) {
                if (!def.is_object() || !def.contains("type") || !def["type"].is_string()) {
                    fail("a component entry needs a \"type\" text");
                    continue;
                }
                const std::string type = def["type"].get<std::string>();
                auto c = ComponentRegistry::Create(type);
                if (!c) {
                    fail("unknown component type \"" + type + "\"");
                    continue;
                }
                if (auto en = def.find("enabled"); en != def.end()) {
                    if (en->is_boolean())
                        c->enabled_ = en->get<bool>();
                    else
                        fail("\"enabled\" of " + type + " should be true or false");
                }
                Component* raw = obj->Attach(std::move(c));
                pending.push_back({raw, &def});
            }
        }
    }
    if (auto v = node.find("children"); v != node.end()) {
        if (!v->is_array()) {
            fail("\"children\" should be a list");
        } else {
            for (const json& childNode : *v) {
                auto child = BuildNode(childNode, source, errors, pending, keep, depth);
                if (child) obj->AdoptChild(std::move(child));
            }
        }
    }
    return obj;
}

void ObjectBuilder::Finish(TemplateContext& ctx, std::vector<Pending>& pending,
                           const std::vector<GameObject*>& roots) {
    for (auto& p : pending) {
        ctx.SetCurrent(p.component);
        try {
            p.component->Configure(*p.def, ctx);
        } catch (const std::exception& e) {
            ctx.Error(std::string("bad field: ") + e.what());
        }
    }
    for (GameObject* root : roots) {
        root->Walk([&](GameObject* o) {
            for (size_t i = 0; i < o->ComponentCount(); ++i) {
                Component* c = o->ComponentAt(i);
                for (const std::string& path : c->RequiredPaths()) {
                    if (!o->Find(path)) {
                        ctx.SetCurrent(c);
                        ctx.Error("missing child path \"" + path + "\"");
                    }
                }
            }
        });
    }
    ctx.SetCurrent(nullptr);
}

std::unique_ptr<GameObject> ObjectBuilder::BuildTemplate(std::string_view path,
                                                         std::vector<std::string>& errors, int depth) {
    if (depth > kMaxNesting) {
        errors.push_back(std::string(path) + ": templates nest too deep (a template inside itself?)");
        return nullptr;
    }
    auto doc = LoadJson(path, errors);
    if (!doc) return nullptr;
    const size_t before = errors.size();
    std::vector<Pending> pending;
    std::vector<std::shared_ptr<const json>> keep{doc};
    const std::string source(path);
    auto root = BuildNode(*doc, source, errors, pending, keep, depth);
    if (!root || errors.size() > before) return nullptr;
    TemplateContext ctx(source, root.get(), {}, errors);
    Finish(ctx, pending, {root.get()});
    if (errors.size() > before) return nullptr;
    root->templatePath_ = source;
    return root;
}

GameObject* ObjectBuilder::Instantiate(std::string_view templatePath, GameObject* parent) {
    auto* e = Engine::Current();
    if (!e) {
        LogError("Instantiate " + std::string(templatePath) + ": no engine");
        return nullptr;
    }
    std::vector<std::string> errors;
    auto root = BuildTemplate(templatePath, errors, 0);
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
    r->Walk([](GameObject* o) { o->building_ = false; });
    e->RefreshActivation(r);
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
    auto doc = LoadJson(source, errors);
    std::vector<Pending> pending;
    std::vector<std::shared_ptr<const json>> keep{doc};
    if (doc) {
        auto objects = doc->is_object() ? doc->find("objects") : doc->end();
        if (!doc->is_object() || objects == doc->end() || !objects->is_array()) {
            errors.push_back(source + ": a scene file should be an object with an \"objects\" list");
        } else {
            for (const json& node : *objects) {
                auto root = BuildNode(node, source, errors, pending, keep, 0);
                if (root) roots.push_back(std::move(root));
            }
        }
    }
    if (errors.empty()) {
        std::vector<GameObject*> ptrs;
        for (auto& r : roots) ptrs.push_back(r.get());
        TemplateContext ctx(source, nullptr, ptrs, errors);
        Finish(ctx, pending, ptrs);
    }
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
    auto root = BuildTemplate(resourcePath, errors, 0);
    return errors;
}

}  // namespace engine
