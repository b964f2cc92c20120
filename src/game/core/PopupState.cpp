// The popups' share of the game manager: focus stack, dim layer and fade, openers, in-game actions.
#include <algorithm>
#include <memory>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/TemplateContext.h"
#include "engine/Time.h"
#include "game/core/GameManager.h"
#include "game/core/UIContainer.h"
#include "game/data/LM.h"
#include "tween/TweenManager.h"
#include "ui/UIAnimator.h"
#include "ui/UISystem.h"
#include "ui/UIWidget.h"

using engine::GameObject;

namespace {
// An animated popup stays on screen this long (real time) after it leaves the stack.
constexpr double kAnimatedHideSeconds = 0.2;

// The manager, for callbacks that may run after it has gone.
template <typename F>
PopupState::Callback OnManager(F f) {
    return [f] {
        if (GameManager* gm = GameManager::Instance()) f(*gm);
    };
}

// Tweens a widget's alpha from `from` to `to` over `time` seconds of real time.
void FadeWidget(engine::ui::UIWidget* widget, engine::Component* owner, float from, float to, float time,
                std::function<void()> done) {
    auto& tweens = engine::tween::TweenManager::Instance();
    // An earlier fade of the same widget is stopped first; otherwise two tweens would write its
    // alpha in turn.
    tweens.Kill(widget);
    // With no duration the end value is set at once and done runs before the function returns.
    // This also keeps the division by time below away from zero.
    if (time <= 0.0f) {
        widget->SetAlpha(to);
        if (done) done();
        return;
    }
    // The tween counts elapsed seconds from 0 to time, and the setter turns them into a fraction.
    // From 0.2 to 0.6 over 0.5 s, a value of 0.25 gives 0.2 + 0.4 * 0.5 = 0.4.
    auto progress = std::make_shared<float>(0.0f);
    // The setter can run after the widget is destroyed, so it goes through a Ref and not the raw
    // pointer.
    engine::Ref<engine::ui::UIWidget> ref(widget);
    auto tween = tweens.To<float>([progress] { return *progress; },
                                  [progress, ref, from, to, time](const float& value) {
                                      *progress = value;
                                      if (auto* w = ref.Get())
                                          w->SetAlpha(from + (to - from) * (value / time));
                                  },
                                  time, time);
    // Linear easing keeps value / time equal to the share of time passed, and real time lets the
    // fade run while the game clock is stopped. The target set here is what Kill above finds the
    // tween by.
    tween->SetEase(engine::tween::Ease::Linear)
        .SetRealTime()
        .SetTarget(widget)
        .SetOwner(owner)
        .OnComplete(std::move(done));
}
}  // namespace

// Ties each opener's name to its popup template. Openers may share a template, as ShowMsgPopup and
// CB_MsgPopupDIY do. The table is static and constant, so pointers to its rows, as FindPopupOpener
// returns them, stay valid.
const std::vector<PopupState::PopupOpener>& PopupState::PopupOpeners() {
    static const std::vector<PopupOpener> openers = {
        {"ShowPausePopup", "PausePopup", true},
        {"ShowSkillShopPopup", "SkillShopPopup", true},
        {"ShowPanel_Picture", "Panel_Picture", true},
        {"ShowAttendPopup", "AttendPopup", true},
        {"ShowMsgPopup", "MsgPopup", true},
        {"CB_MsgPopupDIY", "MsgPopup", true},
        {"ShowQuitPopup", "QuitPopup", true},
        {"ShowResultPopup", "ResultPopup", true},
        {"ShowAdmissionBuyPopup", "NoFlowerPopup", true},
        {"ShowStartPopup", "StartPopup", true},
        {"ShowNoMovesPopup", "NoMovesPopup", true},
        {"ShowRoulettePopup", "RouletteBoxPopup", true},
        {"ShowBoostShopPopup", "BoostShopPopup", true},
        {"ShowExitPopup", "ExitPopup", true},
        {"ShowStarBoxPopup", "StarBoxPopup", true},
        {"ShowStarBoxWarningPopup", "StarBoxPopup_Warning", true},
        {"ShowPanel_music", "Panel_Music", true},
        {"ShowPanel_Gallery", "Panel_Gallery", true},
        {"ShowPanel_Daruma_Box", "DarumaBoxPopup", true},
        {"ShowPanel_Daruma_Box_Warning", "DarumaBoxPopup_Warning", true},
        {"ShowPanel_Recollection", "Panel_ReCollection", true},
        {"ShowPanel_Dialog_Recollection", "Panel_Dialogue", true},
        {"ShowUnlockDarumaPopup", "Panel_UnlockDaruma", true},
        {"ShowUnlockEpisodePopup", "Panel_UnlockEpisode", true},
        {"ShowUnlockBGMPopup", "Panel_UnlockBGM", true},
        {"ShowEpisodePanel", "Panel_Episode", true},
        {"ShowPanel_Dialog", "Panel_Dialogue", true},
        {"ShowPanel_DialogQuiz", "Panel_Dialogue_Quiz", true},
#ifdef TQ_DEV_BUILD
        {"ShowPanel_DialogCheatQuiz", "Panel_Dialogue_Quiz", true},
        {"ShowQuizCheatListPopup", "CheatQuizPrefab/QuizCheatCollectPopup", true},
#endif
        {"ShowQuizListPopup", "QuizCollectPopup", true},
        {"ShowPreReservePopup", "PreReserve_Popup", true},
        {"ShowOptionPopup", "OptionPopup", true},
#ifdef TQ_DEV_BUILD
        {"ShowLanguagePopup", "LanguagePopup", true},
#endif
        {"ShowPushRewardPopup", "PushRewardPopup", true},
        {"ShowCoinShopPopup", "CoinShopPopup", true},
    };
    return openers;
}

const PopupState::PopupOpener* PopupState::FindPopupOpener(std::string_view opener) {
    for (const PopupOpener& row : PopupOpeners())
        if (opener == row.opener) return &row;
    return nullptr;
}

// ---- Focus stack ----

void PopupState::CreateUIFocusStack() {
    mUIFocusStack.clear();
    mFocusAtFrameStart.Reset();
    // -1 stands for no frame, so the first focus change and the first back key press are not taken
    // for repeats.
    mFocusChangeFrame = -1;
    mBackKeyTakenFrame = -1;
}

// The stack holds Refs, so a popup destroyed elsewhere leaves a dead entry behind. The functions
// that read the top or the count purge first; the order of the live entries is kept.
void PopupState::PurgeUIFocusStack() {
    mUIFocusStack.erase(std::remove_if(mUIFocusStack.begin(), mUIFocusStack.end(),
                                       [](const engine::Ref<GameObject>& e) { return !e; }),
                        mUIFocusStack.end());
}

// Remembers who had the focus before the first change of a frame, so it must be called before the
// stack is altered. If A is on top and in one frame A is popped and B pushed, the second call
// returns early and A stays the remembered one.
void PopupState::NoteFocusChange() {
    const int64_t frame = engine::Time::FrameCount();
    if (mFocusChangeFrame == frame) return;
    mFocusChangeFrame = frame;
    mFocusAtFrameStart = PeekUIFocus();
}

void PopupState::PushUIFocus(GameObject* object) {
    if (!object) return;
    NoteFocusChange();
    PurgeUIFocusStack();
    // There is no test for duplicates: an object pushed twice has two entries, and RemoveUIFocus
    // takes off only the upper one.
    mUIFocusStack.emplace_back(object);
}

void PopupState::PopUIFocus() {
    NoteFocusChange();
    PurgeUIFocusStack();
    if (!mUIFocusStack.empty()) mUIFocusStack.pop_back();
}

GameObject* PopupState::PeekUIFocus() {
    PurgeUIFocusStack();
    return mUIFocusStack.empty() ? nullptr : mUIFocusStack.back().Get();
}

int PopupState::GetCountUIFocusStack() {
    PurgeUIFocusStack();
    return static_cast<int>(mUIFocusStack.size());
}

void PopupState::ClearUIFocusStack() {
    NoteFocusChange();
    mUIFocusStack.clear();
}

bool PopupState::RemoveUIFocus(GameObject* object) {
    // This purge also keeps the loop's iterator usable: NoteFocusChange purges again through
    // PeekUIFocus, and with the dead entries already gone it erases nothing.
    PurgeUIFocusStack();
    for (auto it = mUIFocusStack.rbegin(); it != mUIFocusStack.rend(); ++it) {
        if (it->Get() != object) continue;
        // Noted only once a match is found, so a call for an object that isn't on the stack
        // doesn't count as a focus change.
        NoteFocusChange();
        // A reverse iterator points one element before its base, hence the step. With three
        // entries and a match on the last, base() is index 3 and next(it).base() is index 2, the
        // entry to erase.
        mUIFocusStack.erase(std::next(it).base());
        return true;
    }
    return false;
}

bool PopupState::HasUIFocus(GameObject* object) {
    if (!object || PeekUIFocus() != object) return false;
    // In a frame with a focus change the object must have been on top before the change as well. A
    // popup opened in this frame thus can't react to the key press that opened it, nor can the one
    // uncovered by a close.
    if (mFocusChangeFrame == engine::Time::FrameCount()) return mFocusAtFrameStart.Get() == object;
    return true;
}

bool PopupState::GetBackKeyDown(GameObject* object) {
    if (!engine::ui::UISystem::BackKeyDown()) return false;
    const int64_t frame = engine::Time::FrameCount();
    // One press serves one object: the first one with the focus takes it, and later calls in the
    // same frame get false. A call without the focus leaves the press for others.
    if (mBackKeyTakenFrame == frame || !HasUIFocus(object)) return false;
    mBackKeyTakenFrame = frame;
    return true;
}

// ---- Closing and layers ----

void PopupState::HidePopup() {
    GameObject* top = PeekUIFocus();
    if (!top) return;
    // The popup leaves the stack before the dim layer is looked at, so it no longer counts as a
    // reason to keep the layer on.
    HideNow(top);
    RefreshPopupFade();
}

void PopupState::HidePopup(GameObject* object) {
    if (object && !object->IsDestroyed()) HideNow(object);
    // Runs for a null or destroyed object too, so the dim layer is brought in line with the stack
    // in either case.
    RefreshPopupFade();
}

void PopupState::HideNow(GameObject* object) {
    // The focus passes on at once, even when the object itself stays visible for its closing
    // animation.
    RemoveUIFocus(object);
    if (object->GetComponent<engine::ui::UIAnimator>()) {
        // A result of 0 means that no routine was started; the popup is then destroyed directly
        // below, as one without an animator is.
        if (Hub().StartCoroutine(Co_HidePopup(engine::Ref<GameObject>(object))) != 0) return;
    }
    UIContainer::mbEnableBackKey = true;
    GameObject::Destroy(object);
}

engine::Routine PopupState::Co_HidePopup(engine::Ref<GameObject> popup) {
    co_await engine::WaitForSecondsRealtime(kAnimatedHideSeconds);
    UIContainer::mbEnableBackKey = true;
    // The popup may have been destroyed during the wait, for example with its scene, so the Ref is
    // tested again.
    if (GameObject* o = popup.Get()) GameObject::Destroy(o);
}

void PopupState::RefreshPopupFade() {
    // The loop dereferences each entry without a test, which is valid only after the dead ones are
    // removed.
    PurgeUIFocusStack();
    for (const auto& e : mUIFocusStack) {
        auto* container = e->GetComponent<UIContainer>();
        // One dimmed popup anywhere in the stack is enough to keep the layer on; it goes off only
        // when none is left.
        if (container && container->ShownDimmed()) return;
    }
    PopupFadeOff();
}

engine::ui::UIWidget* PopupState::FindLayer(engine::Ref<engine::ui::UIWidget>& layer, const char* path) {
    // A layer found once is reused while it lives. A failed search isn't remembered, so the next
    // call searches again.
    if (auto* w = layer.Get()) return w;
    GameObject* root = Hub().mLoadingRoot.Get();
    if (!root) root = GameObject::FindByName("Loading Root");
    GameObject* object = root ? root->Find(path) : nullptr;
    auto* widget = object ? object->GetComponent<engine::ui::UIWidget>() : nullptr;
    if (!widget) {
        // Both layers share this flag, so at most one warning is logged, whichever is missed
        // first.
        if (!mbLayerWarned)
            engine::LogWarning(std::string("no layer \"Loading Root/") + path + "\": popups show without it");
        mbLayerWarned = true;
        return nullptr;
    }
    layer = widget;
    return widget;
}

void PopupState::PopupFadeOn() {
    if (auto* w = FindLayer(mImgPopupFade, "Fade/PopupFade")) w->GetGameObject()->SetActive(true);
}

void PopupState::PopupFadeOff() {
    if (auto* w = FindLayer(mImgPopupFade, "Fade/PopupFade")) w->GetGameObject()->SetActive(false);
}

// The back key is blocked from here until done runs, and fadeInEnd tells pollers when the fade is
// over. fadeDeep counts in 256ths: 128 gives an alpha of 0.5 and 256 full cover.
void PopupState::ActivateFadeIn(float time, float fadeDeep) {
    UIContainer::mbEnableBackKey = false;
    fadeInEnd = false;
    auto done = [this] {
        fadeInEnd = true;
        UIContainer::mbEnableBackKey = true;
    };
    auto* widget = FindLayer(mImgFade, "Fade/Fade");
    // Without the layer the fade counts as finished at once; otherwise the back key would stay
    // blocked and fadeInEnd false.
    if (!widget) return done();
    widget->GetGameObject()->SetActive(true);
    // Starting from the current alpha lets a fade that replaces a running one go on without a
    // jump.
    FadeWidget(widget, static_cast<engine::Component*>(&Hub()), widget->Alpha(), fadeDeep / 256.0f, time,
               done);
}

void PopupState::ActivateFadeOut(float time) {
    UIContainer::mbEnableBackKey = false;
    auto* widget = FindLayer(mImgFade, "Fade/Fade");
    if (!widget) {
        UIContainer::mbEnableBackKey = true;
        return;
    }
    if (!mbFadeSized) {
        // The layer gets the screen's size once, at the first fade-out that finds it.
        mbFadeSized = true;
        widget->SetSize(
            {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
    }
    engine::Ref<engine::ui::UIWidget> ref(widget);
    FadeWidget(widget, static_cast<engine::Component*>(&Hub()), widget->Alpha(), 0.0f, time, [ref] {
        UIContainer::mbEnableBackKey = true;
        // The layer is switched off only after it has become fully transparent, and through a Ref
        // because it may be gone by then.
        if (auto* w = ref.Get()) w->GetGameObject()->SetActive(false);
    });
}

void PopupState::ArmStageBoosts(bool one, bool two, bool three) {
    BoostOne = one;
    BoostTwo = two;
    BoostThree = three;
}

void PopupState::SettingNowStageForStageItemScroll(int stage) {
    iFocusStateIndex = stage;
}

// ---- Openers ----

GameObject* PopupState::InstantiatePopupObject(const char* opener) {
    // Null comes back for an unknown opener, a missing template or a failed load, so callers must
    // test the result. The first two are logged here under the opener's name.
    const PopupOpener* row = FindPopupOpener(opener);
    if (!row) {
        engine::LogError(std::string("no popup opener ") + opener);
        return nullptr;
    }
    const std::string path = row->Path();
    if (!engine::Resources::Exists(path)) {
        engine::LogError(std::string(opener) + ": popup template not built yet: " + path);
        return nullptr;
    }
    return GameObject::Instantiate(path);  // on failure the loader logged why
}

void PopupState::RefusePopupObject(GameObject* object, const char* opener, const std::type_info& popup) {
    // Only called for an object the opener's row made.
    engine::LogError(std::string(opener) + ": " + FindPopupOpener(opener)->Path() + " has no " +
                     engine::TemplateContext::TypeLabel(popup));
    // The object was already instantiated, so it is removed here and doesn't stay on screen
    // without the component that runs it.
    GameObject::Destroy(object);
}

void PopupState::KeepQuitPopupUI(engine::Ref<QuitPopupUI> popup) {
    mQuitPopupUI = std::move(popup);
}

void PopupState::OpenNotBuilt(const char* opener) {
    const PopupOpener* row = FindPopupOpener(opener);
    // An opener without a row is logged with "?" in place of a path, which avoids reading through
    // a null row.
    const std::string path = row ? row->Path() : std::string("?");
    if (!engine::Resources::Exists(path))
        engine::LogError(std::string(opener) + ": popup template not built yet: " + path);
    else
        engine::LogError(std::string(opener) + ": the popup of " + path + " is not built yet");
}


// ---- Actions of the in-game popups ----

void PopupState::CB_QuitPopup() {
    // The effects go off once the quit is confirmed, not when the question opens.
    ShowQuitPopup(OnManager([](GameManager& gm) {
        // After a confirmed quit the way out leads through the result popup, where the player
        // picks retry, next or lobby.
        gm.Effects().OffAllEffect();
        gm.CB_MsgResult();
    }));
}

void PopupState::CB_MsgRetry() {
    // Only the confirming button has a callback. It leads to CB_ResultUI_Retry, so the admission
    // check there applies to this retry as well.
    ShowMsgPopup(MsgPopupType::OKCancel, LM::GetMsg("Popup_Msg_Retry"),
                 OnManager([](GameManager& gm) { gm.CB_ResultUI_Retry(); }), nullptr, false);
}

void PopupState::CB_MsgGoLobby() {
    // Confirming opens the result popup first; the lobby is loaded from there by
    // CB_ResultUI_GoLobby.
    ShowMsgPopup(MsgPopupType::OKCancel, LM::GetMsg("Popup_Msg_GoLobby"),
                 OnManager([](GameManager& gm) { gm.CB_MsgResult(); }), nullptr, false);
}

void PopupState::CB_MsgResult() {
    ShowResultPopup(OnManager([](GameManager& gm) { gm.CB_ResultUI_Retry(); }),
                    OnManager([](GameManager& gm) { gm.CB_ResultUI_Next(); }),
                    OnManager([](GameManager& gm) { gm.CB_ResultUI_GoLobby(); }));
}

void PopupState::CB_ResultUI_Retry() {
    // With no admission left the purchase popup opens in place of the start popup, so the retry
    // doesn't go on from here.
    if (Hub().Int_admission() <= 0)
        ShowAdmissionBuyPopup(nullptr);
    else
        ShowStartPopup(Hub().miStageNo);
}

void PopupState::CB_ResultUI_Next() {
    const int next = Hub().miStageNo + 1;
    // The last stage has no successor: with a maximum of 600, stage 599 opens the start popup for
    // 600, while stage 600 gives 601 and only logs a warning.
    if (next > Hub().miMaxStageNo) {
        engine::LogWarning("CB_ResultUI_Next: stage " + std::to_string(next - 1) + " is the last stage");
        return;
    }
    ShowStartPopup(next);
}

void PopupState::CB_ResultUI_GoLobby() {
    // What the advertisement manager's interstitial close does, without needing one.
    if (Hub().mSceneType != SceneType::Game) return;
    // The stage just played is recorded before the lobby load is requested, so the value is in
    // place whenever the lobby reads it.
    SettingNowStageForStageItemScroll(Hub().miStageNo);
    Hub().LoadLobby();
}

void PopupState::CB_ResultUI_GoTitle() {
    // Unlike the way to the lobby, this one doesn't depend on the current scene: the load flag is
    // reset, the title requested and the block data cleared on each call.
    mbLoadGameComplete = false;
    Hub().LoadTitle();
    Hub().DeathAllBlockData();
}
