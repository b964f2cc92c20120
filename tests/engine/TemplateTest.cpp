/*
 * Builds GameObject trees from JSON templates and checks both outcomes of Instantiate: a wired,
 * awake tree, or nullptr with a logged reason. The fixture registers the component types and
 * stores two templates, one nested in the other. Instantiate then creates the components from
 * their registered names and passes their JSON to Configure, and the references are in place
 * before Awake runs. Registration and asset storage have to come before the first Instantiate,
 * because the templates refer to both by name.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ObjectBuilder.h"
#include "engine/TemplateContext.h"
#include "support/ScopedAssets.h"

using engine::Engine;
using engine::GameObject;

namespace {

// The target of Popup's references. The nested coin label gets size 30 and the title 48, so a test
// can tell which one a reference reached. The coin label's JSON has no text key and still loads,
// leaving the string at its default.
struct Label : engine::Component {
    std::string text;
    int size = 0;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override {
        ctx.Read(def, "text", text);
        ctx.Read(def, "fontSize", size);
    }
};

// Holds one reference of several kinds: a plain component pointer, a plain object pointer, a Ref
// and a list. The Ref matters after a Destroy, since it then returns nullptr while a plain pointer
// cannot notice that its target has gone.
struct Popup : engine::Component {
    Label* coinLabel = nullptr;
    GameObject* panel = nullptr;
    engine::Ref<Label> title;
    std::vector<Label*> all;
    int depth = 0;
    float alpha = 1;
    engine::Vector3 offset;
    bool sawWiringInAwake = false;
    // Read copies plain values, while Bind and BindList take a path and yield the object or
    // component found there. The paths start below the object that holds this component, so they
    // say "Popup/Title" without the root's own name.
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override {
        ctx.Read(def, "depth", depth);
        ctx.Read(def, "alpha", alpha);
        ctx.Read(def, "offset", offset);
        ctx.Bind(def, "UICoinLabelText", coinLabel);
        ctx.Bind(def, "mPanel", panel);
        ctx.Bind(def, "title", title);
        ctx.BindList(def, "labels", all);
    }
    // These paths must exist even if no field refers to them: the MissingChild case below has a
    // TestPopup without fields and still fails on the second path.
    std::vector<std::string> RequiredPaths() const override { return {"Popup/Title", "Popup/Coin/Label"}; }
    // Size 30 comes from the nested CoinCounter template, so this also proves that the label was
    // configured, and not merely created, before the root's Awake.
    void Awake() override { sawWiringInAwake = coinLabel && panel && coinLabel->size == 30; }
};

// Members are destroyed in reverse order, so the engine goes first while the trace and the assets
// still exist.
struct Templates : ::testing::Test {
    testsupport::ScopedAssets assets;
    ScopedTrace t;
    Engine engine;
    void SetUp() override {
        engine::ComponentRegistry::Register<Label>("TestLabel");
        engine::ComponentRegistry::Register<Popup>("TestPopup");
        engine::ComponentRegistry::Register<Recorder>("Recorder");
        // The name given here is replaced where the template is nested: PausePopup calls it
        // "Coin", which is why its label is found at "Popup/Coin/Label".
        assets.Put("Prefabs/UI/Parts/CoinCounter.json", R"({ "name": "CoinCounter", "children": [
            { "name": "Label", "position": [40, 0], "components": [ { "type": "TestLabel", "fontSize": 30 } ] } ] })");
        // Depth and alpha stand beside the type, the offset and the paths inside "fields";
        // Configure reads both places with the same calls.
        assets.Put("Prefabs/UI/PausePopup.json", R"({ "name": "PausePopup", "layer": 5,
          "components": [
            { "type": "TestPopup", "depth": 10, "alpha": 0.5,
              "fields": { "UICoinLabelText": "Popup/Coin/Label", "mPanel": "Popup", "title": "Popup/Title",
                          "labels": ["Popup/Title", "Popup/Coin/Label"], "offset": [1, 2] } },
            { "type": "Recorder", "label": "root" } ],
          "children": [
            { "name": "Popup", "position": [0, 40], "scale": 0.8, "rotation": 0, "children": [
                { "name": "Title", "active": false, "tag": "Caption",
                  "components": [ { "type": "TestLabel", "text": "Paused", "fontSize": 48 },
                                  { "type": "Recorder", "label": "title" } ] },
                { "name": "Coin", "template": "Prefabs/UI/Parts/CoinCounter", "position": [0, -300] } ] } ] })");
    }
};

}  // namespace

TEST_F(Templates, FieldsAndPathsAreWiredBeforeAwake) {
    auto* root = GameObject::Instantiate("Prefabs/UI/PausePopup");
    ASSERT_NE(root, nullptr);
    auto* popup = root->GetComponent<Popup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->TypeName(), "TestPopup");
    EXPECT_EQ(popup->depth, 10);
    EXPECT_FLOAT_EQ(popup->alpha, 0.5f);
    // Two numbers leave z at 0, and likewise the single scale 0.8 checked below is applied to x, y
    // and z.
    EXPECT_EQ(popup->offset, (engine::Vector3{1, 2, 0}));
    EXPECT_EQ(popup->panel, root->Find("Popup"));
    EXPECT_EQ(popup->coinLabel, root->Find("Popup/Coin/Label")->GetComponent<Label>());
    EXPECT_EQ(popup->title.Get()->text, "Paused");
    ASSERT_EQ(popup->all.size(), 2u);
    EXPECT_EQ(popup->all[1], popup->coinLabel);
    EXPECT_TRUE(popup->sawWiringInAwake);
    EXPECT_EQ(root->Layer(), 5);
    EXPECT_EQ(root->TemplatePath(), "Prefabs/UI/PausePopup");
    // An object that starts a template keeps that template's path, nested or not; a child written
    // inline, such as Popup, has an empty one.
    EXPECT_EQ(root->Find("Popup/Coin")->TemplatePath(), "Prefabs/UI/Parts/CoinCounter");
    EXPECT_EQ(root->Find("Popup")->TemplatePath(), "");
    EXPECT_EQ(root->Find("Popup/Coin")->LocalPosition(), (engine::Vector3{0, -300, 0}));
    EXPECT_EQ(root->Find("Popup")->LocalScale(), (engine::Vector3{0.8f, 0.8f, 0.8f}));
    auto* title = root->Find("Popup/Title");
    EXPECT_FALSE(title->ActiveSelf());
    EXPECT_TRUE(title->CompareTag("Caption"));
    // The inactive title is not woken until it is shown.
    EXPECT_EQ(t.trace.lines, (std::vector<std::string>{"root.Awake", "root.OnEnable"}));
    // Activation wakes the title within this call, without a frame in between.
    title->SetActive(true);
    EXPECT_EQ(t.trace.With("title."), (std::vector<std::string>{"title.Awake", "title.OnEnable"}));
    // Each instance is its own tree.
    auto* second = GameObject::Instantiate("Prefabs/UI/PausePopup", root);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Parent(), root);
    EXPECT_NE(second->GetComponent<Popup>()->coinLabel, popup->coinLabel);
    // Destroys the title of the second tree alone. After the frame the first popup's Ref still
    // reaches its own title, while the second's returns nullptr.
    GameObject::Destroy(second->Find("Popup/Title"));
    engine.RunFrame();
    EXPECT_EQ(popup->title.Get(), popup->all[0]);
    EXPECT_EQ(second->GetComponent<Popup>()->title.Get(), nullptr);  // its target is gone
}

TEST_F(Templates, LoadErrorsNameTheTemplateAndWhatIsWrong) {
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    // WrongPath and NoComponent contain both paths that Popup requires, so the build gets past
    // that check and fails on the reference itself.
    const Case cases[] = {
        {"Prefabs/Bad/MissingChild", R"({ "name": "P", "components": [ { "type": "TestPopup" } ],
            "children": [ { "name": "Popup", "children": [ { "name": "Title" } ] } ] })",
         "missing child path \"Popup/Coin/Label\""},
        {"Prefabs/Bad/WrongPath",
         R"({ "name": "P", "components": [ { "type": "TestPopup", "mPanel": "Nope/There" } ],
            "children": [ { "name": "Popup", "children": [ { "name": "Title" }, { "name": "Coin",
            "children": [ { "name": "Label" } ] } ] } ] })",
         "no object at path \"Nope/There\""},
        {"Prefabs/Bad/NoComponent", R"({ "name": "P", "components": [ { "type": "TestPopup",
            "UICoinLabelText": "Popup/Title" } ],
            "children": [ { "name": "Popup", "children": [ { "name": "Title" }, { "name": "Coin",
            "children": [ { "name": "Label" } ] } ] } ] })",
         "Popup/Title has no"},
        {"Prefabs/Bad/WrongType",
         R"({ "name": "L", "components": [ { "type": "TestLabel", "fontSize": "big" } ] })",
         "field \"fontSize\" should be a whole number"},
        {"Prefabs/Bad/UnknownType", R"({ "name": "L", "components": [ { "type": "UIMystery" } ] })",
         "unknown component type \"UIMystery\""},
        {"Prefabs/Bad/UnknownKey", R"({ "name": "L", "postion": [1, 2] })", "unknown key \"postion\""},
        {"Prefabs/Bad/Malformed", R"({ "name": "L", )", "malformed JSON"},
        {"Prefabs/Bad/SelfNested",
         R"({ "name": "L", "children": [ { "template": "Prefabs/Bad/SelfNested" } ] })", "nest too deep"},
        {"Prefabs/Bad/MissingNested", R"({ "name": "L", "children": [ { "template": "Prefabs/Nowhere" } ] })",
         "its template Prefabs/Nowhere did not load"},
    };
    for (const auto& c : cases) assets.Put(std::string(c.file) + ".json", c.text);
    for (const auto& c : cases) {
        // A fresh capture for each case, so an error logged by an earlier template cannot satisfy
        // a later one.
        engine::LogCapture log;
        EXPECT_EQ(GameObject::Instantiate(c.file), nullptr) << c.file;
        bool named = false;
        // The template's name and the reason must stand in the same line; finding them in two
        // separate lines does not count.
        for (auto& line : log.Lines(engine::LogLevel::Error))
            named = named ||
                    (line.find(c.file) != std::string::npos && line.find(c.expected) != std::string::npos);
        EXPECT_TRUE(named) << c.file << " should log " << c.expected;
        // Validate has to find the fault too, and reports it as a non-empty result. These calls
        // precede the object count below, so that count covers them as well.
        EXPECT_FALSE(engine::ObjectBuilder::Validate(c.file).empty()) << c.file;
    }
    EXPECT_TRUE(t.trace.lines.empty());   // nothing of a failed build was woken
    EXPECT_EQ(engine.ObjectCount(), 0u);  // nor left behind
    EXPECT_TRUE(engine::ObjectBuilder::Validate("Prefabs/UI/PausePopup").empty());
}
