#pragma once
#include "engine/Vector3.h"
#include "game/blocks/BlockType.h"
#include "game/blocks/SBlockType.h"
#include "game/board/TileType.h"
#include "game/rules/MissionType.h"

class BlockData;
namespace engine {
class GameObject;
}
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
    // The blast particles of a bomb, and of two bombs, at a world position.
    virtual void AddPangBombEffect(const engine::Vector3& world) = 0;
    virtual void AddPangBombX2Effect(const engine::Vector3& world) = 0;
    // The wide line texture of a plain colour on a line-and-bomb piece's "Texture" child (another
    // colour: left as it is).
    virtual void SettingPangBlock2Texture(engine::GameObject* texture, BlockType colour) = 0;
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
    // The swap skill's first pick shows (its sparkle, the dark overlay at the block and the guide
    // lines from its cell), and goes. Nothing by default.
    virtual void ShowSwapPick(BlockData* /*block*/) {}
    virtual void HideSwapPick() {}

    // What the game-state loop asks of the stage feedback: the board shake's step, every frame; the
    // combo text of the destroyed-gimmick chain once the board has settled; the idle shine of the
    // blocks in InputWait (the stage screen first lands an advertisement reward queued meanwhile).
    virtual void CheckShake() = 0;
    virtual void CheckCombo() = 0;
    // The combo text's holder placed at a cell's local position (a line or bomb blast, or a pair).
    virtual void SettingComboPos(const engine::Vector3& local) = 0;
    virtual void ShineStart() = 0;
};
