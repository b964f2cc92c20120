// The effect pools: the table of kinds, the building over three frames while the game loads, and the
// takes that show an effect.
#include "game/ingame/EffectManager.h"

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "game/board/EffectPoolList.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/ingame/HideEffect.h"
#include "tween/Tween.h"
#include "tween/TweenManager.h"
#include "ui/UIParticleBurst.h"
#include "ui/UISprite.h"
#include "ui/UISpriteAnimation.h"
#include "ui/UITexture.h"

namespace {
// Indexed by the EffectType value, so the rows must keep the enum's order: a row inserted or moved
// gives every kind after it the wrong template. The empty rows hold the places of kinds 29 to 31,
// which get no pool, and of 35 and 36, whose path is put in by InitEffectPool. A row left off the
// end would be a null pointer, which the std::string built from it there can't take.
constexpr const char* kPaths[EffectManager::kKindCount] = {
    "Prefabs/Effect/VerticalStripes",
    "Prefabs/Effect/HorizontalStripes",
    "Prefabs/Effect/WrappedCandyParticles",
    "Prefabs/Effect/ColorBombParticles",
    "SpriteAnimation/Bomb/Prefab/jewel_Action_06",
    "ParticleEffect/Block/Normal/Prefab/RedBlockMatchParticles",
    "ParticleEffect/Block/Normal/Prefab/OrangeBlockMatchParticles",
    "ParticleEffect/Block/Normal/Prefab/YellowBlockMatchParticles",
    "ParticleEffect/Block/Normal/Prefab/GreenBlockMatchParticles",
    "ParticleEffect/Block/Normal/Prefab/BlueBlockMatchParticles",
    "ParticleEffect/Block/Normal/Prefab/PurpleBlockMatchParticles",
    "ParticleEffect/Block/Pot/Prefab/WhitePotMatchParticles",
    "ParticleEffect/Block/Pot/Prefab/RedPotMatchParticles",
    "ParticleEffect/Block/Pot/Prefab/OrangePotMatchParticles",
    "ParticleEffect/Block/Pot/Prefab/YellowPotMatchParticles",
    "ParticleEffect/Block/Pot/Prefab/GreenPotMatchParticles",
    "ParticleEffect/Block/Pot/Prefab/BluePotMatchParticles",
    "ParticleEffect/Block/Pot/Prefab/PurplePotMatchParticles",
    "ParticleEffect/Slate/FSlate/Prefab/boxBase_A_particle",
    "ParticleEffect/Slate/FSlate/Prefab/boxRed_A_particle",
    "ParticleEffect/Slate/FSlate/Prefab/boxOrange_A_particle",
    "ParticleEffect/Slate/FSlate/Prefab/boxYellow_A_particle",
    "ParticleEffect/Slate/FSlate/Prefab/boxGreen_A_particle",
    "ParticleEffect/Slate/FSlate/Prefab/boxBlue_A_particle",
    "ParticleEffect/Slate/FSlate/Prefab/boxPurple_A_particle",
    "ParticleEffect/Slate/Ice/Prefab/IcePrision_A_particle",
    "ParticleEffect/Slate/Prison/Prefab/JailFrame_particle",
    "ParticleEffect/Slate/BSlateLv1/Prefab/stoneTileA_particle",
    "ParticleEffect/Slate/BSlateLv2/Prefab/stoneTileB_particle",
    "",  // Cave
    "",  // JewelDust
    "",  // PickAxe
    "SpriteAnimation/SkillUse/Prefab/skillItem_Hammer",
    "SpriteAnimation/SkillUse/Prefab/skillItem_Cross",
    "SpriteAnimation/SkillUse/Prefab/skillItem_ColorBomb",
    "",  // Bomb_Blast: the pool list's
    "",  // BombBomb_Blast: the pool list's
    "Prefabs/Effect/ColorBomb_AfterParticle",
    "SpriteAnimation/Bomb/Prefab/jewel_Action_Big",
    "SpriteAnimation/SkillUse/Prefab/skillItem_Swap",
    "Prefabs/Effect/ColorBomb02_AfterParticle",
    "SpriteAnimation/SkillUse/Prefab/Boost_Change",
    "ParticleEffect/Block/Pot/Prefab/LetterMatchParticles",
    "ParticleEffect/Slate/Torch/Prefab/torch_particle",
    "ParticleEffect/Block/Normal/Prefab/BagCoinParticles",
    "ParticleEffect/Block/Normal/Prefab/GoldbarParticles",
    "ParticleEffect/Slate/Bubble/Bubble_particle",
    "ParticleEffect/Block/Normal/Prefab/MoveBoxParticles",
    "ParticleEffect/Block/Castella/Prefab/CastellaPaticles",
    "ParticleEffect/Block/Ink_Can/Ink_Paticle",
    "ParticleEffect/Slate/Rocket/RocketFinParticles",
    "ParticleEffect/Slate/IronBox/Prefab/IronBox",
};
constexpr const char* kItemEffect = "Prefabs/Effect/ItemEffect";
constexpr const char* kBubbleMoveEffect = "Prefabs/Effect/BubbleMoveEffect";
constexpr const char* kColorBombBeam = "Prefabs/Effect/ColorBombBeam";
// The order is shared with the switch in SettingPangBlock2Texture, which turns a block colour into
// an index here. Change both together.
constexpr const char* kLineTextures[6] = {"blue", "green", "orange", "purple", "red", "yellow"};
// In the order of Enum_PCurveType and Enum_SCurveType: LoadPresets stores the preset of name i at
// index i, and Fly looks it up by the enum's value.
constexpr const char* kPresetNames[6] = {"Item", "Gold", "Effect1", "Effect2", "Effect3", "Effect4"};

// The range check before a kind is used as an index. Max itself fails it, as does a negative or
// larger value cast to the enum.
bool IsKind(EffectType kind) {
    const int k = static_cast<int>(kind);
    return k >= 0 && k < EffectManager::kKindCount;
}

// Every burst under the object starts again; every frame animation from its first frame.
void Restart(engine::GameObject* o) {
    for (auto* burst : o->GetComponentsInChildren<engine::ui::UIParticleBurst>(true)) {
        burst->Clear();
        burst->Emit();
    }
    for (auto* ani : o->GetComponentsInChildren<engine::ui::UISpriteAnimation>(true)) ani->ResetToBeginning();
}

// A tween without a curve, with a curve that isn't a string, or with a name EaseFromName doesn't
// know runs linear.
engine::tween::Ease EaseOf(const nlohmann::json& tween) {
    if (tween.contains("curve") && tween["curve"].is_string())
        if (auto e = engine::tween::EaseFromName(tween["curve"].get<std::string>())) return *e;
    return engine::tween::Ease::Linear;
}

// Reads two or three numbers; with two, z comes from the fallback. With a fallback of (1, 1, 1),
// [2, 3] gives (2, 3, 1), and an array of one number gives the whole fallback.
engine::Vector3 VectorOf(const nlohmann::json& v, engine::Vector3 fallback) {
    if (!v.is_array() || v.size() < 2) return fallback;
    return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : fallback.z};
}

// The first component entry of that type in a template's root.
const nlohmann::json* ComponentOf(const nlohmann::json& doc, const char* type) {
    // A document that failed to parse is a discarded value, not an object, so it ends here as well
    // and the caller needs no separate test for bad JSON.
    if (!doc.is_object() || !doc.contains("components") || !doc["components"].is_array()) return nullptr;
    for (const auto& c : doc["components"])
        if (c.is_object() && c.value("type", "") == type) return &c;
    return nullptr;
}
}  // namespace

EffectManager* EffectManager::Instance() {
    return engine::FindOrCreateInstance<EffectManager>(kObjectName);
}

void EffectManager::Start() {
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

const char* EffectManager::ResourcePath(EffectType kind) {
    return IsKind(kind) ? kPaths[static_cast<int>(kind)] : "";
}

// A size of 0 makes InitEffectPool skip the kind and leave its ring empty. The default covers the
// other kinds of the table with 16 and, through IsKind, gives 0 for a value outside it.
int EffectManager::PoolSize(EffectType kind) {
    switch (kind) {
        case EffectType::RedBlock:
        case EffectType::OrangeBlock:
        case EffectType::YellowBlock:
        case EffectType::GreenBlock:
        case EffectType::BlueBlock:
        case EffectType::PurpleBlock:
            return 41;
        case EffectType::PickHammer:
        case EffectType::PickCross:
        case EffectType::PickSkillSwap:
        case EffectType::BoostChange:
            return 6;
        case EffectType::Cave:
        case EffectType::JewelDust:
        case EffectType::PickAxe:
        case EffectType::Max:
            return 0;
        default:
            return IsKind(kind) ? 16 : 0;
    }
}

void EffectManager::Init() {
    // Cleared before the coroutine starts, so that on a repeated Init the flag of the earlier
    // build isn't taken for this one's. It is set again only after the last pool is filled.
    EffectLoadingComplete = false;
    StartCoroutine("InitEffectPool", InitEffectPool());
}

// The GameManager's holder for that name is used if it has one. With no manager, an unset holder
// or another name, a child of this object takes its place.
engine::GameObject* EffectManager::Holder(const char* name) const {
    GameManager* gm = GameManager::Instance();
    engine::GameObject* holder = nullptr;
    if (gm) {
        // Copied into a std::string so that the comparisons below are of the text and not of the
        // pointers.
        const std::string n = name;
        if (n == "Effect") holder = gm->mPoolEffectList.Get();
        if (n == "ItemEffect") holder = gm->mPoolItemEffectList.Get();
        if (n == "BubbleMoveEffect") holder = gm->mPoolBubbleEffectList.Get();
        if (n == "ColorBombBeam") holder = gm->mPoolColorBombBeam.Get();
    }
    if (!holder) {
        // No pool list in this scene: the pools hang under the manager, kept with it.
        holder = GetGameObject()->FindChild(name);
        // Made only if no child of that name was found, so a later build uses the same holder
        // again.
        if (!holder) holder = engine::GameObject::Create(name, GetGameObject());
    }
    return holder;
}

// Builds one ring of exactly `count` hidden objects. A template that can't be found or
// instantiated still fills its places with empty objects, so the takes work as usual and simply
// show nothing.
void EffectManager::Fill(RingBuffer<engine::GameObject>& pool, const std::string& path, int count,
                         engine::GameObject* holder, const char* name) {
    pool = RingBuffer<engine::GameObject>();
    // The empty path is ruled out first, so Resources is asked only about real paths.
    const bool known = !path.empty() && engine::Resources::Exists(path);
    if (!known &&
        std::find(mMissingLogged.begin(), mMissingLogged.end(), path + name) == mMissingLogged.end()) {
        // Path and name together make the key. Most kinds share the name "Effect" and differ by
        // path, while the two blasts can both have an empty path and differ only by name.
        mMissingLogged.push_back(path + name);
        engine::LogError(std::string("effects: no template \"") + path + "\" for " + name +
                         ", its pool shows nothing");
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject* o = known ? engine::GameObject::Instantiate(path, holder) : nullptr;
        if (!o) o = engine::GameObject::Create(name, holder);
        // Added at build time because SpriteAni and Blast only look the component up;
        // AddPangEffect alone would add it later.
        if (!o->GetComponent<HideEffect>()) o->AddComponent<HideEffect>();
        // The root's own position and scale from the template are overwritten, so each pooled
        // object starts out at its holder's origin with scale one.
        o->SetLocalPosition(engine::Vector3::Zero());
        o->SetLocalScale(engine::Vector3::One());
        o->SetActive(false);
        pool.Add(o);
    }
}

// Fills both preset arrays, six entries each, through one reader. The reader resets its target
// first, so any early return leaves the defaults: linear, half a second, no delay, scale one to
// one, and `loaded` false.
void EffectManager::LoadPresets() {
    auto read = [](const std::string& path, const char* type, CurvePreset& out) {
        out = CurvePreset();
        if (!engine::Resources::Exists(path)) {
            engine::LogError("effects: no curve preset \"" + path + "\", a plain half-second flight");
            return;
        }
        // A preset read before from the same bytes is not parsed again; its fault is logged again.
        struct Known {
            // Held and not just compared: while this entry keeps the buffer alive, its address
            // can't be given to another buffer, so equal pointers do mean the same bytes.
            std::shared_ptr<const engine::Bytes> bytes;
            CurvePreset preset;
            std::string fault;
        };
        static std::map<std::string, Known, std::less<>> known;
        const std::shared_ptr<const engine::Bytes> bytes = engine::Resources::LoadBytes(path);
        // The type is part of the key because the result depends on which component is read from
        // the file; the line break keeps the two parts apart.
        const std::string key = path + '\n' + type;
        if (auto it = known.find(key); bytes && it != known.end() && it->second.bytes == bytes) {
            if (!it->second.fault.empty()) engine::LogError(it->second.fault);
            out = it->second.preset;
            return;
        }
        // The last argument turns exceptions off, so bad JSON gives a discarded value. Bytes that
        // couldn't be loaded are parsed as an empty string to reach the same result, and both end
        // in the "has no" message below.
        const auto doc = bytes ? nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false)
                               : nlohmann::json::parse(std::string(), nullptr, false);
        // Points into `doc`, so it may be used only while `doc` lives.
        const nlohmann::json* tween = ComponentOf(doc, type);
        if (!tween) {
            const std::string fault = "effects: the curve preset \"" + path + "\" has no " + type;
            engine::LogError(fault);
            // The failure is remembered too, with the default preset. Without bytes nothing is
            // stored, as there would be nothing to compare at the next read.
            if (bytes) known.insert_or_assign(key, Known{bytes, out, fault});
            return;
        }
        out.ease = EaseOf(*tween);
        out.duration = tween->value("duration", 0.5f);
        out.delay = tween->value("delay", 0.0f);
        // The fallback is the preset's own default of one on each axis, so a key that is absent or
        // malformed leaves that end of the tween unscaled.
        if (tween->contains("from")) out.from = VectorOf((*tween)["from"], out.from);
        if (tween->contains("to")) out.to = VectorOf((*tween)["to"], out.to);
        out.loaded = true;
        if (bytes) known.insert_or_assign(key, Known{bytes, out, std::string()});
    };
    for (int i = 0; i < 6; ++i) {
        read(std::string("Prefabs/Effect/CurveData/Postion/PCurve") + kPresetNames[i], "TweenPosition",
             m_TweenPositionData[static_cast<size_t>(i)]);
        read(std::string("Prefabs/Effect/CurveData/Scale/SCurve") + kPresetNames[i], "TweenScale",
             m_TweenScaleData[static_cast<size_t>(i)]);
    }
}

// Each NextFrame puts the pools after it off to a later frame, which spreads the cost of the
// instances. Until EffectLoadingComplete is set, some rings may still be empty or hold the objects
// of an earlier build.
engine::Routine EffectManager::InitEffectPool() {
    // 1. Textures, presets, the kinds, the mission and item icons.
    for (size_t i = 0; i < oArrPangBlock2.size(); ++i)
        oArrPangBlock2[i] = std::string("Texture/PangBlock2/linepang2_") + kLineTextures[i];
    LoadPresets();
    GameManager* gm = GameManager::Instance();
    // This pointer and `gm` are used only before the first co_await, so neither is carried over
    // into another frame, where the scene might have changed.
    const EffectPoolList* list = gm ? gm->mEffectPoolList.Get() : nullptr;
    engine::GameObject* effects = Holder("Effect");
    // Cleared before the resize so that each kind starts with a new ring. There is a ring for
    // every kind, even for those of size 0, which keeps the index equal to the kind.
    EffectList.clear();
    EffectList.resize(kKindCount);
    for (int k = 0; k < kKindCount; ++k) {
        const auto kind = static_cast<EffectType>(k);
        const int size = PoolSize(kind);
        if (size == 0) continue;
        std::string path = kPaths[k];
        // Without a pool list the path stays empty, and Fill then logs it and makes placeholders.
        if (kind == EffectType::Bomb_Blast) path = list ? list->oPangBombEffect : "";
        if (kind == EffectType::BombBomb_Blast) path = list ? list->oPangBomb2Prefab : "";
        // The blasts need names of their own for Fill's log: with both paths empty and both called
        // "Effect", the second would count as logged already.
        static const char* const kNames[] = {"Bomb_Blast", "BombBomb_Blast"};
        const char* name = kind == EffectType::Bomb_Blast       ? kNames[0]
                           : kind == EffectType::BombBomb_Blast ? kNames[1]
                                                                : "Effect";
        Fill(EffectList[static_cast<size_t>(k)], path, size, effects, name);
    }
    if (gm) gm->BuildMissionBlockEffects(true);
    Fill(ItemEffectLest, kItemEffect, kItemEffectCount, Holder("ItemEffect"), "ItemEffect");
    co_await engine::NextFrame();
    // 2. The bubble flights.
    Fill(BubbleMoveEffectList, kBubbleMoveEffect, kBubbleMoveEffectCount, Holder("BubbleMoveEffect"),
         "BubbleMoveEffect");
    co_await engine::NextFrame();
    // 3. The beams.
    Fill(ColorBombBeamList, kColorBombBeam, kColorBombBeamCount, Holder("ColorBombBeam"), "ColorBombBeam");
    EffectLoadingComplete = true;
}

// Positions the next object of the ring but doesn't show it. A ring comes round after its size:
// the seventeenth take from a pool of 16 gives the first object again, even if it is still
// showing, so callers must reset what the last show left. The size test gives null before the
// first build, when EffectList is empty.
engine::GameObject* EffectManager::Take(EffectType kind, const engine::Vector3& world) {
    if (!IsKind(kind) || static_cast<size_t>(kind) >= EffectList.size()) return nullptr;
    engine::GameObject* o = EffectList[static_cast<size_t>(kind)].Get();
    if (!o) return nullptr;
    o->SetWorldPosition(world);
    return o;
}

// The kind overload does the work for the other three. The scale is set on the direct children and
// not multiplied in, so a reused object loses the scale of its last show; the root's scale isn't
// touched.
HideEffect* EffectManager::AddPangEffect(EffectType kind, const engine::Vector3& world, float scale) {
    engine::GameObject* o = Take(kind, world);
    if (!o) return nullptr;
    for (size_t i = 0; i < o->ChildCount(); ++i) o->Child(i)->SetLocalScale({scale, scale, scale});
    auto* hide = o->GetComponent<HideEffect>();
    if (!hide) hide = o->AddComponent<HideEffect>();
    hide->Show();
    Restart(o);
    return hide;
}

HideEffect* EffectManager::AddPangEffect(BlockType type, const engine::Vector3& world, float scale) {
    return AddPangEffect(GameManager::GetEffectTypeByBlockType(type), world, scale);
}

HideEffect* EffectManager::AddPangEffect(SBlockType type, const engine::Vector3& world, float scale) {
    // None is stopped before the lookup, so it never reaches the mapping to an effect kind.
    if (type == SBlockType::None) return nullptr;
    return AddPangEffect(GameManager::GetEffectTypeByBlockType(type), world, scale);
}

HideEffect* EffectManager::AddPangEffect(TileType type, const engine::Vector3& world, float scale) {
    if (type == TileType::None) return nullptr;
    return AddPangEffect(GameManager::GetEffectTypeByBlockType(type), world, scale);
}

// The shared show of the sprite animations. If no object can be taken it returns before the sound,
// and a null `sound` plays nothing.
engine::GameObject* EffectManager::SpriteAni(EffectType kind, const engine::Vector3& world,
                                             const char* sound) {
    engine::GameObject* o = Take(kind, world);
    if (!o) return nullptr;
    o->SetLocalScale(engine::Vector3::One());
    // Every sprite under the object gets the same depth, whatever the template gave it.
    for (auto* sprite : o->GetComponentsInChildren<engine::ui::UISprite>(true))
        sprite->depth = kSpriteAniDepth;
    // Shown until its caller puts it away: no timed hide of a previous show.
    if (auto* hide = o->GetComponent<HideEffect>()) hide->mfHideTime = 0.0f;
    o->SetActive(true);
    if (kind != EffectType::ColorBombSpriteAni) Restart(o);
    if (sound)
        if (SoundManager* s = SoundManager::Instance()) s->PlayerEffectOneShot(sound, 1.0f);
    return o;
}

engine::GameObject* EffectManager::AddColorBombSpriteAni(const engine::Vector3& world) {
    return SpriteAni(EffectType::ColorBombSpriteAni, world, nullptr);
}

engine::GameObject* EffectManager::AddColorBomb_ColorBombSpriteAni(const engine::Vector3& world) {
    return SpriteAni(EffectType::ColorBomb_ColorBombFreme, world, nullptr);
}

engine::GameObject* EffectManager::AddPickHammerSpriteAni(const engine::Vector3& world) {
    return SpriteAni(EffectType::PickHammer, world, "Effect_Skill_Hammer");
}

// The sound plays twice: at once through SpriteAni, and again from the delayed call 0.4 s later.
engine::GameObject* EffectManager::AddPickCrossSpriteAni(const engine::Vector3& world) {
    engine::GameObject* o = SpriteAni(EffectType::PickCross, world, "Effect_Skill_CrossBomb");
    engine::tween::TweenManager::Instance()
        .DelayedCall(kCrossSoundGap,
                     [] {
                         if (SoundManager* s = SoundManager::Instance())
                             s->PlayerEffectOneShot("Effect_Skill_CrossBomb", 1.0f);
                     })
        ->SetOwner(this);
    return o;
}

engine::GameObject* EffectManager::AddPickColorBombSpriteAni(const engine::Vector3& world) {
    return SpriteAni(EffectType::PickColorBomb, world, "Effect_Skill_ColorBomb");
}

engine::GameObject* EffectManager::AddPickSwapSpriteAni(const engine::Vector3& world) {
    return SpriteAni(EffectType::PickSkillSwap, world, "Effect_Skill_Swap");
}

engine::GameObject* EffectManager::AddChangeBoostSpriteAni(const engine::Vector3& world) {
    return SpriteAni(EffectType::BoostChange, world, nullptr);
}

// Hides its object through a delayed call and not through HideEffect, whose time is set to 0 so
// that only one timer decides when the blast goes.
engine::GameObject* EffectManager::Blast(EffectType kind, const engine::Vector3& world, float scale) {
    engine::GameObject* o = Take(kind, world);
    if (!o) return nullptr;
    auto& tweens = engine::tween::TweenManager::Instance();
    // A retaken blast keeps its full second: the hide of its previous show goes.
    tweens.Kill(o);
    o->SetLocalScale({scale, scale, scale});
    if (auto* hide = o->GetComponent<HideEffect>()) hide->mfHideTime = 0.0f;
    o->SetActive(true);
    Restart(o);
    // The callback keeps a Ref and not the raw pointer, and asks it only when it fires: if the
    // object is gone by then, nothing happens.
    engine::Ref<engine::GameObject> ref(o);
    tweens
        .DelayedCall(kBlastSeconds,
                     [ref] {
                         if (engine::GameObject* b = ref.Get()) b->SetActive(false);
                     })
        ->SetTarget(o);
    return o;
}

engine::GameObject* EffectManager::AddPangBombEffect(const engine::Vector3& world) {
    return Blast(EffectType::Bomb_Blast, world, 800.0f);
}

engine::GameObject* EffectManager::AddPangBombX2Effect(const engine::Vector3& world) {
    return Blast(EffectType::BombBomb_Blast, world, 400.0f);
}

engine::GameObject* EffectManager::AddColorBombEffect(const engine::Vector3& world) {
    return Blast(EffectType::ColorBomb_AfterParticle, world, 1.0f);
}

engine::GameObject* EffectManager::AddColorColorBombEffect(const engine::Vector3& world) {
    return Blast(EffectType::ColorBombColorBombPaticle, world, 1.0f);
}

// Does nothing for a null object or one without a UITexture. The index follows kLineTextures, so
// GreenBlock gives 1 and "Texture/PangBlock2/linepang2_green".
void EffectManager::SettingPangBlock2Texture(engine::GameObject* texture, BlockType type) {
    auto* widget = texture ? texture->GetComponent<engine::ui::UITexture>() : nullptr;
    if (!widget) return;
    int index = -1;
    switch (type) {
        case BlockType::BlueBlock:
            index = 0;
            break;
        case BlockType::GreenBlock:
            index = 1;
            break;
        case BlockType::OrangeBlock:
            index = 2;
            break;
        case BlockType::PurpleBlock:
            index = 3;
            break;
        case BlockType::RedBlock:
            index = 4;
            break;
        case BlockType::YellowBlock:
            index = 5;
            break;
        default:
            return;
    }
    std::string path = oArrPangBlock2[static_cast<size_t>(index)];
    // The stored paths are filled by InitEffectPool; before that the same path is built here, so
    // the method doesn't depend on the pools being ready.
    if (path.empty()) path = std::string("Texture/PangBlock2/linepang2_") + kLineTextures[index];
    widget->SetTexture(path);
}

void EffectManager::OffAllEffect() {
    auto off = [](RingBuffer<engine::GameObject>& pool) {
        // Once round: the take position ends where it started.
        for (int i = 0; i < pool.GetCount(); ++i) {
            engine::GameObject* o = pool.Get();
            // An empty place still counts as one step of the round, so the loop goes on: stopping
            // here would leave the take position shifted.
            if (!o) continue;
            // Ends a blast's pending hide as well. Left running, it could switch off the same
            // object after a new take has shown it.
            engine::tween::TweenManager::Instance().Kill(o);
            if (auto* hide = o->GetComponent<HideEffect>()) hide->mfHideTime = 0.0f;
            o->SetActive(false);
        }
    };
    for (auto& pool : EffectList) off(pool);
    off(ColorBombBeamList);
    off(ItemEffectLest);
    if (GameManager* gm = GameManager::Instance()) gm->OffMissionBlockEffects();
}

void EffectManager::OffBubbleMoveEffects() {
    // Walks the ring's list directly and not through Get, so the take position doesn't move.
    for (const auto& ref : BubbleMoveEffectList.mDataList) {
        engine::GameObject* o = ref.Get();
        if (!o || !o->ActiveSelf()) continue;
        if (auto* flight = o->GetComponent<ItemEffect>()) {
            // Stopped before the icon is put away, so that this coroutine doesn't carry on for a
            // flight that has been called off.
            flight->StopCoroutine("MoveEnd");
            flight->PutAway();
        } else {
            // Fly adds the ItemEffect at the first flight if the template has none, so an object
            // without one has no flight to end and is only hidden.
            o->SetActive(false);
        }
    }
}

// The shared flight of both icon rings. It takes the next icon, flying or not, gives it an
// ItemEffect if needed and hands it the path, the picture, the presets and the action.
ItemEffect* EffectManager::Fly(RingBuffer<engine::GameObject>& pool, const engine::Vector3& from,
                               const engine::Vector3& to, const engine::ui::UISprite* sprite,
                               Enum_PCurveType p, Enum_SCurveType s, FlightAction action) {
    engine::GameObject* o = pool.Get();
    if (!o) return nullptr;
    auto* flight = o->GetComponent<ItemEffect>();
    if (!flight) flight = o->AddComponent<ItemEffect>();
    o->SetActive(true);
    const engine::GameObject* holder = o->Parent();
    // The end points come in world space and are turned into the holder's, the icon's parent
    // space. With an unrotated, unscaled holder at (100, 0, 0), the world point (130, 20, 0)
    // becomes (30, 20, 0).
    const engine::Vector3 a = holder ? holder->InverseTransformPoint(from) : from;
    const engine::Vector3 b = holder ? holder->InverseTransformPoint(to) : to;
    // Keeps both indices inside the six presets: Max, which is 6, becomes 5, and a negative value
    // becomes 0. Position and scale are chosen separately, so any pair can be combined.
    const auto pi = std::clamp(static_cast<int>(p), 0, 5);
    const auto si = std::clamp(static_cast<int>(s), 0, 5);
    flight->MoveUp(a, b, sprite, m_TweenPositionData[static_cast<size_t>(pi)],
                   m_TweenScaleData[static_cast<size_t>(si)], std::move(action));
    return flight;
}

// Uses the ring of 10, so an eleventh flight takes the first icon again, even if that one is still
// on its way.
ItemEffect* EffectManager::PlayItemEffect(const engine::Vector3& nowPosition,
                                          const engine::Vector3& EndPosition,
                                          const engine::ui::UISprite* ChangeSprite,
                                          Enum_PCurveType PCurveType, Enum_SCurveType SCurveType,
                                          const engine::Vector3&, FlightAction funtion) {
    return Fly(ItemEffectLest, nowPosition, EndPosition, ChangeSprite, PCurveType, SCurveType,
               std::move(funtion));
}

// The same flight from a ring of its own, so item flights never use up the bubbles' icons, and
// OffAllEffect can leave these flying while it clears the item icons.
ItemEffect* EffectManager::PlayBubbleMoveEffect(const engine::Vector3& nowPosition,
                                                const engine::Vector3& EndPosition,
                                                const engine::ui::UISprite* ChangeSprite,
                                                Enum_PCurveType PCurveType, Enum_SCurveType SCurveType,
                                                const engine::Vector3&, FlightAction funtion) {
    return Fly(BubbleMoveEffectList, nowPosition, EndPosition, ChangeSprite, PCurveType, SCurveType,
               std::move(funtion));
}
