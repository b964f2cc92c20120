/*
 * Fills the component registry with the UI types, each under the name that templates give as
 * "type". It holds no state of its own, and it has to run before a template can name one of these
 * types.
 */
#include "ui/UIComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/BoxCollider.h"
#include "ui/TweenAlpha.h"
#include "ui/TweenColor.h"
#include "ui/TweenHeight.h"
#include "ui/TweenPosition.h"
#include "ui/TweenRotation.h"
#include "ui/TweenScale.h"
#include "ui/UIAnimator.h"
#include "ui/UIButton.h"
#include "ui/UIEventListener.h"
#include "ui/UIGrid.h"
#include "ui/UILabel.h"
#include "ui/UILineRenderer.h"
#include "ui/UIPanel.h"
#include "ui/UIParticleBurst.h"
#include "ui/UIProgressBar.h"
#include "ui/UIRoot.h"
#include "ui/UIScrollList.h"
#include "ui/UISlider.h"
#include "ui/UISprite.h"
#include "ui/UISpriteAnimation.h"
#include "ui/UITexture.h"
#include "ui/UITypewriter.h"

namespace engine::ui {

void RegisterUIComponents() {
    using R = ComponentRegistry;
    // The string is what templates depend on: changing it breaks those that use it, while the C++
    // class can be renamed without touching them.
    R::Register<UIRoot>("UIRoot");
    R::Register<UIPanel>("UIPanel");
    R::RegisterCopied<UISprite>("UISprite");
    R::Register<UILabel>("UILabel");
    R::Register<UITexture>("UITexture");
    R::Register<UIProgressBar>("UIProgressBar");
    R::Register<UISlider>("UISlider");
    // A memberwise copy would also take over slot_, the source's own place in enabled_; the class
    // declares its own copy constructor.
    R::RegisterCopied<BoxCollider>("BoxCollider");
    R::Register<UIButton>("UIButton");
    // UIEventListener::Get reuses a listener placed by a template and adds one only when there is
    // none.
    R::Register<UIEventListener>("UIEventListener");
    R::Register<TweenPosition>("TweenPosition");
    R::Register<TweenScale>("TweenScale");
    R::Register<TweenAlpha>("TweenAlpha");
    R::Register<TweenRotation>("TweenRotation");
    R::Register<TweenColor>("TweenColor");
    R::Register<TweenHeight>("TweenHeight");
    R::Register<UIAnimator>("UIAnimator");
    R::Register<UITypewriter>("UITypewriter");
    R::RegisterCopied<UISpriteAnimation>("UISpriteAnimation");
    R::Register<UIGrid>("UIGrid");
    R::Register<UIScrollList>("UIScrollList");
    R::RegisterCopied<UIParticleBurst>("UIParticleBurst");
    R::Register<UILineRenderer>("UILineRenderer");
}

}  // namespace engine::ui
