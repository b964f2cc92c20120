#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"

// The rewarded videos of services::Services::Ads(), on the object "AdmobManager" of the title scene,
// kept across scene loads. A caller leaves its reward action with ShowRewardAD; when the service reports
// the reward of that show, the action is put in the hub's reward record (RulesState::mAdReward) and the
// game-state loop runs it once, in a later frame, on the main loop. Each show has a token: a reward counts
// only for the latest show, once; a second show replaces the first action; an action whose owner is gone
// is skipped. The service's events reach the manager on the main loop only.
// Settings: "ads.appId", "ads.rewardUnitId", "ads.rewardUnitIdTest", "ads.isTest".
class AdmobManager : public engine::RegisteredComponent<AdmobManager, engine::RegisterOn::Start> {
  public:
    using RewardCloseCallBack = std::function<void()>;

    // The manager set at its first frame; nullptr before (no lookup, no creation).
    static AdmobManager* Instance() { return engine::Registered<AdmobManager>::Get(); }

    std::string App_ID, Reward_ID, Reward_ID_Test;
    bool isTest = false;
    // The device's id in upper case; sent as a test device in test mode only, never logged.
    std::string deviceID;
    bool isInit = false;

    // First frame: becomes the instance (a second manager removes its own object), survives scene loads,
    // then Init.
    void Start() override;
    void OnDestroy() override;
    // Once: the service with App_ID, the device id, the handlers, a first load, app volume 0.5.
    void Init();
    void LoadRewardAD();
    bool IsLoadedRewardAD() const;
    // Keeps cb as the pending action (replacing any earlier one) and shows the video. With an owner, the
    // action is skipped once the owner is gone. Nothing new shows when no video is loaded.
    void ShowRewardAD(RewardCloseCallBack cb, engine::Ref<engine::GameObject> owner = {});
    // Runs the pending action, if any and its owner lives, and clears it.
    void PlayRewardCallBack();
    // In the game scene: the stage list scrolls to this stage, and the lobby loads; elsewhere nothing.
    void CB_CloseInterstitial_GoLobby();

    // A reward was earned and is waiting in the hub's record.
    bool isRewarded() const;
    // Token of the latest show (0: none yet).
    uint64_t ShowToken() const { return mShowToken; }

  private:
    void OnClosed();
    void OnLoaded();
    void OnRewarded();
    void OnLoadFailed(const std::string& message);

    RewardCloseCallBack CB_Close_Reward;
    engine::Ref<engine::GameObject> mOwner;
    bool mbOwned = false;
    uint64_t mShowToken = 0;
    // The show whose reward was taken (one reward per show).
    uint64_t mRewardedToken = 0;
    // The pending action belongs to this show.
    uint64_t mActionToken = 0;
    bool mbDuplicate = false;
    // A video shown by ShowRewardAD is on screen, or closed with the next one not loaded yet (a reward
    // may come after the close).
    bool mbShowOpen = false;
    bool mbClosedSinceShow = false;
};
