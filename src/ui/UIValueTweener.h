#pragma once
#include "engine/GameObject.h"
#include "tween/ValueTween.h"
#include "ui/UIJson.h"
#include "ui/UITweener.h"

namespace engine::ui {

// A tweener of one value of type T between `from` and `to`; subclasses say where the value lives.
template <typename T>
class UIValueTweener : public UITweener {
  public:
    T from{};
    T to{};

    virtual T Value() const = 0;
    virtual void SetValue(const T& value) = 0;

    // The object's tweener of this kind (added when missing), from its current value to `target`
    // over `seconds`, playing from the start.
    static constexpr int kNoGroup = -1;
    template <typename Self>
    static Self* Begin(GameObject* object, float seconds, const T& target) {
        if (!object) return nullptr;
        Self* t = object->GetComponent<Self>();
        if (!t) {
            t = object->AddComponent<Self>();
            t->tweenGroup = kNoGroup;  // made in code: no part of the template's named animations
        }
        t->from = t->Value();
        t->to = target;
        t->duration = seconds;
        t->style = Style::Once;
        t->PlayForward();
        t->ResetToBeginning();
        return t;
    }

  protected:
    void OnSample(float eased, bool) override { SetValue(tween::Lerp(from, to, eased)); }
    void ConfigureValues(const nlohmann::json& def, TemplateContext& ctx) override {
        UIJson j(def, ctx);
        j.Read("from", from);
        j.Read("to", to);
    }
};

}  // namespace engine::ui
