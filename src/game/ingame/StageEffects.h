#pragma once
#include "engine/Vector3.h"
#include "game/blocks/BlockType.h"
#include "game/blocks/SBlockType.h"
#include "game/board/TileType.h"
#include "game/rules/MissionType.h"

namespace engine::ui {
class UISprite;
}

// What the board, the blocks, the stage screen and the game-state loop ask of the stage's effects and
// feedback: the pooled bursts and flights, the board shake, the idle shine, the
// combo text. The game manager is the production one (StageScreenState), over the effect pools.
class StageEffects {
  public:
    virtual ~StageEffects() = default;

    // The burst of a special kind, of a block kind, or of a tile, at a world position and scale.
    virtual void AddPangEffect(SBlockType kind, const engine::Vector3& world, float scale) = 0;
    virtual void AddPangEffect(BlockType kind, const engine::Vector3& world, float scale) = 0;
    virtual void AddPangEffect(TileType tile, const engine::Vector3& world, float scale) = 0;
    // The sweep of two colour bombs at a world position.
    virtual void AddColorColorBombEffect(const engine::Vector3& world) = 0;
    // A mission's collect flight from a world position to its goal slot.
    virtual void CheckMissionBlockEffect(MissionType mission, BlockType block, TileType paint,
                                         const engine::Vector3& world) = 0;
    // A bubble flying from a geyser to its target (world positions).
    virtual void PlayBubbleMoveEffect(const engine::Vector3& from, const engine::Vector3& to,
                                      engine::ui::UISprite* bubble) = 0;
    // Every colour-bomb beam hidden.
    virtual void HideColorBombBeams() = 0;
    // Every pooled effect switched off, the collect-flight icons too (the stage reset).
    virtual void OffAllEffect() = 0;
    // The board shakes for the seconds given, by the amount given.
    virtual void ShakeCamera(float duration, float amount) = 0;
    // The idle shine's timer, started when the mission intro ends.
    virtual void StartShineTimer() = 0;

    // What the game-state loop asks of the stage feedback: the board shake's step, every frame; the
    // combo text of the destroyed-gimmick chain once the board has settled; the idle shine of the
    // blocks in InputWait.
    virtual void CheckShake() = 0;
    virtual void CheckCombo() = 0;
    virtual void ShineStart() = 0;
};
