#pragma once
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/Ref.h"
#include "game/story/IllustLayers.h"
#include "ui/Color.h"

namespace engine {
class Component;
class GameObject;
class TemplateContext;
namespace ui {
class UILabel;
class UITexture;
class UIWidget;
}  // namespace ui
}  // namespace engine

// One row of a scene as the players show it, read from any of the story's talk tables.
struct SceneRow {
    std::string title;
    std::string bg;
    std::string sound = "none";
    int myTalk = 0;
    std::string nameLeft = "none", illustLeft = "none", motionLeft, colorLeft;
    float alphaLeft = 1.0f;
    std::string nameRight = "none", illustRight = "none", motionRight, colorRight;
    float alphaRight = 1.0f;
    std::string line;
};

// The scene-row presentation the story panels share (the opening scene, the quiz talk): the layout
// fields, the opening fade and the steps that put one row on screen. The panel owns the fade's tween
// and its last delayed step (`owner`), so both end with the panel.
//
// Template fields, beside the panel's own: "Bg" (the full-screen picture and tap target, named "BG"),
// "bgTexture", "title_space", "talk_space", "episode_Label", "dialogue_Label", "speaker_left",
// "speaker_right", "illust_left0".."illust_left4", "illust_right0".."illust_right4", "nameLabel_Left",
// "nameLabel_Right", "name_Label_left", "name_Label_right", "SkipBtn", "SkipTestBtn" and the colours
// "dialog_BaseColor", "dialog_MytalkColor" ("#RRGGBB").
class ScenePresenter {
  public:
    static constexpr const char* kBgFolder = "tarsel_texture/dialogue/dialogueBGs/";
    static constexpr float kFadeDelay = 1.5f;
    static constexpr float kFadeTime = 1.0f;
    static constexpr float kFadeHold = 1.5f;

    engine::Ref<engine::GameObject> Bg;
    engine::Ref<engine::ui::UITexture> bgTexture;
    engine::Ref<engine::GameObject> title_space;
    engine::Ref<engine::ui::UIWidget> talk_space;
    engine::Ref<engine::ui::UILabel> episode_Label;
    engine::Ref<engine::ui::UILabel> dialogue_Label;
    engine::Ref<engine::GameObject> speaker_left, speaker_right;
    IllustLayers illust;
    engine::Ref<engine::GameObject> nameLabel_Left, nameLabel_Right;
    engine::Ref<engine::ui::UILabel> name_Label_left, name_Label_right;
    engine::ui::Color dialog_BaseColor = engine::ui::Color::Black();
    engine::ui::Color dialog_MytalkColor = engine::ui::Color::Black();
    engine::Ref<engine::GameObject> SkipBtn, SkipTestBtn;

    // The opening fade has started / has ended (by itself or by a tap).
    bool IsFirstClick = false;
    bool FadeComplete = false;
    // Background name -> texture (its resource path; empty when no picture answers the name).
    std::map<std::string, std::string> BgtList;

    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx);

    // A tap during the opening fade: its tween and pending step dropped, the background white, the
    // talk area opaque. Nothing when the fade is not running.
    void CompleteFade(const void* owner);
    // The opening fade from its start: the bell, the title, 1.5 s later the background brightening
    // over 1 s, then 1.5 s later the talk area opaque and `ended`. Started once per panel.
    void StartFade(const void* owner, std::function<void()> ended);
    // Drops the fade's tween and delayed step (the panel closes).
    static void StopFade(const void* owner);
    void ShowSkipTest();
    // Narration (plates hidden, narration colour) or the character colour.
    void ShowNarration(const SceneRow& row);
    // One side: "none" hides the speaker and leaves its plate as it was (the quiz's rule also hides the
    // plate of a character row whose name is "none"); otherwise the speaker shows, its plate on a
    // character row exactly when the name is not "none", its picture composed.
    void ShowSide(const SceneRow& row, bool left, bool quizRule = false);
    void ShowLine(const std::string& line);
    void ShowBg(const std::string& name);
    static void PlayRowSound(const std::string& key);

    // "tarsel_texture/dialogue/dialogueBGs/" + name, loaded at the first request and cached (an empty
    // answer too). A name holding a path separator or ".." is refused with a log: no picture.
    std::string GetBg(const std::string& name);
    void ClearCaches() { BgtList.clear(); }

    // Every "[n]" a line break.
    static std::string ReplaceNewLine(std::string Input);
    static bool IsPlainBgName(const std::string& name);

  private:
    void SetBgTint(float v);
};
