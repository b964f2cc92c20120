// A template is compiled once and its instances are built from the blueprint: every instance is the
// tree its JSON describes, wired into itself, with the same errors every time the template fails.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "Recorder.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "engine/ObjectMemory.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/TemplateContext.h"
#include "support/ScopedAssets.h"

using engine::Engine;
using engine::GameObject;

namespace {

Trace* gOrder = nullptr;  // "<label>.Configure" in the order Configure ran

// Reads a label and a size, and wires a path to another object's Stamp.
struct Stamp : engine::Component {
    std::string label;
    int size = 0;
    Stamp* next = nullptr;
    engine::Ref<GameObject> holder;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override {
        ctx.Read(def, "label", label);
        ctx.Read(def, "size", size);
        ctx.Bind(def, "next", next);
        ctx.Bind(def, "holder", holder);
        if (gOrder) gOrder->Add(label + ".Configure");
    }
};

// A copied type: configured once per template, copied into each instance.
struct Plate : engine::Component {
    static inline int configured = 0;
    std::string text;
    std::vector<int> marks;
    GameObject* target = nullptr;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override {
        ++configured;
        ctx.Read(def, "text", text);
        ctx.Read(def, "marks", marks);
        ctx.Bind(def, "target", target);  // a path makes it per instance
    }
};

struct Blueprints : ::testing::Test {
    testsupport::ScopedAssets assets;
    ScopedTrace t;
    Trace order;
    Engine engine;
    void SetUp() override {
        gOrder = &order;
        Plate::configured = 0;
        engine::ComponentRegistry::Register<Stamp>("Stamp");
        engine::ComponentRegistry::RegisterCopied<Plate>("Plate");
        engine::ComponentRegistry::Register<Recorder>("Recorder");
        assets.Put("Prefabs/Parts/Badge.json", R"({ "name": "Badge", "tag": "Badge",
            "components": [ { "type": "Stamp", "label": "badge", "next": "Icon", "holder": "." } ],
            "children": [ { "name": "Icon", "scale": 2,
                "components": [ { "type": "Stamp", "label": "icon", "fields": { "size": 7 } },
                                { "type": "Plate", "text": "icon plate", "marks": [1, 2] } ] } ] })");
        assets.Put("Prefabs/Card.json", R"({ "name": "Card", "layer": 5,
            "components": [ { "type": "Stamp", "label": "card", "size": 3, "next": "Front/Badge/Icon" },
                           { "type": "Recorder", "label": "card" } ],
            "children": [
              { "name": "Front", "position": [1, 2], "children": [
                  { "name": "Badge", "template": "Prefabs/Parts/Badge", "position": [0, -5], "active": false,
                    "components": [ { "type": "Stamp", "label": "extra", "holder": "Front", "enabled": false } ],
                    "children": [ { "name": "Shine" } ] } ] },
              { "name": "Back", "rotation": 90,
                "components": [ { "type": "Plate", "text": "back", "target": "Back" },
                                { "type": "Plate", "text": "plain" } ] } ] })");
    }
    void TearDown() override { gOrder = nullptr; }
};

// Everything an instance shows of its template, with its wiring as paths inside the instance.
std::string Describe(GameObject* root) {
    std::string out;
    auto rel = [root](const GameObject* o) -> std::string {
        if (!o) return "null";
        std::string p;
        for (const GameObject* x = o; x && x != root; x = x->Parent()) p = "/" + x->Name() + p;
        return o == root || o->IsChildOf(root) ? "." + p : "outside:" + o->Path();
    };
    root->Walk([&](GameObject* o) {
        out += rel(o) + " active=" + std::to_string(o->ActiveSelf()) + " tag=" + o->Tag() +
               " layer=" + std::to_string(o->Layer()) + " template=" + o->TemplatePath() +
               " pos=" + std::to_string(o->LocalPosition().x) + "," + std::to_string(o->LocalPosition().y) +
               " scale=" + std::to_string(o->LocalScale().x) +
               " rot=" + std::to_string(o->LocalRotation().z) + "\n";
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            auto* c = o->ComponentAt(i);
            out += "  " + c->TypeName() + " enabled=" + std::to_string(c->Enabled());
            if (auto* s = dynamic_cast<Stamp*>(c))
                out += " label=" + s->label + " size=" + std::to_string(s->size) +
                       " next=" + rel(s->next ? s->next->GetGameObject() : nullptr) +
                       " holder=" + rel(s->holder.Get());
            if (auto* p = dynamic_cast<Plate*>(c)) {
                out += " text=" + p->text + " target=" + rel(p->target) + " marks=";
                for (int m : p->marks) out += std::to_string(m) + ";";
            }
            out += "\n";
        }
    });
    return out;
}

}  // namespace

TEST_F(Blueprints, EveryInstanceIsTheTreeOfItsJsonWiredIntoItself) {
    GameObject* first = GameObject::Instantiate("Prefabs/Card");
    ASSERT_NE(first, nullptr);
    const std::string expected =
        R"(. active=1 tag=Untagged layer=5 template=Prefabs/Card pos=0.000000,0.000000 scale=1.000000 rot=0.000000
  Stamp enabled=1 label=card size=3 next=./Front/Badge/Icon holder=null
  Recorder enabled=1
./Front active=1 tag=Untagged layer=0 template= pos=1.000000,2.000000 scale=1.000000 rot=0.000000
./Front/Badge active=0 tag=Badge layer=0 template=Prefabs/Parts/Badge pos=0.000000,-5.000000 scale=1.000000 rot=0.000000
  Stamp enabled=1 label=badge size=0 next=./Front/Badge/Icon holder=./Front/Badge
  Stamp enabled=0 label=extra size=0 next=null holder=./Front
./Front/Badge/Icon active=1 tag=Untagged layer=0 template= pos=0.000000,0.000000 scale=2.000000 rot=0.000000
  Stamp enabled=1 label=icon size=7 next=null holder=null
  Plate enabled=1 text=icon plate target=null marks=1;2;
./Front/Badge/Shine active=1 tag=Untagged layer=0 template= pos=0.000000,0.000000 scale=1.000000 rot=0.000000
./Back active=1 tag=Untagged layer=0 template= pos=0.000000,0.000000 scale=1.000000 rot=90.000000
  Plate enabled=1 text=back target=./Back marks=
  Plate enabled=1 text=plain target=null marks=
)";
    EXPECT_EQ(Describe(first), expected);
    // The template inside is configured first (its own paths from its root), then the file's own.
    const std::vector<std::string> configureOrder{"badge.Configure", "icon.Configure", "card.Configure",
                                                  "extra.Configure"};
    ASSERT_GE(order.lines.size(), configureOrder.size());
    EXPECT_EQ(std::vector<std::string>(order.lines.end() - 4, order.lines.end()), configureOrder);

    // The instances after the first come from the blueprint: the same tree, each wired to itself.
    for (int i = 0; i < 3; ++i) {
        order.lines.clear();
        GameObject* again = GameObject::Instantiate("Prefabs/Card", first);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(Describe(again), expected) << "instance " << i + 2;
        EXPECT_EQ(order.lines, configureOrder) << "instance " << i + 2;
        EXPECT_NE(again->GetComponent<Stamp>()->next, first->GetComponent<Stamp>()->next);
    }
    // The copied plates were configured in the first builds only (the badge's own, then the card's),
    // except the one wired by a path, which is configured in every instance.
    EXPECT_EQ(Plate::configured, 1 + 3 + 3);
    // Each instance is woken as it is made.
    EXPECT_EQ(t.trace.Count("card.Awake"), 4u);
}

TEST_F(Blueprints, InstancesAreTheirOwnAfterTheyAreBuilt) {
    GameObject* a = GameObject::Instantiate("Prefabs/Card");
    GameObject* b = GameObject::Instantiate("Prefabs/Card");
    ASSERT_TRUE(a && b);
    auto* plate = b->Find("Front/Badge/Icon")->GetComponent<Plate>();
    plate->text = "changed";
    plate->marks.push_back(9);
    EXPECT_EQ(a->Find("Front/Badge/Icon")->GetComponent<Plate>()->text, "icon plate");
    GameObject* c = GameObject::Instantiate("Prefabs/Card");
    EXPECT_EQ(c->Find("Front/Badge/Icon")->GetComponent<Plate>()->text, "icon plate");
    EXPECT_EQ(c->Find("Front/Badge/Icon")->GetComponent<Plate>()->marks, (std::vector<int>{1, 2}));

    // References to parts of an instance end with the part, in whatever order the parts go.
    engine::Ref<GameObject> icon(b->Find("Front/Badge/Icon"));
    engine::Ref<Plate> kept(plate);
    GameObject::Destroy(b->Find("Front"));
    engine.RunFrame();
    EXPECT_EQ(icon.Get(), nullptr);
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_NE(b->GetComponent<Stamp>(), nullptr);
    b->Find("Back")->SetParent(a);  // outlives the rest of its instance
    GameObject::Destroy(b);
    engine.RunFrame();
    ASSERT_NE(a->Find("Back"), nullptr);
    EXPECT_EQ(a->Find("Back")->GetComponent<Plate>()->text, "back");
}

TEST_F(Blueprints, AFailingTemplateFailsTheSameWayEveryTime) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Prefabs/Bad/WrongPath",
         R"({ "name": "P", "components": [ { "type": "Stamp", "next": "No/Such" } ] })",
         "Prefabs/Bad/WrongPath: Stamp on P: field \"next\": no object at path \"No/Such\""},
        {"Prefabs/Bad/InsideBad",
         R"({ "name": "Q", "children": [ { "name": "B", "template": "Prefabs/Bad/WrongPath" } ] })",
         "Prefabs/Bad/InsideBad: node \"B\": its template Prefabs/Bad/WrongPath did not load"},
        {"Prefabs/Bad/BadValue", R"({ "name": "R", "children": [ { "name": "S", "scale": "big" } ] })",
         "Prefabs/Bad/BadValue: node \"S\": \"scale\" should be a number, [x, y] or [x, y, z]"},
        {"Prefabs/Bad/BadEnabled", R"({ "name": "E", "components": [ { "type": "Stamp", "enabled": 1 } ] })",
         "Prefabs/Bad/BadEnabled: node \"E\": \"enabled\" of Stamp should be true or false"},
    };
    for (const auto& c : cases) assets.Put(std::string(c.file) + ".json", c.text);
    for (const auto& c : cases) {
        for (int round = 0; round < 2; ++round) {
            engine::LogCapture log;
            EXPECT_EQ(GameObject::Instantiate(c.file), nullptr) << c.file;
            EXPECT_TRUE(log.Contains(c.expected)) << c.file << " round " << round;
            auto errors = engine::ObjectBuilder::Validate(c.file);
            EXPECT_NE(std::find(errors.begin(), errors.end(), c.expected), errors.end()) << c.file;
        }
    }
    EXPECT_EQ(engine.ObjectCount(), 0u);
    EXPECT_TRUE(t.trace.lines.empty());
}

TEST_F(Blueprints, AMissingChildPathIsCheckedWhenTheTemplateIsFirstBuilt) {
    struct Needy : engine::Component {
        std::vector<std::string> RequiredPaths() const override { return {"Panel/Close"}; }
    };
    engine::ComponentRegistry::Register<Needy>("Needy");
    assets.Put("Prefabs/Needy.json", R"({ "name": "N", "children": [ { "name": "Holder",
        "components": [ { "type": "Needy" } ], "children": [ { "name": "Panel" } ] } ] })");
    for (int round = 0; round < 2; ++round) {
        engine::LogCapture log;
        EXPECT_EQ(GameObject::Instantiate("Prefabs/Needy"), nullptr);
        EXPECT_TRUE(log.Contains("Prefabs/Needy: Needy on N/Holder: missing child path \"Panel/Close\""))
            << round;
    }
}

TEST_F(Blueprints, ChangedFilesAndTypesAreNotServedFromAnOldBlueprint) {
    ASSERT_NE(GameObject::Instantiate("Prefabs/Card"), nullptr);
    // A type registered again under the name makes the components from then on.
    struct OtherStamp : Stamp {};
    engine::ComponentRegistry::Register<OtherStamp>("Stamp");
    GameObject* card = GameObject::Instantiate("Prefabs/Card");
    ASSERT_NE(card, nullptr);
    EXPECT_NE(dynamic_cast<OtherStamp*>(card->GetComponent<Stamp>()), nullptr);
    EXPECT_EQ(card->GetComponent<Stamp>()->label, "card");
    // A file read again after the caches were dropped.
    assets.Put("Prefabs/Parts/Badge.json", R"({ "name": "Badge2" })");
    EXPECT_NE(GameObject::Instantiate("Prefabs/Card")->Find("Front/Badge/Icon"), nullptr);  // as compiled
    engine::Resources::ClearCache();
    engine::ObjectBuilder::ClearCache();
    engine::LogCapture log;
    EXPECT_EQ(GameObject::Instantiate("Prefabs/Card"), nullptr);  // "Front/Badge/Icon" is gone
    EXPECT_TRUE(log.Contains("no object at path \"Front/Badge/Icon\""));
}

// An unload between scenes keeps the blueprints whose files are unchanged (a copied type is not
// configured again); a changed template, or a changed template inside it, is compiled again, and a
// template that went or broke fails with its error on every load.
TEST_F(Blueprints, AnUnloadKeepsTheBlueprintsOfUnchangedFilesOnly) {
    assets.Put("Prefabs/Sign.json", R"({ "name": "Sign", "components": [ { "type": "Plate", "text": "one" } ],
        "children": [ { "name": "Part", "template": "Prefabs/Parts/Badge" } ] })");
    auto unload = [&] {
        auto op = engine.UnloadUnusedAssets();
        engine.RunFrame();
        ASSERT_TRUE(op->IsDone());
    };
    auto plate = [](GameObject* sign, const char* path) {
        GameObject* o = sign ? sign->Find(path) : nullptr;
        Plate* p = o ? o->GetComponent<Plate>() : nullptr;
        return p ? p->text : std::string("(none)");
    };
    GameObject* sign = GameObject::Instantiate("Prefabs/Sign");
    ASSERT_NE(sign, nullptr);
    const int proven = Plate::configured;
    unload();
    sign = GameObject::Instantiate("Prefabs/Sign");
    EXPECT_EQ(plate(sign, ""), "one");
    EXPECT_EQ(plate(sign, "Part/Icon"), "icon plate");
    EXPECT_EQ(Plate::configured, proven);  // built from the kept blueprint

    assets.Put("Prefabs/Sign.json", R"({ "name": "Sign", "components": [ { "type": "Plate", "text": "two" } ],
        "children": [ { "name": "Part", "template": "Prefabs/Parts/Badge" } ] })");
    EXPECT_EQ(plate(GameObject::Instantiate("Prefabs/Sign"), ""), "one");  // as compiled, until an unload
    unload();
    EXPECT_EQ(plate(GameObject::Instantiate("Prefabs/Sign"), ""), "two");
    EXPECT_GT(Plate::configured, proven);

    assets.Put("Prefabs/Parts/Badge.json", R"({ "name": "Badge", "children": [ { "name": "Icon",
        "components": [ { "type": "Plate", "text": "new icon" } ] } ] })");
    unload();
    sign = GameObject::Instantiate("Prefabs/Sign");
    EXPECT_EQ(plate(sign, ""), "two");
    EXPECT_EQ(plate(sign, "Part/Icon"), "new icon");

    std::filesystem::remove(assets.Path() / "Prefabs/Parts/Badge.json");
    unload();
    for (int round = 0; round < 2; ++round) {
        engine::LogCapture log;
        EXPECT_EQ(GameObject::Instantiate("Prefabs/Sign"), nullptr) << round;
        EXPECT_TRUE(log.Contains("Prefabs/Parts/Badge: no such file in the assets")) << round;
        unload();
    }
    assets.Put("Prefabs/Parts/Badge.json", R"({ "name": )");
    unload();
    for (int round = 0; round < 2; ++round) {
        engine::LogCapture log;
        EXPECT_EQ(GameObject::Instantiate("Prefabs/Sign"), nullptr) << round;
        EXPECT_TRUE(log.Contains("Prefabs/Parts/Badge: malformed JSON")) << round;
        unload();
    }
}

// A class registered again under its own name (the game started again in the same process) changes
// nothing, so the blueprints compiled against it stay; another class under the name does.
TEST_F(Blueprints, RegisteringTheSameClassAgainKeepsTheBlueprints) {
    const uint64_t generation = engine::ComponentRegistry::Generation();
    engine::ComponentRegistry::Register<Stamp>("Stamp");
    engine::ComponentRegistry::RegisterCopied<Plate>("Plate");
    EXPECT_EQ(engine::ComponentRegistry::Generation(), generation);
    engine::ComponentRegistry::Register<Plate>("Plate");  // no longer copied
    EXPECT_NE(engine::ComponentRegistry::Generation(), generation);
    EXPECT_EQ(engine::ComponentRegistry::Find("Plate")->copy, nullptr);
    engine::ComponentRegistry::RegisterCopied<Plate>("Plate");
    const uint64_t copied = engine::ComponentRegistry::Generation();
    engine::ComponentRegistry::Register("Plate", [] { return std::unique_ptr<engine::Component>(new Plate()); },
                                        engine::ComponentRegistry::Find("Plate")->copy);
    EXPECT_NE(engine::ComponentRegistry::Generation(), copied);  // a factory alone is not known to match
}

// A hook that deletes objects outright (a scene loaded from inside it, outside a frame) while the
// instance is woken: what was deleted is not touched again, what lives on is woken once.
TEST_F(Blueprints, AHookThatDeletesObjectsWhileAnInstanceWakesLeavesTheRestWhole) {
    struct Swapper : Recorder {
        void Awake() override {
            Recorder::Awake();
            Engine::Current()->LoadSceneNow("Empty");
        }
    };
    engine::ComponentRegistry::Register<Swapper>("Swapper");
    assets.Put("Scenes/Empty.json", R"({ "objects": [ { "name": "Fresh" } ] })");
    assets.Put("Prefabs/Swap.json", R"({ "name": "S", "components": [ { "type": "Recorder", "label": "one" },
        { "type": "Swapper", "label": "swap" }, { "type": "Recorder", "label": "three" } ],
        "children": [ { "name": "C", "components": [ { "type": "Recorder", "label": "child" } ] } ] })");
    GameObject* doomed = GameObject::Create("Doomed");  // in the scene that goes
    doomed->AddComponent<Recorder>()->label = "doomed";
    GameObject* keeper = GameObject::Create("Keeper");
    GameObject::DontDestroyOnLoad(keeper);

    // Under an object that stays, the whole instance is woken, each part once.
    t.trace.lines.clear();
    GameObject* kept = GameObject::Instantiate("Prefabs/Swap", keeper);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(t.trace.With("doomed."), (std::vector<std::string>{"doomed.OnDisable", "doomed.OnDestroy"}));
    for (const char* who : {"one", "swap", "three", "child"}) {
        EXPECT_EQ(t.trace.Count(std::string(who) + ".Awake"), 1u) << who;
        EXPECT_EQ(t.trace.Count(std::string(who) + ".OnEnable"), 1u) << who;
    }
    EXPECT_NE(GameObject::FindByName("Fresh"), nullptr);

    // In the scene that goes, the instance goes with it in the middle of its wake-up.
    t.trace.lines.clear();
    EXPECT_NE(GameObject::Instantiate("Prefabs/Swap"), nullptr);
    EXPECT_EQ(t.trace.Count("three.Awake"), 0u);
    EXPECT_EQ(t.trace.Count("child.Awake"), 0u);
    EXPECT_NE(GameObject::FindByName("Fresh"), nullptr);
    EXPECT_NE(keeper->Find("S/C"), nullptr);
}

TEST(ObjectMemory, ABatchBlockLivesUntilItsLastPieceGoes) {
    std::vector<void*> pieces;
    std::shared_ptr<char> token;
    {
        engine::ObjectMemory::Batch measure(0);
        engine::ObjectMemory::Release(engine::ObjectMemory::Allocate(40));
        EXPECT_EQ(measure.Wanted(), 64u);  // a 16-byte header and 40 bytes rounded to 48
    }
    {
        engine::ObjectMemory::Batch batch(4 * 64);
        for (int i = 0; i < 6; ++i)
            pieces.push_back(engine::ObjectMemory::Allocate(40));  // two from the heap
        engine::ObjectMemory::Release(pieces[1]);                  // freed while the batch is open
        token = engine::ObjectMemory::LifeToken();
        EXPECT_GE(batch.Wanted(), 6 * 64u);
    }
    for (void* p : pieces) {
        if (p == pieces[1]) continue;
        std::memset(p, 0xab, 40);  // still writable until released
    }
    std::weak_ptr<char> watch = token;
    for (size_t i : {5u, 0u, 3u, 2u, 4u}) engine::ObjectMemory::Release(pieces[i]);
    EXPECT_FALSE(watch.expired());
    token.reset();
    EXPECT_TRUE(watch.expired());
}
