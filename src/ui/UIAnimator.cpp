/*
 * Plays a named group of tweeners and tells whether it is still running. Configure fills the table
 * from names to group ids, Start plays the configured state if there is one, and Play records the
 * state that IsPlaying later asks about.
 */
#include "ui/UIAnimator.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/UIJson.h"
#include "ui/UITweener.h"

namespace engine::ui {

void UIAnimator::Configure(const nlohmann::json& def, TemplateContext& ctx) {
    UIJson j(def, ctx);
    if (const nlohmann::json* s = j.Field("states")) {
        bool ok = s->is_object();
        if (ok)
            for (const auto& [name, group] : s->items()) {
                if (!group.is_number_integer()) {
                    // Entries read before the bad one stay in the table.
                    ok = false;
                    break;
                }
                states[name] = group.get<int>();
            }
        if (!ok) j.Bad("states", "an object of state names to tween group ids");
    }
    j.Read("play", playOnStart);
}

void UIAnimator::Start() {
    if (!playOnStart.empty()) Play(playOnStart);
}

bool UIAnimator::Play(const std::string& state) {
    auto it = states.find(state);
    // An unknown name returns before current_ changes, so IsPlaying still answers for the earlier
    // state.
    if (it == states.end()) {
        LogError("UIAnimator on " + GetGameObject()->Path() + ": no state " + state);
        return false;
    }
    current_ = state;
    for (auto* t : GetGameObject()->GetComponentsInChildren<UITweener>(true)) {
        // Tweeners of other groups are not touched, so playing one state does not stop another.
        if (t->tweenGroup != it->second) continue;
        t->PlayForward();
        t->ResetToBeginning();
    }
    return true;
}

bool UIAnimator::IsPlaying() const {
    auto it = states.find(current_);
    if (it == states.end()) return false;
    for (auto* t : GetGameObject()->GetComponentsInChildren<UITweener>(true))
        if (t->tweenGroup == it->second && t->Enabled()) return true;
    return false;
}

}  // namespace engine::ui
