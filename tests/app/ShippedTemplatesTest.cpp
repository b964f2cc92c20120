// Every shipped template, built from its compiled blueprint, is the tree a walk of its JSON builds:
// the walk here reads the file node by node (templates inside from theirs), makes each component by
// its registered name and configures it from its entry looked up in the JSON tree, with its paths
// walked from the template's root.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/Components.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ObjectBuilder.h"
#include "engine/Resources.h"
#include "engine/TemplateContext.h"
#include "game/board/EffectPoolList.h"
#include "game/core/UIContainer.h"
#include "game/ingame/ExitPopupUI.h"
#include "game/ingame/FieldUI.h"
#include "game/ingame/MsgPopupUI.h"
#include "game/ingame/QuitPopupUI.h"
#include "ui/BoxCollider.h"
#include "ui/TweenPosition.h"
#include "ui/UIButton.h"
#include "ui/UILabel.h"
#include "ui/UIPanel.h"
#include "ui/UIProgressBar.h"
#include "ui/UISprite.h"
#include "ui/UISpriteAnimation.h"
#include "ui/UITexture.h"
#include "ui/UITweener.h"

namespace fs = std::filesystem;
using engine::GameObject;
using nlohmann::json;

namespace {

std::vector<std::string> Files(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> out;
    // There is no check for a missing folder here: the iterator throws, and the test fails instead
    // of running on an empty list.
    const fs::path root = fs::path(TQ_SOURCE_DIR) / "content" / folder;
    for (auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        fs::path rel = fs::relative(entry.path(), root);
        // The extension goes because resource paths carry none: UI/StartPopup.json under "prefabs"
        // becomes Prefabs/UI/StartPopup.
        rel.replace_extension();
        out.push_back(prefix + rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

json Read(const std::string& path) {
    // Broken JSON throws here, so callers never see a half-read document.
    return json::parse(engine::Resources::LoadText(path));
}

// The JSON walk, under an inactive holder (so nothing wakes).
class JsonWalk {
  public:
    // The holder becomes the parent of the trees this walk builds. The walk object has to outlive
    // the comparison, since it keeps the record of which object came from which template.
    explicit JsonWalk(GameObject* holder) : holder_(holder) {}
    GameObject* Build(const std::string& path) { return Template(path, holder_); }
    // An object that is not the root of a template gives an empty string.
    std::string TemplateOf(const GameObject* o) const {
        auto it = templates_.find(o);
        return it == templates_.end() ? "" : it->second;
    }
    const std::vector<std::string>& Errors() const { return errors_; }

  private:
    // A component that exists but is not configured yet, with the JSON entry it will be configured
    // from. The entry is a pointer into a document held by docs_, so it is valid only as long as
    // that document stays put.
    struct Pending {
        engine::Component* component;
        const json* def;
    };

    GameObject* Template(const std::string& path, GameObject* parent) {
        // Templates inside this one add their own documents while this one is still being read.
        // Held by unique_ptr, a document keeps its address when the vector grows; stored by value,
        // it would move and the pending pointers would dangle.
        docs_.push_back(std::make_unique<json>(Read(path)));
        // The list belongs to this template alone. A template inside makes its own list and
        // configures it against its own root before control returns here.
        std::vector<Pending> pending;
        GameObject* root = Node(*docs_.back(), parent, pending);
        engine::TemplateContext ctx(path, root, {}, errors_);
        // Configuring waits until the whole tree stands, because a path in an early entry may name
        // an object that comes later in the file.
        for (auto& p : pending) {
            ctx.SetCurrent(p.component);
            p.component->Configure(*p.def, ctx);
        }
        // If a file's root node is itself a template, the inner call has already recorded this
        // object under the inner path; this line replaces it with the outer one.
        templates_[root] = path;
        return root;
    }

    GameObject* Node(const json& node, GameObject* parent, std::vector<Pending>& pending) {
        // A node either starts from a finished template or from a new object. What follows applies
        // to both, so a node can override the values of the template it names and add components
        // and children to it.
        GameObject* o = node.contains("template") ? Template(node["template"], parent)
                                                  : GameObject::Create("GameObject", parent);
        // A key that is absent leaves the value alone. For a node made from a template this keeps
        // what the template set.
        if (node.contains("name")) o->SetName(node["name"]);
        if (node.contains("active")) o->SetActive(node["active"]);
        if (node.contains("tag")) o->SetTag(node["tag"]);
        if (node.contains("layer")) o->SetLayer(node["layer"]);
        // A single number fills all three axes: 2 gives (2, 2, 2). A pair takes its z from base: a
        // scale of [2, 3] gives (2, 3, 1), while a position of [2, 3] gives (2, 3, 0).
        auto xyz = [](const json& v, engine::Vector3 base) {
            if (v.is_number()) return engine::Vector3{v.get<float>(), v.get<float>(), v.get<float>()};
            return engine::Vector3{v[0].get<float>(), v[1].get<float>(),
                                   v.size() > 2 ? v[2].get<float>() : base.z};
        };
        if (node.contains("position")) o->SetLocalPosition(xyz(node["position"], {0, 0, 0}));
        if (node.contains("scale")) o->SetLocalScale(xyz(node["scale"], {1, 1, 1}));
        if (node.contains("rotation")) {
            // A single number here is a turn about z, unlike in xyz: 45 gives (0, 0, 45), not 45
            // on each axis.
            const json& r = node["rotation"];
            o->SetLocalRotation(r.is_number() ? engine::Vector3{0, 0, r.get<float>()} : xyz(r, {0, 0, 0}));
        }
        // Being a const json like the node's own arrays, this lets the conditional in the loops
        // yield a reference. With a different type it could yield a temporary copy, and the entry
        // pointers kept in pending would dangle after the loop.
        static const json kNone = json::array();
        for (const json& def : node.contains("components") ? node["components"] : kNone) {
            auto c = engine::ComponentRegistry::Create(def["type"].get<std::string>());
            // The flag is set before the component is attached, so the object receives it in its
            // final state.
            if (def.contains("enabled")) c->SetEnabled(def["enabled"]);
            pending.push_back({o->AddComponent(std::move(c)), &def});
        }
        // Children add to the same list, as they belong to the same template and their paths start
        // at the same root. The order is depth first, with a node's own components before those of
        // its children.
        for (const json& child : node.contains("children") ? node["children"] : kNone)
            Node(child, o, pending);
        return o;
    }

    GameObject* holder_;
    std::vector<std::unique_ptr<json>> docs_;
    // Holds the roots of templates found inside as well as the outer one, so the comparison can
    // check the template path at any depth.
    std::map<const GameObject*, std::string> templates_;
    // One list for the whole walk: the contexts of inner templates write to it too.
    std::vector<std::string> errors_;
};

// An object as a path inside the tree of `root`.
std::string Where(const GameObject* root, const GameObject* o) {
    if (!o) return "null";
    std::string p;
    // The path is put together from the object upwards. For B under A under the root it grows from
    // "/B" to "/A/B", and the result is "./A/B"; the root itself is ".".
    for (const GameObject* x = o; x && x != root; x = x->Parent()) p = "/" + x->Name() + p;
    // A reference that leaves the tree is shown with its full path and marked, so it cannot pass
    // for an object of the same name inside.
    return o == root || o->IsChildOf(root) ? "." + p : "outside " + o->Path();
}
// A reference to a component also gets its type, as in "./Popup/Title#UILabel", since one object
// can carry several components. An unset reference reads "null" in both cases.
template <typename T>
std::string Where(const GameObject* root, const engine::Ref<T>& r) {
    if constexpr (std::is_same_v<T, GameObject>)
        return Where(root, r.Get());
    else
        return r.Get() ? Where(root, r.Get()->GetGameObject()) + "#" + r.Get()->TypeName() : "null";
}

std::string Colour(const engine::ui::Color& c) {
    std::ostringstream s;
    s << c.r << "," << c.g << "," << c.b << "," << c.a;
    return s.str();
}

// The configured state of a component: fields of the kinds shipped templates use, references as
// paths inside the tree.
std::string State(const GameObject* root, const engine::Component* c) {
    using namespace engine::ui;
    // The state is written as text so that two separate trees can be compared and a mismatch can
    // be read in the test output. A field added to a component is compared only once it is written
    // here.
    std::ostringstream s;
    s << c->TypeName() << " enabled=" << c->Enabled();
    if (auto* w = dynamic_cast<const UIWidget*>(c))
        s << " depth=" << w->depth << " color=" << Colour(w->color) << " size=" << w->width << "x"
          << w->height << " pivot=" << static_cast<int>(w->pivot);
    // The casts are separate ifs, not a chain, because a cast to a base class also matches its
    // derived classes; a component then gets the part of each type it matches. Enums are written
    // as their numbers.
    if (auto* p = dynamic_cast<const UISprite*>(c))
        s << " sprite=" << p->SpriteName() << " type=" << static_cast<int>(p->type)
          << " fill=" << static_cast<int>(p->fillDirection) << "/" << p->fillAmount << " invert=" << p->invert
          << " flip=" << p->flipX << p->flipY;
    if (auto* l = dynamic_cast<const UILabel*>(c))
        s << " text=" << l->Text() << " id=" << l->TextId() << " font=" << l->font << "/" << l->fontSize
          << " align=" << static_cast<int>(l->alignment) << " overflow=" << static_cast<int>(l->overflow)
          << " effect=" << static_cast<int>(l->effect) << "/" << Colour(l->effectColor) << "/"
          << l->effectDistance << " encoding=" << l->supportEncoding << " spacing=" << l->spacingY;
    // The list is written with a mark after each name, so a changed order or a missing frame shows
    // up.
    if (auto* a = dynamic_cast<const UISpriteAnimation*>(c)) {
        s << " prefix=" << a->namePrefix << " fps=" << a->framesPerSecond << " loop=" << a->loop
          << " unscaled=" << a->ignoreTimeScale << " frames=";
        for (auto& f : a->frames) s << f << ";";
    }
    if (auto* b = dynamic_cast<const BoxCollider*>(c))
        s << " auto=" << b->autoSize << " center=" << b->center.x << "," << b->center.y
          << " box=" << b->size.x << "x" << b->size.y << " depth=" << b->depth;
    if (auto* p = dynamic_cast<const UIPanel*>(c))
        s << " depth=" << p->depth << " alpha=" << p->alpha << " clip=" << p->clipping << "/"
          << p->clipCenter.x << "," << p->clipCenter.y << "/" << p->clipSize.x << "x" << p->clipSize.y;
    if (auto* b = dynamic_cast<const UIButton*>(c))
        s << " pressed=" << b->pressedScale << "/" << b->tintOnPress << "/" << Colour(b->pressedColor) << "/"
          << b->duration;
    if (auto* p = dynamic_cast<const UIProgressBar*>(c))
        s << " foreground=" << p->foregroundPath << " steps=" << p->numberOfSteps << " value=" << p->Value();
    // The cast is to the common tweener type, so the timing, curve and finish messages are written
    // for whichever kind of tween it is.
    if (auto* t = dynamic_cast<const UITweener*>(c)) {
        s << " style=" << static_cast<int>(t->style) << " curve=" << static_cast<int>(t->curve)
          << " time=" << t->duration << "+" << t->delay << " unscaled=" << t->ignoreTimeScale
          << " group=" << t->tweenGroup << " finish=";
        for (auto& m : t->finishMessages) s << m << ";";
    }
    // The two trees hold different objects, so comparing the pointers would never match. The place
    // inside the own tree is what has to agree.
    if (auto* u = dynamic_cast<const UIContainer*>(c))
        s << " container=" << Where(root, u->mTween) << " " << Where(root, u->fade) << " "
          << Where(root, u->UITimeLabelText) << " " << Where(root, u->UIAddMissionLabelText) << " "
          << Where(root, u->RefillButton) << " " << Where(root, u->UICoinLabelText);
    // A braced list in a for loop must have one element type, so a field of another type has to be
    // written outside it, as with the last ones.
    if (auto* f = dynamic_cast<const FieldUI*>(c)) {
        s << " field=";
        for (auto* r :
             {&f->GoalPushFade, &f->forwardBlack, &f->SkipLabel, &f->SkipButten, &f->FadeOutTure,
              &f->FadeOutSkill, &f->playerLeft, &f->playerRight, &f->LeftTalkBox, &f->RightTalkBox,
              &f->MoveillustLabelObj, &f->MoveillustBackG, &f->EffLight, &f->EffParticle, &f->MoveItme})
            s << Where(root, *r) << " ";
        s << Where(root, f->Moveillust) << " " << Where(root, f->MoveIllustLabel) << " "
          << Where(root, f->MoveItmeTween) << " " << Where(root, f->ItemName);
    }
    if (auto* m = dynamic_cast<const MsgPopupUI*>(c))
        s << " msg=" << Where(root, m->sQuit) << " " << Where(root, m->sYes) << " " << Where(root, m->sNo)
          << " " << Where(root, m->sTitle);
    if (auto* q = dynamic_cast<const QuitPopupUI*>(c))
        s << " quit=" << Where(root, q->Title_L) << " " << Where(root, q->Center_L) << " "
          << Where(root, q->QuitBtn_L) << " " << Where(root, q->PlayOnBtn_L) << " "
          << Where(root, q->Btn_Quit) << " " << Where(root, q->Btn_Close) << " "
          << Where(root, q->Btn_PlayOn);
    if (auto* x = dynamic_cast<const ExitPopupUI*>(c))
        s << " exit=" << Where(root, x->sExitGameTitle) << " " << Where(root, x->sExitGameCenter) << " "
          << Where(root, x->sExitGameYes) << " " << Where(root, x->sExitGameNo);
    // The prefabs are written as they are, while the frame lists hold references and go through
    // Where. The bar closes each list: two entries in the first list and none in the others read
    // "a;b;|||", so an entry that moved to another list would show.
    if (auto* e = dynamic_cast<const EffectPoolList*>(c)) {
        s << " pools=" << e->oBlockPrefab << " " << e->oPangBlockPrefab << " " << e->oPangBlock2Prefab << " "
          << e->oPangBombPrefab << " " << e->oPangBomb2Prefab << " " << e->oPangBombEffect << " frames=";
        for (auto* list : {&e->oPangFrameArray, &e->ShineBlock, &e->Blocker_Sprite}) {
            for (auto& r : *list) s << Where(root, r) << ";";
            s << "|";
        }
    }
    return s.str();
}

// The tree under `root`, object by object.
std::vector<std::string> Tree(const GameObject* root,
                              const std::function<std::string(const GameObject*)>& templateOf) {
    std::vector<std::string> out;
    // The cast only serves to call Walk; the lambda reads the objects and changes nothing.
    const_cast<GameObject*>(root)->Walk([&](GameObject* o) {
        std::ostringstream s;
        // Numbers are written with the stream's default six significant digits, so smaller
        // differences do not count as a mismatch.
        const auto &p = o->LocalPosition(), &sc = o->LocalScale(), &r = o->LocalRotation();
        // The caller says how to find the template path, because the walked tree keeps it in the
        // JsonWalk and an instance knows its own.
        s << Where(root, o) << " name=" << o->Name() << " active=" << o->ActiveSelf() << " tag=" << o->Tag()
          << " layer=" << o->Layer() << " template=" << templateOf(o) << " pos=" << p.x << "," << p.y << ","
          << p.z << " scale=" << sc.x << "," << sc.y << "," << sc.z << " rot=" << r.x << "," << r.y << ","
          << r.z << " children=" << o->ChildCount();
        out.push_back(s.str());
        // Component lines follow their object's line in the order they are attached, so a swapped
        // order is a mismatch too.
        for (size_t i = 0; i < o->ComponentCount(); ++i) out.push_back("  " + State(root, o->ComponentAt(i)));
    });
    return out;
}

// Every component entry of a node tree (a template's node or a scene's "objects").
void Entries(const json& node, std::vector<const json*>& out) {
    // Both a single node and a list of nodes are accepted, which lets the recursion pass
    // "children" and "objects" straight back in.
    if (node.is_array()) {
        for (const json& n : node) Entries(n, out);
        return;
    }
    if (!node.is_object()) return;
    // The pointers lead into the caller's document, which must neither be moved nor destroyed
    // while they are in use.
    if (node.contains("components"))
        for (const json& def : node["components"]) out.push_back(&def);
    if (node.contains("children")) Entries(node["children"], out);
    if (node.contains("objects")) Entries(node["objects"], out);
}

}  // namespace

TEST(ShippedTemplates, EachInstanceIsTheTreeAWalkOfItsJsonBuilds) {
    // Registration comes first because the walk creates its components by their registered names.
    app::RegisterComponents();
    // Starts without cached blueprints, whatever ran earlier in the process, so that the first
    // instance below really is the first.
    engine::ObjectBuilder::ClearCache();
    engine::Engine engine;
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    const auto templates = Files("prefabs", "Prefabs/");
    ASSERT_FALSE(templates.empty());
    size_t objects = 0;
    for (const auto& path : templates) {
        // A new walk for each template keeps its errors and recorded paths apart from those of the
        // others.
        JsonWalk walk(holder);
        GameObject* expected = walk.Build(path);
        ASSERT_NE(expected, nullptr) << path;
        EXPECT_TRUE(walk.Errors().empty()) << path << ": " << walk.Errors().front();
        const auto want = Tree(expected, [&](const GameObject* o) { return walk.TemplateOf(o); });
        // This adds the lines of the tree, components included, and not just the objects.
        objects += want.size();
        // The first instance is the one the blueprint was proven with; the others are built from it.
        for (int i = 0; i < 3; ++i) {
            GameObject* instance = GameObject::Instantiate(path, holder);
            ASSERT_NE(instance, nullptr) << path;
            const auto got = Tree(instance, [](const GameObject* o) { return o->TemplatePath(); });
            // The sizes have to agree before the loop, which indexes both lists by the same k.
            ASSERT_EQ(got.size(), want.size()) << path << " instance " << i + 1;
            for (size_t k = 0; k < want.size(); ++k)
                EXPECT_EQ(got[k], want[k]) << path << " instance " << i + 1;
        }
    }
    // Makes sure the loop compared a real amount of content and not a few nearly empty files.
    EXPECT_GT(objects, 500u);
}

// The flat field tables an instance is configured from answer every key as the JSON tree does: the
// entry's own value first, then its "fields" object's.
TEST(ShippedTemplates, FlatFieldsAnswerEveryKeyAsTheJsonEntryDoes) {
    // The list is filled completely before any pointers are taken from it; adding a document later
    // could move the others and leave the entries dangling.
    std::vector<json> docs;
    for (const auto& path : Files("prefabs", "Prefabs/")) docs.push_back(Read(path));
    for (const auto& path : Files("scenes", "Scenes/")) docs.push_back(Read(path));
    std::vector<const json*> entries;
    for (const json& d : docs) Entries(d, entries);
    // Starts with keys that are asked of the entries whether or not the content uses them, among
    // them one meant to be found nowhere.
    std::set<std::string> keys{"", "no such key", "fields", "type"};
    for (const json* def : entries) {
        // The keys of all entries go into one set, so an entry is also asked for keys that only
        // others have. That tests the misses as well as the hits.
        for (auto& [k, v] : def->items()) keys.insert(k);
        if (def->contains("fields"))
            for (auto& [k, v] : (*def)["fields"].items()) keys.insert(k);
    }
    ASSERT_GT(entries.size(), 300u);
    size_t answered = 0;
    for (const json* def : entries) {
        const auto fields = engine::TemplateContext::Fields::Of(*def);
        for (const auto& key : keys) {
            const json* want = engine::TemplateContext::Field(*def, key);
            // Pointers are compared, not values: both lookups must lead to the same node of the
            // document, or both give null. An equal value from the wrong place, such as "fields"
            // instead of the entry itself, would fail.
            EXPECT_EQ(fields.Find(key), want) << def->dump() << " key " << key;
            // The comparison adds 1 for a key that was found and 0 for one that was not.
            answered += want != nullptr;
        }
    }
    // If "type" were the only key found, the count would not exceed the number of entries, so
    // passing means other keys were answered too.
    EXPECT_GT(answered, entries.size());
}
