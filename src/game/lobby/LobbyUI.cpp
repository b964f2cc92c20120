/*
 * Drives the main lobby screen: its coins, reward buttons, chapter gauge, badges and roulette
 * countdown. Awake prepares the game manager and decides the entry; Start then fills every display
 * from the stored profile. Later changes come in through the update methods, which compare the
 * profile with what was last shown (iCoinDiff for coins, EpProgressValue for the gauge) and start
 * a named coroutine to animate the difference. Restarting a coroutine by name keeps two animations
 * from writing the same label or bar.
 */
#include "game/lobby/LobbyUI.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TemplateContext.h"
#include "game/core/BgmLoader.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/data/LM.h"
#include "game/data/StageTable.h"
#include "game/lobby/AdmobManager.h"
#include "game/lobby/DropDownMenuUI.h"
#include "services/Services.h"
#include "ui/UILabel.h"
#include "ui/UIProgressBar.h"
#include "ui/UITweener.h"
#ifdef TQ_DEV_BUILD
#include "game/story/EpContoller.h"
#endif

using engine::GameObject;

namespace {
void SetShown(const engine::Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}
// For component references: it switches the whole game object that carries the component, not just
// the component.
template <class T>
void SetShown(const engine::Ref<T>& c, bool on) {
    if (T* t = c.Get()) t->GetGameObject()->SetActive(on);
}
void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text) {
    if (engine::ui::UILabel* l = label.Get()) l->SetText(text);
}
void PlaySound(const char* key) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerEffectOneShot(key, 1.0f);
}
}  // namespace

void LobbyUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "mListObj", mListObj);
    ctx.Bind(def, "StarBoxBtn", StarBoxBtn);
    ctx.Bind(def, "StarBoxCountLabel", StarBoxCountLabel);
    ctx.Bind(def, "starBoxNewLabel", starBoxNewLabel);
    ctx.Bind(def, "epRewardBtn", epRewardBtn);
    ctx.Bind(def, "epRewardLabel", epRewardLabel);
    ctx.Bind(def, "darumaNewLabel", darumaNewLabel);
    ctx.Bind(def, "musicNewLabel", musicNewLabel);
    ctx.Bind(def, "recolNewLabel", recolNewLabel);
    ctx.Bind(def, "GalleryNewLabel", GalleryNewLabel);
    ctx.Bind(def, "RouletteBtnLabel", RouletteBtnLabel);
    ctx.Bind(def, "RullNewIcon", RullNewIcon);
    ctx.Bind(def, "ArrowNewIcon", ArrowNewIcon);
    ctx.Bind(def, "DropDownList", DropDownList);
    ctx.Bind(def, "stageStartBtn", stageStartBtn);
    ctx.Bind(def, "nowStageLabel", nowStageLabel);
    ctx.Bind(def, "sCoin", sCoin);
    ctx.Bind(def, "mAdmissionAdd", mAdmissionAdd);
    ctx.Bind(def, "lobbyPlayerLeft", lobbyPlayerLeft);
    ctx.Bind(def, "lobbyPlayerRight", lobbyPlayerRight);
    ctx.Bind(def, "LeftTalkBox", LeftTalkBox);
    ctx.Bind(def, "RightTalkBox", RightTalkBox);
    ctx.Bind(def, "epProgressBar", epProgressBar);
    ctx.Bind(def, "gauge_ChNumLabel", gauge_ChNumLabel);
    ctx.Bind(def, "gauge_ChNameLabel", gauge_ChNameLabel);
    ctx.Bind(def, "lobby_AllClearLabel", lobby_AllClearLabel);
    ctx.Bind(def, "gauge_ProgressLabel", gauge_ProgressLabel);
    ctx.Bind(def, "msStageBtn", msStageBtn);
    ctx.Bind(def, "msDarumaBtnEpisode", msDarumaBtnEpisode);
    ctx.Bind(def, "msQuizBtnLabel", msQuizBtnLabel);
    ctx.Bind(def, "msMemory", msMemory);
    ctx.Bind(def, "msMusic", msMusic);
    ctx.Bind(def, "msHome", msHome);
    ctx.Bind(def, "msGallery", msGallery);
    ctx.Bind(def, "msShop", msShop);
}

std::vector<std::string> LobbyUI::RequiredPaths() const {
    return {"ListObj", "ListObj/StageList", "Gauge/Gauge"};
}

void LobbyUI::Awake() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // On a cold start the lobby only launches the application and stops here. mbColdStart makes
    // Start return too, so nothing is drawn from a manager that is not set up.
    if (!gm->mbApplicationStart) {
        mbColdStart = true;
        gm->ApplicationStart();
        return;
    }
    // The developer buttons exist only in a developer build.
    if (GameObject* dev = GetGameObject()->Find("Dev")) {
#ifdef TQ_DEV_BUILD
        dev->SetActive(true);
        // The story controller, kept across scenes from the first lobby on.
        if (!EpContoller::Instance()) GameObject::Create("EpContoller")->AddComponent<EpContoller>();
#else
        GameObject::Destroy(dev);
#endif
    }
    // Guards the steps below against a second run, which would empty the focus stack again and
    // repeat the entry decision.
    if (isinit) return;
    UIContainer::Awake();
    gm->InitLobby();
    // The stack is emptied before the push so that the lobby lies at its bottom. EntryDecision
    // comes after, since it can open a panel that belongs above the lobby.
    gm->ClearUIFocusStack();
    gm->PushUIFocus(GetGameObject());
    EntryDecision(*gm);
    isinit = true;
}

void LobbyUI::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm || mbColdStart) return;
    // 1. Badges.
    SetShown(darumaNewLabel, gm->IsEpReward() > 0);
    SetShown(starBoxNewLabel, gm->IsStarBoxCountPossible());
    SetShown(musicNewLabel, gm->Int_MusicUnlock() == 1);
    SetShown(recolNewLabel, gm->Int_EpUnlock() == 1);
    // 2. Every collider below the screen taps OnClick.
    SetChildBtn(GetGameObject());
    // 3.-5. Star box label, music, wobbles.
    SetStarBoxCountLabel();
    if (BgmLoader* bgm = BgmLoader::Instance()) bgm->GoLobby();
    if (gm->IsStarBoxCountPossible())
        RewardEffectOn(StarBoxBtn.Get());
    else
        RewardEffectOff(StarBoxBtn.Get());
    if (gm->IsEpReward() > 0)
        RewardEffectOn(epRewardBtn.Get());
    else
        RewardEffectOff(epRewardBtn.Get());
    SetText(epRewardLabel, std::to_string(gm->NowRewardChapter()));
    // 6. The ticket countdown.
    UIContainer::Start();
    // 7. Captions and the chapter totals.
    Localizing_Funtion();
    StarTotal100();
    // 8. The gauge as stored.
    SetGaugeChapterLabels();
    // The stored progress counts stages out of ten: 7 reads "7 / 10" and fills the bar to 0.7.
    SetText(gauge_ProgressLabel, std::to_string(gm->EpProgressValue()) + " / 10");
    if (engine::ui::UIProgressBar* bar = Gauge())
        bar->SetValue(static_cast<float>(gm->EpProgressValue()) * 0.1f);
    // 9. The roulette countdown, drawn at once.
    StartTimeTextLabelUpdate();
    // 10. Gallery badge, the menu folded, the coins.
    GalleryUINewLabelUpdate();
    if (GameObject* list = DropDownList.Get())
        if (auto* menu = list->GetComponent<DropDownMenuUI>()) menu->SetActiveFalse();
    // Marks the whole balance as already shown, so a later UpdateText rolls only coins gained from
    // here on.
    gm->SetiCoinDiff(gm->iCoin());
    SetText(sCoin, std::to_string(gm->iCoin()));
}

// The stage the start button offers: with 41 cleared it is 42, and once the last stage is cleared
// it stays at miMaxStageNo.
int LobbyUI::NextStage() const {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return 1;
    return gm->iClearLevel() < gm->miMaxStageNo ? gm->iClearLevel() + 1 : gm->miMaxStageNo;
}

// ---- Texts ----

void LobbyUI::UpdateText() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // iCoinDiff holds the balance last shown, despite its name. A gain rolls the label up; a spend
    // or an unchanged balance is written at once.
    if (gm->iCoin() - gm->iCoinDiff() > 0) {
        LobbyCoinUpdate(true);
    } else {
        gm->SetiCoinDiff(gm->iCoin());
        SetText(sCoin, std::to_string(gm->iCoin()));
    }
    Localizing_Funtion();
}

void LobbyUI::Localizing_Funtion() {
    SetText(msStageBtn, LM::GetMsg("Lobby_Start_Button"));
    SetText(msDarumaBtnEpisode, LM::GetMsg("Lobby_Chapter"));
    SetText(msQuizBtnLabel, LM::GetMsg("Lobby_QuizBtn"));
    SetText(msMemory, LM::GetMsg("Panel_ReCollection_Title"));
    SetText(msMusic, LM::GetMsg("Panel_Music_Title"));
    SetText(msHome, LM::GetMsg("Lobby_Title"));
    SetText(msGallery, LM::GetMsg("Panel_Gallery_Title"));
    SetText(msShop, LM::GetMsg("Popup_Coinshop_Title"));
    SetText(nowStageLabel, LM::GetMsg("Lobby_Start_Button") + " " + std::to_string(NextStage()));
    SetGaugeChapterLabels();
    SetText(lobby_AllClearLabel, LM::GetMsg("Lobby_Gauge_AllClear"));
}

void LobbyUI::SetGaugeChapterLabels() {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const std::string chapter = std::to_string(gm->Int_ChapterNumber());
    SetText(gauge_ChNumLabel, LM::GetMsg("Lobby_Chapter") + chapter);
    // The chapter number is part of the message key, so chapter 3 reads "ChapterName_3".
    SetText(gauge_ChNameLabel, LM::GetMsg("ChapterName_" + chapter));
}

// A random number between the two balances for one frame of the roll. The bounds are sorted, so
// callers may pass them in either order, and equal bounds come back without a draw.
int LobbyUI::RollValue(int from, int to) {
    if (from == to) return from;
    return engine::Random::Range(std::min(from, to), std::max(from, to));
}

void LobbyUI::LobbyCoinUpdate(bool plus) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const int coin = gm->iCoin();
    const int shown = gm->iCoinDiff();
    // Stored before the roll starts, not after it, so an UpdateText during the roll sees no
    // difference and does not start it again.
    gm->SetiCoinDiff(coin);
    // Only a gain is skipped when nothing changed; with `plus` false the roll runs even for equal
    // values.
    if (plus && coin == shown) return;
    RestartCoroutine("LobbyCoinUpdate",
                     plus ? Co_LobbyCoinUpdate(shown, coin) : Co_LobbyCoinUpdate(coin, shown));
}

engine::Routine LobbyUI::Co_LobbyCoinUpdate(int from, int to) {
    float counter = 0.0f;
    // The counter measures steps, not seconds: 3.0 in steps of 0.05 gives about 60 passes, each
    // with its own sound and a wait of 0.01 s.
    while (counter <= 3.0f) {
        PlaySound("Effect_GoldIncrease");
        SetText(sCoin, std::to_string(RollValue(from, to)));
        counter += 0.05f;
        co_await engine::WaitForSeconds(0.01);
    }
    // The profile is read again instead of using `to`: the balance may have moved during the roll,
    // and for a decrease `to` is the old, higher balance.
    if (const GameManager* gm = GameManager::Instance()) SetText(sCoin, std::to_string(gm->iCoin()));
}

// ---- Reward buttons ----

void LobbyUI::SetStarBoxCountLabel() {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return;
    SetText(StarBoxCountLabel,
            std::to_string(gm->StarBoxCount()) + "/" + std::to_string(gm->GetStarBoxGoalCount()));
    SetShown(starBoxNewLabel, gm->IsStarBoxCountPossible());
}

// Runs the button's wobble by enabling all its tweeners. Only the episode reward button brings its
// badge along; the star box badge is set by SetStarBoxCountLabel.
void LobbyUI::RewardEffectOn(GameObject* button) {
    if (!button) return;
    for (engine::ui::UITweener* t : button->GetComponents<engine::ui::UITweener>()) t->SetEnabled(true);
    if (button == epRewardBtn.Get()) SetShown(darumaNewLabel, true);
}

void LobbyUI::RewardEffectOff(GameObject* button) {
    if (!button) return;
    for (engine::ui::UITweener* t : button->GetComponents<engine::ui::UITweener>()) t->SetEnabled(false);
    // A disabled tweener leaves the button wherever the wobble had taken it, so the scale and
    // rotation are put back by hand.
    button->SetLocalScale({1, 1, 1});
    button->SetLocalRotation({0, 0, 0});
    if (button == epRewardBtn.Get()) SetShown(darumaNewLabel, false);
}

void LobbyUI::EpRewardUpdate(bool epControl) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // False means a chapter reward was taken: the reward moves on to the next chapter and the
    // label follows. True only checks the button's state again.
    if (!epControl) {
        gm->SetNowRewardChapter(gm->NowRewardChapter() + 1);
        if (engine::ui::UILabel* l = epRewardLabel.Get()) {
            l->SetEnabled(false);
            l->SetText(std::to_string(gm->NowRewardChapter()));
            l->SetEnabled(true);
        }
    }
    // Asked after the advance, so the wobble reflects what is still waiting and not the reward
    // just taken.
    if (gm->IsEpReward() > 0)
        RewardEffectOn(epRewardBtn.Get());
    else
        RewardEffectOff(epRewardBtn.Get());
}

// Starts or stops only the star box's wobble; its badge and rotation are left alone.
void LobbyUI::StarBoxAni(bool enable) {
    GameObject* button = StarBoxBtn.Get();
    if (!button) return;
    for (engine::ui::UITweener* t : button->GetComponents<engine::ui::UITweener>()) t->SetEnabled(enable);
    if (!enable) button->SetLocalScale({1, 1, 1});
}

// ---- Chapter totals and gauge ----

void LobbyUI::StarTotal100() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    std::array<int, 30> totals{};
    const int clear = gm->iClearLevel();
    StageProgressStore& stars = gm->StoredStageProgress();
    for (int c = 1; c <= static_cast<int>(totals.size()) && 100 * (c - 1) + 1 <= clear; ++c) {
        int sum = 0;
        // The last chapter is cut at the cleared level, and a stage without a stored result adds
        // 0.
        for (int s = 100 * (c - 1) + 1; s <= std::min(100 * c, clear); ++s)
            sum += stars.StoredStars(s).value_or(0);
        totals[static_cast<size_t>(c - 1)] = sum;
    }
    gm->SetStarTotal_100Stage(totals);
}

// The bound object is only the parent; the bar itself sits on its child "Gauge". Null when any
// link is missing, so callers check it.
engine::ui::UIProgressBar* LobbyUI::Gauge() const {
    GameObject* bar = epProgressBar.Get();
    GameObject* gauge = bar ? bar->Find("Gauge") : nullptr;
    return gauge ? gauge->GetComponent<engine::ui::UIProgressBar>() : nullptr;
}

// Moves the gauge from the progress last stored to the present one. The branches below separate a
// finished story, a partly played episode and an episode just completed.
void LobbyUI::UpdateEpProgressBar() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    SetGaugeChapterLabels();
    engine::ui::UIProgressBar* bar = Gauge();
    // The bar first takes the old stored value, so the animation starts where the player last saw
    // it.
    if (bar) bar->SetValue(static_cast<float>(gm->EpProgressValue()) * 0.1f);
    const int clear = gm->iClearLevel();
    const int r = clear % 10;
    SetShown(gauge_ChNumLabel, true);
    // With every episode finished the all-clear text replaces the chapter name, and nothing is
    // animated.
    if (gm->Int_IsEpAllEnd() == 1) {
        SetShown(gauge_ChNameLabel, false);
        SetShown(lobby_AllClearLabel, true);
        return;
    }
    SetShown(gauge_ChNameLabel, true);
    SetShown(lobby_AllClearLabel, false);
    // 47 cleared stages give r = 7 and a target of 0.7. The test for fewer than 10 lets a new
    // player with 0 cleared stages take this branch, with a target of 0, instead of counting as a
    // completed episode.
    if (r != 0 || clear < 10) {
        gm->SetEpProgressValue(r);
        // At 50 cleared stages r is 0, so the bar fills to 1.0 instead. A stored progress of 0
        // means that fill has already played and it is skipped.
        RestartCoroutine("EpMoveGauge", EpMoveGauge(r, static_cast<float>(r) * 0.1f));
    } else if (gm->EpProgressValue() > 0) {
        // Any value above 0 marks the full fill as still due. EpMoveGauge stores 0 once the bar is
        // full, so a fill cut short plays again on the next call.
        gm->SetEpProgressValue(1);
        RestartCoroutine("EpMoveGauge", EpMoveGauge(r, 1.0f));
    }
}

engine::Routine LobbyUI::EpMoveGauge(int r, float target) {
    SetText(gauge_ProgressLabel, std::to_string(r) + " / 10");
    // Steps of 0.01 stop within a rounding step of the target.
    constexpr float kStep = 0.01f;
    // The bar is looked up on every step, so the loop ends by itself if the bar disappears during
    // a wait.
    while (engine::ui::UIProgressBar* bar = Gauge()) {
        // A bar already at or above the target stops at once; this loop never moves it down.
        if (bar->Value() >= target - kStep * 0.5f) break;
        bar->SetValue(std::min(target, bar->Value() + kStep));
        co_await engine::WaitForSeconds(0.01);
    }
    GameManager* gm = GameManager::Instance();
    // Only a full bar goes on to the reset below. After the very last stage it stays full, because
    // no next episode follows.
    if (!gm || target < 1.0f || gm->iClearLevel() == gm->miMaxStageNo) co_return;
    // Stored before the pause, so leaving the lobby during it does not replay the fill. The labels
    // are read again afterwards because the chapter may have advanced.
    gm->SetEpProgressValue(0);
    co_await engine::WaitForSeconds(0.7);
    SetGaugeChapterLabels();
    if (engine::ui::UIProgressBar* bar = Gauge()) bar->SetValue(0.0f);
}

// ---- Badges and countdown ----

void LobbyUI::GalleryUINewLabelUpdate() {
    if (const GameManager* gm = GameManager::Instance()) SetShown(GalleryNewLabel, gm->NoGetGelleryReward());
}

// Whole hours and minutes, with the leftover seconds dropped: 5430 gives "01H  30M", and anything
// under a minute gives "00H  00M".
std::string LobbyUI::SpinTimeText(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02dH  %02dM", seconds / 3600, (seconds % 3600) / 60);
    return text;
}

void LobbyUI::StartTimeTextLabelUpdate() {
    // Stopping the old loop first keeps a single one running and redraws the text now instead of
    // after its current wait.
    StopCoroutine("TimeText");
    StartCoroutine("TimeText", TimeText());
}

// Runs for as long as the game manager exists, switching between the countdown of a used spin and
// the ready caption with its badge.
engine::Routine LobbyUI::TimeText() {
    for (;;) {
        const GameManager* gm = GameManager::Instance();
        if (!gm) co_return;
        if (gm->isUseSpin()) {
            SetShown(RouletteBtnLabel, true);
            SetShown(RullNewIcon, false);
            TotalTime = SpinTimeText(gm->SpinTimeCount());
            SetText(RouletteBtnLabel, TotalTime);
            // The text shows nothing finer than minutes, so one redraw a minute is enough. The
            // ready branch checks every second, so a spin just used soon turns into a countdown.
            co_await engine::WaitForSecondsRealtime(60.0);
        } else {
            SetText(RouletteBtnLabel, LM::GetMsg("Lobby_RoulletteBtn"));
            SetShown(RullNewIcon, true);
            co_await engine::WaitForSecondsRealtime(1.0);
        }
    }
}

// ---- Games service and advertisement ----

void LobbyUI::ShowGoogleAchieveUI() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Without a login the tap starts one instead, passing along which screen was asked for; the
    // leaderboard below works the same way.
    if (gm->GoogleLogInCheck())
        services::Services::Games().ShowAchievements();
    else
        gm->TryGoogleLogIn(static_cast<int>(eLogInType::Achieve));
}

void LobbyUI::ShowGoogleLeaderBoardUI() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (gm->GoogleLogInCheck())
        services::Services::Games().ShowLeaderboard(GameManager::LeaderboardId());
    else
        gm->TryGoogleLogIn(static_cast<int>(eLogInType::LeaderBoard));
}

void LobbyUI::OKAd() {
    AdmobManager* ads = AdmobManager::Instance();
    if (!ads) {
        engine::LogError("OKAd: no advertisement manager; no video shown");
        return;
    }
    // The video can outlast this screen, so the reward callback keeps a handle and does nothing
    // once the lobby is gone.
    engine::Ref<LobbyUI> me(this);
    ads->ShowRewardAD(
        [me] {
            if (LobbyUI* lobby = me.Get()) lobby->AddGoldAfterADs();
        },
        GetGameObject());
}

void LobbyUI::AddGoldAfterADs() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // iCoinDiff is left as it was, so UpdateText finds a difference of at least these 100 coins
    // and rolls the label up, provided the old balance was fully shown.
    gm->SetiCoin(gm->iCoin() + 100);
    gm->SetiAdTime();
    UpdateText();
}

#ifdef TQ_DEV_BUILD
// Changes only the balance; the label follows at the next UpdateText, rolling for a gain and
// jumping for a negative value.
void LobbyUI::GetCoin(int value) {
    if (GameManager* gm = GameManager::Instance()) gm->SetiCoin(gm->iCoin() + value);
}
#endif
