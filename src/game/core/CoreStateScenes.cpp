// The game manager's scene flow: the cold start, the scene changes behind the curtain, the stage
// reload in place, the message tables, the persistent roots and the start-up warning of a store that
// cannot save.
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "game/board/EffectPoolList.h"
#include "game/core/Constant.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/core/FakeLoading.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/data/LM.h"
#include "game/data/MessageTable.h"

// The flag lets the redirect to the fake title happen once; a later call skips it. The cool-down
// routine is restarted on every call, redirected or not.
void CoreState::ApplicationStart() {
    if (!mbApplicationStart) {
        engine::SceneManager::LoadScene(kFakeTitle);
        mbApplicationStart = true;
    }
    Hub().RestartCoroutine("AdCoolDown_Co", Hub().AdCoolDown_Co());
}

// CompliteLoad is set before the routine yields, so whoever waits on it sees the tables already
// loaded. The final one-frame wait comes after all the work.
engine::Routine CoreState::LoadData() {
    Hub().LoadMessageTables();
    CompliteLoad = true;
    co_await engine::NextFrame();
}

void CoreState::SetSceneType(SceneType type) {
    mSceneType = type;
}

void CoreState::InitTitle() {
    mSceneType = SceneType::Title;
}

void CoreState::InitLodding() {
    // Looks a root up by name and stores the result even when it is null, so a missing object is
    // logged and start-up goes on. Found roots are kept across scene loads, which is what keeps
    // these references usable after the loading scene is gone.
    auto keep = [](const char* name, engine::Ref<engine::GameObject>& field) {
        engine::GameObject* o = engine::GameObject::FindByName(name);
        if (!o) engine::LogError(std::string("loading: no scene object \"") + name + "\"");
        field = o;
        if (o) engine::GameObject::DontDestroyOnLoad(o);
    };
    keep("Popup Root", mPopupRoot);
    keep("Loading Root", mLoadingRoot);
    keep("PoolList", mPoolList);
    // Without the pool root, the effect list and every holder below become null instead of being
    // searched for.
    engine::GameObject* pools = mPoolList.Get();
    mEffectPoolList = pools ? pools->GetComponent<EffectPoolList>() : nullptr;
    auto child = [pools](const char* name) { return pools ? pools->Find(name) : nullptr; };
    mPoolBlockList = child("Block");
    mPoolPangBlockList = child("PangBlock");
    mPoolEffectList = child("Effect");
    mPoolMissionBlockList = child("MissionBlock");
    mPoolColorBombBeam = child("ColorBombBeam");
    mPoolItemEffectList = child("ItemEffect");
    mPoolBubbleEffectList = child("BubbleMoveEffect");
    // Started last, once the holders it may parent blocks to are bound.
    Hub().StartCoroutine("Co_LoadPreBlockObj", Hub().Co_LoadPreBlockObj());
}

void CoreState::InitLobby() {
    GameManager& gm = Hub();
    if (gm.FirstLobby() == 1) gm.ChangeGameState(GameState::None);
    mSceneType = SceneType::Lobby;
    gm.FindLobbyUI();
}

void CoreState::LoadLobby() {
    Hub().Talk().ChangeSceneStopTalk();
    Hub().StartCoroutine("Co_LoadLobby", Co_LoadLobby());
}

// Raises the curtain here because Co_LoadGame only waits for it. When the game scene is already
// active, the stage is reset in place and no scene is loaded.
void CoreState::LoadGame() {
    Hub().Talk().ChangeSceneStopTalk();
    if (FakeLoading* curtain = FakeLoading::Instance()) curtain->FakeLoadingComing(4, 8);
    if (engine::SceneManager::GetActiveSceneName() == kGame)
        Hub().RestartCoroutine("Co_ReLoadGame", Co_ReLoadGame());
    else
        Hub().RestartCoroutine("Co_LoadGame", Co_LoadGame());
}

void CoreState::LoadTitle() {
    Hub().StartCoroutine("Co_LoadTitle", Co_LoadTitle());
}

void CoreState::LoadLoading() {
    Hub().StartCoroutine("Co_LoadLoading", Co_LoadLoading());
}

// The arguments are taken by value because the routine outlives the caller's statement; a
// reference could dangle after the first wait.
engine::Routine CoreState::Co_AsyncSceneChange(std::string scene,
                                               std::shared_ptr<engine::AsyncOperation> unload,
                                               bool returnBlocks, bool curtainDown) {
    std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(scene);
    // Must be set before the first wait, or the new scene could replace the old one before the
    // curtain covers it.
    load->SetAllowSceneActivation(false);
    auto ready = [unload, load] {
        FakeLoading* curtain = FakeLoading::Instance();
        // A failed load ends the wait at once, even with the unload unfinished. A missing curtain
        // counts as raised, so the change cannot hang on it.
        return load->Failed() || (unload->IsDone() && (!curtain || curtain->NextScene));
    };
    co_await engine::WaitUntil(ready);
    if (load->Failed()) {
        engine::LogError("scene \"" + scene + "\" did not load; staying in \"" +
                         engine::SceneManager::GetActiveSceneName() + "\"");
        if (FakeLoading* curtain = FakeLoading::Instance(); curtain && curtain->isLoading)
            curtain->FakeLoadingOut();
        co_return;
    }
    // Blocks go back only after the load has succeeded, so a failed change leaves the running
    // scene its blocks, and before activation replaces that scene.
    if (returnBlocks) Hub().DeathAllBlockData();
    load->SetAllowSceneActivation(true);
    co_await engine::WaitForSeconds(0.5);
    if (curtainDown)
        if (FakeLoading* curtain = FakeLoading::Instance()) curtain->FakeLoadingOut();
}

engine::Routine CoreState::Co_LoadLobby() {
    std::shared_ptr<engine::AsyncOperation> unload = engine::Application::UnloadUnusedAssets();
    const bool fromTitle = engine::SceneManager::GetActiveSceneName() == kTitle;
    // From the title, NextScene is set directly, so the shared steps do not wait for a curtain to
    // rise, and they are told not to lower it either. From any other scene the curtain rises here
    // and is lowered at the end.
    if (FakeLoading* curtain = FakeLoading::Instance()) {
        if (fromTitle)
            curtain->NextScene = true;
        else
            curtain->FakeLoadingComing(0, 4);
    }
    co_await Co_AsyncSceneChange(kLobby, unload, true, !fromTitle);
}

engine::Routine CoreState::Co_LoadGame() {
    std::shared_ptr<engine::AsyncOperation> unload = engine::Application::UnloadUnusedAssets();
    co_await Co_AsyncSceneChange(kGame, unload, false, true);
}

engine::Routine CoreState::Co_LoadLoading() {
    std::shared_ptr<engine::AsyncOperation> unload = engine::Application::UnloadUnusedAssets();
    if (FakeLoading* curtain = FakeLoading::Instance()) curtain->FakeLoadingComing(0, 4);
    co_await Co_AsyncSceneChange(kLogo, unload, true, true);
}

// Runs on fixed waits instead of checking NextScene: blocks are returned before the stage is
// reset, the stage starts 0.6 s later, and the curtain comes down after another 0.6 s.
engine::Routine CoreState::Co_ReLoadGame() {
    if (FakeLoading* curtain = FakeLoading::Instance()) curtain->FakeLoadingComing(4, 8);
    Hub().DeathAllBlockData();
    Hub().ResetStage();
    co_await engine::WaitForSeconds(0.6);
    Hub().StartStageOnScreen();
    co_await engine::WaitForSeconds(0.6);
    if (FakeLoading* curtain = FakeLoading::Instance()) curtain->FakeLoadingOut();
}

// Uses no curtain: the title is loaded directly once unused assets are released.
engine::Routine CoreState::Co_LoadTitle() {
    std::shared_ptr<engine::AsyncOperation> unload = engine::Application::UnloadUnusedAssets();
    auto unloaded = [unload] { return unload->IsDone(); };
    co_await engine::WaitUntil(unloaded);
    engine::SceneManager::LoadScene(kTitle);
}

// Loads no scene and resets nothing itself; it raises the curtain, waits for the unload and the
// cover, then lowers it after 0.5 s. The curtain is fetched again after each wait since it may
// have gone meanwhile.
engine::Routine CoreState::C0_RestartGame() {
    std::shared_ptr<engine::AsyncOperation> unload = engine::Application::UnloadUnusedAssets();
    FakeLoading* curtain = FakeLoading::Instance();
    if (curtain) curtain->FakeLoadingComing(4, 8);
    auto ready = [unload] {
        FakeLoading* c = FakeLoading::Instance();
        return unload->IsDone() && (!c || c->NextScene);
    };
    co_await engine::WaitUntil(ready);
    co_await engine::WaitForSeconds(0.5);
    if (FakeLoading* c = FakeLoading::Instance()) c->FakeLoadingOut();
}

void CoreState::WarnIfProgressCannotBeSaved() {
    // When storing works the flag stays clear, so a later call checks again.
    if (mbSaveWarningShown || EncryptedPlayerPrefs::CanStore()) return;
    mbSaveWarningShown = true;
    Hub().ShowMsgPopup(MsgPopupType::OK, LM::GetMsg("Popup_Msg_SaveUnavailable"), nullptr, nullptr, false);
}

void CoreState::OnApplicationEnd() {
    // The leave time has to be stored before the quit is requested.
    Hub().SaveEndGameDate();
    engine::Application::Quit();
}

void CoreState::PauseMusicMute(bool mute) {
    GameManager& gm = Hub();
    SoundManager* sound = SoundManager::Instance();
    // On a first start both directions unmute and reset the stored setting to 0, whatever was
    // asked.
    if (gm.FirstAccess() == 1) {
        if (sound) sound->SetBGMMute(0);
        gm.SetbBgmMute(0);
        return;
    }
    // A player's own mute is left alone, so returning from a pause does not switch the music back
    // on.
    if (gm.bBgmMute() == 0 && sound) sound->SetBGMMute(mute ? 1 : 0);
}

void CoreState::IOSBGMMUTEPauseTrue() {
    PauseMusicMute(true);
}

void CoreState::IOSBGMMUTEPausefalse() {
    PauseMusicMute(false);
}

engine::Vector3 CoreState::ScreenToUIScreenPos(const engine::Vector3& screen) const {
    return ScreenToUIScreenPos(screen, engine::Screen::Width(), engine::Screen::Height());
}

// Puts the origin at the screen centre, with x from -360 to 360 and y from -640 to 640 across the
// screen. On 1080 x 1920, pixel (540, 1440) gives x = 360 - 360 = 0 and y = 960 - 640 = 320. Each
// axis scales separately, so another aspect ratio still fills the full range; z passes through
// unchanged.
engine::Vector3 CoreState::ScreenToUIScreenPos(const engine::Vector3& screen, int width, int height) {
    // A screen without a size (not drawn yet, or a minimised window): the centre.
    if (width <= 0 || height <= 0) return {0.0f, 0.0f, screen.z};
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {screen.x * 720.0f / w - 360.0f, screen.y * 1280.0f / h - 640.0f, screen.z};
}

engine::Vector3 CoreState::WorldToUIScreenPos(const engine::Vector3& world) const {
    const engine::Camera* camera = engine::Camera::Main();
    // Without a camera the world is seen as the UI root sees it.
    if (!camera) return {world.x / Constant::UIROOT_SCALE, world.y / Constant::UIROOT_SCALE, world.z};
    return ScreenToUIScreenPos(camera->WorldToScreenPoint(world));
}
