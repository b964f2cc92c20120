#pragma once
#include <array>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/UIContainer.h"
#include "game/lobby/LobbyScreen.h"

class GameManager;
namespace engine::ui {
class UILabel;
class UIProgressBar;
}  // namespace engine::ui

// The lobby screen on "UI Root/LobbyUI" of the "Lobby" scene (template "Prefabs/UI/LobbyUI"): the coin
// and ticket bars, the start button with the next stage, the chapter gauge, the reward and roulette
// buttons with their badges, the menu buttons, the two characters with their talk bubbles and the list
// holder with the chapter and stage lists. Every tap is routed by the tapped object's name (OnClick).
// A cold start straight into the lobby goes through the start-up scenes first. Operations in
// LobbyUI.cpp, the tap table and the back key in LobbyUIClicks.cpp.
class LobbyUI : public UIContainer, public LobbyScreen {
  public:
    // Bound fields (template paths from the screen's root).
    engine::Ref<engine::GameObject> mListObj;
    engine::Ref<engine::GameObject> StarBoxBtn;
    engine::Ref<engine::ui::UILabel> StarBoxCountLabel;
    engine::Ref<engine::GameObject> starBoxNewLabel;
    engine::Ref<engine::GameObject> epRewardBtn;
    engine::Ref<engine::ui::UILabel> epRewardLabel;
    engine::Ref<engine::GameObject> darumaNewLabel;
    engine::Ref<engine::GameObject> musicNewLabel;
    engine::Ref<engine::GameObject> recolNewLabel;
    engine::Ref<engine::GameObject> GalleryNewLabel;
    engine::Ref<engine::ui::UILabel> RouletteBtnLabel;
    engine::Ref<engine::GameObject> RullNewIcon;
    engine::Ref<engine::GameObject> ArrowNewIcon;
    engine::Ref<engine::GameObject> DropDownList;
    engine::Ref<engine::GameObject> stageStartBtn;
    engine::Ref<engine::ui::UILabel> nowStageLabel;
    engine::Ref<engine::ui::UILabel> sCoin;
    engine::Ref<engine::GameObject> mAdmissionAdd;
    engine::Ref<engine::GameObject> lobbyPlayerLeft;
    engine::Ref<engine::GameObject> lobbyPlayerRight;
    engine::Ref<engine::GameObject> LeftTalkBox;
    engine::Ref<engine::GameObject> RightTalkBox;
    engine::Ref<engine::GameObject> epProgressBar;
    engine::Ref<engine::ui::UILabel> gauge_ChNumLabel;
    engine::Ref<engine::ui::UILabel> gauge_ChNameLabel;
    engine::Ref<engine::ui::UILabel> lobby_AllClearLabel;
    engine::Ref<engine::ui::UILabel> gauge_ProgressLabel;
    engine::Ref<engine::ui::UILabel> msStageBtn;
    engine::Ref<engine::ui::UILabel> msDarumaBtnEpisode;
    engine::Ref<engine::ui::UILabel> msQuizBtnLabel;
    engine::Ref<engine::ui::UILabel> msMemory;
    engine::Ref<engine::ui::UILabel> msMusic;
    engine::Ref<engine::ui::UILabel> msHome;
    engine::Ref<engine::ui::UILabel> msGallery;
    engine::Ref<engine::ui::UILabel> msShop;

    // Reward icons fly across the lobby: every tap is ignored.
    bool isPlayingItemEffect = false;
    // The creation hook has made its entry decision.
    bool isinit = false;
    // Reused buffer of the countdown text.
    std::string TotalTime;

    // Creation hook: a cold start goes through the start-up scenes; else the lobby starts and makes its
    // entry decision: the opening story on a first visit, the episode comic of a cleared episode, else
    // the daily-reward step (OnclickDialog).
    void Awake() override;
    // First frame: badges, bindings, labels, music, gauge and countdown.
    void Start() override;
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;

    // Coin label (a roll when coins were added) and captions.
    void UpdateText() override;
    void Localizing_Funtion();
    // The lobby takes taps now: the curtain is up, no reward icons fly, the unlock sequence does not
    // wait and the lobby holds the focus. The lists' rows and cells ask it too.
    static bool TakesTaps();
    // The next stage: iClearLevel + 1, at most the last stage.
    int NextStage() const;
    // The coin roll (timed): with plus from iCoinDiff up to iCoin, else from iCoin to iCoinDiff.
    void LobbyCoinUpdate(bool plus);
    void SetStarBoxCountLabel();
    void RewardEffectOn(engine::GameObject* button);
    void RewardEffectOff(engine::GameObject* button);
    void EpRewardUpdate(bool epControl);
    void StarBoxAni(bool enable);
    // The star totals of every chapter of 100 stages up to iClearLevel.
    void StarTotal100();
    void UpdateEpProgressBar();
    void GalleryUINewLabelUpdate();
    void StartTimeTextLabelUpdate();
    void ShowGoogleAchieveUI();
    void ShowGoogleLeaderBoardUI();
    void OKAd();
    void AddGoldAfterADs();

    // ---- Entry (LobbyEntry.cpp) ----
    // isDialog := true, the texts, then the daily-reward step: 1.5 s while reward icons fly, 0.1 s, then
    // the attendance check (which opens the attendance popup or starts the lobby dialogue).
    void OnclickDialog();
    // The talk start of this entry (LobbyTalk::StartLobby).
    void StartLobbyDialog();
    // The episode-unlock sequence, run by the talk start before the greeting.
    engine::Routine UnlockPopUp();
    // Taps are held while reward icons fly: isPlayingItemEffect for 0.7 s.
    void HoldTapsForItemEffect();
    // A step of this entry is still to run (the decision, the daily-reward step, the attendance, the
    // talk start or the unlock sequence); false once the lobby is left to the player, or waits on a
    // story panel the entry opened.
    bool EntryWaiting() const;
    // The last stage of the current episode: chapter x 100 + episode x 10 - 100.
    static int EpisodeLastStage(int chapter, int episode);
#ifdef TQ_DEV_BUILD
    void GetCoin(int value);
#endif

    // The roulette label's text while the spin is used: "{0}H  {1}M" with hours and minutes of
    // `seconds`, each two digits.
    static std::string SpinTimeText(int seconds);
    // A value drawn uniformly between two bounds in either order, the upper one excluded; the value
    // itself when they are equal.
    static int RollValue(int from, int to);

    // The coin display and the advertisement button after a coin reward.
    void RefreshADUI() override {
        UpdateText();
    }

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    void EntryDecision(GameManager& gm);
    engine::Routine WaitEpPanel();
    engine::Routine Co_DailyReward();
    engine::Routine Co_HoldTaps();
    void PlayUnlockSound();
    enum class Entry { Deciding, Story, Comic, DailyReward, Talk, Idle };
    Entry mEntry = Entry::Deciding;
    void SetGaugeChapterLabels();
    engine::ui::UIProgressBar* Gauge() const;
    engine::Routine TimeText();
    engine::Routine EpMoveGauge(int r, float target);
    engine::Routine Co_LobbyCoinUpdate(int from, int to);
    bool mbColdStart = false;
};
