/*
 * Joins the rewarded video service to the game's reward handling. Start keeps one manager alive
 * across scenes and Init registers the handlers and asks for a first video. ShowRewardAD stores an
 * action under a new token, the service's events decide whether a reward belongs to that token,
 * and PlayRewardCallBack runs the action later through the game manager. Closing a video asks for
 * the next one.
 */
#include "game/lobby/AdmobManager.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/core/GameManager.h"
#include "platform/Device.h"
#include "services/Services.h"

void AdmobManager::Start() {
    if (AdmobManager* first = Instance(); first && first != this) {
        // One manager runs; a title scene loaded again brings a second one.
        mbDuplicate = true;
        // The duplicate mark is set before this, so that OnDestroy leaves the running manager's
        // handlers in place.
        engine::GameObject::Destroy(GetGameObject());
        return;
    }
    RegisteredComponent::Start();
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    Init();
}

void AdmobManager::OnDestroy() {
    if (!mbDuplicate) {
        // The service outlives the manager: its handlers go with it.
        if (isInit) services::Services::Ads().SetEvents({});
    }
    RegisteredComponent::OnDestroy();
}

void AdmobManager::Init() {
    if (isInit) return;
    App_ID = engine::Settings::GetString("ads.appId");
    Reward_ID = engine::Settings::GetString("ads.rewardUnitId");
    Reward_ID_Test = engine::Settings::GetString("ads.rewardUnitIdTest");
    isTest = engine::Settings::GetBool("ads.isTest");
    services::RewardedAds& ads = services::Services::Ads();
    ads.Initialize(App_ID);
    deviceID = platform::Device::DeviceId();
    std::transform(deviceID.begin(), deviceID.end(), deviceID.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The service holds the handlers, so they capture a reference that turns empty with the
    // manager rather than a bare this.
    engine::Ref<AdmobManager> me(this);
    services::AdEvents events;
    events.closed = [me] {
        if (AdmobManager* m = me.Get()) m->OnClosed();
    };
    events.leftApp = [] {};
    events.loaded = [me] {
        if (AdmobManager* m = me.Get()) m->OnLoaded();
    };
    events.rewarded = [me] {
        if (AdmobManager* m = me.Get()) m->OnRewarded();
    };
    events.loadFailed = [me](const std::string& message) {
        if (AdmobManager* m = me.Get()) m->OnLoadFailed(message);
    };
    // Handlers are in place before the first load, so its result cannot be missed.
    ads.SetEvents(std::move(events));
    LoadRewardAD();
    ads.SetAppVolume(0.5f);
    isInit = true;
}

void AdmobManager::LoadRewardAD() {
    if (isTest)
        services::Services::Ads().Load(Reward_ID_Test, {"SIMULATOR", deviceID});
    else
        services::Services::Ads().Load(Reward_ID);
}

bool AdmobManager::IsLoadedRewardAD() const {
    return services::Services::Ads().IsLoaded();
}

void AdmobManager::ShowRewardAD(RewardCloseCallBack cb, engine::Ref<engine::GameObject> owner) {
    // The earlier action goes, rewarded or not.
    CB_Close_Reward = std::move(cb);
    mbOwned = static_cast<bool>(owner);
    mOwner = std::move(owner);
    // The token moves on even when no video is loaded. A reward still due from a video on screen
    // then goes to the newest action.
    ++mShowToken;
    mActionToken = mShowToken;
    services::RewardedAds& ads = services::Services::Ads();
    if (!ads.IsLoaded()) {
        // The action waits for a reward of a video already on screen, if any; nothing new shows.
        engine::LogWarning("ShowRewardAD: no video loaded; nothing shown");
        return;
    }
    // Both flags are set before Show, so an event raised inside that call already finds them.
    mbShowOpen = true;
    mbClosedSinceShow = false;
    ads.Show();
}

void AdmobManager::PlayRewardCallBack() {
    // The action is moved out and the state cleared before it runs, so it may call ShowRewardAD
    // itself without its new action being wiped afterwards.
    RewardCloseCallBack action = std::move(CB_Close_Reward);
    CB_Close_Reward = nullptr;
    // An action left without an owner also has an empty mOwner; mbOwned tells that case from an
    // owner that has gone.
    const bool ownerGone = mbOwned && !mOwner;
    mOwner.Reset();
    mbOwned = false;
    mActionToken = 0;
    if (!action) return;
    if (ownerGone) {
        engine::LogDebug("ads: the reward's owner is gone; its action is skipped");
        return;
    }
    action();
}

void AdmobManager::CB_CloseInterstitial_GoLobby() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->mSceneType != SceneType::Game) return;
    gm->SettingNowStageForStageItemScroll(gm->miStageNo);
    gm->LoadLobby();
}

bool AdmobManager::isRewarded() const {
    const GameManager* gm = engine::Registered<GameManager>::Get();
    return gm && gm->mAdReward.isRewarded;
}

void AdmobManager::OnClosed() {
    // The show stays open here, as its reward may still follow the close; the next load ends that
    // wait.
    mbClosedSinceShow = mbShowOpen;
    LoadRewardAD();
}

// A load that comes with no close before it, such as the first one, leaves the show flag alone.
void AdmobManager::OnLoaded() {
    // The next video is in: a reward arriving now is not the shown one's.
    if (mbClosedSinceShow) mbShowOpen = false;
    mbClosedSinceShow = false;
}

void AdmobManager::OnRewarded() {
    // One reward per show, and only for the show that left the pending action.
    const uint64_t token = mShowToken;
    // With token 2 the latest show, the first reward sets mRewardedToken to 2 and a second one is
    // refused. Once the action has run, mActionToken is 0 and matches no show.
    if (!mbShowOpen || token == 0 || mRewardedToken == token || mActionToken != token) {
        engine::LogWarning("ads: a reward with no show waiting for it is ignored");
        return;
    }
    mRewardedToken = token;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The callback carries just the token and looks the manager up again, because it runs later.
    // If another show has begun by then, the tokens differ and the action is left alone.
    gm->StoreAdReward(
        [token] {
            AdmobManager* m = Instance();
            if (m && m->mActionToken == token) m->PlayRewardCallBack();
        },
        false, gm->mSceneType == SceneType::Game);
}

void AdmobManager::OnLoadFailed(const std::string& message) {
    engine::LogWarning("dd : " + message);
}
