#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/UIContainer.h"
#include "game/ingame/BoostBadges.h"

namespace engine::ui {
class UILabel;
class UISprite;
}  // namespace engine::ui

// The end of every stage ("Prefabs/UI/ResultPopup"). A clear stores the best stars, feeds the star box
// and the first-clear streak, reports the clear, gives the ticket back and shows the stars and the
// rolling score with the way forward (Next, the episode it opened, or the lobby after the last stage).
// A failure reports it, ends the streak and offers a retry with the boosts. Both save to the cloud.
class ResultPopupUI : public UIContainer {
  public:
    using ResultCallback = Callback;
    using OptionCallback = Callback;

    ResultCallback mRetryCallBack, mNextCallBack;
    OptionCallback mCloseCallBack;
    engine::Ref<engine::GameObject> ADGoldBtn;
    engine::Ref<engine::ui::UILabel> Label_RewardGold;
    engine::Ref<engine::ui::UILabel> sStage, sScore, sBoostLabel, sFailText, sNextStageLabel,
        sEpisodeOpenLabel, sGotoLobbyLabel, sTryAgainLabel;
    engine::Ref<engine::ui::UILabel> oLab_Score;
    engine::Ref<engine::GameObject> Deco_Win, Deco_Lose;
    engine::Ref<engine::GameObject> Btn_Next, Btn_Retry, Btn_Close, Btn_Episode, Btn_Lobby;
    // BoostBack, BoostSelect and BoostCntLabel of "Icon1".."Icon3".
    BoostBadges mBoosts;
    std::array<bool, 3> OpenBoostShop{}, Boost{};
    std::array<engine::Ref<engine::ui::UISprite>, 3> oImg_Star;
    std::array<engine::Ref<engine::GameObject>, 3> oGObj_Star, oGObj_StarWhite;
    engine::Ref<engine::GameObject> ADGr;

    // Fills the popup and runs the whole result bookkeeping once.
    void Show(ResultCallback RetryCallback, ResultCallback NextCallback, OptionCallback CloseCallback);
    // The boost shop bought boost i while this popup is open.
    void ResultSetAfterBuyBoost(int i);
    // StarCollect when one chapter's stored bests add up to exactly 300.
    void Check_ChapterStar();
    void ClickStartBtn();
    void ClickNextButton();
    void ClickCloseButton();
    void OnClickStarBox();
    // The advertisement's reward on a clear: the 110 coins it counts up are credited.
    void RewardGold();

    // The lowest value of the score roll for a score.
    static int ScoreRollFloor(int score);
    // The device language's English name without blanks ("Japanese", "Korean", ..., "Unknown").
    static std::string SystemLanguageName();

    void Start() override;
    void OnBackKey() override;
    void OnClick(engine::GameObject* clicked) override;
    void ChangeLanguage() override;
    void UpdateData() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    void ShowClear(int n);
    void ShowFail(int n);
    void StoreBestStars(int n, int s);
    void ToggleBoost(int i);
    bool StarBoxOpen() const;
    void CB_Close();
    engine::Routine ShowScore_Gold(bool noGold);
    engine::Routine PopStar();
    engine::Routine UpdateScore();
    engine::Routine UpdateGoldText();
    int mStars = 0;
    engine::GameObject* mGoalGrid = nullptr;
};
