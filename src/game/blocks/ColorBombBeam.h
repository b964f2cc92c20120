#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "game/blocks/BlockType.h"
#include "ui/Color.h"

namespace engine {
class GameObject;
}
namespace engine::tween {
class Tween;
}
namespace engine::ui {
class UILineRenderer;
class UIParticleBurst;
}  // namespace engine::ui

// One lightning beam from a colour bomb to one of its targets, on a pooled beam object (the effect
// pools' ring of 50): a textured line whose far end shoots out to the target in 0.2 s, a flare at each
// end and rings at the target, tinted in the target's colour, the texture scrolling along the line.
// The caller shows the object before aiming it and hides it when done; the beam never hides itself.
//
// Each beam scrolls its own texture: with several beams shown each runs at kScrollSpeed with the
// repeats of its own length.
class ColorBombBeam : public engine::Component {
  public:
    // The texture repeats once every kRepeatLength world units of beam and moves kScrollSpeed repeats
    // a second toward the colour bomb.
    static constexpr float kRepeatLength = 3.0f;
    static constexpr float kScrollSpeed = 8.0f;
    static constexpr float kShootTime = 0.2f;
    // The line's draw order (its depth) over a stage tutorial's board and over the field.
    static constexpr int kTutorialOrder = 55;
    static constexpr int kFieldOrder = 3;

    engine::ui::UILineRenderer* mLineRenderer = nullptr;    // "Lightning Beam"
    engine::GameObject* mStart = nullptr;                   // "LightningBeamStart", the flare at the bomb
    engine::GameObject* mEnd = nullptr;                     // "LightningBeamImpact", the flare at the target
    engine::ui::UIParticleBurst* mEnd_Particles = nullptr;  // its particles
    engine::ui::UIParticleBurst* mEnd_Rings = nullptr;      // "LightningBeamImpact/Rings"
    bool mIsMoving = false;  // the impact end is on its way; the line's far end follows it
    engine::ui::Color color = engine::ui::Color::White();

    void Awake() override;
    void Update() override;

    // Places the beam at _startPos (world) and shoots its far end to _endPos; drawn over a stage
    // tutorial's board while one runs.
    void SettingLineRenderer(const engine::Vector3& _startPos, const engine::Vector3& _endPos);
    // Colours the beam for a plain block colour (purple is drawn white); any other kind re-applies the
    // colour the beam had last.
    void SettingColor(BlockType _blockType);
    // The colour a kind gives; false for a kind outside the six colours.
    static bool ColourOf(BlockType type, engine::ui::Color& out);

    // The texture's repeats along the line and its offset, in repeats (the scroll).
    engine::Vector2 TextureScale() const { return mTextureScale; }
    float TextureOffset() const { return mTextureOffset; }

  private:
    void ApplyColor();
    // Line point `i` at a world position.
    void SetPoint(int i, const engine::Vector3& world);
    engine::Vector2 mTextureScale{1.0f, 1.0f};
    float mTextureOffset = 0.0f;
    std::shared_ptr<engine::tween::Tween> mShoot;
};
