/*
 * Flies one icon by running a position tween and a scale tween on its own object. MoveUp readies
 * both tweens and starts MoveEnd, which polls the position tween and calls PutAway once it stops.
 * The arrival action waits in mArrival until the tween's finish callback takes it or PutAway drops
 * it.
 */
#include "game/ingame/ItemEffect.h"

#include "engine/GameObject.h"
#include "game/ingame/EffectManager.h"
#include "ui/TweenPosition.h"
#include "ui/TweenScale.h"
#include "ui/UISprite.h"

namespace {
constexpr double kPutAwayPoll = 0.01;

void Apply(engine::ui::UITweener& tween, const CurvePreset& preset) {
    tween.curve = preset.ease;
    tween.duration = preset.duration;
    tween.delay = preset.delay;
    // Once is forced because MoveEnd waits for the tween to stop, which a looping one would not
    // do.
    tween.style = engine::ui::UITweener::Style::Once;
    tween.ignoreTimeScale = false;
}
}  // namespace

bool ItemEffect::Flying() const {
    const auto* tween = myTween.Get();
    return GetGameObject()->ActiveSelf() && tween && tween->Enabled();
}

void ItemEffect::MoveUp(const engine::Vector3& fromPos, const engine::Vector3& nextPos,
                        const engine::ui::UISprite* SpriteName, const CurvePreset& ComeTweenPosition,
                        const CurvePreset& ComeTweenScale, FlightAction funtion) {
    engine::GameObject* o = GetGameObject();
    // 1.
    auto* position = o->GetComponent<engine::ui::TweenPosition>();
    if (!position) position = o->AddComponent<engine::ui::TweenPosition>();
    auto* scale = o->GetComponent<engine::ui::TweenScale>();
    if (!scale) scale = o->AddComponent<engine::ui::TweenScale>();
    myTween = position;
    myScale = scale;
    // 2.
    if (!mySprite) mySprite = o->GetComponent<engine::ui::UISprite>();
    if (SpriteName && mySprite) mySprite->SetSpriteName(SpriteName->SpriteName());
    // 3.
    Apply(*position, ComeTweenPosition);
    Apply(*scale, ComeTweenScale);
    // 4. The action is run by the tween's end, only while its owner lives.
    mArrival = std::move(funtion);
    // The tween component is reused between flights, so the last flight's callback must go even
    // when the new action is empty.
    position->ClearOnFinished();
    if (mArrival) {
        position->SetOnFinished([this] {
            FlightAction arrival = std::move(mArrival);
            // Emptied before the call: a moved-from std::function has no guaranteed state, and an
            // action that starts another flight here keeps its new mArrival.
            mArrival = FlightAction();
            // A null owner gives an empty weak_ptr, which counts as expired, so that action never
            // runs.
            if (!arrival.owner.expired() && arrival.action) arrival.action();
        });
    }
    // 5.
    tweenPositionFrom = fromPos;
    o->SetLocalPosition(fromPos);
    tweenPositionTo = nextPos;
    position->from = fromPos;
    position->to = nextPos;
    position->ResetToBeginning();
    position->SetEnabled(true);
    position->PlayForward();
    // 6.
    scale->from = ComeTweenScale.from;
    scale->to = ComeTweenScale.to;
    scale->ResetToBeginning();
    scale->SetEnabled(true);
    scale->PlayForward();
    o->SetLocalScale(ComeTweenScale.from);
    // 7.
    RestartCoroutine("MoveEnd", MoveEnd());
}

// Only the position tween is watched: with a 0.5 s move, a 0.8 s scale and no delays, the icon
// goes at about 0.5 s, its scaling unfinished.
engine::Routine ItemEffect::MoveEnd() {
    while (myTween && myTween->Enabled()) co_await engine::WaitForSeconds(kPutAwayPoll);
    PutAway();
}

void ItemEffect::PutAway() {
    mArrival = FlightAction();
    if (auto* position = myTween.Get()) {
        position->ClearOnFinished();
        position->from = position->to = engine::Vector3::Zero();
        position->ResetToBeginning();
        position->SetEnabled(false);
    }
    if (auto* scale = myScale.Get()) {
        scale->ResetToBeginning();
        scale->SetEnabled(false);
    }
    engine::GameObject* o = GetGameObject();
    o->SetLocalScale(engine::Vector3::One());
    o->SetLocalPosition(engine::Vector3::Zero());
    o->SetActive(false);
}
