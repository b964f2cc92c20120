#pragma once
#include <map>
#include <string>

#include "engine/Component.h"

namespace engine::ui {

// Named animations made of tweeners: a state ("Open", "Close") plays, from the start and forward,
// every tweener at or below the object whose group id is the state's. Template:
//   { "type": "UIAnimator", "states": { "Open": 0, "Close": 1 }, "play": "Open" }
class UIAnimator : public Component {
  public:
    std::map<std::string, int> states;
    std::string playOnStart;

    // False (logged) when there is no such state.
    bool Play(const std::string& state);
    bool HasState(const std::string& state) const { return states.count(state) > 0; }
    const std::string& CurrentState() const { return current_; }
    // True while a tweener of the current state runs.
    bool IsPlaying() const;

    void Start() override;
    void Configure(const nlohmann::json& def, TemplateContext& ctx) override;

  private:
    std::string current_;
};

}  // namespace engine::ui
