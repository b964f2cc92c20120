#pragma once
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {
class UILabel;
class UISprite;
}  // namespace engine::ui

// A skill button that can be raised above the dark overlay while its skill is armed: the button and its
// pictures drawn higher, its select ring shown.
class UseSkillforcus : public engine::Component {
  public:
    static constexpr int kButtonRaise = 6;
    static constexpr int kPartRaise = 3;
    engine::Ref<engine::GameObject> skillBtn;
    engine::Ref<engine::ui::UISprite> Back, Icon, NumBack;
    engine::Ref<engine::ui::UILabel> Count;
    engine::Ref<engine::GameObject> SelectEffect;

    void DepthUP();
    void DepthDown();
    bool Raised() const { return mRaised; }

    void Start() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;

  private:
    void Raise(int sign);
    bool mRaised = false;
};
