/*
 * Runs the title screen from start-up to the lobby. Start prepares the game manager, applies the
 * stored mute settings and starts two routines, one for push messaging and one that polls the
 * LoadingUI on the same object. The "LoadingComplete_unenableTextrue" message then turns on music
 * and voice and loads the cloud data, after which the start button appears. A click on it loads
 * the lobby once the readiness flags are all set. A failed or overlong data load, or a lobby that
 * does not open, ends in ShowLoadError, whose popup quits the application.
 */
#include "game/core/TitleUI.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/TemplateContext.h"
#include "engine/Time.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingUI.h"
#include "game/core/SoundManager.h"
#include "game/data/LM.h"
#include "services/Services.h"
#include "tween/TweenManager.h"
#include "ui/BoxCollider.h"
#include "ui/UITexture.h"

// The suffix completes the names of the title textures. Japanese stands in while there is no game
// manager, and a language other than Korean or Japanese gets the English picture.
const char* TitleUI::LanguageSuffix() {
    const GameManager* gm = GameManager::Instance();
    const LanguageType language = gm ? gm->meCurLanguageType : LanguageType::Japanese;
    if (language == LanguageType::Korean) return "kor";
    if (language == LanguageType::Japanese) return "jpn";
    return "eng";
}

void TitleUI::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "BtnStartObj", BtnStartObj);
    ctx.Bind(def, "LoadingTextureImg", LoadingTextureImg);
    ctx.Bind(def, "LogoUI", LogoUI);
    ctx.Bind(def, "Voice", Voice);
    ctx.Bind(def, "BgmTitle", BgmTitle);
    ctx.Bind(def, "BtnStartImg", BtnStartImg);
    ctx.Bind(def, "LoadTitleTextureImg", LoadTitleTextureImg);
}

std::vector<std::string> TitleUI::RequiredPaths() const {
    return {"Btn_Start", "LoadingTexture", "Logo", "Voice", "BgmTitle"};
}

LoadingUI* TitleUI::Loading() const {
    return GetComponent<LoadingUI>();
}

void TitleUI::Start() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->isDialog = false;
    gm->mbApplicationStart = true;
    gm->InitTitle();
    // Cleared before the push, so that the title is the only entry on the focus stack.
    gm->ClearUIFocusStack();
    gm->PushUIFocus(GetGameObject());
    // The catch-up calculates from the ticket fields in memory, so they must hold the stored
    // values by this point.
    gm->LoadTime_Admission();
    engine::Application::SetTargetFrameRate(60);
    engine::tween::TweenManager::Instance().SetCapacity(700);
    gm->InitLogIn();
    StartCoroutine("Co_PushServiceSetup", Co_PushServiceSetup());
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetBGMMute(gm->bBgmMute());
        sound->mbEffectWaveMute = gm->bWaveMute();
    }
    LoadingStartTween();
    SetBtnObject(BtnStartObj.Get());
    // The texture is set only while the picture is showing.
    if (engine::GameObject* picture = LoadingTextureImg.Get(); picture && picture->ActiveSelf())
        if (engine::ui::UITexture* texture = LoadTitleTextureImg.Get())
            texture->SetTexture(std::string("tarsel_texture/tql_bg/title_load_") + LanguageSuffix());
    UIContainer::Start();
}

void TitleUI::Loop() {
    GameManager::Instance();
    UIContainer::Loop();
}

void TitleUI::OnBackKey() {
    UIContainer::OnBackKey();
}

void TitleUI::ChangeLanguage() {
    UIContainer::ChangeLanguage();
}

void TitleUI::LoadingStartTween() {
    if (LoadingUI* loading = Loading()) loading->SetEnabled(true);
    StartCoroutine("isLoadingComplete", isLoadingComplete());
}

// Looks every half second of real time, so a changed game time scale does not affect the limit.
// Failures are tested first, so a load that ends with some files missing shows the error and not
// the logo. Completion is tested before the time limit, so a load found finished at the last look
// still counts.
engine::Routine TitleUI::isLoadingComplete() {
    const double startedAt = engine::Time::RealTimeAsDouble();
    for (;;) {
        LoadingUI* loading = Loading();
        if (loading && !loading->mLoadFailures.empty()) {
            ShowLoadError();
            co_return;
        }
        if (loading && loading->LoadingComplete) break;
        if (engine::Time::RealTimeAsDouble() - startedAt > kLoadingBoundSeconds) {
            engine::LogError("title: the game data did not finish loading in time");
            ShowLoadError();
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(0.5);
    }
    if (engine::GameObject* picture = LoadingTextureImg.Get()) picture->SetActive(false);
    if (engine::GameObject* logo = LogoUI.Get()) logo->SetActive(true);
}

// Returning true marks the message as handled here; other messages go to the base class.
bool TitleUI::OnUIMessage(std::string_view message) {
    if (message == "LoadingComplete_unenableTextrue") {
        LoadingComplete_unenableTextrue();
        return true;
    }
    return UIContainer::OnUIMessage(message);
}

// Prepares the start button's picture while the button is still hidden; CheckCloudData shows it
// later.
void TitleUI::LoadingComplete_unenableTextrue() {
    GameManager* gm = GameManager::Instance();
    if (engine::ui::UITexture* texture = BtnStartImg.Get())
        texture->SetTexture(std::string("tarsel_texture/tql_bg/title_start_") + LanguageSuffix());
    if (gm && gm->isAutoLogin()) gm->GoogleNoTryLogIn();
    if (engine::GameObject* music = BgmTitle.Get()) music->SetActive(true);
    if (engine::GameObject* voice = Voice.Get()) voice->SetActive(true);
    StartCoroutine("CheckCloudData", CheckCloudData());
}

engine::Routine TitleUI::CheckCloudData() {
    if (GameManager* gm = GameManager::Instance()) gm->LoadFromCloud();
    // Looks the manager up again at each test, as the wait spans many frames; if it is gone, the
    // wait ends.
    auto loading = [] {
        const GameManager* gm = GameManager::Instance();
        return gm && gm->isLoading;
    };
    while (loading()) co_await engine::WaitForSeconds(0.5);
    // Held back until the cloud load is over, so that the player cannot enter the lobby while it
    // still runs.
    if (engine::GameObject* button = BtnStartObj.Get()) button->SetActive(true);
    if (GameManager* gm = GameManager::Instance()) gm->WarnIfProgressCannotBeSaved();
}

engine::Routine TitleUI::Co_PushServiceSetup() {
    PushSetupStarted = false;
    // The callbacks below can run after the title is gone, so they hold this reference instead of
    // a bare pointer and test it before each use.
    engine::Ref<TitleUI> self(this);
    // The answer reaches the main loop through the services' update, never another thread.
    services::Services::AnalyticsAndPush().CheckAndFixDependencies(
        [self](services::PushDependencyStatus status) {
            if (status != services::PushDependencyStatus::Available) {
                engine::LogError(std::string("Could not resolve all push messaging dependencies: ") +
                                 services::PushDependencyStatusName(status));
                return;
            }
            if (!self.Get()) return;
            services::Services::AnalyticsAndPush().RequestPushToken([self](const std::string& token) {
                if (TitleUI* title = self.Get()) title->OnTokenReceived(token);
            });
            services::Services::AnalyticsAndPush().SetMessageHandler(
                [self](const services::PushMessage& message) {
                    if (TitleUI* title = self.Get()) title->OnMessageReceived(message);
                });
        });
    // Says that the request was made, not that it was answered: OnClick waits for this flag, so a
    // slow or failed push service does not block the start button.
    PushSetupStarted = true;
    co_await engine::NextFrame();
}

void TitleUI::OnTokenReceived(const std::string& /*token*/) {}

void TitleUI::OnMessageReceived(const services::PushMessage& message) {
    engine::LogDebug("Received a new message from: " + message.from);
}

engine::Routine TitleUI::Co_WaitLogin() {
    auto inProgress = [] {
        const GameManager* gm = GameManager::Instance();
        return gm && gm->isProgressLogIn;
    };
    co_await engine::WaitWhile(inProgress);
    if (GameManager* gm = GameManager::Instance()) gm->LoadLobby();
}

void TitleUI::OnClick(engine::GameObject* clicked) {
    if (!clicked) return;
    if (clicked->Name() == "Btn_Start") {
        GameManager* gm = GameManager::Instance();
        LoadingUI* loading = Loading();
        // A click that comes too early, or a second one, is dropped entirely and does not reach
        // the base class. Both LoadingUI and the game manager's own flags have to report ready.
        if (!gm || !PushSetupStarted || !gm->CompliteLoad || isClickedScreen || !loading ||
            !loading->LoadingComplete || !gm->mbPreLoadBlockComplete)
            return;
        // Set before the lobby load starts, so that further clicks cannot start a second one.
        isClickedScreen = true;
        if (auto* collider = clicked->GetComponent<engine::ui::BoxCollider>()) collider->SetEnabled(false);
        gm->LoadLobby();
        StartCoroutine("Co_WatchLobbyLoad", Co_WatchLobbyLoad());
    }
    UIContainer::OnClick(clicked);
}

engine::Routine TitleUI::Co_WatchLobbyLoad() {
    // The routine is found by name, so "Co_LoadLobby" must match the name under which the game
    // manager runs it. A missing manager also ends the wait.
    auto changing = [] {
        const GameManager* gm = GameManager::Instance();
        return gm && gm->IsCoroutineRunning("Co_LoadLobby");
    };
    co_await engine::WaitWhile(changing);
    // The lobby replaces the title (and this routine with it) before its load ends; still here, it failed.
    engine::LogError("title: the lobby could not be loaded");
    ShowLoadError();
}

void TitleUI::ShowLoadError() {
    // Several routines can report a failure; the flag lets only the first one log and open the
    // popup.
    if (mbLoadErrorShown) return;
    mbLoadErrorShown = true;
    // The list names the files that failed. It can be empty, as after a timeout, and then only the
    // popup appears.
    if (LoadingUI* loading = Loading())
        for (const auto& failed : loading->mLoadFailures) engine::LogError("title: could not load " + failed);
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    gm->ShowMsgPopup(
        MsgPopupType::OK, LM::GetMsg("Popup_Msg_LoadFailed"), [] { engine::Application::Quit(); }, nullptr,
        false);
}
