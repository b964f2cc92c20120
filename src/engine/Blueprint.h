#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/InternedText.h"
#include "engine/TemplateContext.h"
#include "engine/Vector3.h"

namespace engine {

class GameObject;

// A template or scene file compiled from its JSON (ObjectBuilder.h has the format): its nodes in
// tree order, each with its parent's index and its values read and checked; the registered types of
// their components, each entry's fields in a flat table; the order the components' Configure runs
// in; and, for the file and every template inside it, the object paths its components ask for,
// resolved to node indexes. A template inside is spliced in from its own blueprint.
//
// The first build (Prove) walks the paths, records them, checks every RequiredPaths and keeps a
// configured copy of each component whose type is copied (ComponentRegistry::RegisterCopied); the
// builds after it (Build) make the same tree straight from the nodes, copying those components and
// configuring the others with their flat fields and resolved paths.
class Blueprint {
  public:
    // The compiled template at a path (from the cache, or compiled and proven now), or nullptr with
    // the errors added.
    using Loader = std::function<std::shared_ptr<const Blueprint>(
        std::string_view path, std::vector<std::string>& errors, int depth)>;

    // A template file (one node) or a scene file ({"objects": [node, ...]}); nullptr on any error,
    // each error naming the file (and the node).
    static std::shared_ptr<Blueprint> CompileTemplate(std::shared_ptr<const nlohmann::json> doc,
                                                      const std::string& source, const Loader& load,
                                                      std::vector<std::string>& errors, int depth);
    static std::shared_ptr<Blueprint> CompileScene(std::shared_ptr<const nlohmann::json> doc,
                                                   const std::string& source, const Loader& load,
                                                   std::vector<std::string>& errors);

    // The first build: paths walked and recorded for later builds, RequiredPaths checked, copied types'
    // components kept as configured. The roots, built and not woken; false (errors added, roots empty)
    // on an error.
    bool Prove(std::vector<std::unique_ptr<GameObject>>& roots, std::vector<std::string>& errors);
    // A template's tree, built and not woken; nullptr (errors added) on an error.
    std::unique_ptr<GameObject> Build(std::vector<std::string>& errors) const;
    // A scene's roots (a template's one root), built and not woken, added to `roots`; false (errors
    // added, nothing added) on an error.
    bool Build(std::vector<std::unique_ptr<GameObject>>& roots, std::vector<std::string>& errors) const;

  private:
    const std::string& Source() const { return contexts_.front().source; }

    friend class BlueprintCompiler;
    struct Part {
        std::shared_ptr<const ComponentRegistry::Type> type;
        bool enabled = true;
        TemplateContext::Fields fields;
        // A copied type's component as the first build configured it (when it asked for no path).
        std::shared_ptr<const Component> prototype;
    };
    struct Node {
        int parent = -1;
        int children = 0;
        std::string name = "GameObject";
        const std::string* tag = &InternedText("Untagged");
        const std::string* templatePath = &InternedText("");
        int layer = 0;
        bool active = true;
        Vector3 position;
        Vector3 scale = Vector3::One();
        Vector3 rotation;
        std::vector<Part> parts;
    };
    // One Configure call: a node's component, read in a context.
    struct Step {
        int node;
        int part;
        int context;
    };
    // The file itself (first) or a template inside it: what errors name, the node paths start from
    // (-1 in a scene: its roots by name), and the paths its components asked for.
    struct Context {
        std::string source;
        int root = -1;
        std::vector<TemplateContext::ResolvedPath> paths;
    };
    using Recorded = std::vector<std::vector<std::pair<std::string, GameObject*>>>;

    bool MakeObjects(std::vector<GameObject*>& objects, std::vector<std::unique_ptr<GameObject>>& roots,
                     std::vector<std::string>& errors) const;
    // Runs the steps (in a build after the first, those of the parts that are not copies). With
    // `recorded`, the paths each context asked for are added there and `bound` tells, step by step,
    // whether it asked for any.
    void Configure(const std::vector<GameObject*>& objects, const std::vector<GameObject*>& roots,
                   std::vector<std::string>& errors, Recorded* recorded, std::vector<bool>* bound) const;

    std::vector<Node> nodes_;
    std::vector<Step> steps_;
    std::vector<Context> contexts_;
    std::vector<std::shared_ptr<const nlohmann::json>> docs_;  // the entries the fields point into
    bool scene_ = false;
    std::size_t bytes_ = 0;  // an instance's objects, components and tokens (ObjectMemory)
};

}  // namespace engine
