/*
 * Shows how a stage ended and, on a clear, records the progress it earned. Show finds the child
 * objects, hides what depends on the outcome, and hands over to ShowClear or ShowFail, which
 * switch on their own parts and start the star and score coroutines. StoreBestStars updates the
 * best stars and the counters that depend on them. After a failure the boost icons can be armed
 * for a retry, with Boost holding the choice until ClickStartBtn uses it. The other ways out copy
 * their callback, close the popup and then run it.
 */
#include "game/ingame/ResultPopupUI.h"

#include <algorithm>
#include <locale>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "engine/TemplateContext.h"
#include "game/core/FakeLoading.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/VoiceManager.h"
#include "game/data/LM.h"
#include "game/data/StageTable.h"
#include "game/ingame/FieldUI.h"
#include "game/ingame/PopupSteps.h"
#include "platform/Device.h"
#include "services/Services.h"
#include "ui/UIGrid.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using engine::GameObject;

namespace {
constexpr const char* kStars = "Popup/Top/Deco_Win/Stars/Star";
constexpr const char* kParticles = "Popup/Top/Deco_Win/StarsParticles/Particles Star";
constexpr const char* kGoalGrid = "Popup/Top/Deco_Win/GoalClear/Grid";
constexpr const char* kBoosts = "Popup/Top/Deco_Lose/Boost";
constexpr const char* kIcon = "Prefabs/UI/Icon";
// The coins the advertisement on a clear counts up to and credits.
constexpr int kAdGold = 110;

using popupsteps::PlaySound;
using popupsteps::SetMsg;

void SetActive(const engine::Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.Get()) g->SetActive(on);
}
void ShowLabel(const engine::Ref<engine::ui::UILabel>& l, bool on) {
    if (auto* label = l.Get()) label->GetGameObject()->SetActive(on);
}
void Voice(const char* key) {
    if (VoiceManager* v = VoiceManager::Instance()) v->Play_Voice(key, 1.0f);
}
}  // namespace

void ResultPopupUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "ADGoldBtn", ADGoldBtn);
    ctx.Bind(def, "Label_RewardGold", Label_RewardGold);
    ctx.Bind(def, "sStage", sStage);
    ctx.Bind(def, "sScore", sScore);
    ctx.Bind(def, "sBoostLabel", sBoostLabel);
    ctx.Bind(def, "sFailText", sFailText);
    ctx.Bind(def, "sNextStageLabel", sNextStageLabel);
    ctx.Bind(def, "sEpisodeOpenLabel", sEpisodeOpenLabel);
    ctx.Bind(def, "sGotoLobbyLabel", sGotoLobbyLabel);
    ctx.Bind(def, "sTryAgainLabel", sTryAgainLabel);
    ctx.Bind(def, "Deco_Win", Deco_Win);
    ctx.Bind(def, "Deco_Lose", Deco_Lose);
    ctx.Bind(def, "Btn_Next", Btn_Next);
    ctx.Bind(def, "Btn_Retry", Btn_Retry);
    ctx.Bind(def, "Btn_Close", Btn_Close);
    ctx.Bind(def, "Btn_Episode", Btn_Episode);
    ctx.Bind(def, "Btn_Lobby", Btn_Lobby);
}

std::vector<std::string> ResultPopupUI::RequiredPaths() const {
    std::vector<std::string> paths = {kGoalGrid,
                                      "Popup/Button/ADGroup",
                                      "Popup/Center/YourScoreAmountText",
                                      std::string(kBoosts) + "/Icon1/Badge/Count",
                                      std::string(kBoosts) + "/Icon2/Badge/Count",
                                      std::string(kBoosts) + "/Icon3/Badge/Count"};
    // The numbers run from 1 to 3 and build the same paths that Show looks up, such as "Star1",
    // "Particles Star1" and "Particles Star1 White". Both places must change together.
    for (int i = 1; i <= 3; ++i) {
        paths.push_back(kStars + std::to_string(i));
        paths.push_back(kParticles + std::to_string(i));
        paths.push_back(kParticles + std::to_string(i) + " White");
    }
    return paths;
}

// Lower bound for the random numbers shown while the score rolls. From three digits on it is a
// power of ten with one digit fewer than the score has, so 345 gives 10 and 12345 gives 1000.
// Scores up to 9 give 0, and 10 to 99 give 1. Zero and negative scores leave at the first test.
int ResultPopupUI::ScoreRollFloor(int score) {
    if (score <= 9) return 0;
    if (score <= 99) return 1;
    int digits = 0;
    for (int s = score; s > 0; s /= 10) ++digits;
    int floor = 1;
    for (int i = 0; i < digits - 2; ++i) floor *= 10;
    return floor;
}

std::string ResultPopupUI::SystemLanguageName() {
    const std::string name = platform::Device::Culture().name();
    // Cuts the locale name at its country, encoding or variant: "ko_KR.UTF-8" becomes "ko". A name
    // without these marks is kept whole, because substr accepts npos as a length.
    const std::string lang = name.substr(0, name.find_first_of("_.@"));
    if (lang == "ja") return "Japanese";
    if (lang == "ko") return "Korean";
    if (lang == "en") return "English";
    if (lang == "zh") {
        // Chinese needs the country as well, so the full name is searched: "zh_TW" and "zh_HK" are
        // traditional, any other is simplified.
        const bool traditional = name.find("TW") != std::string::npos || name.find("HK") != std::string::npos;
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    if (lang == "fr") return "French";
    if (lang == "de") return "German";
    if (lang == "es") return "Spanish";
    return "Unknown";
}

void ResultPopupUI::ChangeLanguage() {
    GameManager* gm = GameManager::Instance();
    SetMsg(sStage, "Lobby_Start_Button");
    SetMsg(sScore, "Game_Score");
    if (gm && gm->mGameState != GameState::ResultClear) SetMsg(sBoostLabel, "Popup_StartPopup_Center");
    SetMsg(sFailText, "Popup_Result_StageFail_Label");
    SetMsg(sTryAgainLabel, "Popup_Result_TryAgainBtn");
    SetMsg(sNextStageLabel, "Popup_Result_NextStageBtn");
    SetMsg(sEpisodeOpenLabel, "Popup_Result_EpisodeOpenBtn");
    SetMsg(sGotoLobbyLabel, "Popup_Result_GotoLobbyBtn");
    UIContainer::ChangeLanguage();
}

void ResultPopupUI::Show(ResultCallback RetryCallback, ResultCallback NextCallback,
                         OptionCallback CloseCallback) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    ShowInit(150, true);
    if (FakeLoading* curtain = engine::Registered<FakeLoading>::Get()) curtain->isLoading = true;

    mRetryCallBack = std::move(RetryCallback);
    mNextCallBack = std::move(NextCallback);
    mCloseCallBack = std::move(CloseCallback);
    // The stars and their particles are looked up by path, and a missing one leaves a null handle
    // that later steps skip. This has to come before the reset below, which works through these
    // handles.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject* star = Find(kStars + n);
        oImg_Star[static_cast<size_t>(i)] = star ? star->GetComponent<engine::ui::UISprite>() : nullptr;
        oGObj_Star[static_cast<size_t>(i)] = Find(kParticles + n);
        oGObj_StarWhite[static_cast<size_t>(i)] = Find(kParticles + n + " White");
    }
    GameObject* score = Find("Popup/Center/YourScoreAmountText");
    oLab_Score = score ? score->GetComponent<engine::ui::UILabel>() : nullptr;
    ADGr = Find("Popup/Button/ADGroup");
    mGoalGrid = Find(kGoalGrid);
    mBoosts.Find(Find(kBoosts));
    if (auto* l = oLab_Score.Get()) l->SetText("");
    if (auto* l = Label_RewardGold.Get()) l->SetText("");

    // Starts from a state with both decorations and the buttons hidden, so the two outcomes need
    // only switch on what they show.
    SetActive(Deco_Win, false);
    SetActive(Deco_Lose, false);
    for (auto* b : {&Btn_Next, &Btn_Retry, &Btn_Close, &Btn_Episode, &Btn_Lobby}) SetActive(*b, false);
    for (int i = 0; i < 3; ++i) {
        if (auto* s = oImg_Star[static_cast<size_t>(i)].Get()) {
            s->SetSpriteName("Clear_StarGrey");
            // The sprite stays disabled until PopStar reveals it, even after ShowClear has
            // coloured it.
            s->SetEnabled(false);
        }
        SetActive(oGObj_Star[static_cast<size_t>(i)], false);
        SetActive(oGObj_StarWhite[static_cast<size_t>(i)], false);
    }

    const int n = gm->miStageNo;
    if (gm->mGameState == GameState::ResultClear)
        ShowClear(n);
    else
        ShowFail(n);
    // Comes after the outcome has been handled, so the save includes the new stars and counters.
    gm->ResetNoMovesCount();
    gm->SaveToCloud();
}

// Only an improvement changes anything; an equal or lower result, 0 stars included, returns early.
// The star box receives just the gain: a first clear with 2 stars adds 2, and raising 1 star to 3
// adds 2 more.
void ResultPopupUI::StoreBestStars(int n, int s) {
    GameManager& gm = *GameManager::Instance();
    StageData* row = gm.mStageTable ? gm.mStageTable->Get(n) : nullptr;
    const std::optional<int> stored = gm.StoredStageProgress().StoredStars(n);
    // The best is the higher of the row and the stored value: the row may still be 0 when the lobby
    // list has not filled it, and a stale 0 must not lower a stored best.
    const int b = std::max(row ? row->miStarNum : 0, stored.value_or(0));
    if (s <= b) return;
    gm.SetStageBestStars(n, s, gm.StoredStageProgress());
    // No star before means a first clear, which also raises the continue counter and, when it
    // catches up, its maximum. Replays of a cleared stage do not touch that counter.
    if (b < 1) {
        gm.SetStarBoxCount(gm.StarBoxCount() + s);
        if (!stored || *stored < 1) {
            gm.SetContinueStage(gm.ContinueStage() + 1);
            if (gm.ContinueStage() >= gm.MaxContinueStage()) gm.SetMaxContinueStage(gm.ContinueStage());
        }
    } else {
        gm.SetStarBoxCount(gm.StarBoxCount() + s - b);
    }
    // Must follow SetStageBestStars, since the sums are meant to include the stars just earned.
    Check_ChapterStar();
}

void ResultPopupUI::ShowClear(int n) {
    GameManager& gm = *GameManager::Instance();
    // The stars of this play, once the shown score has settled on the earned one.
    mStars = gm.GetStarCount();
    StoreBestStars(n, mStars);
    gm.SavePlusDisBlock();

    // The stage id joins language and number, for example "Korean_12". ShowFail builds it the same
    // way, so clears and failures of one stage can be matched.
    const std::string stageId = SystemLanguageName() + "_" + std::to_string(n);
    auto& analytics = services::Services::AnalyticsAndPush();
    analytics.LogEvent("StageClear", {{"StageID", stageId}});
    analytics.LogEvent("ScoreMoveLog", {{"Log", "Stage : " + std::to_string(n) +
                                                    "_Score : " + std::to_string(gm.miStageScore) +
                                                    "_MyMoveCount : " + std::to_string(gm.logMoveCount)}});

    if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM();
    PlaySound("Effect_StageClearPopup");
    SetActive(Deco_Win, true);
    if (auto* l = sStage.Get()) l->SetText(LM::GetMsg("Lobby_Start_Button") + "  " + std::to_string(n));
    ShowLabel(sScore, true);
    ShowLabel(oLab_Score, true);
    SetMsg(sScore, "Game_Score");
    SetMsg(sNextStageLabel, "Popup_Result_NextStageBtn");
    SetMsg(sEpisodeOpenLabel, "Popup_Result_EpisodeOpenBtn");
    SetMsg(sGotoLobbyLabel, "Popup_Result_GotoLobbyBtn");
    SetActive(Btn_Close, true);
    // The advertisement group only while a rewarded video is there to show (none on the desktop).
    SetActive(ADGr, services::Services::Ads().IsLoaded());

    // The stage that opens the current episode: chapter 2 and episode 3 give (2 - 1) * 100 + 3 *
    // 10 = 130.
    const int storyStage = (gm.Int_ChapterNumber() - 1) * 100 + gm.Int_EpisodeNumber() * 10;
    // Exactly one of the three buttons is switched on. The episode button comes first and sets its
    // flag at once, so it is offered only while that flag is 0. The last stage gets the lobby
    // button because no next stage follows.
    if (n == storyStage && gm.Int_EpFirstLook() == 0 && gm.Int_IsEpAllEnd() != 1) {
        gm.SetInt_EpFirstLook(1);
        SetActive(Btn_Episode, true);
    } else if (n >= gm.miMaxStageNo) {
        SetActive(Btn_Lobby, true);
    } else {
        SetActive(Btn_Next, true);
    }

    // mStars has to be set before this, because PopStar reads it. The colouring below can follow,
    // since PopStar waits before it reveals the first star.
    RestartCoroutine("ShowScore_Gold", ShowScore_Gold(false));
    for (int i = 0; i < mStars && i < 3; ++i) {
        if (auto* s = oImg_Star[static_cast<size_t>(i)].Get()) s->SetSpriteName("Clear_StarYellow");
        SetActive(oGObj_Star[static_cast<size_t>(i)], true);
        SetActive(oGObj_StarWhite[static_cast<size_t>(i)], true);
    }
    // The lobby list centres on the next stage, and stays on the last one after it.
    gm.SetRecentStageNum(std::min(n + 1, std::max(gm.miMaxStageNo, 1)));

    const StageData* row = gm.mStageTable ? gm.mStageTable->Get(n) : nullptr;
    const int best = row ? row->miStarNum : 0;
    // Voice and achievement follow the best count in the table row, not mStars, so a replay with 1
    // star on a stage whose row holds 3 uses the third voice. The range test also keeps the index
    // within the array.
    if (best >= 1 && best <= 3) {
        const char* voices[] = {"Voice_Clear_Star_1", "Voice_Clear_Star_2", "Voice_Clear_Star_3"};
        Voice(voices[best - 1]);
        gm.UnlockAchievement(static_cast<int>(AchieveState::GetStar), best);
    }

    // Adds one icon for each mission of the stage, up to three. Empty slots are skipped, but slot
    // keeps counting, so it still matches the values in miM_Value.
    if (mGoalGrid) {
        const auto& kinds = gm.mCurMapData.m_ListMissionType;
        for (int slot = 0; slot < static_cast<int>(kinds.size()) && slot < 3; ++slot) {
            const auto type = static_cast<MissionType>(kinds[static_cast<size_t>(slot)]);
            if (type == MissionType::None) continue;
            GameObject* icon = GameObject::Instantiate(kIcon, mGoalGrid);
            if (!icon) continue;
            // A colour mission takes the sprite of the block its value names; the others have an
            // icon of their own.
            std::string sprite =
                type == MissionType::DisColor
                    ? gm.GetBlockSpriteNameByType(
                          static_cast<BlockType>(gm.mCurMapData.miM_Value[static_cast<size_t>(slot)]),
                          SBlockType::None)
                    : FieldUI::GetMissionIconName(type, slot);
            if (auto* s = icon->GetComponentInChildren<engine::ui::UISprite>()) s->SetSpriteName(sprite);
        }
        // Repositioned once after the loop, when the icons are all in place.
        if (auto* grid = mGoalGrid->GetComponent<engine::ui::UIGrid>()) grid->Reposition();
    }

    gm.Admission_CreateOrEmpoly(true);
}

void ResultPopupUI::ShowFail(int n) {
    GameManager& gm = *GameManager::Instance();
    if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM();
    PlaySound("Effect_StageFailPopup");
    gm.UnlockAchievement(static_cast<int>(AchieveState::StageFail), 0);
    if (VoiceManager* v = VoiceManager::Instance()) v->GameFail(engine::Random::Range(1, 3), 1.0f);

    SetActive(Deco_Lose, true);
    SetActive(ADGr, false);
    ShowLabel(sScore, false);
    ShowLabel(oLab_Score, false);
    SetMsg(sFailText, "Popup_Result_StageFail_Label");
    SetMsg(sTryAgainLabel, "Popup_Result_TryAgainBtn");
    SetActive(Btn_Close, true);
    SetActive(Btn_Retry, true);
    SetActive(ADGoldBtn, false);

    services::Services::AnalyticsAndPush().LogEvent(
        "StageFail", {{"StageID", SystemLanguageName() + "_" + std::to_string(n)}});
    if (auto* l = sStage.Get()) l->SetText(LM::GetMsg("Lobby_Start_Button") + "  " + std::to_string(n));
    SetMsg(sScore, "Game_Score");

    // A failure ends the run of first clears that StoreBestStars counts; the maximum is left
    // alone.
    gm.SetContinueStage(0);
    RestartCoroutine("ShowScore_Gold", ShowScore_Gold(true));
    gm.SetRecentStageNum(n);

    // Every retry choice starts unarmed, with no shop visit pending. A boost the player does not
    // own gets the empty look, and the others show their number.
    for (int i = 0; i < 3; ++i) {
        Boost[static_cast<size_t>(i)] = false;
        OpenBoostShop[static_cast<size_t>(i)] = false;
        mBoosts.SetBack(i, "button8");
        const int owned = gm.GetBoostNum(i);
        if (owned < 1) {
            mBoosts.None(i);
        } else {
            mBoosts.SetBadge(i, "boost_count");
            mBoosts.SetCountText(i, owned);
        }
    }
}

// A chapter is 100 stages, so chapter 2 covers 101 to 200, and it is complete at 3 stars each, 300
// in total. A stage without a stored value counts as 0. One complete chapter is enough, so the
// search stops there.
void ResultPopupUI::Check_ChapterStar() {
    GameManager& gm = *GameManager::Instance();
    for (int c = 1; c <= 6; ++c) {
        int sum = 0;
        for (int i = 100 * (c - 1) + 1; i <= 100 * c; ++i)
            sum += gm.StoredStageProgress().StoredStars(i).value_or(0);
        if (sum == 300) {
            gm.UnlockAchievement(static_cast<int>(AchieveState::StarCollect), 0);
            return;
        }
    }
}

// On a clear the stars take 0.2 + 3 * 0.3 = 1.1 seconds, and after another 0.5 the score starts to
// roll. With noGold set, as after a failure, the score starts at once.
engine::Routine ResultPopupUI::ShowScore_Gold(bool noGold) {
    if (!noGold) {
        co_await PopStar();
        co_await engine::WaitForSeconds(0.5);
    }
    co_await UpdateScore();
}

engine::Routine ResultPopupUI::PopStar() {
    co_await engine::WaitForSeconds(0.2);
    const char* sounds[] = {"Effect_StageClearStar1", "Effect_StageClearStar2", "Effect_StageClearStar3"};
    for (int i = 0; i < 3; ++i) {
        // All three stars are revealed, with the unearned ones still grey; only the earned ones
        // have a sound. With 2 stars the third appears silently.
        if (auto* s = oImg_Star[static_cast<size_t>(i)].Get()) s->SetEnabled(true);
        if (mStars > i) PlaySound(sounds[i]);
        co_await engine::WaitForSeconds(0.3);
    }
}

engine::Routine ResultPopupUI::UpdateScore() {
    GameManager* gm = GameManager::Instance();
    const int score = gm ? gm->miStageScore : 0;
    const int floor = ScoreRollFloor(score);
    // 51 steps of 0.05 up to 2.5, each a value drawn from the cosmetic stream.
    for (int step = 0; step <= 50; ++step) {
        if (auto* l = oLab_Score.Get(); l && gm)
            l->SetText(std::to_string(gm->mCosmeticRng.Range(floor, score + 1)));
        co_await engine::WaitForSeconds(0.01);
    }
    // Replaces the last random number, so the roll ends on the real score.
    if (auto* l = oLab_Score.Get()) l->SetText(std::to_string(score));
}

// The coins are credited and saved before the count starts, so closing the popup during the
// animation loses nothing. The button is hidden first to prevent a second tap.
void ResultPopupUI::RewardGold() {
    SetActive(ADGoldBtn, false);
    if (GameManager* gm = GameManager::Instance()) {
        gm->SetiCoin(gm->iCoin() + kAdGold);
        gm->SaveToCloud();
    }
    RestartCoroutine("UpdateGoldText", UpdateGoldText());
}

engine::Routine ResultPopupUI::UpdateGoldText() {
    // Runs 10, 15, 20 and so on to 110, which is 21 values. The last equals the credited amount
    // only because kAdGold is a multiple of 5; another amount would stop short of it.
    for (int gold = 10; gold <= kAdGold; gold += 5) {
        if (auto* l = Label_RewardGold.Get()) l->SetText(std::to_string(gold));
        co_await engine::WaitForSeconds(0.001);
    }
}

void ResultPopupUI::Start() {
    SetChildBtn(Find("Popup/Center"));
    SetChildBtn(Find("Popup/Button"));
    SetChildBtn(Find("Popup/Top"));
    SetBtnObject(ADGoldBtn.Get());
    if (GameManager* gm = GameManager::Instance()) gm->ClearShowStageClear();
    UIContainer::Start();
}

bool ResultPopupUI::StarBoxOpen() const {
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    // The handle goes null when the star box is destroyed.
    return gm->mStarBoxPopupUI.Get() != nullptr;
}

// A tap on an armed boost disarms it, and a tap on an owned one arms it. With none owned it opens
// the shop and marks the slot in OpenBoostShop, which UpdateData passes on when the icons are
// refreshed. Arming does not use up the boost; that happens in ClickStartBtn.
void ResultPopupUI::ToggleBoost(int i) {
    GameManager* gm = GameManager::Instance();
    const auto at = static_cast<size_t>(i);
    PlaySound("Effect_ButtonNormal");
    if (Boost[at]) {
        Boost[at] = false;
        mBoosts.Idle(i);
    } else if (!gm || gm->GetBoostNum(i) <= 0) {
        if (gm) gm->ShowBoostShopPopup(i);
        OpenBoostShop[at] = true;
    } else {
        Boost[at] = true;
        mBoosts.Armed(i);
    }
}

// Arms the boost just bought without another tap and shows the new count. An index outside 0 to 2
// is ignored, as it would overrun the arrays.
void ResultPopupUI::ResultSetAfterBuyBoost(int i) {
    if (i < 0 || i >= 3) return;
    Boost[static_cast<size_t>(i)] = true;
    mBoosts.Armed(i);
    if (GameManager* gm = GameManager::Instance()) mBoosts.SetCountText(i, gm->GetBoostNum(i));
}

// Both flag arrays go along, so the refresh can tell which slots had sent the player to the shop
// and which are armed.
void ResultPopupUI::UpdateData() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    mBoosts.RefreshAfterShop(OpenBoostShop, Boost, [gm](int i) { return gm->GetBoostNum(i); });
}

void ResultPopupUI::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}

void ResultPopupUI::ClickStartBtn() {
    GameManager* gm = GameManager::Instance();
    if (!gm || mbClose) return;  // one retry per popup, however fast the taps come
    // Without a ticket the popup stays open under the ticket offer. Passing its own object lets
    // that offer close this popup too if the player declines.
    if (gm->Int_admission() <= 0) {
        PlaySound("Effect_ButtonCancel");
        gm->ShowAdmissionBuyPopup(GetGameObject());
        return;
    }
    gm->Admission_CreateOrEmpoly(false);
    // The armed choices are handed to the coming stage before they are deducted. Boosts that were
    // not armed keep their count.
    gm->ArmStageBoosts(Boost[0], Boost[1], Boost[2]);
    for (int i = 0; i < 3; ++i)
        if (Boost[static_cast<size_t>(i)]) gm->UseBoostNum(i);
    PlaySound("Effect_StageStart");
    gm->LoadGame();
    Close([this] { CB_Close(); });
}

void ResultPopupUI::ClickNextButton() {
    ResultCallback next = mNextCallBack;  // the close may end this popup
    Close([this] { CB_Close(); });
    if (next) next();
}

void ResultPopupUI::ClickCloseButton() {
    // Stops a second tap or back key from starting the loading curtain and the way to the lobby
    // again.
    if (mbClose) return;
    OptionCallback close = mCloseCallBack;
    Close([this] { CB_Close(); });
    if (FakeLoading* curtain = engine::Registered<FakeLoading>::Get()) curtain->FakeLoadingComing(0, 4);
    // A popup opened without a close callback still leads to the lobby, through the manager.
    if (close)
        close();
    else if (GameManager* gm = GameManager::Instance())
        gm->CB_ResultUI_GoLobby();
}

void ResultPopupUI::OnClickStarBox() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->IsStarBoxCountPossible()) gm->ShowStarBoxPopup();
}

void ResultPopupUI::OnClick(GameObject* clicked) {
    // While the star box is open the click ends here, before the base class sees it, so nothing
    // beneath the box reacts.
    if (StarBoxOpen()) return;
    GameManager* gm = GameManager::Instance();
    const std::string& name = clicked->Name();
    if (name == "BtnRetry") {
        PlaySound("Effect_ButtonNormal");
        // ClickStartBtn makes the same ticket test, but plays the cancel sound first; testing here
        // keeps that sound out of a retry tap.
        if (gm && gm->Int_admission() <= 0)
            gm->ShowAdmissionBuyPopup(GetGameObject());
        else
            ClickStartBtn();
    } else if (name == "BtnNext") {
        PlaySound("Effect_ButtonNormal");
        // On the last stage there is nothing to go on to, so the tap plays its sound and has no
        // further effect.
        if (gm && gm->miStageNo < gm->miMaxStageNo) ClickNextButton();
    } else if (name == "BtnStarCount") {
        PlaySound("Effect_ButtonNormal");
        OnClickStarBox();
    } else if (name == "BtnClose") {
        PlaySound("Effect_ButtonCancel");
        ClickCloseButton();
    } else if (name == "BtnEpisode" || name == "BtnLobby") {
        // Both take the same way out as the close button and differ only in the sound.
        PlaySound("Effect_ButtonNormal");
        ClickCloseButton();
    } else if (name == "Icon1" || name == "Icon2" || name == "Icon3") {
        // The last character gives the slot: "Icon2" becomes '2' - '1' = 1.
        ToggleBoost(name.back() - '1');
    }
    UIContainer::OnClick(clicked);
}

void ResultPopupUI::OnBackKey() {
    // An open star box keeps this popup from closing, but unlike a click the key still reaches the
    // base class.
    if (!StarBoxOpen()) ClickCloseButton();
    UIContainer::OnBackKey();
}
