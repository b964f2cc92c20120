/*
 * Sets up the managing object once, runs its steps each frame and saves its time state when the
 * game pauses or quits. FindOrMake calls Init on first access, and until then pausing and quitting
 * leave that state alone. Init also makes the object the default host of the tables, which
 * destruction or quitting takes back.
 */
#include "game/core/GameManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "game/core/MsgPopupType.h"
#include "game/data/LM.h"
#include "game/data/TableReader.h"

namespace {
// The manager that is the table registry's default host.
const GameManager* gTableHost = nullptr;

// Only the current host is withdrawn, so destroying another instance, or a second call after
// quitting, changes nothing.
void ReleaseTableHost(const GameManager* gm) {
    if (gTableHost != gm) return;
    TableReader::SetDefaultHost(nullptr);
    gTableHost = nullptr;
}
}  // namespace

GameManager* GameManager::FindOrMake() {
    GameManager* gm = engine::FindOrCreateInstance<GameManager>(kObjectName);
    if (gm && !gm->mbInitialised) gm->Init();
    return gm;
}

void GameManager::Init() {
    // Set first, so a FindOrMake call made from one of the steps below does not start Init again.
    mbInitialised = true;
    mbApplicationStart = false;
    CreateUIFocusStack();
    SetLanguage(LanguageType::Japanese);
    StartCoroutine("LoadData", LoadData());
    LoadProfile();
    ConnectStore();
    RestartCoroutine("StartTimeSpin", StartTimeSpin());
    RestartCoroutine("AdCoolDown_Co", AdCoolDown_Co());
    TableReader::SetDefaultHost(this);
    gTableHost = this;
}

void GameManager::Awake() {
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    RegisteredComponent::Awake();
}

void GameManager::Start() {
    LoadAutoLogin();
}

void GameManager::Update() {
    UpdateDirectionArrowCycle(engine::Time::DeltaTime());
    Effects().CheckShake();
    UpdateScore();
    HandOverAdReward();
    UpdateGameState();
    UpdateBlocks();
}

void GameManager::OnDestroy() {
    ReleaseTableHost(this);
    RegisteredComponent::OnDestroy();
}

void GameManager::OnApplicationPause(bool paused) {
    if (!mbInitialised) return;
    if (paused) {
        StopAdmissionCountdown();
        SaveEndGameDate();
    } else {
        LoadTime_Admission();
    }
}

void GameManager::OnApplicationQuit() {
    if (mbInitialised) {
        StopAdmissionCountdown();
        SaveEndGameDate();
        StopCoroutine("StartTimeSpin");
        StopCoroutine("AdCoolDown_Co");
    }
    // Needs no test of mbInitialised, since an object that never became the host is ignored.
    ReleaseTableHost(this);
    RegisteredComponent::OnApplicationQuit();
}
