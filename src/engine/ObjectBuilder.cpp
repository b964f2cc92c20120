/*
 * Turns template and scene files into object trees by way of cached blueprints. Instantiate,
 * BuildScene and Validate all reach LoadBlueprint, which gets its document from LoadJson, compiles
 * it and proves it with one build; the tree of that proof goes to the first caller that asks for
 * it instead of a second build. Results are kept with the Resources generation they were last
 * checked in. No lock is held while parsing or compiling, so nested templates can come back
 * through LoadBlueprint, and two threads may do the same work.
 */
#include "engine/ObjectBuilder.h"

#include <algorithm>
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

// Loads from outside start at depth 0; depth 16 still loads and 17 is refused, which ends the
// recursion of a template that contains itself.
constexpr int kMaxNesting = 16;

struct Parsed {
    std::shared_ptr<const Bytes> bytes;
    std::shared_ptr<const json> doc;
    uint64_t checked = 0;  // the resources' generation it was last found current in
};

struct Compiled {
    std::shared_ptr<const Blueprint> blueprint;
    uint64_t generation = 0;        // of the component registry it was compiled against
    ObjectBuilder::Sources sources;  // every file it was made from
    uint64_t checked = 0;           // the resources' generation it was last found current in
};

// Guards the three maps below. It is not recursive, so it must be released before anything that
// leads back into LoadJson or LoadBlueprint.
std::mutex gCacheMutex;
std::map<std::string, Parsed, std::less<>> gCache;
std::map<std::string, Compiled, std::less<>> gBlueprints;
std::map<std::string, Compiled, std::less<>> gScenes;

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// Every file still holds the bytes it was made from (quietly: a changed file is compiled again, and
// that load reports what is wrong with it).
bool Current(const ObjectBuilder::Sources& sources) {
    // Compares pointers, not contents: Resources hands back the same buffer when a rewritten file
    // holds the same bytes. A file that has gone gives null and so counts as changed.
    for (const auto& s : sources)
        if (Resources::CurrentBytes(s.path) != s.bytes) return false;
    return true;
}

void Add(ObjectBuilder::Sources* to, const ObjectBuilder::Sources& from) {
    if (to) to->insert(to->end(), from.begin(), from.end());
}
}  // namespace

void ObjectBuilder::ClearCache() {
    std::lock_guard lock(gCacheMutex);
    gCache.clear();
    gBlueprints.clear();
    gScenes.clear();
}

std::shared_ptr<const json> ObjectBuilder::LoadJson(std::string_view path, std::vector<std::string>& errors,
                                                    std::shared_ptr<const Bytes>* bytesOut) {
    // Taken before the file is read: if a Recheck comes in meanwhile, the entry is stored with the
    // older number and is checked again on the next load.
    const uint64_t generation = Resources::Generation();
    Parsed previous;
    {
        std::lock_guard lock(gCacheMutex);
        if (auto it = gCache.find(path); it != gCache.end()) {
            if (it->second.checked == generation) {
                if (bytesOut) *bytesOut = it->second.bytes;
                return it->second.doc;
            }
            previous = it->second;
        }
    }
    if (!Resources::Exists(path)) {
        errors.push_back(std::string(path) + ": no such file in the assets");
        return nullptr;
    }
    const auto bytes = Resources::LoadBytes(path);
    // The same buffer as last time means the old document still fits, so an unchanged file is not
    // parsed again after a Recheck.
    std::shared_ptr<const json> parsed = bytes && bytes == previous.bytes ? previous.doc : nullptr;
    if (!parsed) {
        try {
            if (bytes) {
                const char* text = reinterpret_cast<const char*>(bytes->data());
                parsed = std::make_shared<const json>(json::parse(text, text + bytes->size()));
            } else {
                // Bytes that could not be read are parsed as empty text, which throws, so this
                // failure is reported by the catch below.
                parsed = std::make_shared<const json>(json::parse(std::string()));
            }
        } catch (const json::exception& e) {
            errors.push_back(std::string(path) + ": malformed JSON: " + e.what());
            return nullptr;
        }
    }
    if (bytesOut) *bytesOut = bytes;
    std::lock_guard lock(gCacheMutex);
    gCache[std::string(path)] = {bytes, parsed, generation};
    return parsed;
}

std::shared_ptr<const Blueprint> ObjectBuilder::LoadBlueprint(std::string_view path,
                                                              std::vector<std::string>& errors, int depth,
                                                              std::vector<std::unique_ptr<GameObject>>* first,
                                                              Sources* sources, bool scene) {
    if (depth > kMaxNesting) {
        errors.push_back(std::string(path) + ": templates nest too deep (a template inside itself?)");
        return nullptr;
    }
    auto& cache = scene ? gScenes : gBlueprints;
    const uint64_t registry = ComponentRegistry::Generation();
    const uint64_t generation = Resources::Generation();
    Compiled found;
    {
        std::lock_guard lock(gCacheMutex);
        if (auto it = cache.find(path); it != cache.end() && it->second.generation == registry) {
            if (it->second.checked == generation) {
                Add(sources, it->second.sources);
                return it->second.blueprint;
            }
            found = it->second;
        }
    }
    // The entry is from an earlier generation. Its files are compared outside the lock, so the
    // entry is looked up again afterwards and marked only if it still holds this blueprint.
    if (found.blueprint && Current(found.sources)) {
        std::lock_guard lock(gCacheMutex);
        if (auto it = cache.find(path); it != cache.end() && it->second.blueprint == found.blueprint)
            it->second.checked = generation;
        Add(sources, found.sources);
        return found.blueprint;
    }
    // The file itself takes the first slot, whose bytes LoadJson fills in; nested templates append
    // their files behind it, so a change in one of them makes this blueprint stale too.
    Sources own(1, Source{std::string(path), nullptr});
    auto doc = LoadJson(path, errors, &own.front().bytes);
    if (!doc) return nullptr;
    const Blueprint::Loader nested = [&own](std::string_view p, std::vector<std::string>& e, int d) {
        return LoadBlueprint(p, e, d, nullptr, &own, false);
    };
    auto bp = scene ? Blueprint::CompileScene(doc, std::string(path), nested, errors)
                    : Blueprint::CompileTemplate(doc, std::string(path), nested, errors, depth);
    if (!bp) return nullptr;
    std::vector<std::unique_ptr<GameObject>> roots;
    if (!bp->Prove(roots, errors)) return nullptr;
    if (first) *first = std::move(roots);
    auto order = [](const Source& a, const Source& b) {
        return a.path != b.path ? a.path < b.path : a.bytes < b.bytes;
    };
    auto same = [](const Source& a, const Source& b) { return a.path == b.path && a.bytes == b.bytes; };
    // A template nested twice adds its files twice; equal pairs of path and bytes shrink to one.
    // Two versions of one file both stay, and since only one can be current, the next check
    // compiles again.
    std::sort(own.begin(), own.end(), order);
    own.erase(std::unique(own.begin(), own.end(), same), own.end());
    Add(sources, own);
    std::lock_guard lock(gCacheMutex);
    cache[std::string(path)] = {bp, registry, std::move(own), generation};
    return bp;
}

GameObject* ObjectBuilder::Instantiate(std::string_view templatePath, GameObject* parent) {
    auto* e = Engine::Current();
    if (!e) {
        LogError("Instantiate " + std::string(templatePath) + ": no engine");
        return nullptr;
    }
    std::vector<std::string> errors;
    std::vector<std::unique_ptr<GameObject>> first;
    auto bp = LoadBlueprint(templatePath, errors, 0, &first, nullptr, false);
    std::unique_ptr<GameObject> root;
    // An empty `first` means the blueprint came from the cache without a proof tree, so an
    // instance is built; otherwise the proof's own tree is used.
    if (bp) root = first.empty() ? bp->Build(errors) : std::move(first.front());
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
    // Comes after the adoption, so the root already has its parent or scene when its activation is
    // refreshed.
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
    std::vector<std::unique_ptr<GameObject>> first;
    auto bp = LoadBlueprint("Scenes/" + name, errors, 0, &first, nullptr, true);
    // `errors` must come in empty: a line left there by the caller would count as this scene's
    // failure.
    if (bp && errors.empty()) {
        if (!first.empty())
            roots = std::move(first);
        else
            bp->Build(roots, errors);
    }
    if (!errors.empty()) {
        // Whatever a failed build left behind is dropped, so the caller gets the whole scene or no
        // roots.
        roots.clear();
        return false;
    }
    return true;
}

std::vector<std::string> ObjectBuilder::Validate(std::string_view resourcePath) {
    std::vector<std::string> errors;
    if (StartsWith(resourcePath, "Scenes/")) {
        std::vector<std::unique_ptr<GameObject>> roots;
        // BuildSceneErrors puts the folder back in front, so the seven characters of "Scenes/"
        // come off here: "Scenes/Main" is passed as "Main".
        BuildSceneErrors(std::string(resourcePath.substr(7)), roots, errors);
        return errors;
    }
    LoadBlueprint(resourcePath, errors, 0, nullptr, nullptr, false);
    return errors;
}

}  // namespace engine
