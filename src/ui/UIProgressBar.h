#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine::ui {

class UIWidget;

// A bar showing a value 0..1 through its foreground widget (a child path): a filled sprite gets the
// value as its fill amount, any other widget is cut to that share of its full width. numberOfSteps > 1
// snaps the value to steps. onChange runs when the value changes.
class UIProgressBar : public Component {
  public:
    std::string foregroundPath;
    int numberOfSteps = 0;
    std::vector<std::function<void(float)>> onChange;

    float Value() const { return value_; }
    void SetValue(float value);
    UIWidget* Foreground();

    void Start() override;
    void Configure(const nlohmann::json& def, TemplateContext& ctx) override;

  protected:
    void Apply();
    float value_ = 1.0f;

  private:
    Ref<UIWidget> foreground_;
    float fullWidth_ = -1.0f;
};

}  // namespace engine::ui
