#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "engine/Vector3.h"
#include "game/blocks/BlockType.h"
#include "game/blocks/SBlockType.h"
#include "game/board/RingBuffer.h"
#include "game/board/TileType.h"
#include "game/ingame/EffectType.h"
#include "game/ingame/ItemEffect.h"
#include "tween/Ease.h"

class HideEffect;
namespace engine::ui {
class UISprite;
}

// The position and scale curve presets of the item flights, by index.
enum class Enum_PCurveType : int {
    Item = 0,
    Gold = 1,
    Effect1 = 2,
    Effect2 = 3,
    Effect3 = 4,
    Effect4 = 5,
    Max = 6
};
enum class Enum_SCurveType : int {
    Item = 0,
    Gold = 1,
    Effect1 = 2,
    Effect2 = 3,
    Effect3 = 4,
    Effect4 = 5,
    Max = 6
};

// A curve preset of the item flights: the tween's ease, its duration and start delay, and for a scale
// preset the scales it runs between (read from "Prefabs/Effect/CurveData/...").
struct CurvePreset {
    engine::tween::Ease ease = engine::tween::Ease::Linear;
    float duration = 0.5f;
    float delay = 0.0f;
    engine::Vector3 from = engine::Vector3::One();
    engine::Vector3 to = engine::Vector3::One();
    bool loaded = false;
};

// Every short-lived effect of a stage ("EffectManager Instance", kept across scene loads): the bursts
// of destroyed blocks and broken tiles, the blasts, the skill and boost animations, the flying item and
// bubble icons and the colour-bomb beams. All are made once while the game loads, into round-robin pools
// under the persistent pool holders, and shown by taking the next object of a pool: nothing is made
// during play and nothing is handed back (an object is free again once it is inactive). The mission
// collect flights keep their own ring of 81 icons (the rules'); the manager builds it with the others.
class EffectManager : public engine::RegisteredComponent<EffectManager> {
  public:
    static constexpr const char* kObjectName = "EffectManager Instance";
    static constexpr int kKindCount = static_cast<int>(EffectType::Max);  // 52 pools
    static constexpr int kItemEffectCount = 10;
    static constexpr int kBubbleMoveEffectCount = 20;
    static constexpr int kColorBombBeamCount = 50;
    static constexpr float kBlastSeconds = 1.0f;
    static constexpr float kCrossSoundGap = 0.4f;
    static constexpr int kSpriteAniDepth = 4;

    // The registered manager; else the first found; else a new persistent one.
    static EffectManager* Instance();

    // The template of a kind ("" for the kinds with none: 29..31 and Max; 35 and 36 come from the pool
    // list) and its pool size (41, 6, 16 or 0).
    static const char* ResourcePath(EffectType kind);
    static int PoolSize(EffectType kind);

    // --- Pools -------------------------------------------------------------------------------------------
    std::vector<RingBuffer<engine::GameObject>> EffectList;  // by kind; empty for 29..31
    RingBuffer<engine::GameObject> ColorBombBeamList;
    RingBuffer<engine::GameObject> ItemEffectLest;
    RingBuffer<engine::GameObject> BubbleMoveEffectList;
    // The wide line-blast textures, blue, green, orange, purple, red, yellow.
    std::array<std::string, 6> oArrPangBlock2;
    std::array<CurvePreset, 6> m_TweenPositionData;
    std::array<CurvePreset, 6> m_TweenScaleData;
    bool EffectLoadingComplete = false;

    // Clears EffectLoadingComplete and builds the pools over three frames (InitEffectPool).
    void Init();
    engine::Routine InitEffectPool();

    // --- Showing -----------------------------------------------------------------------------------------
    // The burst of a block kind, special kind or tile at a world position, its children scaled by
    // `scale`, shown through its HideEffect; none for a value without a burst.
    HideEffect* AddPangEffect(BlockType type, const engine::Vector3& world, float scale);
    HideEffect* AddPangEffect(SBlockType type, const engine::Vector3& world, float scale);
    HideEffect* AddPangEffect(TileType type, const engine::Vector3& world, float scale);
    HideEffect* AddPangEffect(EffectType kind, const engine::Vector3& world, float scale);
    // Sprite animations from their first frame, depth 4, left showing for the caller to put away.
    engine::GameObject* AddColorBombSpriteAni(const engine::Vector3& world);
    engine::GameObject* AddColorBomb_ColorBombSpriteAni(const engine::Vector3& world);
    engine::GameObject* AddPickHammerSpriteAni(const engine::Vector3& world);
    engine::GameObject* AddPickCrossSpriteAni(const engine::Vector3& world);
    engine::GameObject* AddPickColorBombSpriteAni(const engine::Vector3& world);
    engine::GameObject* AddPickSwapSpriteAni(const engine::Vector3& world);
    engine::GameObject* AddChangeBoostSpriteAni(const engine::Vector3& world);
    // Blasts: shown at their scale and hidden 1 s later (a retaken one keeps its full second).
    engine::GameObject* AddPangBombEffect(const engine::Vector3& world);
    engine::GameObject* AddPangBombX2Effect(const engine::Vector3& world);
    engine::GameObject* AddColorBombEffect(const engine::Vector3& world);
    engine::GameObject* AddColorColorBombEffect(const engine::Vector3& world);
    // The wide line texture of a plain colour on a texture widget's object; other types leave it.
    void SettingPangBlock2Texture(engine::GameObject* texture, BlockType type);
    // Every kind pool, mission icon, beam and item icon off, each pool's take position where it was; the
    // bubble flights are left flying.
    void OffAllEffect();
    // The bubbles still in the air hidden, their tweens ended (the stage reset: a bubble's landing is
    // the board's own timer, so nothing of theirs acts on the next board).
    void OffBubbleMoveEffects();

    // --- Flights -----------------------------------------------------------------------------------------
    // Flies the next item icon (of 10) or bubble icon (of 20) from one world position to another, put
    // into its holder's space; `sprite` gives the icon its picture (null keeps the previous one), the
    // presets its path and scale, `arrival` the action at its end (dropped once its owner is gone). A
    // non-zero offset is not flown by any caller and is ignored. The icon, or none.
    ItemEffect* PlayItemEffect(const engine::Vector3& nowPosition, const engine::Vector3& EndPosition,
                               const engine::ui::UISprite* ChangeSprite, Enum_PCurveType PCurveType,
                               Enum_SCurveType SCurveType, const engine::Vector3& wantMoveUpposition,
                               FlightAction funtion);
    ItemEffect* PlayBubbleMoveEffect(const engine::Vector3& nowPosition, const engine::Vector3& EndPosition,
                                     const engine::ui::UISprite* ChangeSprite, Enum_PCurveType PCurveType,
                                     Enum_SCurveType SCurveType, const engine::Vector3& wantMoveUpposition,
                                     FlightAction funtion);

    void Start() override;

  private:
    engine::GameObject* Holder(const char* name) const;
    // Instances of a template under a holder; placeholders (logged once per template) when it is missing.
    void Fill(RingBuffer<engine::GameObject>& pool, const std::string& path, int count,
              engine::GameObject* holder, const char* name);
    engine::GameObject* Take(EffectType kind, const engine::Vector3& world);
    engine::GameObject* SpriteAni(EffectType kind, const engine::Vector3& world, const char* sound);
    engine::GameObject* Blast(EffectType kind, const engine::Vector3& world, float scale);
    void LoadPresets();
    ItemEffect* Fly(RingBuffer<engine::GameObject>& pool, const engine::Vector3& from,
                    const engine::Vector3& to, const engine::ui::UISprite* sprite, Enum_PCurveType p,
                    Enum_SCurveType s, FlightAction action);
    std::vector<std::string> mMissingLogged;
};
