/*
 * Drives the options panel from the slide in to the slide out. Show fills the captions, registers
 * the buttons, settles the support id and paints the switches; later taps reach OnClick, which
 * picks the action by the tapped object's name. The mute flags belong to GameManager: SetAudioMute
 * flips one there, passes it on to the sound classes, and UpdateImg redraws from the stored
 * values. The support id belongs to the preference store, with CheckUserId asking for it and
 * OnIdAnswer filling in a local one where needed. ClickCloseButton slides the panel out before the
 * container's Close and HidePopup run.
 */
#include "game/lobby/OptionPopupUI.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/TemplateContext.h"
#include "game/backend/GameManagerTool.h"
#include "game/core/BgmLoader.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/VoiceManager.h"
#include "game/ingame/PopupSteps.h"
#include "platform/Browser.h"
#include "platform/Crypto.h"
#include "platform/PreferenceStore.h"
#include "ui/BoxCollider.h"
#include "ui/TweenPosition.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using engine::GameObject;

namespace {
using popupsteps::PlaySound;
using popupsteps::SetMsg;

constexpr const char* kCsButton = "Popup/CSBtn/CSBtn_Sprite";

platform::PreferenceStore& Prefs() {
    return platform::PreferenceStore::Shared();
}

// Shows one picture of the pair and hides the other: muted 0 shows pair[0], a nonzero value such
// as 1 shows pair[1]. An unbound picture is skipped.
void ShowPair(std::array<engine::Ref<GameObject>, 2>& pair, int muted) {
    if (GameObject* on = pair[0].Get()) on->SetActive(muted == 0);
    if (GameObject* off = pair[1].Get()) off->SetActive(muted != 0);
}

// "links.homePage" without its trailing slashes; empty when the setting is not an address we open.
std::string HomePage() {
    // The slashes go first because HomeUrl and FaqUrl add their own; otherwise the joined address
    // would have two in a row. The check then runs on the stripped text.
    std::string home = engine::Settings::GetString("links.homePage");
    while (!home.empty() && home.back() == '/') home.pop_back();
    std::string why;
    if (!platform::IsOpenableUrl(home, &why)) {
        engine::LogError("options: the setting links.homePage \"" + home + "\" is refused: " + why);
        return "";
    }
    return home;
}
}  // namespace

void OptionPopupUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "sTitle", sTitle);
    ctx.Bind(def, "sPrivacyPolicy", sPrivacyPolicy);
    ctx.Bind(def, "sCsBtn", sCsBtn);
    // Suffix 0 is the picture for sound on and suffix 1 the one for muted, the order ShowPair
    // relies on.
    ctx.Bind(def, "EffectWave0", EffectWave[0]);
    ctx.Bind(def, "EffectWave1", EffectWave[1]);
    ctx.Bind(def, "BGMWave0", BGMWave[0]);
    ctx.Bind(def, "BGMWave1", BGMWave[1]);
    ctx.Bind(def, "VoiceWave0", VoiceWave[0]);
    ctx.Bind(def, "VoiceWave1", VoiceWave[1]);
}

// These are the nodes that Show, RefreshCsButton and ClickCloseButton look up by path, so renaming
// one in the prefab means changing it both here and there.
std::vector<std::string> OptionPopupUI::RequiredPaths() const {
    return {"Popup/Back",
            "Popup/Button",
            "Popup/EffectWaveIcon",
            "Popup/BGMIcon",
            "Popup/VoiceIcon",
            kCsButton,
            "Popup/CSLabel/CSLabel_Sprite",
            "Popup/PrivacyPolicy/Privacy_Sprite"};
}

void OptionPopupUI::ChangeLanguage() {
    SetMsg(sTitle, "Popup_Option_Title");
    SetMsg(sPrivacyPolicy, "Popup_Option_PrivacyPolicy");
    // The labels that carry a text id (the switch and link captions).
    GetGameObject()->Walk([](GameObject* o) {
        if (auto* label = o->GetComponent<engine::ui::UILabel>()) label->Relocalize();
    });
    // The support caption follows the language too.
    if (auto* label = sCsBtn.Get()) {
        const std::string id = Prefs().GetString(kSupportIdKey);
        label->SetText(id.empty() ? LM::GetMsg("Popup_Option_CSBtn")
                                  : LM::GetMsg("Popup_Option_UserId_Btn") + " : " + id);
    }
    UIContainer::ChangeLanguage();
}

void OptionPopupUI::Show() {
    SetMsg(sTitle, "Popup_Option_Title");
    SetMsg(sPrivacyPolicy, "Popup_Option_PrivacyPolicy");
    ShowInit(150, true);
    SetBtnObject(Find("Popup/PrivacyPolicy/Privacy_Sprite"));
    SetChildBtn(Find("Popup/Button"));
    SetBtnObject(Find("Popup/EffectWaveIcon"));
    SetBtnObject(Find("Popup/BGMIcon"));
    SetBtnObject(Find("Popup/VoiceIcon"));
    SetBtnObject(Find(kCsButton));
    SetBtnObject(Find("Popup/CSLabel/CSLabel_Sprite"));
    CheckUserId();
    UpdateImg();
    // Only x is animated, from 746 to 0; y and z are read from the node and kept, so the prefab
    // decides the height.
    if (GameObject* popup = Find("Popup")) {
        engine::Vector3 at = popup->LocalPosition();
        popup->SetLocalPosition({kSlideFromX, at.y, at.z});
        engine::ui::TweenPosition::Begin(popup, kSlideSeconds, {0.0f, at.y, at.z});
    }
}

// ---- Support id ----

std::string OptionPopupUI::MakeLocalSupportId() {
    platform::Crypto::Bytes bytes;
    std::string why;
    // Two hex digits come from one byte, so 16 digits need 8 bytes.
    if (!platform::Crypto::RandomBytes(kLocalIdHexDigits / 2, bytes, &why)) {
        engine::LogError("options: no local support id: " + why);
        return "";
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id = kLocalIdPrefix;
    for (uint8_t b : bytes) {
        // The high half of the byte comes first: 0xA7 becomes "a7". The finished id has 6 + 16 =
        // 22 characters.
        id.push_back(kHex[b >> 4]);
        id.push_back(kHex[b & 15]);
    }
    return id;
}

bool OptionPopupUI::IsLocalSupportId(const std::string& id) {
    const std::string prefix = kLocalIdPrefix;
    // The length is tested before the characters, so the loop below runs over exactly 16 digits.
    // Upper-case hex fails, as MakeLocalSupportId writes lower case.
    if (id.size() != prefix.size() + kLocalIdHexDigits || id.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < id.size(); ++i) {
        const char c = id[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Combines the panel's own flag for the id request with the backend client's view of both support
// commands, so a request started elsewhere also counts.
bool OptionPopupUI::SupportRequestOut() const {
    if (mbIdRequestOut) return true;
    const GameManagerTool* tool = GameManagerTool::instance();
    return tool && (tool->IsSending(GameManagerTool::Command::CsNameCreate) ||
                    tool->IsSending(GameManagerTool::Command::CsReward));
}

void OptionPopupUI::CheckUserId() {
    const std::string id = Prefs().GetString(kSupportIdKey);
    if (!id.empty()) {
        if (auto* label = sCsBtn.Get()) label->SetText(LM::GetMsg("Popup_Option_UserId_Btn") + " : " + id);
        RefreshCsButton();
        return;
    }
    SetMsg(sCsBtn, "Popup_Option_CSBtn");
    // OnIdAnswer ends by coming back here, and taps and Show can arrive while a request runs; the
    // flag keeps a second one from going out.
    if (mbIdRequestOut) return;
    GameManagerTool* tool = GameManagerTool::instance();
    if (!tool) {
        OnIdAnswer();
        return;
    }
    // Set before sending, so an answer delivered during the call still finds the flag to clear.
    // The refresh then greys the button at once instead of at the next Loop.
    mbIdRequestOut = true;
    RefreshCsButton();
    // The answer may come after the panel is gone, so the callback holds a Ref and tests it
    // instead of using this.
    engine::Ref<OptionPopupUI> self(this);
    // Asked quietly: the id shows on the button.
    tool->SendRequestCSName(
        [self] {
            if (OptionPopupUI* popup = self.Get()) popup->OnIdAnswer();
        },
        false);
}

void OptionPopupUI::OnIdAnswer() {
    // Must be cleared before CheckUserId, which refreshes the button: with the flag still set,
    // SupportRequestOut would keep it off.
    mbIdRequestOut = false;
    // A key that is present by now is kept; the local id is written only when there is none.
    if (!Prefs().HasKey(kSupportIdKey)) {
        const std::string local = MakeLocalSupportId();
        if (!local.empty() && !Prefs().SetString(kSupportIdKey, local))
            engine::LogError("options: the local support id could not be stored");
    }
    CheckUserId();
}

void OptionPopupUI::OnClickCSBtn() {
    GameManagerTool* tool = GameManagerTool::instance();
    if (SupportRequestOut()) return;
    if (!Prefs().HasKey(kSupportIdKey)) {
        CheckUserId();
        return;
    }
    if (!tool) {
        engine::LogWarning("options: no backend client; the support reward is not asked for");
        return;
    }
    engine::Ref<OptionPopupUI> self(this);
    tool->SendRequestCSReward([self] {
        if (OptionPopupUI* popup = self.Get()) popup->RefreshCsButton();
    });
    // The reward request has no flag of its own here. SupportRequestOut sees it through IsSending,
    // so the refresh comes after the send.
    RefreshCsButton();
}

void OptionPopupUI::RefreshCsButton() {
    GameObject* button = Find(kCsButton);
    if (!button) return;
    // The collider is touched only when its state differs, because this also runs from Loop.
    const bool on = !SupportRequestOut();
    if (auto* collider = button->GetComponent<engine::ui::BoxCollider>();
        collider && collider->Enabled() != on)
        collider->SetEnabled(on);
    if (auto* sprite = button->GetComponent<engine::ui::UISprite>())
        sprite->SetSpriteName(on ? "btn_blue" : "btn_grey");
}

// The client's sending state can change without a call into this panel, so the button is worked
// out again on each pass.
void OptionPopupUI::Loop() {
    RefreshCsButton();
}

// ---- Links ----

std::string OptionPopupUI::HomeUrl() {
    const std::string home = HomePage();
    return home.empty() ? "" : home + "/";
}

std::string OptionPopupUI::FaqUrl() {
    const std::string home = HomePage();
    return home.empty() ? "" : home + "/faq";
}

// ---- Switches and taps ----

void OptionPopupUI::UpdateImg() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    ShowPair(EffectWave, gm->bWaveMute());
    ShowPair(BGMWave, gm->bBgmMute());
    ShowPair(VoiceWave, gm->bVoiceMute());
}

// Flips the flag in GameManager (0 to 1, anything else to 0), then hands the value read back from
// there to the sound class, so both hold the same state. An object with another name changes
// nothing and skips the redraw.
void OptionPopupUI::SetAudioMute(GameObject* tapped) {
    GameManager* gm = GameManager::Instance();
    if (!gm || !tapped) return;
    const std::string& name = tapped->Name();
    if (name == "EffectWaveIcon") {
        gm->SetbWaveMute(gm->bWaveMute() == 0 ? 1 : 0);
        if (SoundManager* sound = SoundManager::Instance()) sound->mbEffectWaveMute = gm->bWaveMute();
    } else if (name == "BGMIcon") {
        gm->SetbBgmMute(gm->bBgmMute() == 0 ? 1 : 0);
        if (SoundManager* sound = SoundManager::Instance()) sound->SetBGMMute(gm->bBgmMute());
        // After unmuting, the lobby tune is requested again; this follows SetBGMMute so that the
        // mute is already lifted.
        if (gm->bBgmMute() == 0)
            if (BgmLoader* music = BgmLoader::Instance()) music->GoLobby();
    } else if (name == "VoiceIcon") {
        gm->SetbVoiceMute(gm->bVoiceMute() == 0 ? 1 : 0);
        if (VoiceManager* voice = VoiceManager::Instance()) {
            // Takes the mute value in spite of its name: 1 means voices are off.
            voice->SetVoiceOnTrue = gm->bVoiceMute();
            voice->SetVoiceOff(gm->bVoiceMute());
        }
    } else {
        return;
    }
    UpdateImg();
}

void OptionPopupUI::OnClick(GameObject* clicked) {
    // Once the slide out has begun, taps are dropped entirely and do not reach the base class
    // either.
    if (mbSlidingOut || !clicked) return;
    const std::string& name = clicked->Name();
    if (name == "EffectWaveIcon" || name == "BGMIcon" || name == "VoiceIcon") {
        PlaySound("Effect_ButtonNormal");
        SetAudioMute(clicked);
    } else if (name == "CSBtn_Sprite") {
        PlaySound("Effect_ButtonNormal");
        OnClickCSBtn();
    } else if (name == "Privacy_Sprite") {
        PlaySound("Effect_ButtonNormal");
        // An empty address means HomePage refused the setting and logged why, so nothing is
        // opened.
        if (const std::string url = FaqUrl(); !url.empty()) platform::OpenUrl(url);
    } else if (name == "CSLabel_Sprite") {
        PlaySound("Effect_ButtonNormal");
        if (const std::string url = HomeUrl(); !url.empty()) platform::OpenUrl(url);
    } else if (name == "BtnClose") {
        ClickCloseButton();
    }
    UIContainer::OnClick(clicked);
}

void OptionPopupUI::OnBackKey() {
    ClickCloseButton();
    UIContainer::OnBackKey();
}

void OptionPopupUI::ClickCloseButton() {
    // Close button and back key both end here; the flag lets the first one through, so the sound,
    // the slide and the close run once.
    if (mbSlidingOut || mbClose) return;
    mbSlidingOut = true;
    GameManager* gm = GameManager::Instance();
    if (gm) gm->ForgetOptionPopupUI(this);
    PlaySound("Effect_ButtonCancel");
    engine::Ref<OptionPopupUI> self(this);
    // Runs after the slide, and its inner callback after Close, so each looks the panel up again
    // through the Ref before using it.
    auto close = [self] {
        OptionPopupUI* popup = self.Get();
        if (!popup) return;
        popup->Close([self] {
            if (OptionPopupUI* p = self.Get())
                if (GameManager* m = GameManager::Instance()) m->HidePopup(p->GetGameObject());
        });
    };
    GameObject* popup = Find("Popup");
    GameObject* back = Find("Popup/Back");
    auto* backWidget = back ? back->GetComponent<engine::ui::UIWidget>() : nullptr;
    // Without the panel node or the backdrop's width there is no slide to play, so the panel
    // closes straight away.
    if (!popup || !backWidget) return close();
    const engine::Vector3 at = popup->LocalPosition();
    // The backdrop's width is the distance that carries the panel out to the right.
    auto* tween = engine::ui::TweenPosition::Begin(popup, kSlideSeconds, {backWidget->width, at.y, at.z});
    tween->SetOnFinished(close);
}
