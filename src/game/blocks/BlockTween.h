#pragma once
#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine::ui {
class TweenScale;
}

// The two scale pulses of a block, played by the block object's own scale tweener: the bomb pulse
// (the template's values, read at creation) and the swap skill's pulse on a chosen block.
class BlockTween : public engine::Component {
  public:
    engine::Vector3 bombBaseFrom = engine::Vector3::One();
    engine::Vector3 bombBaseTo{1.12f, 1.12f, 1.12f};
    float bombDuration = 0.5f;
    engine::Vector3 swapBaseFrom{1.2f, 1.2f, 1.2f};
    engine::Vector3 swapBaseTo{0.9f, 0.9f, 0.9f};
    float swapDuration = 0.4f;

    // Takes the bomb values from the tweener's own.
    void InitScale(engine::ui::TweenScale* tween);
    void SettingBombTweenScale();
    void SettingSwapTweenScale();

  private:
    engine::ui::TweenScale* mTween = nullptr;
};

// Removes its own object m_DestroyTime seconds after its first frame (an effect object that ends by
// itself).
class DestroyEffect : public engine::Component {
  public:
    float m_DestroyTime = 0.5f;
    void Start() override;
};
