/*
 * Moves a factor between 0 and 1 over time and hands its eased value to the subclass through
 * OnSample. Update picks the clock and Advance spends the delay, steps the factor by its direction
 * and wraps, reflects or ends it by style. Only a Once play or a call to Finish reaches Finished,
 * which disables the component, then runs callbacks and sends messages.
 */
#include "ui/UITweener.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "ui/UIJson.h"
#include "ui/UIMessageReceiver.h"

namespace engine::ui {
namespace {
constexpr const char* kStyles[] = {"Once", "Loop", "PingPong"};
}

void UITweener::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    UIJson j(def, ctx);
    j.ReadEnum("style", style, kStyles);
    j.Read("curve", curve);
    j.Read("duration", duration);
    j.Read("delay", delay);
    j.Read("ignoreTimeScale", ignoreTimeScale);
    j.Read("group", tweenGroup);
    j.Read("onFinished", finishMessages);
    ConfigureValues(def, ctx);
    delayLeft_ = delay;
}

void UITweener::SetOnFinished(std::function<void()> cb) {
    onFinished_.clear();
    if (cb) onFinished_.push_back(std::move(cb));
}

// Callbacks stay stored after they run, so every later finish runs them again until they are
// replaced or cleared.
void UITweener::AddOnFinished(std::function<void()> cb) {
    if (cb) onFinished_.push_back(std::move(cb));
}

void UITweener::Play(bool forward) {
    direction_ = forward ? 1.0f : -1.0f;
    // The delay starts over but factor_ is kept, so reversing at 0.4 runs back from 0.4.
    delayLeft_ = delay;
    SetEnabled(true);
    if (!started_) {
        // Not started yet: sample at once so the first frame shows the start.
        started_ = true;
        Sample(factor_, false);
    }
}

void UITweener::ResetToBeginning() {
    factor_ = direction_ < 0 ? 1.0f : 0.0f;
    delayLeft_ = delay;
    Sample(factor_, false);
}

void UITweener::Finish() {
    factor_ = direction_ > 0 ? 1.0f : 0.0f;
    Sample(factor_, true);
    Finished();
}

void UITweener::Start() {
    if (!started_) {
        started_ = true;
        delayLeft_ = delay;
    }
    Sample(factor_, false);
}

void UITweener::Update() {
    Advance(ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void UITweener::Advance(float delta) {
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= delta;
        if (delayLeft_ > 0.0f) return;
        // Time beyond the delay goes to the tween: with 0.1 s left and a 0.25 s step, 0.15 s is
        // played this frame.
        delta = -delayLeft_;
        delayLeft_ = 0.0f;
    }
    const float amount = duration > 0.0f ? delta / duration : 1e6f;
    factor_ += amount * direction_;
    switch (style) {
        case Style::Loop:
            // Only the fraction is kept, so the overshoot carries over: 1.3 becomes 0.3, and in
            // reverse -0.2 becomes 0.8.
            if (factor_ > 1.0f) factor_ -= std::floor(factor_);
            if (factor_ < 0.0f) factor_ -= std::floor(factor_);
            break;
        case Style::PingPong:
            if (factor_ > 1.0f) {
                // Reflects the overshoot and turns round: 1.25 becomes 0.75 heading down, and
                // below, -0.25 becomes 0.25 heading up.
                factor_ = 1.0f - (factor_ - std::floor(factor_));
                direction_ = -direction_;
            } else if (factor_ < 0.0f) {
                factor_ = -factor_;
                factor_ -= std::floor(factor_);
                direction_ = -direction_;
            }
            break;
        case Style::Once:
            if (factor_ >= 1.0f || factor_ <= 0.0f || duration <= 0.0f) {
                factor_ = std::clamp(factor_, 0.0f, 1.0f);
                Sample(factor_, true);
                Finished();
                // Returns here because a finish callback may have restarted the tween, and the
                // final value was already sampled.
                return;
            }
            break;
    }
    Sample(factor_, false);
}

void UITweener::Sample(float factor, bool finished) {
    OnSample(tween::Evaluate(curve, factor), finished);
}

void UITweener::Finished() {
    // Disabled before the callbacks run, so one that calls Play leaves the tweener enabled.
    SetEnabled(false);
    // Copies: a callback may replace the callbacks or play the tweener again.
    auto callbacks = onFinished_;
    for (auto& cb : callbacks) cb();
    for (const auto& message : finishMessages) {
        for (GameObject* o = GetGameObject(); o; o = o->Parent()) {
            bool taken = false;
            // The call stands left of ||, so every receiver on this object gets the message even
            // after one took it; parents are asked only if none did.
            for (auto* r : o->GetComponents<UIMessageReceiver>()) taken = r->OnUIMessage(message) || taken;
            if (taken) break;
        }
    }
}

}  // namespace engine::ui
