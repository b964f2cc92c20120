/*
 * Runs the shared life of a popup or screen: showing, per-frame dispatch, input routing, closing,
 * and the ticket and coin labels. ShowInit clears mbClose and Close sets it; in between, clicks
 * reach OnClick, and afterwards clicks and further close actions are dropped until the next show.
 * A close runs its action at once, unless there is no animator but an open tween, in which case
 * the action waits for the tween's end, reported through OnUIMessage to ClosePopUI. The ticket
 * loop goes by the name "Admission", which Start and ShowInit restart and Close stops.
 */
#include "game/core/UIContainer.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "ui/BoxCollider.h"
#include "ui/UIAnimator.h"
#include "ui/UIEventListener.h"
#include "ui/UILabel.h"
#include "ui/UIPanel.h"
#include "ui/UISprite.h"
#include "ui/UITweener.h"

using engine::GameObject;

namespace {
constexpr float kBackSpriteWidth = 1500.0f;
constexpr float kBackSpriteHeight = 2600.0f;
// Above this depth the popup below counts as a popup and the new one goes over it.
constexpr int kStackDepthFloor = 10;
}  // namespace

// The code here tests each of these references before using it, so a popup can do without any of
// them.
void UIContainer::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "mTween", mTween);
    ctx.Bind(def, "fade", fade);
    ctx.Bind(def, "UITimeLabelText", UITimeLabelText);
    ctx.Bind(def, "UIAddMissionLabelText", UIAddMissionLabelText);
    ctx.Bind(def, "RefillButton", RefillButton);
    ctx.Bind(def, "UICoinLabelText", UICoinLabelText);
}

void UIContainer::Awake() {
    if (auto* tween = mTween.Get()) {
        if (GameObject* back = GetGameObject()->Find("BackSprite"))
            if (auto* sprite = back->GetComponent<engine::ui::UISprite>())
                sprite->SetSize({kBackSpriteWidth, kBackSpriteHeight});
        tween->PlayForward();
    }
    ChangeLanguage();
}

void UIContainer::Start() {
    GameManager* gm = GameManager::Instance();
    // Restarted under the same name as in ShowInit, so the two entry points share one ticket loop
    // instead of each running its own.
    if (gm && gm->mSceneType == SceneType::Lobby && UITimeLabelText)
        RestartCoroutine("Admission", Co_Admission());
}

void UIContainer::LateUpdate() {
    GameManager* gm = GameManager::Instance();
    if (gm && mbEnableBackKey && gm->GetBackKeyDown(GetGameObject())) {
        // A closing popup keeps the press from the ones below but does not answer it again.
        if (!mbClose) OnBackKey();
        // The frame that takes the back key skips UpdateData and Loop, also when a closing popup
        // merely swallows the press.
        return;
    }
    UpdateData();
    Loop();
}

void UIContainer::ShowInit(float fadeDeep, bool bTransform) {
    mbClose = false;
    // Only zero or non-zero matters here; the value itself is not passed on as a strength.
    mbDimmed = fadeDeep != 0.0f;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (mbDimmed) gm->PopupFadeOn();
    if (bTransform) {
        GameObject* self = GetGameObject();
        if (GameObject* root = gm->mPopupRoot.Get())
            self->SetParent(root);
        else
            engine::LogError("ShowInit " + self->Name() + ": no popup root to put the popup under");
        self->SetLocalPosition({0, 0, 0});
        self->SetLocalScale({1, 1, 1});
        GameObject* top = gm->PeekUIFocus();
        auto* topPanel = top ? top->GetComponent<engine::ui::UIPanel>() : nullptr;
        // A panel at depth 10 or lower, or no panel at all, leaves this popup's own depths as they
        // are.
        if (topPanel && topPanel->depth > kStackDepthFloor) {
            const int below = topPanel->depth;
            if (GameObject* dim = fade.Get())
                if (auto* dimPanel = dim->GetComponent<engine::ui::UIPanel>()) dimPanel->depth = below + 3;
            auto* own = self->GetComponent<engine::ui::UIPanel>();
            if (!own) own = self->AddComponent<engine::ui::UIPanel>();
            // The stack count spreads the depths and the constants keep the panel above its dim
            // layer. With the popup below at depth 20 and two entries in the focus stack, the dim
            // layer gets 23 and this panel 27.
            own->depth = below + gm->GetCountUIFocusStack() + 5;
        }
    }
    if (UITimeLabelText) RestartCoroutine("Admission", Co_Admission());
    if (auto* coin = UICoinLabelText.Get()) coin->SetText(std::to_string(gm->iCoin()));
}

// The ticket loop stops on each call, but only the first accepted close stores and runs its
// action. With an animator the action runs right after the "Close" state is started, without
// waiting for it to finish; with only a tween it waits for the reverse play; with neither it runs
// at once.
void UIContainer::Close(CloseCallback close) {
    if (!close) engine::LogError("Close " + GetGameObject()->Name() + ": no close action");
    StopCoroutine("Admission");
    if (auto* animator = GetComponent<engine::ui::UIAnimator>()) {
        if (animator->HasState("Close")) animator->Play("Close");
        if (mbClose) return;
        // This switch is static, so it turns the back key off for every container, not just this
        // one.
        mbEnableBackKey = false;
        mbClose = true;
        mCloseCallback = close;
        RunClose(close);
        return;
    }
    if (mbClose) return;
    mbClose = true;
    mCloseCallback = close;
    if (auto* tween = mTween.Get()) {
        // From where it stands: a close while the popup still opens plays the opening back from there.
        mbCloseAfterTween = true;
        // The flag is already set here, so even an end reported from inside this call would
        // complete the close.
        tween->PlayReverse();
        return;
    }
    RunClose(close);
}

void UIContainer::RunClose(const CloseCallback& close) {
    if (!close) return;
    CloseCallback run = close;  // the action may destroy or rebind this popup
    run();
}

void UIContainer::ClosePopUI() {
    mbAwake = true;
    // The first end marks the opening as finished; an end after a close through the tween (also one
    // asked for while the popup was still opening) completes the close, once.
    if (!mbCloseAfterTween) return;
    // Cleared before the action runs, so a further end report cannot run it twice, and the action
    // is free to destroy this popup or show it again.
    mbCloseAfterTween = false;
    RunClose(mCloseCallback);
}

bool UIContainer::OnUIMessage(std::string_view message) {
    if (message != "ClosePopUI") return false;
    ClosePopUI();
    return true;
}

void UIContainer::TimeUp() {
    if (GameObject* refill = RefillButton.Get()) refill->SetActive(false);
}

void UIContainer::_OnClick(GameObject* clicked) {
    if (mbClose) return;
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->HasUIFocus(GetGameObject())) return;
    OnClick(clicked);
}

void UIContainer::SetBtnObject(GameObject* object) {
    if (!object) return;
    engine::Ref<UIContainer> self(this);
    // The handler holds a Ref instead of a raw this, because the object's listener may outlive the
    // container; a Ref that no longer resolves drops the event.
    engine::ui::UIEventListener::Get(object)->onClick = [self](GameObject* o) {
        if (UIContainer* c = self.Get()) c->_OnClick(o);
    };
}

void UIContainer::SetBtnObjectPress(GameObject* object) {
    if (!object) return;
    engine::Ref<UIContainer> self(this);
    // Goes straight to OnPress, so unlike clicks, presses still arrive while the popup is closing.
    engine::ui::UIEventListener::Get(object)->onPress = [self](GameObject* o, bool pressed) {
        if (UIContainer* c = self.Get()) c->OnPress(o, pressed);
    };
}

void UIContainer::SetBtnObjectDrag(GameObject* object) {
    if (!object) return;
    engine::Ref<UIContainer> self(this);
    auto* listener = engine::ui::UIEventListener::Get(object);
    listener->onDragStart = [self](GameObject* o) {
        if (UIContainer* c = self.Get()) c->OnDragStart(o);
    };
    listener->onDrag = [self](GameObject* o, engine::Vector2 delta) {
        if (UIContainer* c = self.Get()) c->OnDrag(o, delta);
    };
    listener->onDragEnd = [self](GameObject* o) {
        if (UIContainer* c = self.Get()) c->OnDragEnd(o);
    };
    // Binding drags therefore also replaces a press handler set on the object earlier.
    SetBtnObjectPress(object);
}

template <typename F>
void UIContainer::WalkColliders(GameObject* parent, F&& bind) {
    if (!parent) return;
    // The walk begins at the children, so a collider on the parent itself is not bound.
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        parent->Child(i)->Walk([&](GameObject* o) {
            if (o->GetComponent<engine::ui::BoxCollider>()) bind(o);
        });
}

void UIContainer::SetChildBtn(GameObject* parent) {
    WalkColliders(parent, [this](GameObject* o) { SetBtnObject(o); });
}

void UIContainer::SetChildBtnPress(GameObject* parent) {
    WalkColliders(parent, [this](GameObject* o) { SetBtnObjectPress(o); });
}

void UIContainer::SetChildBtnDrag(GameObject* parent) {
    WalkColliders(parent, [this](GameObject* o) { SetBtnObjectDrag(o); });
}

void UIContainer::UpdateCoin() {
    if (UICoinLabelText) StartCoroutine("CoinUpdate", Co_CoinUpdate());
}

engine::Routine UIContainer::Co_Admission() {
    while (true) {
        // Fetched anew on each pass, since the manager may go away during the wait.
        GameManager* gm = GameManager::Instance();
        if (!gm) co_return;
        const std::string count = gm->String_YourAdmission;
        if (auto* label = UIAddMissionLabelText.Get()) label->SetText(count);
        if (auto* label = UITimeLabelText.Get()) label->SetText(gm->String_Time);
        if (count != "0") TimeUp();
        // A count of "5" ends the loop after the labels are written; they next change when Start
        // or ShowInit restarts it.
        if (count == "5") co_return;
        // Real time keeps the display refreshing while game time is stopped.
        co_await engine::WaitForSecondsRealtime(0.5);
    }
}

engine::Routine UIContainer::Co_CoinUpdate() {
    GameManager* gm = GameManager::Instance();
    if (!gm) co_return;
    gm->ReportGoldAchievement();
    const int coin = gm->iCoin();
    const int shown = gm->iCoinDiff();
    // Stored before the roll, so a roll cut short does not start again from the old amount next
    // time.
    gm->SetiCoinDiff(coin);
    if (coin != shown) {
        // Rolls between the two amounts whichever way the balance moved.
        const int lo = std::min(shown, coin), hi = std::max(shown, coin);
        // Takes about sixty steps. Going from 100 to 150 shows random numbers from 100 to 149, as
        // the upper bound is excluded.
        for (float t = 0.0f; t <= 3.0f; t += 0.05f) {
            gm->PlayPopupSound("Effect_GoldIncrease", 1.0f);
            if (auto* label = UICoinLabelText.Get())
                label->SetText(std::to_string(engine::Random::Range(lo, hi)));
            co_await engine::WaitForSeconds(0.01);
            if (!(gm = GameManager::Instance())) co_return;
        }
    }
    // Reads the balance again, so coins gained or spent during the roll are included in the final
    // number.
    if (auto* label = UICoinLabelText.Get()) label->SetText(std::to_string(gm->iCoin()));
}

// LateUpdate already calls Loop, so starting this as well would run the hook twice in a frame.
engine::Routine UIContainer::Co_Loop() {
    while (true) {
        Loop();
        co_await engine::NextFrame();
    }
}
