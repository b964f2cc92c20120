/*
 * Runs the pause menu: three sound mutes, and the ways back to play, to the quit question and to
 * the retry question. Show keeps the callbacks and draws the mute pictures, and OnClick maps
 * object names to actions. The mute flags live in the game manager; a toggle changes the flag
 * there, passes it to the sound or voice manager and redraws through UpdateImg. The close, list
 * and retry paths each call ResumeTime, since the opener stops the clock.
 */
#include "game/ingame/PausePopupUI.h"

#include "engine/GameObject.h"
#include "engine/TemplateContext.h"
#include "engine/Time.h"
#include "game/core/BgmLoader.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/VoiceManager.h"
#include "game/ingame/PopupSteps.h"

using engine::GameObject;

namespace {
constexpr const char* kCenter = "Popup/Center";
using popupsteps::PlaySound;

// Shows exactly one picture of the pair, provided both are bound. Any value other than 0 counts as
// muted.
void ShowPair(std::array<engine::Ref<GameObject>, 2>& pair, int muted) {
    if (GameObject* on = pair[0].Get()) on->SetActive(muted == 0);
    if (GameObject* off = pair[1].Get()) off->SetActive(muted != 0);
}
}  // namespace

void PausePopupUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "BackBg", BackBg);
    ctx.Bind(def, "BGMMute0", BGMMute[0]);
    ctx.Bind(def, "BGMMute1", BGMMute[1]);
    ctx.Bind(def, "EffectMute0", EffectMute[0]);
    ctx.Bind(def, "EffectMute1", EffectMute[1]);
    ctx.Bind(def, "VoiceMute0", VoiceMute[0]);
    ctx.Bind(def, "VoiceMute1", VoiceMute[1]);
}

std::vector<std::string> PausePopupUI::RequiredPaths() const {
    return {"Popup/Center/Sound/BtnBGM", "Popup/Center/Sound/BtnWave", "Popup/Center/Sound/BtnVoice",
            "Popup/Center/BtnList", "Popup/Center/BtnRetry"};
}

// Undoes the time scale of 0 set by ShowPausePopup. A new way out of the popup must call this too,
// or the stage stays frozen after the menu has gone.
void PausePopupUI::ResumeTime() {
    engine::Time::SetTimeScale(1.0f);
}

void PausePopupUI::Show(OptionCallback ListCallback, OptionCallback RetryCallback, OptionCallback) {
    PlaySound("Effect_PausePopup");
    ShowInit(150, true);
    mListCallBack = std::move(ListCallback);
    mRetryCallBack = std::move(RetryCallback);
    UpdateImg();
}

// Reads the flags back from the manager instead of keeping a copy here, so the pictures follow the
// stored setting. Show calls it for the first picture and OnClick after each toggle.
void PausePopupUI::UpdateImg() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    ShowPair(BGMMute, gm->bBgmMute());
    ShowPair(EffectMute, gm->bWaveMute());
    ShowPair(VoiceMute, gm->bVoiceMute());
}

void PausePopupUI::Start() {
    SetBtnObject(BackBg.Get());
    SetChildBtn(Find(kCenter));
    UIContainer::Start();
}

void PausePopupUI::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}

void PausePopupUI::ClickCloseButton() {
    Close([this] { CB_Close(); });
    ResumeTime();
}

void PausePopupUI::ClickListButton() {
    ResumeTime();
    OptionCallback list = mListCallBack;  // the close may end this popup
    Close([this] { CB_Close(); });
    // The effects go off only once the quit is confirmed (the quit popup's confirm): playing on keeps
    // the flights that bring the goal counts down.
    if (list) list();
}

void PausePopupUI::ClickRetryButton() {
    ResumeTime();
    PlaySound("Effect_ButtonNormal");
    // Copied before the close for the same reason as the list callback: mRetryCallBack may be gone
    // once Close has run.
    OptionCallback retry = mRetryCallBack;
    Close([this] { CB_Close(); });
    if (retry) retry();
}

void PausePopupUI::OnClick(GameObject* clicked) {
    GameManager* gm = GameManager::Instance();
    const std::string& name = clicked->Name();
    if (!gm) return;
    if (name == "BtnBGM") {
        PlaySound("Effect_ButtonNormal");
        // The flag is an int used as a switch, so 0 becomes 1 and any other value becomes 0. The
        // sound manager is then given the value read back from the game manager.
        gm->SetbBgmMute(gm->bBgmMute() == 0 ? 1 : 0);
        if (SoundManager* sound = SoundManager::Instance()) sound->SetBGMMute(gm->bBgmMute());
        // Unmuting also asks for the stage music again; muting needs no such step.
        if (gm->bBgmMute() == 0)
            if (BgmLoader* music = BgmLoader::Instance()) music->GoGame();
        UpdateImg();
    } else if (name == "BtnWave") {
        PlaySound("Effect_ButtonNormal");
        gm->SetbWaveMute(gm->bWaveMute() == 0 ? 1 : 0);
        if (SoundManager* sound = SoundManager::Instance()) sound->mbEffectWaveMute = gm->bWaveMute();
        UpdateImg();
    } else if (name == "BtnVoice") {
        PlaySound("Effect_ButtonNormal");
        gm->SetbVoiceMute(gm->bVoiceMute() == 0 ? 1 : 0);
        if (VoiceManager* voice = VoiceManager::Instance()) voice->SetVoiceOff(gm->bVoiceMute());
        UpdateImg();
    } else if (name == "BtnList") {
        PlaySound("Effect_ButtonNormal");
        ClickListButton();
    } else if (name == "BtnRetry") {
        // No sound here, because ClickRetryButton plays its own; ClickListButton does not, so its
        // branch plays one first.
        ClickRetryButton();
    } else if (name == "Back" || name == "BtnClose" || name == "BtnClose (1)") {
        PlaySound("Effect_ButtonCancel");
        ClickCloseButton();
    }
    UIContainer::OnClick(clicked);
}

void PausePopupUI::OnBackKey() {
    PlaySound("Effect_ButtonCancel");
    ClickCloseButton();
    UIContainer::OnBackKey();
}
