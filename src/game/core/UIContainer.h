#pragma once
#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "ui/UIMessageReceiver.h"

namespace engine::ui {
class UILabel;
class UITweener;
}  // namespace engine::ui

// The base of every popup, panel and screen: the late per-frame dispatch (the back key to the top of
// the focus stack, else the refresh and loop hooks), clicks, presses and drags of child objects bound
// to the handlers by object, the show step (dim layer, popup root, panel depth), the close step (the
// "Close" animation, or the open tween played back), and the ticket and coin displays. The handlers
// are empty here; overrides end by calling the base one.
//
// Template fields (paths from the popup's root): "mTween" (a tweener that reports its ends to
// "ClosePopUI"), "fade", "UITimeLabelText", "UIAddMissionLabelText", "RefillButton", "UICoinLabelText".
class UIContainer : public engine::Component, public engine::ui::UIMessageReceiver {
  public:
    // A popup's answer or close action; the popups' callback types are this one.
    using Callback = std::function<void()>;
    using CloseCallback = Callback;

    // While false no container takes the back key (the curtain, the fades and HidePopup switch it).
    static inline bool mbEnableBackKey = true;

    CloseCallback mCloseCallback;
    engine::Ref<engine::ui::UITweener> mTween;
    // The opening has finished (first end of the open tween).
    bool mbAwake = false;
    // A close was accepted; ShowInit clears it.
    bool mbClose = false;
    engine::Ref<engine::GameObject> fade;
    engine::Ref<engine::ui::UILabel> UITimeLabelText;
    engine::Ref<engine::ui::UILabel> UIAddMissionLabelText;
    engine::Ref<engine::GameObject> RefillButton;
    engine::Ref<engine::ui::UILabel> UICoinLabelText;

    // Creation hook: sizes "BackSprite" and plays the open tween when there is one, then the texts.
    void Awake() override;
    // First-frame hook: in the lobby, the ticket display starts again.
    void Start() override;
    // The per-frame dispatch.
    void LateUpdate() override;

    virtual void Loop() {}
    virtual void OnBackKey() {}
    virtual void OnClick(engine::GameObject* /*clicked*/) {}
    virtual void OnDragStart(engine::GameObject* /*object*/) {}
    virtual void OnDrag(engine::GameObject* /*object*/, engine::Vector2 /*delta*/) {}
    virtual void OnDragEnd(engine::GameObject* /*object*/) {}
    virtual void OnPress(engine::GameObject* /*object*/, bool /*pressed*/) {}
    virtual void Close(CloseCallback close);
    virtual void ChangeLanguage() {}
    virtual void ShowInit(float fadeDeep, bool bTransform);
    virtual void UpdateData() {}
    // Hides RefillButton.
    virtual void TimeUp();

    // OnClick, while this container holds the focus and is not closing; otherwise the click is dropped.
    void _OnClick(engine::GameObject* clicked);
    // Bindings through the object's event listener, each replacing the listener's handler; a null
    // object is ignored. Presses and drags go to the handlers without the focus test.
    void SetBtnObject(engine::GameObject* object);
    void SetBtnObjectPress(engine::GameObject* object);
    void SetBtnObjectDrag(engine::GameObject* object);
    // The same for every descendant with a collider, depth first in child order.
    void SetChildBtn(engine::GameObject* parent);
    void SetChildBtnPress(engine::GameObject* parent);
    void SetChildBtnDrag(engine::GameObject* parent);
    // End of a play of the open tween.
    void ClosePopUI();
    // Starts the coin count-up when the popup shows coins.
    void UpdateCoin();

    // Shown with a dim value (ShowInit): the shared dim layer stays on while such a popup is open.
    bool ShownDimmed() const { return mbDimmed; }

    bool OnUIMessage(std::string_view message) override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;

  protected:
    engine::Routine Co_Admission();
    engine::Routine Co_CoinUpdate();
    // Loop once every frame, as a routine; nothing in the game starts it.
    engine::Routine Co_Loop();

  private:
    void RunClose(const CloseCallback& close);
    template <typename F>
    void WalkColliders(engine::GameObject* parent, F&& bind);

    bool mbDimmed = false;
    // Closing through the open tween: the close runs when it has played back.
    bool mbCloseAfterTween = false;
};
