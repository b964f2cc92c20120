// The stage's effects as the board, the blocks and the stage screen ask for them: the effect pools'.
#include "engine/GameObject.h"
#include "game/blocks/ColorBombBeam.h"
#include "game/core/GameManager.h"
#include "game/ingame/EffectManager.h"
#include "game/ingame/StageScreenState.h"

// The three AddPangEffect overloads are told apart by the static type of the first argument
// (SBlockType, BlockType or TileType), so a cast at the call site changes which one runs. With no
// effect manager the call does nothing and tells the caller nothing.
void StageScreenState::AddPangEffect(SBlockType kind, const engine::Vector3& world, float scale) {
    if (EffectManager* effects = EffectManager::Instance()) effects->AddPangEffect(kind, world, scale);
}

void StageScreenState::AddPangEffect(BlockType kind, const engine::Vector3& world, float scale) {
    if (EffectManager* effects = EffectManager::Instance()) effects->AddPangEffect(kind, world, scale);
}

void StageScreenState::AddPangEffect(TileType tile, const engine::Vector3& world, float scale) {
    if (EffectManager* effects = EffectManager::Instance()) effects->AddPangEffect(tile, world, scale);
}

void StageScreenState::AddPangBombEffect(const engine::Vector3& world) {
    if (EffectManager* effects = EffectManager::Instance()) effects->AddPangBombEffect(world);
}

void StageScreenState::AddPangBombX2Effect(const engine::Vector3& world) {
    if (EffectManager* effects = EffectManager::Instance()) effects->AddPangBombX2Effect(world);
}

// The texture object is handed on as a bare pointer and is not checked here, unlike the manager.
void StageScreenState::SettingPangBlock2Texture(engine::GameObject* texture, BlockType colour) {
    if (EffectManager* effects = EffectManager::Instance()) effects->SettingPangBlock2Texture(texture, colour);
}

void StageScreenState::AddColorColorBombEffect(const engine::Vector3& world) {
    if (EffectManager* effects = EffectManager::Instance()) effects->AddColorColorBombEffect(world);
}

// Returns the object the manager hands back, or nullptr without a manager, so callers must test
// the result before they use it. The same holds for AddColorBomb_ColorBombSpriteAni.
engine::GameObject* StageScreenState::AddColorBombSpriteAni(const engine::Vector3& world) {
    EffectManager* effects = EffectManager::Instance();
    return effects ? effects->AddColorBombSpriteAni(world) : nullptr;
}

engine::GameObject* StageScreenState::AddColorBomb_ColorBombSpriteAni(const engine::Vector3& world) {
    EffectManager* effects = EffectManager::Instance();
    return effects ? effects->AddColorBomb_ColorBombSpriteAni(world) : nullptr;
}

void StageScreenState::AddColorBombEffect(const engine::Vector3& world) {
    if (EffectManager* effects = EffectManager::Instance()) effects->AddColorBombEffect(world);
}

// Takes the next object from the beam pool and returns its beam component. The result is nullptr
// when there is no manager or the pool gives no object; it does not place or aim the beam, which
// is left to the caller.
ColorBombBeam* StageScreenState::NextColorBombBeam() {
    EffectManager* effects = EffectManager::Instance();
    engine::GameObject* o = effects ? effects->ColorBombBeamList.Get() : nullptr;
    if (!o) return nullptr;
    // A placeholder beam (no template) still takes aim: it draws nothing.
    auto* beam = o->GetComponent<ColorBombBeam>();
    // An object that lacks the component gets one here, and the next time the same object comes up
    // GetComponent finds it, so components do not pile up.
    return beam ? beam : o->AddComponent<ColorBombBeam>();
}

// The curves are fixed here, the offset is zero and the flight action is empty, so nothing in the
// game may wait for this flight to report its end.
void StageScreenState::PlayBubbleMoveEffect(const engine::Vector3& from, const engine::Vector3& to,
                                            engine::ui::UISprite* bubble) {
    // Only a show: the landing is the board's own stage timer.
    if (EffectManager* effects = EffectManager::Instance())
        effects->PlayBubbleMoveEffect(from, to, bubble, Enum_PCurveType::Effect4, Enum_SCurveType::Effect2,
                                      engine::Vector3::Zero(), FlightAction());
}

// Goes through the whole pool list, not just the beams in use. Objects are deactivated rather than
// destroyed and the list is not changed, so the pool can hand them out again.
void StageScreenState::HideColorBombBeams() {
    EffectManager* effects = EffectManager::Instance();
    if (!effects) return;
    for (const auto& beam : effects->ColorBombBeamList.mDataList)
        if (engine::GameObject* o = beam.Get()) o->SetActive(false);
}

// Bubble flights are stopped by their own call after the general one; both are needed for a reset
// board.
void StageScreenState::OffAllEffect() {
    EffectManager* effects = EffectManager::Instance();
    if (!effects) return;
    effects->OffAllEffect();
    // A bubble still in the air belongs to the board being reset.
    effects->OffBubbleMoveEffects();
}
