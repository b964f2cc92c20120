/*
 * Plays one episode's cuts as a small state machine driven by taps and by the end callbacks of
 * each slot's slide and typewriter. EpisodeProgress starts or hurries the cut at cutListNum, the
 * slide's end leads to ShowLabel, and the caption's end leads to UpdateCutListNumber, which only
 * moves the index, so the next cut waits for another tap. The same index picks both the slot in
 * CutList and the row in EptalkData, so the rows have to be loaded through SettingEpData before
 * the first step runs. Closing goes through OnClickCheckBtn to CB_Close, where the replay flag
 * held by GameManager decides between reloading the chapter table and opening the quiz.
 */
#include "game/story/Panel_Episode.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TemplateContext.h"
#include "game/core/GameManager.h"
#include "game/story/ScenePresenter.h"
#include "ui/TweenAlpha.h"
#include "ui/TweenPosition.h"
#include "ui/UILabel.h"
#include "ui/UITexture.h"
#include "ui/UITypewriter.h"

using engine::GameObject;

namespace {

// Accepts null and skips SetActive when the object is already in the wanted state, so callers can
// repeat it freely.
void SetShown(GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

bool Shown(const GameObject* object) {
    return object && object->ActiveSelf();
}

GameObject* Part(const engine::Ref<GameObject>& slot, size_t index) {
    GameObject* s = slot.Get();
    return s && s->ChildCount() > index ? s->Child(index) : nullptr;
}

// A missing slot, child or component all end in nullptr, so callers need just one test.
template <class T>
T* PartOf(const engine::Ref<GameObject>& slot, size_t index) {
    GameObject* part = Part(slot, index);
    return part ? part->GetComponent<T>() : nullptr;
}

void PlaySound(const std::string& key) {
    ScenePresenter::PlayRowSound(key);
}

}  // namespace

void Panel_Episode::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    std::vector<GameObject*> slots;
    if (ctx.BindList(def, "CutList", slots)) {
        // The old list is dropped only once the binding has succeeded. A rejected slot leaves no
        // gap: with slots A, bad, C the list becomes A, C, and C then shows the second row.
        CutList.clear();
        for (GameObject* slot : slots) {
            if (!slot || slot->ChildCount() < 2) {
                ctx.Error("CutList: a slot needs a picture (child 0) and a caption (child 1)");
                continue;
            }
            CutList.emplace_back(slot);
        }
    }
    ctx.Bind(def, "bgObj", bgObj);
    ctx.Bind(def, "skipBtn", skipBtn);
    ctx.Bind(def, "nextEpBtn", nextEpBtn);
    ctx.Bind(def, "prevEpBtn", prevEpBtn);
    ctx.Bind(def, "closeBtn", closeBtn);
    ctx.Bind(def, "arrow", arrow);
    ctx.Bind(def, "pageProgress", pageProgress);
}

// The range check here and in the next three lookups matters because cutListNum equals SlotCount()
// once all slots are done.
engine::ui::UITexture* Panel_Episode::Picture(int slot) const {
    return slot >= 0 && slot < SlotCount() ? PartOf<engine::ui::UITexture>(CutList[slot], 0) : nullptr;
}

engine::ui::TweenPosition* Panel_Episode::Slide(int slot) const {
    return slot >= 0 && slot < SlotCount() ? PartOf<engine::ui::TweenPosition>(CutList[slot], 0) : nullptr;
}

engine::ui::UILabel* Panel_Episode::Caption(int slot) const {
    return slot >= 0 && slot < SlotCount() ? PartOf<engine::ui::UILabel>(CutList[slot], 1) : nullptr;
}

engine::ui::UITypewriter* Panel_Episode::Typer(int slot) const {
    return slot >= 0 && slot < SlotCount() ? PartOf<engine::ui::UITypewriter>(CutList[slot], 1) : nullptr;
}

void Panel_Episode::Awake() {
    // The callbacks bound next capture slot indices, so CutList must already be filled here and
    // keep its order afterwards.
    HideSlots();
    BindSlotEnds();
    UIContainer::Awake();
}

void Panel_Episode::HideSlots() {
    for (int i = 0; i < SlotCount(); ++i) {
        SetShown(CutList[i].Get(), false);
        // The caption is hidden on its own as well as with its slot, because ShowLabel takes an
        // active caption as already started and returns.
        SetShown(Part(CutList[i], 1), false);
    }
}

void Panel_Episode::BindSlotEnds() {
    // The callbacks hold a Ref and fetch the panel at each call, so they do nothing when it yields
    // null.
    engine::Ref<Panel_Episode> self(this);
    for (int i = 0; i < SlotCount(); ++i) {
        if (auto* slide = Slide(i))
            slide->SetOnFinished([self, i] {
                Panel_Episode* p = self.Get();
                if (p && !p->mbClose && p->cutListNum == i) p->ShowLabel();
            });
        if (auto* typer = Typer(i))
            typer->onFinished = [self, i] {
                Panel_Episode* p = self.Get();
                // The index test drops an end reported by a slot that is no longer current;
                // without it a late end would skip a cut.
                if (p && !p->mbClose && p->cutListNum == i) p->UpdateCutListNumber();
            };
    }
}

void Panel_Episode::OnDestroy() {
    for (int i = 0; i < SlotCount(); ++i) {
        if (auto* slide = Slide(i)) slide->ClearOnFinished();
        if (auto* typer = Typer(i)) typer->onFinished = nullptr;
    }
    UIContainer::OnDestroy();
}

bool Panel_Episode::IsReplay() const {
    // Read afresh at each call, so the answer changes as soon as CB_Close clears the flag. Without
    // a GameManager the panel behaves as in a first viewing.
    const GameManager* gm = GameManager::Instance();
    return gm && gm->Int_EpisodeReplay() == 1;
}

bool Panel_Episode::EpisodeOver() const {
    // The shorter list decides: with 6 slots and 4 rows the episode is over at index 4. With no
    // rows it is over at index 0.
    return cutListNum >= SlotCount() || cutListNum >= static_cast<int>(EptalkData.size());
}

// ---- Set-up ----

void Panel_Episode::SettingEpData(int EpNum) {
    EptalkData.clear();
    if (const TableReader* tables = TableReader::Instance())
        for (auto& row : tables->GetEpAll())
            if (row->EpCount() == EpNum) EptalkData.push_back(row);
    // The sort is stable, so rows with equal TableIndex keep their order from the table.
    std::stable_sort(EptalkData.begin(), EptalkData.end(),
                     [](const auto& a, const auto& b) { return a->TableIndex() < b->TableIndex(); });
    const int rows = static_cast<int>(EptalkData.size());
    // An empty episode still runs: the first step finds it over and closes the panel, or shows the
    // page buttons in a replay.
    if (rows == 0)
        engine::LogError("episode comic: the loaded table has no cut of episode " + std::to_string(EpNum));
    else if (rows < SlotCount())
        engine::LogWarning("episode comic: episode " + std::to_string(EpNum) + " has " +
                           std::to_string(rows) + " cuts for " + std::to_string(SlotCount()) +
                           " slots; it ends after its last cut");
}

void Panel_Episode::Show() {
    GetGameObject()->SetActive(true);
    ShowInit(0, true);
    UpdatePageNum();
    SetShown(pageProgress.Get(), IsReplay());
    // The page and close buttons stay hidden until EpisodeProgress finds the episode over.
    SetShown(prevEpBtn.Get(), false);
    SetShown(nextEpBtn.Get(), false);
    SetShown(closeBtn.Get(), false);
    SetBtnObject(bgObj.Get());
    SetBtnObject(skipBtn.Get());
    SetBtnObject(nextEpBtn.Get());
    SetBtnObject(closeBtn.Get());
    SetBtnObject(prevEpBtn.Get());
    RestartCoroutine("waitDelay", waitDelay());
}

engine::Routine Panel_Episode::waitDelay() {
    co_await engine::WaitForSeconds(kStartDelay);
    EpisodeProgress();
}

// ---- The cuts ----

void Panel_Episode::EpisodeProgress() {
    if (mbClose) return;
    if (EpisodeOver()) {
        // The last caption's end only moves the index, so this branch is reached by the tap after
        // it.
        if (!IsReplay()) {
            OnClickCheckBtn();
            return;
        }
        ShowArrows(false);
        // Episode 1 offers only next, 2 to 9 offer both directions, and 10 offers close and
        // previous.
        if (reviewEpCount < kEpisodes) {
            SetShown(pageProgress.Get(), true);
            UpdatePageNum();
            SetShown(nextEpBtn.Get(), true);
            SetShown(prevEpBtn.Get(), reviewEpCount >= 2);
        } else {
            SetShown(closeBtn.Get(), true);
            SetShown(prevEpBtn.Get(), true);
        }
        return;
    }
    tableDialogData = EptalkData[static_cast<size_t>(cutListNum)];
    GameObject* slot = CutList[static_cast<size_t>(cutListNum)].Get();
    engine::ui::TweenPosition* slide = Slide(cutListNum);
    if (!Shown(slot)) {
        SetShown(slot, true);
        if (auto* picture = Picture(cutListNum))
            picture->SetTexture(GetCutImg(TableText(tableDialogData->CutImg())));
        if (slide) {
            // The duration is set at each start because a tap may have cut it to 0 when this slot
            // was shown for an earlier page.
            slide->duration = kSlideSeconds;
            slide->PlayForward();
            slide->ResetToBeginning();
        }
        PlaySound(TableText(tableDialogData->EffectSound(), "none"));
        // Without a slide no end callback will come, so the caption has to be started here.
        if (!slide) ShowLabel();
        return;
    }
    // A moving cut completes: the slide at once (its end then starts the caption), or the typing whole.
    if (slide && slide->Enabled()) slide->duration = 0.0f;
    // During the slide the caption is still hidden and this does nothing, so one tap finishes one
    // stage and never both.
    if (auto* typer = Typer(cutListNum); typer && Shown(Part(CutList[cutListNum], 1))) typer->Finish();
}

void Panel_Episode::ShowLabel() {
    if (mbClose || EpisodeOver() || !tableDialogData) return;
    if (!Shown(CutList[static_cast<size_t>(cutListNum)].Get())) return;
    engine::ui::UILabel* caption = Caption(cutListNum);
    // A slot without a caption counts as complete at once; otherwise the index would stay on it
    // and taps could not go on.
    if (!caption) return UpdateCutListNumber();
    GameObject* object = caption->GetGameObject();
    if (object->ActiveSelf()) return;
    caption->SetText(CheckNewLine(TableText(tableDialogData->Talk())));
    object->SetActive(true);
    const int slot = cutListNum;
    if (auto* typer = Typer(slot)) {
        typer->SetEnabled(true);
        // Showing the caption may have typed an empty one whole already.
        if (cutListNum == slot) typer->Restart();
    } else {
        // No typewriter means no end callback, so the index moves on here.
        UpdateCutListNumber();
    }
}

void Panel_Episode::UpdateCutListNumber() {
    // Stops at SlotCount(), the value EpisodeOver reads as the end; running out of rows is checked
    // there, not here.
    if (cutListNum < SlotCount()) ++cutListNum;
}

std::string Panel_Episode::GetCutImg(const std::string& name) {
    // Checked before the folder is prepended, so a name holding a path never reaches the resource
    // lookup.
    if (!ScenePresenter::IsPlainBgName(name)) {
        engine::LogError("episode comic: cut picture \"" + name + "\" holds a path; none shown");
        return "";
    }
    const std::string path = kCutFolder + name;
    if (name.empty() || !engine::Resources::Exists(path)) {
        engine::LogError("episode comic: no cut picture \"" + name + "\"; none shown");
        return "";
    }
    return path;
}

std::string Panel_Episode::CheckNewLine(const std::string& talk) {
    return ScenePresenter::ReplaceNewLine(talk);
}

// ---- Pages ----

std::string Panel_Episode::PageText() const {
    return std::to_string(reviewEpCount) + " / " + std::to_string(kEpisodes);
}

void Panel_Episode::UpdatePageNum() {
    // The label is written even while pageProgress is hidden, for example "3 / 10" for the third
    // episode.
    if (GameObject* page = pageProgress.Get(); page && page->ChildCount() > 0)
        if (auto* label = page->Child(0)->GetComponent<engine::ui::UILabel>()) label->SetText(PageText());
}

void Panel_Episode::ShowArrows(bool shown) {
    GameObject* hints = arrow.Get();
    if (!hints) return;
    for (size_t i = 0; i < 2 && i < hints->ChildCount(); ++i) {
        GameObject* hint = hints->Child(i);
        SetShown(hint, shown);
        // When shown, both hints restart their fade together, even if they were already visible.
        if (!shown) continue;
        if (auto* tween = hint->GetComponent<engine::ui::TweenAlpha>()) {
            tween->PlayForward();
            tween->ResetToBeginning();
        }
    }
}

void Panel_Episode::ResetAll() {
    cutListNum = 0;
    // With no current row ShowLabel returns early until EpisodeProgress picks the next one.
    tableDialogData = nullptr;
    for (int i = 0; i < SlotCount(); ++i) {
        // Slides and typewriters left over from the old page are switched off before the index 0
        // they may belong to is used again. The rows and reviewEpCount are left alone; ShowEpisode
        // replaces them.
        if (auto* slide = Slide(i)) slide->SetEnabled(false);
        if (auto* caption = Caption(i)) caption->SetText("");
        if (auto* typer = Typer(i)) typer->SetEnabled(false);
    }
    HideSlots();
    SetShown(pageProgress.Get(), false);
    SetShown(nextEpBtn.Get(), false);
    SetShown(closeBtn.Get(), false);
    SetShown(prevEpBtn.Get(), false);
    ShowArrows(true);
}

void Panel_Episode::ShowEpisode(int episode) {
    ResetAll();
    reviewEpCount = episode;
    // The rows must be replaced before EpisodeProgress below, which starts the first cut at once,
    // without the delay used by Show.
    SettingEpData(reviewEpCount);
    SetShown(pageProgress.Get(), true);
    UpdatePageNum();
    EpisodeProgress();
}

void Panel_Episode::LoadNextEpisode() {
    // On episode 10, 10 + 1 exceeds kEpisodes, so going forward closes the replay.
    if (reviewEpCount + 1 > kEpisodes) {
        OnClickCheckBtn();
        return;
    }
    ShowEpisode(reviewEpCount + 1);
}

void Panel_Episode::LoadPrevEpiosde() {
    if (reviewEpCount <= 1) return;
    ShowEpisode(reviewEpCount - 1);
}

void Panel_Episode::LoadNowChapter(int chNum) {
    TableReader* tables = TableReader::Instance();
    // A failed load is only logged; the close carries on and the replay flag is still cleared.
    if (!tables || !tables->ReadEpTable(chNum))
        engine::LogError("episode comic: the episode table of chapter " + std::to_string(chNum) +
                         " could not be loaded again");
}

// ---- Closing ----

void Panel_Episode::OnClickCheckBtn() {
    // Skip, close, back key and the end of a first viewing all meet here, and a repeated request
    // during the close is ignored.
    if (mbClose) return;
    // Stops a pending first cut from starting while the panel closes.
    StopCoroutine("waitDelay");
    Close([this] { CB_Close(); });
}

void Panel_Episode::CB_Close() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // The mode is taken before the popup is hidden and the flag cleared, so one value decides the
    // whole close.
    const bool replay = IsReplay();
    gm->HidePopup(GetGameObject());
    if (replay) {
        // Whatever closed the replay, the current chapter's table is the loaded one again.
        LoadNowChapter(gm->Int_ChapterNumber());
        gm->SetInt_EpisodeReplay(0);
        return;
    }
    gm->ShowPanel_DialogQuiz(false, "");
}

// ---- Input ----

void Panel_Episode::OnClick(GameObject* clicked) {
    // A null click gives an empty name, which matches no branch, and is still passed on to the
    // base class.
    const std::string& name = clicked ? clicked->Name() : std::string();
    if (name == "BG") {
        // A tap before the first cut's delay has run starts it now, once.
        StopCoroutine("waitDelay");
        EpisodeProgress();
    } else if (name == "Btn_Skip") {
        PlaySound("Effect_ButtonNormal");
        OnClickCheckBtn();
    } else if (name == "Btn_Next") {
        // Paging needs a finished episode in a replay, whatever state the button itself is in.
        if (!EpisodeOver() || !IsReplay()) {
            engine::LogDebug("no click");
        } else {
            PlaySound("Effect_NextEpisode");
            LoadNextEpisode();
        }
    } else if (name == "Btn_Prev") {
        if (EpisodeOver() && IsReplay() && reviewEpCount >= 2) {
            PlaySound("Effect_NextEpisode");
            LoadPrevEpiosde();
        }
    } else if (name == "Btn_Close") {
        OnClickCheckBtn();
    }
    UIContainer::OnClick(clicked);
}

void Panel_Episode::OnBackKey() {
    // The back key acts like skip, so in a first viewing it also leads on to the quiz.
    OnClickCheckBtn();
    UIContainer::OnBackKey();
}
