#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Rng.h"
#include "engine/Vector3.h"
#include "game/core/HubPart.h"
#include "game/ingame/HeadsUpDisplay.h"
#include "game/ingame/StageBoosts.h"
#include "game/ingame/StageEffects.h"
#include "game/story/StageTalk.h"

// The stage screen's share of the game manager: the clear logo it shows through the manager, and the
// parts of the game the stage's flow reaches through a small interface each: the heads-up display and
// the boosts (the stage screen's, a display that shows nothing without one), the talk (the talk
// manager, DialogManager) and the effects (the manager's own: the shake, the shine, the combo text,
// the wide line textures and the pooled effects show); and the stage tutorials' trigger. A test puts a
// fake in place with the Use operations (nullptr restores the production one). Operations in
// StageScreenState.cpp; the screen itself is FieldUI.
class StageScreenState : public HubPart<StageScreenState>, private StageEffects {
  public:
    // The clear logo: the music stops, the logo's sound plays, the logo shows and hands over to the
    // finale picture after 1.3 s (ClearLogo::Show).
    void ShowClearPopup();
    // The stage screen, when there is one, sets its stage up again (after the stage is reloaded in
    // place).
    void StartStageOnScreen();
    // The stage screen's part of the stage reset: every effect off, the shake ended, the shuffle banner
    // gone with its steps, the chain count at 0.
    void ResetForStage();

    // The board shake (the sound player asks for it on the big explosion sounds, through Effects()):
    // the board container shaken for `duration_` seconds of scaled time within `amount_` world units
    // of where it stood; one that runs is neither restarted nor extended; nothing without a stage
    // screen. CheckShake is its step of the frame; StopShake ends it at once, the container put back.
    void StopShake();
    bool IsShake = false;
    float shakeDuration = 0.0f;
    float shakeAmount = 0.15f;
    engine::Vector3 originalPos;
    // Special blocks and special pairs set off since the blocks last came to rest (the combo text).
    int chainGimCount = 0;
    // One more set off: counted unless the clear show has begun (answers whether it counted).
    bool CountChainGimmick();
    // The count set back (the chain talk has read it, or stopped).
    void ClearChainGimmickCount() { chainGimCount = 0; }
    // The draws of looks only (the shake): never the rules' generator, so showing or muting effects
    // changes no board.
    engine::Rng mCosmeticRng{0x5eedf00dULL};

    // A skill's popup shows: the skill buttons' counts are not refreshed meanwhile.
    bool skillIconActive = false;
    // The skill button shown armed, 0..3, -1 for none (set by the skill popup).
    int skillIconOnOff = -1;
    // The skills disarmed: no button shown armed, no skill popup showing.
    void SkillIconIdle();
    // Skill k's popup shows it armed.
    void SkillIconArmed(int k);

    HeadsUpDisplay& Hud();
    StageBoosts& Boosts();
    StageEffects& Effects();
    StageTalk& Talk();
    void UseHud(HeadsUpDisplay* hud) { mHud = hud; }
    void UseBoosts(StageBoosts* boosts) { mBoosts = boosts; }
    void UseEffects(StageEffects* effects) { mEffects = effects; }
    void UseTalk(StageTalk* talk) { mTalk = talk; }

    // The stage tutorials: the popup ("UI Root/TutorialPopup", found and hidden by Init_Tutorial as the
    // stage screen wakes); CheckTutorial spends the stage's seen flag (TutorialLook, one entry per
    // arrTutorialStageIndex position, "1" not yet shown) and answers whether to show it; StartTutorial
    // shows it and gives it the focus. isTutorialProgress holds from the start to the close.
    engine::Ref<engine::GameObject> mTutorialPopUp;
    bool isTutorialProgress = false;
    void Init_Tutorial();
    bool CheckTutorial();
    bool CheckTutorialLook(int index);
    void combineString(const std::vector<std::string>& arr);
    void StartTutorial();
    // The tutorial's close: no tutorial runs any more.
    void EndTutorialProgress() { isTutorialProgress = false; }
    // The stored flags as one entry per tutorial stage: any form is read so (the entries present kept,
    // a missing one counting as shown, extra ones dropped).
    std::vector<std::string> TutorialLookEntries() const;

  private:
    // The effects are the effect pools' (StageScreenStateEffects.cpp).
    void AddPangEffect(SBlockType kind, const engine::Vector3& world, float scale) override;
    void AddPangEffect(BlockType kind, const engine::Vector3& world, float scale) override;
    void AddPangEffect(TileType tile, const engine::Vector3& world, float scale) override;
    void AddColorColorBombEffect(const engine::Vector3& world) override;
    void AddPangBombEffect(const engine::Vector3& world) override;
    void AddPangBombX2Effect(const engine::Vector3& world) override;
    void SettingPangBlock2Texture(engine::GameObject* texture, BlockType colour) override;
    // The collect flights are the rules' own (RulesState::CheckMissionBlockEffect).
    void CheckMissionBlockEffect(MissionType mission, BlockType block, TileType paint,
                                 const engine::Vector3& world) override;
    void PlayBubbleMoveEffect(const engine::Vector3& from, const engine::Vector3& to,
                              engine::ui::UISprite* bubble) override;
    void HideColorBombBeams() override;
    void OffAllEffect() override;
    void ShakeCamera(float duration_, float amount_) override;
    void StartShineTimer() override;
    void ShowSwapPick(BlockData* block) override;
    void HideSwapPick() override;
    void CheckShake() override;
    void CheckCombo() override;
    void SettingComboPos(const engine::Vector3& local) override;
    void ShineStart() override;

    HeadsUpDisplay* mHud = nullptr;
    StageBoosts* mBoosts = nullptr;
    StageEffects* mEffects = nullptr;
    StageTalk* mTalk = nullptr;
};
