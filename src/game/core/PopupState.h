#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/HubPart.h"
#include "game/core/MsgPopupType.h"

namespace engine::ui {
class UIWidget;
}

class QuitPopupUI;
class MsgPopupUI;
class ExitPopupUI;
class StartPopupUI;
class ResultPopupUI;
class PausePopupUI;
class NoMovesPopupUI;
class NoFlowerPopup;
class StarBoxPopupUI;
class Panel_GalleryUI;
class OptionPopupUI;
class CoinShopPopupUI;
#ifdef TQ_DEV_BUILD
class LanguagePopupUI;
#endif
enum class BtnSkill;

// The popups' share of the game manager: the focus stack of open screens and popups, the shared dim
// layer and the full-screen fade, one opener per popup and the actions of the in-game popups. The
// operations are in PopupState.cpp, the in-game popups' openers in game/ingame/PopupStateInGame.cpp.
//
// The stack holds handles: a popup destroyed by any means leaves it. It changes at once, so openers and
// ShowInit see the order they made; input focus moves between frames: a popup gets clicks and the back
// key only while it is on top now and was on top when the frame began, and one back-key press goes to
// one popup per frame.
class PopupState : public HubPart<PopupState> {
  public:
    using Callback = std::function<void()>;

    // One opener: the opener's name and its template "Prefabs/UI/" + name.
    struct PopupOpener {
        const char* opener;
        const char* name;
        // Built: the opener instantiates the template and shows the popup. Not built yet: it logs an
        // error naming the path and opens nothing.
        bool built;
        std::string Path() const { return std::string("Prefabs/UI/") + name; }
    };
    // Every opener of the game, in one table.
    static const std::vector<PopupOpener>& PopupOpeners();
    static const PopupOpener* FindPopupOpener(std::string_view opener);

    // Focus stack.
    void CreateUIFocusStack();
    void PushUIFocus(engine::GameObject* object);
    void PopUIFocus();
    engine::GameObject* PeekUIFocus();
    int GetCountUIFocusStack();
    void ClearUIFocusStack();
    // The back key went down in this frame, the object holds the focus and no popup took this press yet;
    // a true answer takes the press.
    bool GetBackKeyDown(engine::GameObject* object);
    // The object is on top of the stack and was so when this frame began.
    bool HasUIFocus(engine::GameObject* object);

    // Closing and layers.
    void HidePopup();
    void HidePopup(engine::GameObject* object);
    void PopupFadeOn();
    void PopupFadeOff();
    void ActivateFadeIn(float time, float fadeDeep);
    void ActivateFadeOut(float time);
    void SettingNowStageForStageItemScroll(int stage);

    // Openers of the popups built so far; nullptr (logged) when the template or its popup is missing.
    QuitPopupUI* ShowQuitPopup(Callback GoLobby);
    MsgPopupUI* ShowMsgPopup(MsgPopupType eMsgPopupType, std::string Msg, Callback OKCallback,
                             Callback CancelCallback, bool isAdTure);
    MsgPopupUI* CB_MsgPopupDIY(MsgPopupType Type, std::string localString, Callback CallbackFuntion,
                               Callback CancelCallback, bool isAd);
    ExitPopupUI* ShowExitPopup(Callback OKCallback, Callback CancelCallback);
    // Pushes the pause popup, then stops the clock (time scale 0) until the popup gives it back.
    PausePopupUI* ShowPausePopup(Callback ListCallback, Callback RetryCallback, Callback NextCallback);
    ResultPopupUI* ShowResultPopup(Callback RetryCallback, Callback NextCallback, Callback CloseCallback);
    // The calling object is kept only when it is a result popup (its Close then leads to the lobby).
    NoFlowerPopup* ShowAdmissionBuyPopup(engine::GameObject* UIObject);
    // The lobby's and the result popup's way into a stage; nullptr (logged) for a stage the tables lack.
    StartPopupUI* ShowStartPopup(int StageNumber);
    NoMovesPopupUI* ShowNoMovesPopup();
    // The lobby's reward popups (game/lobby/PopupStateLobbyRewards.cpp). The push reward opens only
    // while PushRewardDic holds an accepted reward (AcceptPushReward).
    void ShowAttendPopup();
    void ShowPreReservePopup();
    void ShowPushRewardPopup();
    // Checked way in of a push reward: "gold" must be a decimal integer in 1..push.maxRewardCoins.
    // Anything else is logged and leaves the dictionary empty. Nothing in the game calls it yet: the
    // push stand-in's messages have no authenticated sender.
    bool AcceptPushReward(const std::map<std::string, std::string>& data);
    std::map<std::string, std::string> PushRewardDic;
    // The text under "gold" ("" when none); the dictionary is emptied.
    std::string TakePushReward();
    // The options over the lobby, kept as mOptionPopupUI until they start closing (ForgetOptionPopupUI).
    OptionPopupUI* ShowOptionPopup();
    void ForgetOptionPopupUI(const OptionPopupUI* popup);
    // The gallery, kept as OpenPicture until it starts closing (ForgetOpenPicture), and the picture
    // viewer over it (game/lobby/PopupStateGallery.cpp).
    void ShowPanel_Gallery();
    void ShowPanel_Picture(int PictureIndex, bool IsNew);
    void ForgetOpenPicture(const Panel_GalleryUI* panel);
    // The coin shop, kept as mCoinShopPopupUI until it starts closing, and the store's events: a paid
    // pack is credited on its purchased event, once per transaction, then consumed; purchases left
    // uncredited by a kill are credited when the game starts (ConnectStore, at Init)
    // (game/lobby/PopupStateCoinShop.cpp).
    void ShowCoinShopPopup(bool isOpenForMovecount, int iBuyItemIndex, bool IsLobbyNoBottom);
    void ForgetCoinShopPopupUI(const CoinShopPopupUI* popup);
    void ConnectStore();
    // Credits one approved purchase (when not credited yet) and consumes it; the coins credited.
    int DeliverStorePurchase(const std::string& transactionId, const std::string& productId);
    engine::Ref<CoinShopPopupUI> mCoinShopPopupUI;
#ifdef TQ_DEV_BUILD
    // The developer tools' language popup.
    LanguagePopupUI* ShowLanguagePopup();
#endif
    // The episode comic: in a replay (Int_EpisodeReplay 1) from episode 1 with the Memory achievement
    // reported, else the current episode (game/story/PopupStateEpisode.cpp).
    void ShowEpisodePanel();
    // Openers of popups that are not built yet.
    void ShowSkillShopPopup(BtnSkill eBtnSkill, int iCount, int iNum);
    void ShowRoulettePopup();
    void ShowBoostShopPopup(int BoostIndex);
    void ShowStarBoxPopup();
    void ShowStarBoxWarningPopup();
    void ShowPanel_music();
    void ShowPanel_Daruma_Box();
    void ShowPanel_Daruma_Box_Warning();
    void ShowPanel_Recollection();
    void ShowPanel_Dialog_Recollection(int EpsodeNumber);
    void ShowUnlockDarumaPopup();
    void ShowUnlockEpisodePopup();
    void ShowUnlockBGMPopup();
    void ShowPanel_Dialog();
    void ShowPanel_DialogQuiz(bool reviewOn, std::string keyStr);
#ifdef TQ_DEV_BUILD
    void ShowPanel_DialogCheatQuiz(bool reviewOn, std::string keyStr);
    void ShowQuizCheatListPopup();
#endif
    void ShowQuizListPopup(bool flag);

    // Actions of the in-game popups.
    void CB_QuitPopup();
    void CB_MsgRetry();
    void CB_MsgGoLobby();
    void CB_MsgResult();
    void CB_ResultUI_Retry();
    void CB_ResultUI_Next();
    void CB_ResultUI_GoLobby();
    void CB_ResultUI_GoTitle();

    // The shared dim layer ("Loading Root/Fade/PopupFade") and the full-screen fade ("Loading
    // Root/Fade/Fade"), found on first use.
    engine::Ref<engine::ui::UIWidget> mImgPopupFade;
    engine::Ref<engine::ui::UIWidget> mImgFade;
    // False from the start of a fade-in until it has finished.
    bool fadeInEnd = true;
    // The last quit, start, result, star box, gallery and options popups opened (the shops reach the
    // open start or result popup through these).
    engine::Ref<QuitPopupUI> mQuitPopupUI;
    engine::Ref<StartPopupUI> mStartPopupUI;
    engine::Ref<ResultPopupUI> mResultPopupUI;
    engine::Ref<StarBoxPopupUI> mStarBoxPopupUI;
    engine::Ref<Panel_GalleryUI> OpenPicture;
    engine::Ref<OptionPopupUI> mOptionPopupUI;
    // Stage the lobby's stage list scrolls to after leaving a stage.
    int iFocusStateIndex = 0;
    // Cleared when the result popup goes back to the title.
    bool mbLoadGameComplete = false;
    // Play on pressed on the continue popup in this stage; the result popup sets it back to 0.
    int showNoMovesCount = 0;
    void CountNoMovesOffer() {
        ++showNoMovesCount;
    }
    void ResetNoMovesCount() {
        showNoMovesCount = 0;
    }
    // The boosts armed by the start or result popup for the stage being started (line bomb, bomb,
    // colour bomb); the stage screen reads them when the stage begins.
    bool BoostOne = false, BoostTwo = false, BoostThree = false;
    void ArmStageBoosts(bool one, bool two, bool three);

    // mStateMent := Gold; UnlockAchievement(Gold, 0).
    void ReportGoldAchievement();
    // SoundManager::PlayerEffectOneShot for the popups.
    void PlayPopupSound(const std::string& key, float pitch = 1.0f);

  private:
    // Drops entries whose popup is gone.
    void PurgeUIFocusStack();
    // Keeps the top as it stood before the first change of this frame.
    void NoteFocusChange();
    bool RemoveUIFocus(engine::GameObject* object);
    // Pops (when on the stack) and destroys: 0.2 s of real time later for an animated popup.
    void HideNow(engine::GameObject* object);
    // The dim layer goes off once no popup shown dimmed is on the stack.
    void RefreshPopupFade();
    engine::ui::UIWidget* FindLayer(engine::Ref<engine::ui::UIWidget>& layer, const char* path);
    // The opener's template instantiated with its popup component; nullptr (logged) on failure.
    template <class Popup>
    Popup* InstantiatePopup(const char* opener) {
        engine::GameObject* object = InstantiatePopupObject(opener);
        auto* popup = object ? object->GetComponent<Popup>() : nullptr;
        if (object && !popup) RefusePopupObject(object, opener, typeid(Popup));
        return popup;
    }
    engine::GameObject* InstantiatePopupObject(const char* opener);
    // Logs that the object lacks the opener's popup component, and destroys it.
    static void RefusePopupObject(engine::GameObject* object, const char* opener,
                                  const std::type_info& popup);
    // The quit popup just opened is the one kept.
    void KeepQuitPopupUI(engine::Ref<QuitPopupUI> popup);
    void OpenNotBuilt(const char* opener);
    engine::Routine Co_HidePopup(engine::Ref<engine::GameObject> popup);

    std::vector<engine::Ref<engine::GameObject>> mUIFocusStack;
    engine::Ref<engine::GameObject> mFocusAtFrameStart;
    int64_t mFocusChangeFrame = -1;
    int64_t mBackKeyTakenFrame = -1;
    bool mbLayerWarned = false;
    bool mbFadeSized = false;
};
