#pragma once

namespace engine::ui {

// Registers every UI component type under its template name (UIRoot, UIPanel, UISprite, UILabel,
// UITexture, UIProgressBar, UISlider, BoxCollider, UIButton, UIEventListener, TweenPosition, TweenScale,
// TweenAlpha, TweenRotation, TweenColor, UIAnimator, UITypewriter, UISpriteAnimation, UIGrid,
// UIScrollList, UIParticleBurst, UILineRenderer). main and the tests call it once.
void RegisterUIComponents();

}  // namespace engine::ui
