#pragma once
#ifdef TQ_DEV_BUILD
#include "engine/Singleton.h"

// Developer builds only: the story controller. Its values are set on the object (a template or a
// test); each operation runs when its control calls it, none is called by the game. It survives scene
// loads; a second one (the lobby loaded again) removes itself.
class EpContoller : public engine::RegisteredComponent<EpContoller> {
  public:
    // ChangeEp: the chapter and episode to jump to.
    bool activateController = false;
    int chNum = 0, epNum = 0;
    // ClearStage: with activateClearController, stageNum becomes the cleared stage; without it,
    // goStageNum is entered (stageNum left 0).
    bool activateClearController = false;
    int goStageNum = 0, stageNum = 0;
    // GetCoin_Star: added (minusCoin taken off first); coins never go below 0.
    int getStar = 0, getCoin = 0, minusCoin = 0, getEpReward = 0;
    // Change_Language: one-shot; the first set of Korean, Japanese, English is handled and cleared.
    bool Korean = false, Japanese = false, English = false;

    static EpContoller* Instance() { return engine::Registered<EpContoller>::Get(); }

    // Stops the talk of the scene (the lobby's, or the stage's three).
    void ResetTalk();
    // Jumps the story to chNum/epNum (its first viewing not yet seen) and loads the lobby.
    void ChangeEp();
    void ClearStage();
    void GetCoin_Star();
    void Change_Language();

    void Start() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;

  private:
    bool mbStarted = false;
};
#endif
