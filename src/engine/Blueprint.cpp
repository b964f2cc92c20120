/*
 * Turns JSON templates and scenes into blueprints, then builds game objects from them. Compiling
 * flattens the node tree into one list in which a parent comes before its children, splices nested
 * templates into it and lists the components to configure as steps. Prove makes one trial build
 * that checks the blueprint and stores a byte count, path tables and component prototypes. Build
 * reuses these for later copies, so the order is compile, Prove, Build. Errors are collected in a
 * shared list, and a stage fails when that list has grown.
 */
#include "engine/Blueprint.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <unordered_map>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ObjectMemory.h"

namespace engine {

using nlohmann::json;

// Reads a file's nodes into a blueprint, with the checks and messages of the format.
class BlueprintCompiler {
  public:
    // Source, loader and error list are held by reference and must outlive the compiler.
    BlueprintCompiler(Blueprint& bp, const std::string& source, const Blueprint::Loader& load,
                      std::vector<std::string>& errors, int depth)
        : bp_(bp), source_(source), load_(load), errors_(errors), depth_(depth) {}

    // The node's index, or -1 when it could not be made.
    int Node(const json& node, int parent);
    // Configure order: the templates inside first (each as it came), then the file's own components.
    void Finish() {
        // Runs once, after the last Node call: it empties nested_ and adds to the child counts, so
        // a second run would count the children twice.
        bp_.steps_ = std::move(nested_);
        bp_.steps_.insert(bp_.steps_.end(), own_.begin(), own_.end());
        for (const auto& n : bp_.nodes_)
            if (n.parent >= 0) ++bp_.nodes_[static_cast<size_t>(n.parent)].children;
    }

  private:
    int Splice(const Blueprint& sub, int parent);

    Blueprint& bp_;
    const std::string& source_;
    const Blueprint::Loader& load_;
    std::vector<std::string>& errors_;
    int depth_;
    std::vector<Blueprint::Step> nested_;
    // Steps of the file's own components; their context is 0, the entry both compile functions
    // push first.
    std::vector<Blueprint::Step> own_;
};

// Appends a compiled template with its indexes shifted past what is already here. With 5 nodes and
// 1 context present, the template's node 2 under its root becomes node 7 under node 5, and a step
// on it in context 0 moves to context 1. The returned base is the template's root, because
// CompileTemplate insists that the root is node 0.
int BlueprintCompiler::Splice(const Blueprint& sub, int parent) {
    const int base = static_cast<int>(bp_.nodes_.size());
    const int contextBase = static_cast<int>(bp_.contexts_.size());
    for (const auto& n : sub.nodes_) {
        bp_.nodes_.push_back(n);
        auto& added = bp_.nodes_.back();
        added.parent = n.parent < 0 ? parent : n.parent + base;
        // Reset because Finish counts the children of the whole list again, spliced nodes
        // included.
        added.children = 0;
    }
    // The path table starts empty: its entries are node indexes of the smaller blueprint, and
    // Prove fills it anew for this one.
    for (const auto& c : sub.contexts_) bp_.contexts_.push_back({c.source, c.root + base, {}});
    // The part index needs no shift, as it counts within a node and the outer file adds its parts
    // behind the template's.
    for (const auto& s : sub.steps_) nested_.push_back({s.node + base, s.part, s.context + contextBase});
    // Shares ownership of the documents that the copied parts' fields were made from.
    bp_.docs_.insert(bp_.docs_.end(), sub.docs_.begin(), sub.docs_.end());
    return base;
}

// Adds one node, then its children by recursion. Most faults are only noted and reading goes on,
// so one pass can report several; the compile functions then reject the file because the error
// list grew. A node that returns -1 is dropped together with its children.
int BlueprintCompiler::Node(const json& node, int parent) {
    if (!node.is_object()) {
        errors_.push_back(source_ + ": a node should be an object");
        return -1;
    }
    const auto nameIt = node.find("name");
    const std::string label =
        nameIt != node.end() && nameIt->is_string() ? nameIt->get<std::string>() : std::string("(unnamed)");
    auto fail = [&](const std::string& what) {
        errors_.push_back(source_ + ": node \"" + label + "\": " + what);
    };
    static const char* const kKeys[] = {"name",  "active",   "tag",      "layer",      "position",
                                        "scale", "rotation", "template", "components", "children"};
    for (auto it = node.begin(); it != node.end(); ++it) {
        bool known = false;
        for (const char* k : kKeys) known = known || it.key() == k;
        if (!known) fail("unknown key \"" + it.key() + "\"");
    }

    int index = 0;
    if (auto t = node.find("template"); t != node.end()) {
        if (!t->is_string()) {
            fail("\"template\" should be a resource path");
            return -1;
        }
        const std::string& path = t->get_ref<const std::string&>();
        auto sub = load_(path, errors_, depth_ + 1);
        if (!sub) {
            fail("its template " + path + " did not load");
            return -1;
        }
        // The node takes over the template's root, and the keys read below override single values
        // of it: a layer set in the template stays unless this node has its own "layer".
        index = Splice(*sub, parent);
    } else {
        index = static_cast<int>(bp_.nodes_.size());
        bp_.nodes_.emplace_back();
        bp_.nodes_.back().parent = parent;
    }
    // Looks the node up on each use instead of holding a reference, which would dangle once
    // appended children make the vector reallocate.
    auto at = [&]() -> Blueprint::Node& { return bp_.nodes_[static_cast<size_t>(index)]; };

    if (nameIt != node.end()) {
        if (nameIt->is_string())
            at().name = nameIt->get<std::string>();
        else
            fail("\"name\" should be a text");
    }
    if (auto v = node.find("active"); v != node.end()) {
        if (v->is_boolean())
            at().active = v->get<bool>();
        else
            fail("\"active\" should be true or false");
    }
    if (auto v = node.find("tag"); v != node.end()) {
        if (v->is_string())
            at().tag = &InternedText(v->get_ref<const std::string&>());
        else
            fail("\"tag\" should be a text");
    }
    if (auto v = node.find("layer"); v != node.end()) {
        if (v->is_number_integer())
            at().layer = v->get<int>();
        else
            fail("\"layer\" should be a whole number");
    }
    if (auto v = node.find("position"); v != node.end()) {
        // The preset 0 stands in for a missing z: [4, 5] gives (4, 5, 0), even if the template's
        // root had another z.
        float f[3] = {0, 0, 0};
        if (TemplateContext::Numbers(*v, 2, 3, f))
            at().position = {f[0], f[1], f[2]};
        else
            fail("\"position\" should be [x, y] or [x, y, z]");
    }
    if (auto v = node.find("scale"); v != node.end()) {
        // Preset to 1 so that [2, 3] gives (2, 3, 1) and does not flatten z. A single number
        // scales all axes: 2 gives (2, 2, 2).
        float f[3] = {1, 1, 1};
        if (v->is_number())
            at().scale = {v->get<float>(), v->get<float>(), v->get<float>()};
        else if (TemplateContext::Numbers(*v, 2, 3, f))
            at().scale = {f[0], f[1], f[2]};
        else
            fail("\"scale\" should be a number, [x, y] or [x, y, z]");
    }
    if (auto v = node.find("rotation"); v != node.end()) {
        float f[3] = {0, 0, 0};
        // A single number turns about z, so 90 gives (0, 0, 90); a list has to name all three
        // angles.
        if (v->is_number())
            at().rotation = {0, 0, v->get<float>()};
        else if (TemplateContext::Numbers(*v, 3, 3, f))
            at().rotation = {f[0], f[1], f[2]};
        else
            fail("\"rotation\" should be a number (degrees about z) or [x, y, z]");
    }
    if (auto v = node.find("components"); v != node.end()) {
        if (!v->is_array()) {
            fail("\"components\" should be a list");
        } else {
            for (const json& def : *v) {
                auto type = def.is_object() ? def.find("type") : def.end();
                if (!def.is_object() || type == def.end() || !type->is_string()) {
                    fail("a component entry needs a \"type\" text");
                    continue;
                }
                const std::string& typeName = type->get_ref<const std::string&>();
                Blueprint::Part part;
                part.type = ComponentRegistry::Find(typeName);
                // A registered type without a factory counts as unknown too, since MakeObjects
                // could not create it.
                if (!part.type || !part.type->factory) {
                    fail("unknown component type \"" + typeName + "\"");
                    continue;
                }
                if (auto en = def.find("enabled"); en != def.end()) {
                    if (en->is_boolean())
                        part.enabled = en->get<bool>();
                    else
                        fail("\"enabled\" of " + typeName + " should be true or false");
                }
                part.fields = TemplateContext::Fields::Of(def);
                // Recorded before the push, so the current size is the new part's index: on a
                // template root that already has 2 parts, the first one added here is part 2.
                own_.push_back({index, static_cast<int>(at().parts.size()), 0});
                at().parts.push_back(std::move(part));
            }
        }
    }
    if (auto v = node.find("children"); v != node.end()) {
        if (!v->is_array()) {
            fail("\"children\" should be a list");
        } else {
            // The result can be ignored because a failed child has already added its error.
            // Children land behind their parent in the list, the order MakeObjects depends on.
            for (const json& child : *v) Node(child, index);
        }
    }
    return index;
}

std::shared_ptr<Blueprint> Blueprint::CompileTemplate(std::shared_ptr<const json> doc,
                                                      const std::string& source, const Loader& load,
                                                      std::vector<std::string>& errors, int depth) {
    auto bp = std::make_shared<Blueprint>();
    bp->contexts_.push_back({source, 0, {}});
    bp->docs_.push_back(doc);
    // The list may already hold errors of other files, so only growth from here on counts as
    // failure. Errors of nested templates land in the same list and fail this one too.
    const size_t before = errors.size();
    BlueprintCompiler compiler(*bp, source, load, errors, depth);
    if (compiler.Node(*doc, -1) != 0 || errors.size() > before) return nullptr;
    compiler.Finish();
    // Set after splicing, so a root that itself came from a template carries this file's path and
    // not the inner one.
    bp->nodes_.front().templatePath = &InternedText(source);
    return bp;
}

std::shared_ptr<Blueprint> Blueprint::CompileScene(std::shared_ptr<const json> doc, const std::string& source,
                                                   const Loader& load, std::vector<std::string>& errors) {
    auto bp = std::make_shared<Blueprint>();
    bp->scene_ = true;
    // Root -1 marks a scene: it has no single top node, so Configure gives its context the list of
    // roots instead.
    bp->contexts_.push_back({source, -1, {}});
    bp->docs_.push_back(doc);
    const size_t before = errors.size();
    auto objects = doc->is_object() ? doc->find("objects") : doc->end();
    if (!doc->is_object() || objects == doc->end() || !objects->is_array()) {
        errors.push_back(source + ": a scene file should be an object with an \"objects\" list");
        return nullptr;
    }
    BlueprintCompiler compiler(*bp, source, load, errors, 0);
    // Goes on after a failed object so that the errors of the others are reported as well. An
    // empty list is valid and gives a blueprint without nodes.
    for (const json& node : *objects) compiler.Node(node, -1);
    if (errors.size() > before) return nullptr;
    compiler.Finish();
    return bp;
}

// Creates the objects in one pass, which works because a parent's index is lower than its
// children's. Top nodes are owned by roots and the others by their parent; objects holds plain
// pointers by node index. After a false result the components no longer line up with the part
// indexes, so callers must not go on to Configure.
bool Blueprint::MakeObjects(std::vector<GameObject*>& objects,
                            std::vector<std::unique_ptr<GameObject>>& roots,
                            std::vector<std::string>& errors) const {
    objects.resize(nodes_.size());
    bool ok = true;
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        std::unique_ptr<GameObject> obj(new GameObject(std::string_view(n.name)));
        Engine::LiveChanged();
        obj->building_ = true;
        obj->activeSelf_ = n.active;
        obj->tag_ = n.tag;
        obj->templatePath_ = n.templatePath;
        obj->layer_ = n.layer;
        obj->localPosition_ = n.position;
        obj->localScale_ = n.scale;
        obj->localRotation_ = n.rotation;
        obj->children_.reserve(static_cast<size_t>(n.children));
        obj->components_.reserve(n.parts.size());
        for (const Part& p : n.parts) {
            // A prototype is copied with its configured values; without one a fresh component is
            // created and Configure fills it later.
            auto c = p.prototype ? p.type->copy(*p.prototype) : ComponentRegistry::Create(*p.type);
            if (!c) {
                errors.push_back(Source() + ": node \"" + n.name + "\": unknown component type \"" +
                                 p.type->name + "\"");
                ok = false;
                continue;
            }
            c->enabled_ = p.enabled;
            c->gameObject_ = obj.get();  // nothing to wake while building
            obj->components_.push_back(std::move(c));
        }
        objects[i] = obj.get();
        if (n.parent < 0)
            roots.push_back(std::move(obj));
        else
            objects[static_cast<size_t>(n.parent)]->AdoptChild(std::move(obj));
    }
    return ok;
}

// Runs the steps in their stored order. The recorded and bound lists are passed together by Prove
// and left null by Build; bound cannot be given alone, as it is worked out from recorded.
void Blueprint::Configure(const std::vector<GameObject*>& objects, const std::vector<GameObject*>& roots,
                          std::vector<std::string>& errors, Recorded* recorded,
                          std::vector<bool>* bound) const {
    std::optional<TemplateContext> ctx;
    int current = -1;
    for (const Step& s : steps_) {
        const Part& part = nodes_[static_cast<size_t>(s.node)].parts[static_cast<size_t>(s.part)];
        // Copied from a configured prototype, so there is nothing left to read.
        if (part.prototype) continue;
        // The steps of one context follow each other, so the context object is replaced only when
        // the index changes.
        if (s.context != current) {
            current = s.context;
            const Context& c = contexts_[static_cast<size_t>(current)];
            if (c.root >= 0)
                ctx.emplace(c.source, objects[static_cast<size_t>(c.root)], std::vector<GameObject*>(),
                            errors);
            else
                ctx.emplace(c.source, nullptr, roots, errors);
            // The trial run notes which object each path led to; later runs get the stored table
            // and this build's objects to resolve it with.
            if (recorded)
                ctx->RecordPaths(&(*recorded)[static_cast<size_t>(current)]);
            else
                ctx->UsePaths(&c.paths, objects.data());
        }
        Component* component = objects[static_cast<size_t>(s.node)]->ComponentAt(static_cast<size_t>(s.part));
        ctx->SetCurrent(component, &part.fields);
        const size_t asked = recorded ? (*recorded)[static_cast<size_t>(current)].size() : 0;
        // An exception from one component becomes an error and the remaining steps still run.
        try {
            component->Configure(*part.fields.def, *ctx);
        } catch (const std::exception& e) {
            ctx->Error(std::string("bad field: ") + e.what());
        }
        // True when this step looked up at least one path, seen from the growth of the context's
        // record.
        if (bound) bound->push_back((*recorded)[static_cast<size_t>(current)].size() > asked);
    }
}

// On success the trial objects stay in roots for the caller to use; on failure roots is emptied.
// It should be empty on entry, because whatever it holds is treated as a root of this blueprint.
bool Blueprint::Prove(std::vector<std::unique_ptr<GameObject>>& roots, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    // Old prototypes would make Configure skip their steps, and bound would no longer have one
    // entry per step.
    for (auto& n : nodes_)
        for (auto& p : n.parts) p.prototype.reset();
    std::vector<GameObject*> objects;
    {
        // Measures the memory wanted by object creation alone; the batch ends before Configure
        // runs. Build opens its batch with this figure.
        ObjectMemory::Batch measure(0);
        const bool made = MakeObjects(objects, roots, errors);
        bytes_ = measure.Wanted();
        if (!made) {
            roots.clear();
            return false;
        }
    }
    std::vector<GameObject*> rootPtrs;
    for (auto& r : roots) rootPtrs.push_back(r.get());
    // Sized up front because Configure keeps pointers to the single records.
    Recorded recorded(contexts_.size());
    std::vector<bool> bound;
    Configure(objects, rootPtrs, errors, &recorded, &bound);

    const Context& file = contexts_.front();
    TemplateContext ctx(file.source, scene_ ? nullptr : objects.front(),
                        scene_ ? rootPtrs : std::vector<GameObject*>(), errors);
    // Covers components from spliced templates as well. A required path is looked up from the
    // component's own object, not from the root of the file.
    for (GameObject* o : objects) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            for (const std::string& path : c->RequiredPaths()) {
                if (!o->Find(path)) {
                    ctx.SetCurrent(c);
                    ctx.Error("missing child path \"" + path + "\"");
                }
            }
        }
    }
    if (errors.size() > before) {
        roots.clear();
        return false;
    }

    // The trial's pointers mean nothing to later builds, but node indexes do, since MakeObjects
    // fills its list in the same order each time.
    std::unordered_map<const GameObject*, int> indexOf;
    for (size_t i = 0; i < objects.size(); ++i) indexOf[objects[i]] = static_cast<int>(i);
    for (size_t c = 0; c < contexts_.size(); ++c) {
        auto& paths = contexts_[c].paths;
        paths.clear();
        // An object that is not one of the blueprint's nodes has no index and is left out.
        for (auto& [path, obj] : recorded[c])
            if (auto it = indexOf.find(obj); it != indexOf.end()) paths.push_back({path, it->second});
        // Sorting brings equal paths together so that unique can reduce repeated look-ups to one
        // entry: a path asked for by three components is stored once.
        std::sort(paths.begin(), paths.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
        paths.erase(std::unique(paths.begin(), paths.end(),
                                [](const auto& a, const auto& b) { return a.path == b.path; }),
                    paths.end());
    }
    for (size_t i = 0; i < steps_.size(); ++i) {
        const Step& s = steps_[i];
        Part& part = nodes_[static_cast<size_t>(s.node)].parts[static_cast<size_t>(s.part)];
        // A component that looked up a path may point at objects of the trial build, and a copy
        // would keep pointing there. It gets no prototype and is configured anew in each build.
        if (part.type->copy && !bound[i])
            part.prototype = part.type->copy(
                *objects[static_cast<size_t>(s.node)]->ComponentAt(static_cast<size_t>(s.part)));
    }
    return true;
}

std::unique_ptr<GameObject> Blueprint::Build(std::vector<std::string>& errors) const {
    std::vector<std::unique_ptr<GameObject>> roots;
    // Scenes are refused here as they may have several roots. For a template the other overload
    // has made sure of exactly one, so front() is valid.
    if (scene_ || !Build(roots, errors)) return nullptr;
    return std::move(roots.front());
}

// The new objects stay in a local list until everything has succeeded. On failure they are
// destroyed with it and the caller's roots are unchanged.
bool Blueprint::Build(std::vector<std::unique_ptr<GameObject>>& roots, std::vector<std::string>& errors) const {
    const size_t before = errors.size();
    std::vector<GameObject*> objects;
    std::vector<std::unique_ptr<GameObject>> made;
    {
        ObjectMemory::Batch batch(bytes_);
        if (!MakeObjects(objects, made, errors) || (!scene_ && made.size() != 1)) return false;
    }
    std::vector<GameObject*> rootPtrs;
    // Only a scene's context uses this list; a template's contexts start from their own root
    // object.
    if (scene_)
        for (auto& r : made) rootPtrs.push_back(r.get());
    Configure(objects, rootPtrs, errors, nullptr, nullptr);
    if (errors.size() > before) return false;
    for (auto& r : made) roots.push_back(std::move(r));
    return true;
}

}  // namespace engine
