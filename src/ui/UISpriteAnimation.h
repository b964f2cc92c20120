#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine::ui {

// Flips the sprite on its object through frames (sprite names, or every atlas sprite named prefix
// plus a number from 0 or 1 upwards) at framesPerSecond, looping or stopping on the last frame.
class UISpriteAnimation : public Component {
  public:
    std::vector<std::string> frames;
    std::string namePrefix;
    float framesPerSecond = 30.0f;
    bool loop = true;
    bool ignoreTimeScale = false;

    void Play() { playing_ = true; }
    void Pause() { playing_ = false; }
    // Back to the first frame (playing again).
    void ResetToBeginning();
    bool IsPlaying() const { return playing_; }
    int Frame() const { return frame_; }
    // Jumps to a frame (kept within the frames), so animations can run in step.
    void SetFrame(int frame);

    void Start() override;
    void Update() override;
    void Configure(const nlohmann::json& def, TemplateContext& ctx) override;

  private:
    void Collect();
    void ShowFrame();
    float time_ = 0.0f;
    int frame_ = 0;
    bool playing_ = true;
};

}  // namespace engine::ui
