// The colour bomb's lightning beam: aim, colour and the per-frame scroll.
#include "game/blocks/ColorBombBeam.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/core/GameManager.h"
#include "tween/Ease.h"
#include "tween/TransformTweens.h"
#include "tween/Tween.h"
#include "ui/UILineRenderer.h"
#include "ui/UIParticleBurst.h"

// Looks up each part once. A missing child leaves its pointer null, and the later methods test for
// that, so a beam without a flare or rings still runs.
void ColorBombBeam::Awake() {
    engine::GameObject* self = GetGameObject();
    if (engine::GameObject* line = self->FindChild("Lightning Beam")) {
        mLineRenderer = line->GetComponent<engine::ui::UILineRenderer>();
        // SetPoint writes by index, so the line must hold exactly two points: 0 at the bomb, 1 at
        // the far end.
        if (mLineRenderer && mLineRenderer->points.size() != 2) mLineRenderer->points.assign(2, {});
    }
    mStart = self->FindChild("LightningBeamStart");
    mEnd = self->FindChild("LightningBeamImpact");
    if (mEnd) {
        mEnd_Particles = mEnd->GetComponent<engine::ui::UIParticleBurst>();
        if (engine::GameObject* rings = mEnd->FindChild("Rings"))
            mEnd_Rings = rings->GetComponent<engine::ui::UIParticleBurst>();
    }
}

// The points are kept in the line object's own space, hence the conversion from world; z is
// dropped. `i` must be 0 or 1, as nothing checks its range.
void ColorBombBeam::SetPoint(int i, const engine::Vector3& world) {
    if (!mLineRenderer) return;
    if (mLineRenderer->points.size() != 2) mLineRenderer->points.assign(2, {});
    const engine::Vector3 local = mLineRenderer->GetGameObject()->InverseTransformPoint(world);
    mLineRenderer->points[static_cast<size_t>(i)] = {local.x, local.y};
}

void ColorBombBeam::SettingLineRenderer(const engine::Vector3& _startPos, const engine::Vector3& _endPos) {
    mIsMoving = true;
    // A beam aimed again in mid-flight must drop its old tween first, or two tweens would pull the
    // same impact object toward different targets.
    if (mShoot) mShoot->Kill();
    mShoot.reset();
    if (mStart) mStart->SetWorldPosition(_startPos);
    if (mEnd) mEnd->SetWorldPosition(_startPos);
    // Both points start at the bomb, so the line has no length until Update draws point 1 after
    // the moving impact end.
    SetPoint(0, _startPos);
    SetPoint(1, _startPos);
    GameManager* gm = GameManager::Instance();
    if (mLineRenderer)
        mLineRenderer->depth = gm && gm->Effects().IsTutorialProgress() ? kTutorialOrder : kFieldOrder;
    // Runs after this call has returned, so the target is captured by value. It puts the far end
    // exactly on the target and stops Update from following.
    auto done = [this, _endPos] {
        SetPoint(1, _endPos);
        mIsMoving = false;
    };
    // With no impact object there is nothing to tween: the far end jumps to the target at once.
    if (!mEnd) {
        done();
        return;
    }
    mShoot = engine::tween::TransformTweens::Move(mEnd, _endPos, kShootTime);
    mShoot->SetEase(engine::tween::Ease::OutExpo);
    mShoot->OnComplete(done);
    if (gm) gm->mStageTimers.Own(mShoot);
    if (mEnd_Particles) mEnd_Particles->Emit();
    if (mEnd_Rings) mEnd_Rings->Emit();
}

// On false `out` is left untouched, which SettingColor relies on.
bool ColorBombBeam::ColourOf(BlockType type, engine::ui::Color& out) {
    switch (type) {
        case BlockType::RedBlock:
            out = {1.0f, 0.0f, 0.0f, 1.0f};
            return true;
        case BlockType::OrangeBlock:
            out = {1.0f, 0.74f, 0.0f, 1.0f};
            return true;
        case BlockType::YellowBlock:
            out = {1.0f, 1.0f, 0.0f, 1.0f};
            return true;
        case BlockType::GreenBlock:
            out = {0.0f, 1.0f, 0.0f, 1.0f};
            return true;
        case BlockType::BlueBlock:
            out = {0.06f, 1.0f, 1.0f, 1.0f};
            return true;
        case BlockType::PurpleBlock:
            out = engine::ui::Color::White();
            return true;
        default:
            return false;
    }
}

void ColorBombBeam::SettingColor(BlockType _blockType) {
    // The result can be ignored: for a kind without a colour, `color` still holds the last tint.
    ColourOf(_blockType, color);
    ApplyColor();
}

void ColorBombBeam::ApplyColor() {
    if (mEnd_Particles) mEnd_Particles->startColor = color;
    if (mEnd_Rings) mEnd_Rings->startColor = color;
    if (mLineRenderer) {
        mLineRenderer->startColor = color;
        mLineRenderer->endColor = color;
    }
}

void ColorBombBeam::Update() {
    const engine::Vector3 a = mStart ? mStart->WorldPosition() : GetGameObject()->WorldPosition();
    const engine::Vector3 b = mEnd ? mEnd->WorldPosition() : a;
    const float d = (b - a).Magnitude();
    // A beam 6 units long shows 6 / 3 = 2 repeats, so the pattern keeps its size while the line
    // grows.
    mTextureScale = {d / kRepeatLength, 1.0f};
    // A frame of 0.05 s moves the offset by 8 * 0.05 = 0.4 repeats.
    mTextureOffset -= kScrollSpeed * engine::Time::DeltaTime();
    // Kept small (only its fraction shows): a whole number of repeats back now and then.
    if (mTextureOffset < -1024.0f) mTextureOffset += 1024.0f;
    if (mLineRenderer) {
        mLineRenderer->textureScaleX = mTextureScale.x;
        mLineRenderer->textureOffsetX = mTextureOffset;
    }
    if (mIsMoving && mEnd) SetPoint(1, mEnd->WorldPosition());
}
