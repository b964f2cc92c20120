/*
 * Steps a sprite through a list of names by elapsed time. Start and SetFrame fill the list from
 * the atlas if it is empty, Update advances the frame, and ShowFrame hands the current name to the
 * UISprite on the same object.
 */
#include "ui/UISpriteAnimation.h"

#include "engine/Time.h"
#include "ui/SpriteAtlas.h"
#include "ui/UIJson.h"
#include "ui/UISprite.h"

namespace engine::ui {

void UISpriteAnimation::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    UIJson j(def, ctx);
    j.Read("frames", frames);
    j.Read("prefix", namePrefix);
    j.Read("fps", framesPerSecond);
    j.Read("loop", loop);
    j.Read("ignoreTimeScale", ignoreTimeScale);
}

void UISpriteAnimation::Collect() {
    if (!frames.empty() || namePrefix.empty()) return;
    // Number 0 may be missing, but the first later gap ends the run: with 1, 2 and 4 in the atlas,
    // the frames are 1 and 2.
    for (int i = 0; i < 1000; ++i) {
        const std::string name = namePrefix + std::to_string(i);
        if (!SpriteAtlas::Has(name)) {
            if (i == 0) continue;
            break;
        }
        frames.push_back(name);
    }
}

void UISpriteAnimation::Start() {
    Collect();
    ShowFrame();
}

void UISpriteAnimation::ResetToBeginning() {
    time_ = 0.0f;
    frame_ = 0;
    playing_ = true;
    ShowFrame();
}

void UISpriteAnimation::SetFrame(int frame) {
    Collect();
    const int last = static_cast<int>(frames.size()) - 1;
    frame_ = frame < 0 || last < 0 ? 0 : (frame > last ? last : frame);
    time_ = 0.0f;
    ShowFrame();
}

void UISpriteAnimation::Update() {
    if (!playing_ || frames.empty() || framesPerSecond <= 0.0f) return;
    time_ += ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    const float step = 1.0f / framesPerSecond;
    // Catches up after a long frame and keeps the rest: at 10 fps a delta of 0.25 moves two frames
    // and leaves 0.05.
    while (time_ >= step) {
        time_ -= step;
        if (frame_ + 1 < static_cast<int>(frames.size())) {
            ++frame_;
        } else if (loop) {
            frame_ = 0;
        } else {
            // The frame stays on the last one, so replaying takes ResetToBeginning or SetFrame,
            // not Play alone.
            playing_ = false;
            break;
        }
    }
    ShowFrame();
}

void UISpriteAnimation::ShowFrame() {
    if (frames.empty()) return;
    if (auto* s = GetComponent<UISprite>()) {
        // Most frames show the frame already shown: no string copied then.
        const std::string& name = frames[static_cast<size_t>(frame_) % frames.size()];
        if (s->SpriteName() != name) s->SetSpriteName(name);
    }
}

}  // namespace engine::ui
