#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/UIContainer.h"

class GameManager;
namespace engine::ui {
class UILabel;
class UISprite;
class UITexture;
}  // namespace engine::ui

// The daily roulette ("Prefabs/UI/RouletteBoxPopup"): one free spin per calendar day. The slot is drawn
// when the popup shows; the plate turns for 5.48 s of game time by a fixed profile and ends exactly at
// 1440 + 60 x SlotIndex degrees, whatever the frame rate. At the spin's end the day's spin is marked used
// and the slot credited in one stored step (a kill after it keeps both); the icon flies to the lobby's
// start button at the close. While today's spin is used the popup shows the time left until midnight.
class RouletteBoxPopup : public UIContainer {
  public:
    static constexpr int kSlotCount = 6;
    static constexpr float kSpinSeconds = 5.48f;

    engine::Ref<engine::ui::UILabel> sTitle, sTitle_Ex, sBtnClose, sBtnRoll;
    engine::Ref<engine::GameObject> RollBtn;     // "Get_Btn"
    engine::Ref<engine::GameObject> CloseCross;  // "BtnClose"
    engine::Ref<engine::GameObject> CloseBtn;    // "CloseBtn"
    engine::Ref<engine::GameObject> AD_Btn;
    engine::Ref<engine::GameObject> RoulettePlate;
    engine::Ref<engine::GameObject> Needle;
    engine::Ref<engine::GameObject> RouletteEffect;
    std::array<float, kSlotCount> IndexRotate{0, 10, 20, 30, 40, 50};
    int SlotIndex = 0;
    float Time_Secend = 0.0f;
    float Speed = 6.0f;
    std::array<engine::Ref<engine::GameObject>, kSlotCount> SloatItem;
    std::vector<engine::Ref<engine::ui::UITexture>> LightObj;
    engine::Ref<engine::ui::UITexture> Center_Texture;
    bool isRollRoulette = false;
    int multiple = 1;
    float EffectTime = 0.1f;
    bool spinNow = false;
    std::string TotalTime;

    // The plate's angle t seconds into the spin of a slot: the speed levels of the spin's phases (a base
    // level rising by 1 per 60th of a second to 60 until 1.467 s, a slot level rising to the slot's
    // offset until 2.48 s and falling back until 3.48 s, the base falling by 0.5 until 5.48 s), scaled
    // so the end is exactly 1440 + 60 x slot.
    static float SpinAngle(int slot, float t);
    static float FinalAngle(int slot) { return 1440.0f + 60.0f * static_cast<float>(slot); }
    // "HH : MM" of the seconds left.
    static std::string CountdownText(int seconds);
    // Credits slot `slot` with multiple m: 0 coins 100m, 1 line-bomb boost, 2 hammer, 3 swap, 4 cross,
    // 5 bomb boost (+m each); false for a slot outside 0..5.
    static bool CreditSlot(GameManager& gm, int slot, int m);
    static bool SlotFlies(int slot) { return slot >= 1 && slot < kSlotCount; }

    void Show();
    void Localizing_Funtion();
    void RollRoulette();
    void ClickCloseButton();
    void CB_Close();
    void MultipleReward();
    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void ChangeLanguage() override;
    void UpdateData() override { UIContainer::UpdateData(); }
    // The light alternation (re)started from its first step.
    void StartLight();

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;
    std::vector<std::string> RequiredPaths() const override;

  private:
    void SpinStart();
    // The spin's end: marked used and credited in one stored step, the achievement, the cloud save.
    void SpinEnd();
    // At the close after a spin: the icon's flight and the lobby's refresh.
    void GrantAction();
    engine::Routine lol();
    engine::Routine Co_Light();
    engine::Routine TimeText();
    void SetPlateAngle(float degrees);
    bool mbCredited = false;
};
