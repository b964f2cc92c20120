/*
 * Puts story rows on screen through the bound widgets and runs the opening fade for an owning
 * panel. StartFade runs once, guarded by IsFirstClick; the fade then ends by itself or through
 * CompleteFade, and both ways set FadeComplete. The owner pointer ties the tween and its delayed
 * step together, so StopFade and CompleteFade need the same pointer that StartFade was given.
 * Widgets that are not bound are skipped.
 */
#include "game/story/ScenePresenter.h"

#include <memory>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TemplateContext.h"
#include "game/core/SoundManager.h"
#include "tween/TweenManager.h"
#include "ui/UILabel.h"
#include "ui/UITexture.h"
#include "ui/UIWidget.h"

using engine::GameObject;

namespace {

// Calls SetActive only on a real change, so rows that repeat a state do not switch the object
// again.
void SetShown(GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

// `out` keeps its earlier value when the key is absent or its text is no colour, so the defaults
// in the class stand.
void ReadColour(const nlohmann::json& def, engine::TemplateContext& ctx, const char* key,
                engine::ui::Color& out) {
    std::string hex;
    if (!ctx.Read(def, key, hex)) return;
    if (auto colour = engine::ui::Color::FromHex(hex))
        out = *colour;
    else
        ctx.Error(std::string(key) + ": \"" + hex + "\" is no #RRGGBB colour");
}

}  // namespace

void ScenePresenter::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    ctx.Bind(def, "Bg", Bg);
    ctx.Bind(def, "bgTexture", bgTexture);
    ctx.Bind(def, "title_space", title_space);
    ctx.Bind(def, "talk_space", talk_space);
    ctx.Bind(def, "episode_Label", episode_Label);
    ctx.Bind(def, "dialogue_Label", dialogue_Label);
    ctx.Bind(def, "speaker_left", speaker_left);
    ctx.Bind(def, "speaker_right", speaker_right);
    // Names are built from the index: i = 2 binds "illust_left2" and "illust_right2".
    for (size_t i = 0; i < illust.illust_left.size(); ++i) {
        ctx.Bind(def, "illust_left" + std::to_string(i), illust.illust_left[i]);
        ctx.Bind(def, "illust_right" + std::to_string(i), illust.illust_right[i]);
    }
    ctx.Bind(def, "nameLabel_Left", nameLabel_Left);
    ctx.Bind(def, "nameLabel_Right", nameLabel_Right);
    ctx.Bind(def, "name_Label_left", name_Label_left);
    ctx.Bind(def, "name_Label_right", name_Label_right);
    ctx.Bind(def, "SkipBtn", SkipBtn);
    ctx.Bind(def, "SkipTestBtn", SkipTestBtn);
    ReadColour(def, ctx, "dialog_BaseColor", dialog_BaseColor);
    ReadColour(def, ctx, "dialog_MytalkColor", dialog_MytalkColor);
}

void ScenePresenter::SetBgTint(float v) {
    GameObject* bg = Bg.Get();
    auto* widget = bg ? bg->GetComponent<engine::ui::UIWidget>() : nullptr;
    if (!widget) return;
    // The tint changes only the grey level; the widget's own alpha is read first and put back.
    const float a = widget->color.a;
    widget->color = {v, v, v, a};
}

void ScenePresenter::CompleteFade(const void* owner) {
    if (!IsFirstClick || FadeComplete) return;
    // The tweens go first, so no later step can darken the background again. The `ended` callback
    // goes with them and does not run when a tap cuts the fade short.
    StopFade(owner);
    SetBgTint(1.0f);
    if (GameObject* bg = Bg.Get())
        if (auto* widget = bg->GetComponent<engine::ui::UIWidget>()) widget->SetAlpha(1.0f);
    if (auto* talk = talk_space.Get()) talk->SetAlpha(1.0f);
    FadeComplete = true;
}

void ScenePresenter::StopFade(const void* owner) {
    engine::tween::TweenManager::Instance().KillByOwner(owner);
}

void ScenePresenter::StartFade(const void* owner, std::function<void()> ended) {
    if (IsFirstClick) return;
    IsFirstClick = true;
    PlayRowSound("Effect_EpisodeBell");
    SetShown(title_space.Get(), true);
    auto& tweens = engine::tween::TweenManager::Instance();
    // The getter and the setter share this value, which must outlive the call, so both lambdas
    // hold a share of it.
    auto value = std::make_shared<float>(0.0f);
    // Each step reads the presenter through the panel's tweens: they are dropped with the panel.
    auto tween = tweens.To<float>([value] { return *value; },
                                  [this, value](const float& v) {
                                      *value = v;
                                      SetBgTint(v);
                                  },
                                  1.0f, kFadeTime);
    tween->SetDelay(kFadeDelay).SetOwner(owner).OnComplete([this, owner, ended = std::move(ended)] {
        // The hold is a separate delayed call under the same owner, so stopping the fade during it
        // works too. In all, the talk area appears 1.5 + 1 + 1.5 = 4 seconds after the start.
        engine::tween::TweenManager::Instance()
            .DelayedCall(kFadeHold,
                         [this, ended] {
                             if (auto* talk = talk_space.Get()) talk->SetAlpha(1.0f);
                             // Set before the callback, so `ended` already sees the fade as
                             // finished.
                             FadeComplete = true;
                             if (ended) ended();
                         })
            ->SetOwner(owner);
    });
}

void ScenePresenter::ShowSkipTest() {
    SetShown(SkipTestBtn.Get(), true);
}

void ScenePresenter::ShowNarration(const SceneRow& row) {
    // A narration row hides both plates here; on a character row they are left to ShowSide.
    const bool narration = row.myTalk == 1;
    if (narration) {
        SetShown(nameLabel_Left.Get(), false);
        SetShown(nameLabel_Right.Get(), false);
    }
    if (auto* label = dialogue_Label.Get()) {
        const float a = label->color.a;
        label->color = narration ? dialog_MytalkColor : dialog_BaseColor;
        label->color.a = a;
    }
}

void ScenePresenter::ShowSide(const SceneRow& row, bool left, bool quizRule) {
    const std::string& who = left ? row.illustLeft : row.illustRight;
    GameObject* speaker = (left ? speaker_left : speaker_right).Get();
    const std::string& name = left ? row.nameLeft : row.nameRight;
    // Returns before the picture and the name text are touched, so both keep what an earlier row
    // gave them.
    if (who == "none") {
        SetShown(speaker, false);
        if (quizRule && row.myTalk != 1 && name == "none")
            SetShown((left ? nameLabel_Left : nameLabel_Right).Get(), false);
        return;
    }
    SetShown(speaker, true);
    // A narration row skips this, so the plates hidden by ShowNarration are not shown again.
    if (row.myTalk != 1) SetShown((left ? nameLabel_Left : nameLabel_Right).Get(), name != "none");
    illust.GetIllust(who, left ? row.motionLeft : row.motionRight, left ? row.alphaLeft : row.alphaRight,
                     left ? row.colorLeft : row.colorRight);
    if (auto* label = (left ? name_Label_left : name_Label_right).Get()) label->SetText(name);
}

void ScenePresenter::ShowLine(const std::string& line) {
    if (auto* label = dialogue_Label.Get()) label->SetText(ReplaceNewLine(line));
}

void ScenePresenter::ShowBg(const std::string& name) {
    if (auto* texture = bgTexture.Get()) texture->SetTexture(GetBg(name));
}

void ScenePresenter::PlayRowSound(const std::string& key) {
    if (key == "none") return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerEffectOneShot(key, 1.0f);
}

// The ".." test matches anywhere in the name, so "room..2" is refused just as "city/night" is.
bool ScenePresenter::IsPlainBgName(const std::string& name) {
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

std::string ScenePresenter::GetBg(const std::string& name) {
    auto it = BgtList.find(name);
    if (it != BgtList.end()) return it->second;
    std::string texture;
    // Tested before loading because the name is appended to kBgFolder, and a path part could lead
    // out of that folder.
    if (!IsPlainBgName(name)) {
        engine::LogError("scene background \"" + name + "\": a picture name holds no path; none shown");
    } else if (!name.empty() && engine::Resources::LoadBytes(kBgFolder + name)) {
        texture = kBgFolder + name;
    } else {
        engine::LogError("scene background \"" + name + "\": no such picture; none shown");
    }
    // Failures are stored as well, so a bad name is logged once and not looked up again until
    // ClearCaches.
    BgtList.emplace(name, texture);
    return texture;
}

std::string ScenePresenter::ReplaceNewLine(std::string Input) {
    // Three characters become one, so the search resumes just after the break: in "a[n]b" the tag
    // is found at 1 and the next search starts at 2, on the "b".
    for (size_t at = Input.find("[n]"); at != std::string::npos; at = Input.find("[n]", at + 1))
        Input.replace(at, 3, "\n");
    return Input;
}
