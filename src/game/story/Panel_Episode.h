#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "game/core/UIContainer.h"
#include "game/data/TableReader.h"

namespace engine::ui {
class UILabel;
class UITexture;
class UITypewriter;
class TweenPosition;
}  // namespace engine::ui

// The episode comic ("Prefabs/UI/Panel_Episode"): one episode of the loaded chapter told as a page of
// cuts that slide in one after another, each picture followed by its caption typing itself out; a tap
// goes on. At a first viewing the close opens the episode's quiz. In a replay (Int_EpisodeReplay 1, the
// chapter's table loaded by the recollection room) it pages through the chapter's ten episodes, and
// every close loads the current chapter's table back and clears the flag.
//
// A cut is hidden, sliding in, typing or complete. A tap on a sliding cut ends the slide (the caption
// then types at its speed), a tap on a typing cut shows the caption whole; the end of the slide starts
// the caption and the end of the caption moves to the next slot. An episode is over when the slots or
// its rows run out.
//
// Template fields: "CutList" (the slots in showing order; child 0 a UITexture with a TweenPosition, the
// slide-in; child 1 a UILabel with a UITypewriter, the caption), "bgObj" (the tap area, named "BG"),
// "skipBtn", "nextEpBtn", "prevEpBtn", "closeBtn", "arrow" (two hints, each with a TweenAlpha) and
// "pageProgress" (its child 0 the page label).
class Panel_Episode : public UIContainer {
  public:
    static constexpr const char* kCutFolder = "tarsel_texture/episode_img/";
    static constexpr int kEpisodes = 10;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr double kStartDelay = 0.05;

    std::vector<engine::Ref<engine::GameObject>> CutList;
    engine::Ref<engine::GameObject> bgObj, skipBtn, nextEpBtn, prevEpBtn, closeBtn, arrow, pageProgress;

    // The current slot, from 0.
    int cutListNum = 0;
    // The episode shown in a replay, 1..10.
    int reviewEpCount = 1;
    // The rows of the selected episode in showing order, and the row of the current cut.
    std::vector<TableRow<TableReader::EpCut>> EptalkData;
    TableRow<TableReader::EpCut> tableDialogData;

    // The loaded table's rows of episode EpNum, by TableIndex.
    void SettingEpData(int EpNum);
    void Show();
    // One step: the next hidden slot slides in, a moving one completes, or the episode ends.
    void EpisodeProgress();
    // The current cut's caption starts typing (when its slot is up and the caption hidden).
    void ShowLabel();
    // The current cut is complete: the next slot becomes current.
    void UpdateCutListNumber();
    // The picture's resource path, looked up at every call; "" (logged) when there is none or the name
    // holds a path.
    static std::string GetCutImg(const std::string& name);
    static std::string CheckNewLine(const std::string& talk);
    void UpdatePageNum();
    void ResetAll();
    void LoadNextEpisode();
    void LoadPrevEpiosde();
    // The episode table of chapter chNum loaded again.
    static void LoadNowChapter(int chNum);
    void OnClickCheckBtn();
    void CB_Close();

    bool IsReplay() const;
    // No slot or no row is left for the current cut.
    bool EpisodeOver() const;
    int SlotCount() const { return static_cast<int>(CutList.size()); }
    std::string PageText() const;

    void OnClick(engine::GameObject* clicked) override;
    void OnBackKey() override;
    void Awake() override;
    void OnDestroy() override;
    void Configure(const nlohmann::json& def, engine::TemplateContext& ctx) override;

  private:
    engine::ui::UITexture* Picture(int slot) const;
    engine::ui::TweenPosition* Slide(int slot) const;
    engine::ui::UILabel* Caption(int slot) const;
    engine::ui::UITypewriter* Typer(int slot) const;
    void HideSlots();
    void ShowArrows(bool shown);
    // The slide's and the caption's ends, bound once per slot; each acts only for the current slot of
    // an open panel.
    void BindSlotEnds();
    void ShowEpisode(int episode);
    engine::Routine waitDelay();
};
