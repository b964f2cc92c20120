/*
 * Builds the gallery's picture lines and plays the blocks destroyed in stages into its gauge. Show
 * fills the labels, creates the lines and starts GageCharging, which first catches up on pictures
 * held behind a chapter and then charges the pending blocks one per frame, or together after a
 * skip tap. Levels, counts and pending blocks live in GameManager, while int_Level is the panel's
 * copy that decides between normal and "Max" labels and must be updated first after a gain.
 * BackKeyLock holds off input during the charging. Closing stops the routine, and CB_Close then
 * hides the panel and settles the music.
 */
#include "game/lobby/Panel_GalleryUI.h"

#include <algorithm>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateContext.h"
#include "game/core/BgmLoader.h"
#include "game/core/GameManager.h"
#include "game/ingame/HideEffect.h"
#include "game/ingame/PopupSteps.h"
#include "game/lobby/GalleryItem.h"
#include "game/lobby/LobbyBottomBar.h"
#include "game/lobby/LobbyUI.h"
#include "game/story/LobbyTutorial.h"
#include "ui/TweenScale.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"
#include "ui/UITexture.h"

using engine::GameObject;
using popupsteps::PlaySound;

namespace {
constexpr const char* kLineTemplate = "Prefabs/UI/ScrollItem/PictureLine";

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}
}  // namespace

void Panel_GalleryUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "LevelNumber", LevelNumber);
    ctx.Bind(def, "NowCount", NowCount);
    ctx.Bind(def, "LevelUpCount", LevelUpCount);
    ctx.Bind(def, "_Grid", _Grid);
    ctx.Bind(def, "GageSprite", GageSprite);
    ctx.Bind(def, "Level_Effect", Level_Effect);
    ctx.Bind(def, "HeartImg_", HeartImg_);
    ctx.Bind(def, "SkipColl", SkipColl);
    ctx.Bind(def, "Tutorial_Obj", Tutorial_Obj);
    ctx.Bind(def, "Bar", Bar);
    ctx.Bind(def, "sTitle", sTitle);
}

std::vector<std::string> Panel_GalleryUI::RequiredPaths() const {
    // "SkipCOll" is spelled as OnClick compares it; the two must stay the same or the skip tap
    // goes unnoticed.
    return {"Board/Grid", "SkipCOll"};
}

// Gives null for an index outside the list and for a line that could not be created, so callers
// test the result.
GalleryItem* Panel_GalleryUI::Line(int index) const {
    if (index < 0 || index >= static_cast<int>(LinePr.size())) return nullptr;
    return LinePr[static_cast<size_t>(index)].Get();
}

void Panel_GalleryUI::Show() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (BgmLoader* bgm = BgmLoader::Instance()) bgm->GoGallery();
    ShowInit(150, true);
    LinePr.clear();
    int_Level = gm->NowLevel;
    SetText(LevelNumber, std::to_string(gm->NowLevel));

    GameObject* self = GetGameObject();
    if (LobbyBottomBar* bar = Bar.Get()) {
        bar->Bind(*this);
        bar->ShowBadges();
    }
    SetChildBtn(self->FindChild("top"));
    SetBtnObject(SkipColl.Get());
    // Stays hidden until GageCharging finds blocks to charge; an active catcher would take the
    // taps meant for the lines.
    if (GameObject* skip = SkipColl.Get()) skip->SetActive(false);
    Skipbool = false;

    SetText(NowCount, std::to_string(gm->DisBlockPastBlock));
    // At level 18 there is no next level to count towards, so UpdateLabel(true) writes "Max"
    // instead.
    if (int_Level < kLines) {
        int_LevelUpCount = gm->GalleryLevelCount(gm->NowLevel);
        SetText(LevelUpCount, std::to_string(int_LevelUpCount));
        // With blocks pending the gauge is left to GageCharging, which sets it after each charge.
        if (gm->Plus_DisBlock == 0) SetFill(gm->GalleryFill());
    }
    UpdateLabel(int_Level >= kLines);
    ChangeLanguage();
    ShowTutorial();

    GameObject* grid = _Grid.Get();
    for (int i = 0; i < kLines; ++i) {
        GameObject* object = GameObject::Instantiate(kLineTemplate, grid);
        GalleryItem* line = object ? object->GetComponent<GalleryItem>() : nullptr;
        if (!line) {
            engine::LogError(std::string("gallery: ") + kLineTemplate + " has no GalleryItem");
            if (object) GameObject::Destroy(object);
            // An empty entry keeps the positions aligned, so LinePr[i] still stands for picture i
            // after a failure.
            LinePr.emplace_back();
            continue;
        }
        char name[32];
        std::snprintf(name, sizeof name, "PictureLine_%02d", i);
        object->SetName(name);
        object->SetLocalScale({1, 1, 1});
        line->index = i;
        auto sprite = gm->Picture_SpriteName.find(i);
        line->SetPicture(sprite == gm->Picture_SpriteName.end() ? std::string() : sprite->second);
        bool reached = true;
        if (i > gm->PicturePastLevel) {
            if (GameObject* lock = line->Lock.Get()) lock->SetActive(true);
            if (GameObject* mark = line->NewLabel.Get()) mark->SetActive(false);
            if (auto* picture = line->Picture.Get()) picture->GetGameObject()->SetActive(false);
            auto chapter = gm->Picture_Chapter.find(i);
            // A picture without a chapter entry counts as chapter 0. The result goes to the line's
            // chapter label; the lock is on either way.
            reached = gm->Int_ChapterNumber() >= (chapter == gm->Picture_Chapter.end() ? 0 : chapter->second);
        } else {
            if (GameObject* lock = line->Lock.Get()) lock->SetActive(false);
            if (GameObject* mark = line->NewLabel.Get()) mark->SetActive(gm->GalleryRewardWaiting(i));
            if (auto* picture = line->Picture.Get()) {
                picture->GetGameObject()->SetActive(true);
                picture->SetAlpha(1.0f);
            }
        }
        line->ChapterLabelChange(reached);
        LinePr.emplace_back(line);
    }
    // Started last, since the routine reaches the lines through Line and they must exist by then.
    // OnClickCloseBtn stops it by the same name.
    RestartCoroutine("GageCharging", GageCharging());
}

void Panel_GalleryUI::ShowTutorial() {
    LobbyTutorial::BeginOn(Tutorial_Obj.Get());
}

void Panel_GalleryUI::SetFill(float fill) {
    // The ratio is held within 0 to 1, so 1.2 draws a full gauge.
    if (auto* gauge = GageSprite.Get()) gauge->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

// With Max set it also changes state, dropping pending blocks in GameManager, so it must be called
// that way only at the top level.
void Panel_GalleryUI::UpdateLabel(bool Max) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    SetText(LevelNumber, std::to_string(gm->NowLevel));
    if (Max) {
        SetText(LevelUpCount, "Max");
        SetText(NowCount, "Max");
        // Blocks still pending at the top level are dropped.
        gm->GalleryDropBacklogAtTop();
        SetFill(1.0f);
        return;
    }
    SetText(NowCount, std::to_string(gm->DisBlockPastBlock));
    SetText(LevelUpCount, std::to_string(gm->GalleryLevelCount(gm->NowLevel)));
}

// Chooses by int_Level, not by NowLevel, so the caller has to copy the new level first. Reaching
// 18 takes the "Max" branch.
void Panel_GalleryUI::LabelsAfterLevelChange() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (int_Level < kLines) {
        int_LevelUpCount = gm->GalleryLevelCount(gm->NowLevel);
        UpdateLabel(false);
    } else {
        UpdateLabel(true);
    }
}

void Panel_GalleryUI::UnveilStep(int picture) {
    // UnLockPicture is a one-time permit: the caller sets it for a gained level and it is used up
    // here, so a repeated call does nothing.
    if (!UnLockPicture) return;
    UnLockPicture = false;
    GameManager* gm = GameManager::Instance();
    GalleryItem* line = Line(picture);
    if (!gm) return;
    if (!gm->GalleryGateOpen()) {
        // Earned (its mark and date) but behind its lock until the chapter is reached.
        if (line)
            line->LevelUP(true);
        else
            gm->GalleryMarkEarned(picture);
        return;
    }
    // Nothing is unveiled once PastLevel has caught up with NowLevel, for example 5 and 5.
    if (gm->PastLevel >= gm->NowLevel) return;
    if (line)
        line->LevelUP(false);
    else
        gm->GalleryMarkEarned(picture);
    gm->GalleryUnveilEarned();
}

engine::Routine Panel_GalleryUI::GageCharging() {
    GameManager* gm = GameManager::Instance();
    if (!gm) co_return;
    BackKeyLock = true;
    // Phase A: the pictures earned behind a lock are unveiled, one an end of frame, while their chapter
    // is reached; the newest unveiled one replays its unveil while its reward waits.
    for (;;) {
        const ProfileState::GalleryCatchUp step = gm->GalleryCatchUpStep();
        // A negative replay means no line to play in this step. It is handled before the exit
        // test, so the last step's replay still shows.
        if (step.replay >= 0)
            if (GalleryItem* line = Line(step.replay)) line->LevelUP(false);
        if (!step.more) break;
        co_await engine::WaitForEndOfFrame();
    }
    // There is no wait between this and the loop below, so when blocks are pending the lock is
    // back on before a tap can get in.
    BackKeyLock = false;

    // Phase B: one pending block a frame, or all at once after a tap on the skip catcher.
    bool skipShown = false;
    for (;;) {
        // Tested before the pending count, so at the top level leftover blocks are dropped by
        // UpdateLabel instead of charged.
        if (int_Level >= kLines) {
            UpdateLabel(true);
            break;
        }
        if (gm->Plus_DisBlock <= 0) {
            SetFill(gm->GalleryFill());
            break;
        }
        BackKeyLock = true;
        // The catcher is switched on once per run, and the flag is cleared with it so that an
        // earlier tap does not count as a skip.
        if (!skipShown) {
            skipShown = true;
            if (GameObject* skip = SkipColl.Get()) skip->SetActive(true);
            Skipbool = false;
        }
        if (!Skipbool) {
            // The charge comes first because the fill and the labels are read from the state it
            // leaves. True means this block gained a level.
            const bool levelUp = gm->GalleryChargeBlock();
            SetFill(gm->GalleryFill());
            UpdateLabel(false);
            if (levelUp) {
                PlaySound("Effect_Gallery_LevelUp");
                // The permit and the level copy are set before the two calls below, which depend
                // on them.
                UnLockPicture = true;
                int_Level = gm->NowLevel;
                if (GameObject* effect = Level_Effect.Get()) {
                    if (auto* hide = effect->GetComponent<HideEffect>())
                        hide->Show();
                    else
                        effect->SetActive(true);
                }
                if (auto* heart = HeartImg_.Get()) {
                    heart->SetEnabled(true);
                    heart->ResetToBeginning();
                    heart->PlayForward();
                }
                LabelsAfterLevelChange();
                UnveilStep(gm->PictureLevel);
            }
        } else {
            // Silent: no level-up sound, effect or pulse.
            for (int picture : gm->GallerySkipCharge()) {
                int_Level = gm->NowLevel;
                UnLockPicture = true;
                UnveilStep(picture);
            }
            // Repeated after the loop because the charge may have earned no picture, leaving the
            // body unrun.
            int_Level = gm->NowLevel;
            LabelsAfterLevelChange();
            SetFill(gm->GalleryFill());
            Skipbool = false;
        }
        co_await engine::NextFrame();
    }
    BackKeyLock = false;
    // The catcher would hold the lines' taps from here on.
    if (GameObject* skip = SkipColl.Get()) skip->SetActive(false);
    // Comes after both phases, so the save includes the charged blocks and the unveiled pictures.
    gm->SaveToCloud();
}

void Panel_GalleryUI::NewLabelDel(int index) {
    if (GalleryItem* line = Line(index))
        if (GameObject* mark = line->NewLabel.Get()) mark->SetActive(false);
    GameManager* gm = GameManager::Instance();
    LobbyBottomBar* bar = Bar.Get();
    // The badge is worked out again instead of switched off, as other pictures may still have a
    // reward waiting.
    if (gm && bar)
        if (GameObject* badge = bar->NewIconGallery.Get()) badge->SetActive(gm->NoGetGelleryReward());
}

void Panel_GalleryUI::OnClick(GameObject* clicked) {
    const std::string name = clicked ? clicked->Name() : std::string();
    // While charging, a tap on the catcher sets the skip flag for the routine's next pass; other
    // taps do nothing here beyond reaching the base class.
    if (BackKeyLock) {
        if (name == "SkipCOll") Skipbool = true;
        UIContainer::OnClick(clicked);
        return;
    }
    engine::Ref<Panel_GalleryUI> self(this);
    // Handed to the bar for when its button should close this panel; the Ref covers a panel that
    // is already gone.
    auto close = [self] {
        if (Panel_GalleryUI* panel = self.Get()) panel->OnClickCloseBtn();
    };
    LobbyBottomBar* bar = Bar.Get();
    // The empty branch is deliberate: the bar has dealt with the tap, so the remaining names are
    // not tried.
    if (bar && bar->Answer(name, LobbyBottomBar::Panel::Gallery, close)) {
    } else if (name == "Google") {
        PlaySound("Effect_ButtonNormal");
    }
    UIContainer::OnClick(clicked);
}

void Panel_GalleryUI::OnBackKey() {
    if (BackKeyLock) return;
    PlaySound("Effect_ButtonCancel");
    // A tutorial on show takes the first press, and the panel closes on the next one.
    if (!LobbyTutorial::EndIfShownOn(Tutorial_Obj.Get())) OnClickCloseBtn();
    UIContainer::OnBackKey();
}

void Panel_GalleryUI::OnClickCloseBtn() {
    if (mbClose) return;
    if (GameManager* gm = GameManager::Instance()) gm->ForgetOpenPicture(this);
    // Stopped before Close so that the charging does not go on working on the lines while the
    // panel goes away.
    StopCoroutine("GageCharging");
    Close([this] { CB_Close(); });
}

void Panel_GalleryUI::CB_Close() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (LobbyUI* lobby = gm->mLobbyUI.Get()) lobby->GalleryUINewLabelUpdate();
    // Hidden before the focus is read below, so that PeekUIFocus reports what remains and not this
    // panel.
    gm->HidePopup(GetGameObject());
    // Back to the lobby's tune unless another panel took over the music.
    if (gm->PeekUIFocus() == (gm->mLobbyUI ? gm->mLobbyUI->GetGameObject() : nullptr))
        if (BgmLoader* bgm = BgmLoader::Instance()) bgm->GoLobby();
}

void Panel_GalleryUI::ChangeLanguage() {
    popupsteps::SetMsg(sTitle, "Panel_Gallery_Title");
    // The bar has its own captions and is told separately from the base class.
    if (LobbyBottomBar* bar = Bar.Get()) bar->ChangeLanguage();
    UIContainer::ChangeLanguage();
}
