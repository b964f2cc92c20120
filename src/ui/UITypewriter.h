#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"

namespace engine::ui {

// Reveals the text of the label on its object a few characters at a time (markup tags appear whole and
// do not count). Restart after setting new text; Finish shows all at once; onFinished runs once when
// the whole text shows.
class UITypewriter : public Component {
  public:
    float charsPerSecond = 20.0f;
    bool ignoreTimeScale = true;
    std::function<void()> onFinished;

    // Starts revealing the label's text from nothing (new text set on the label restarts by itself).
    void Restart();
    void Finish();
    bool IsActive() const { return active_; }
    size_t Shown() const { return shown_; }

    void OnEnable() override;
    void Update() override;
    void Configure(const nlohmann::json& def, TemplateContext& ctx) override;

  private:
    void Show(size_t visible);
    std::string full_;
    std::string written_;  // what this typewriter last put on the label
    size_t total_ = 0;
    size_t shown_ = 0;
    float time_ = 0.0f;
    bool active_ = false;
};

}  // namespace engine::ui
