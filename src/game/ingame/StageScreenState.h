#pragma once
#include <functional>

#include "engine/Rng.h"
#include "engine/Vector3.h"
#include "game/core/HubPart.h"

class FieldUI;
namespace engine {
class GameObject;
}

// The stage screen's share of the game manager: the clear logo it shows through the manager, and the
// seams through which the screen's flow reaches the parts of the game built elsewhere (the heads-up
// display, boosts, talk, effects, item flights, stage tutorials). Operations in
// StageScreenState.cpp; the screen itself is FieldUI.
class StageScreenState : public HubPart<StageScreenState> {
  public:
    // The clear logo: the music stops, the logo's sound plays, the logo shows and hands over to the
    // finale picture after 1.3 s (ClearLogo::Show).
    void ShowClearPopup();

    // The stage tutorials: the tutorial popup found and hidden; whether this stage's tutorial is to be
    // shown now (marking it seen); its start. Unset, there is no tutorial.
    void Init_Tutorial();
    bool CheckTutorial();
    void StartTutorial();
    // The board shake: a shake of the board container for `duration_` seconds of scaled time, within
    // `amount_` world units of where it stood; one that runs is neither restarted nor extended. Nothing
    // without a stage screen. The sound player asks for it on the big explosion sounds.
    void ShakeCamera(float duration_, float amount_);
    // Every frame, from the game-state loop: the shake's step, the container put back when it ends.
    void CheckShake();
    // The shake ended at once, the container back where it stood (the stage reset).
    void StopShake();
    bool IsShake = false;
    float shakeDuration = 0.0f;
    float shakeAmount = 0.15f;
    engine::Vector3 originalPos;
    // Special blocks and special pairs set off since the blocks last came to rest (the combo text).
    int chainGimCount = 0;
    // The draws of looks only (the shake, the shine): never the rules' generator, so showing or muting
    // effects changes no board.
    engine::Rng mCosmeticRng{0x5eedf00dULL};

    // What the stage screen asks of parts of the game built elsewhere; each part sets its own. Unset,
    // nothing happens.
    struct StageScreenHooks {
        // Stage tutorials.
        std::function<void()> initTutorial;
        std::function<bool()> checkTutorial;
        std::function<void()> startTutorial;
        // The in-game talk: reset for a new stage, the entrance talk, everything stopped at the clear.
        std::function<void()> gameResetDialogData;
        std::function<void()> gameStartTalk;
        std::function<void()> gameAllStopDialog;
        // The effect pools: every colour-bomb beam hidden.
        std::function<void()> hideColorBombBeams;
        // The boosts chosen before the stage, started when the mission intro ends.
        std::function<void(FieldUI&)> coBoostOne;
        // The clear gift's flight from its icon (the item is credited when the gift is given).
        std::function<void(FieldUI&, int item)> giftFlight;
        // What the game-state loop asks of the stage feedback: the shuffle banner when no move is left.
        std::function<void(FieldUI&)> showShuffle;
        // And of the in-game talk: the chain talk once the board has settled; the five-moves talk; the
        // talk check after a move.
        std::function<void()> checkChainGimmic;
        std::function<void()> startFiveMove;
        std::function<void()> startFieldTalk;
        // A tap on the left talk bubble: its special talk's action, then both bubbles untappable.
        std::function<void()> actionSpecialTalk;
    };
    StageScreenHooks mStageScreenHooks;
};
