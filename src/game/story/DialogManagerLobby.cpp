// The talk manager's share of the lobby: the entrance step, the greeting, the idle talk, the touch talk
// and its reply, the special talk's shortcuts, and the stops.
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "game/core/AchieveState.h"
#include "game/core/CoreState.h"
#include "game/core/DateTime.h"
#include "game/core/GameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/VoiceManager.h"
#include "game/data/DialogTalkTable.h"
#include "game/lobby/LobbyUI.h"
#include "game/story/DialogManager.h"

namespace {

GameManager* Hub() {
    return engine::Registered<GameManager>::Get();
}

bool Running(uint64_t handle) {
    engine::Engine* e = engine::Engine::Current();
    return handle && e && e->Routines().IsRunning(handle);
}

// The situation of a prefix and a number; nullopt (logged) when there is none of that name.
std::optional<Situation> Numbered(const char* prefix, int number) {
    std::optional<Situation> s = ParseSituation(prefix, number);
    if (!s) engine::LogError("talk: no situation \"" + std::string(prefix) + std::to_string(number) + "\"");
    return s;
}

bool VoicePlaying() {
    VoiceManager* voice = VoiceManager::Instance();
    return voice && voice->IsPlayVoice();
}

void PlayVoice(const char* key) {
    if (VoiceManager* voice = VoiceManager::Instance()) voice->Play_Voice(key, 1.0f);
}

}  // namespace

// --- The lobby's side of the talk, as the lobby screen asks for it ------------------------------------

void DialogManager::LobbySide::ResetWaitTime() {
    m.ResetWaitTime();
}
void DialogManager::LobbySide::StopWaitDialog() {
    m.StopWaitDialog();
}
void DialogManager::LobbySide::LeftClickCheck() {
    m.LeftClickCheck();
}
void DialogManager::LobbySide::RightClickCheck() {
    m.RightClickCheck();
}
void DialogManager::LobbySide::ActionSpecialTalk(bool left, int index) {
    m.ActionSpecialTalk(left, index);
}
bool DialogManager::LobbySide::touchLeftClick() const {
    return m.touchLeftClick;
}
int DialogManager::LobbySide::activeIndex() const {
    return m.activeIndex;
}
bool DialogManager::LobbySide::waitEpFirstLookSetting() const {
    return m.waitEpFirstLookSetting;
}
void DialogManager::LobbySide::SetwaitEpFirstLookSetting(bool value) {
    m.waitEpFirstLookSetting = value;
}
void DialogManager::LobbySide::ResetLobbyDialogData() {
    m.ResetLobbyDialogData();
}
void DialogManager::LobbySide::StartLobby() {
    m.StartLobby();
}

// --- A lobby visit ----------------------------------------------------------------------------------------

void DialogManager::ResetLobbyDialogData() {
    touchLeftClick = false;
    playingDel = false;
    co_LobbyDel = 0;
    lobby_CharacterTouchState = lobby_PlayingDialog = lobby_WaitDialog = false;
    // The talks of a visit before end with it (a new visit starts them again).
    StopTalk(co_LobbyWait);
    StopTalk(co_LobbyEntrance);
    StopTalk(co_LobbyDialog);
    StopTalk(co_LobbyCharacterDialog);
    talkCallback = false;
    active_Point = 0;
    activeIndex = 0;
    SettingLeftTalkCase();
    SettingRightTalkCase();
    SettingLobbyActiveTalkCase();
    ResetCharacter("all");
}

void DialogManager::StartLobby() {
    // One idle loop: one that runs already goes on.
    if (!Running(co_LobbyWait)) co_LobbyWait = StartCoroutine("CheckLobbyWaitTime", CheckLobbyWaitTime());
    StopTalk(co_LobbyEntrance);
    co_LobbyEntrance = StartCoroutine("LobbyEntrance", LobbyEntrance());
}

engine::Routine DialogManager::LobbyEntrance() {
    GameManager* gm = Hub();
    engine::Ref<LobbyUI> lobby = gm ? gm->mLobbyUI : engine::Ref<LobbyUI>();
    // The unlock sequence runs as the lobby's own routine: it ends with the lobby, never touching a
    // screen that is gone.
    if (LobbyUI* ui = lobby.Get()) {
        const uint64_t unlock = ui->StartCoroutine("UnlockPopUp", ui->UnlockPopUp());
        if (unlock) co_await engine::WaitWhile([unlock] { return Running(unlock); });
    }
    if (!lobby.Get()) {
        waitEpFirstLookSetting = false;
        co_LobbyEntrance = 0;
        co_return;
    }
    // A greeting that runs still goes on; this one is skipped.
    const uint64_t greeting = StartCoroutine("LobbyDailyDialog", LobbyDailyDialog());
    if (greeting) co_LobbyDialog = greeting;
    if (LobbyUI* ui = lobby.Get()) ui->UpdateEpProgressBar();
    // No greeting holds the lobby now: it takes taps whatever the greeting did.
    if (!Running(co_LobbyDialog)) waitEpFirstLookSetting = false;
    co_LobbyEntrance = 0;
}

DialogManager::Greeting DialogManager::ChooseGreeting() {
    Greeting g;
    GameManager* gm = Hub();
    if (!gm) return g;
    if (gm->FirstAccess() == 1) {
        gm->SetFirstAccess(0);
        gm->SetFirstLobby(0);
        if (!VoicePlaying()) {
            g.voice = "Voice_FirstAccess";
            g.wait = 3.0;
        }
        g.situation = Situation::Lobby_In_FirstAccess;
        return g;
    }
    if (gm->TakeEpisodeJustCleared()) {
        if (gm->Int_EpFirstLook() == 1) gm->SetInt_EpFirstLook(0);
        gm->ChangeGameState(GameState::None);
        gm->SaveToCloud();
        if (gm->FirstLobby() != 1 && !VoicePlaying()) {
            g.voice = "Voice_EpisodeClear";
            g.wait = 3.5;
        }
        g.releaseGate = true;
        g.situation = Numbered("Lobby_In_ClearEp", engine::Random::Range(0, 3));
        return g;
    }
    if (gm->FirstLobby() != 1) {
        const bool cleared = gm->mGameState == GameState::ResultClear;
        gm->ChangeGameState(GameState::None);
        if (!cleared) {
            g.wait = 0.5;
            g.situation = Situation::Lobby_In_StageFail0;
        } else if (gm->ContinueStage() < 3) {
            g.voice = "Voice_StageClear_One";
            g.wait = 3.5;
            g.situation = Situation::Lobby_In_StageClear0;
        } else {
            if (!VoicePlaying()) {
                g.voice = "Voice_StageClear_Continue";
                g.wait = 5.0;
            }
            g.situation = Situation::Lobby_In_StageClear1;
        }
        return g;
    }
    // The first lobby of this run of the app: a voice, then a line by the time.
    gm->SetFirstLobby(0);
    const int b = engine::Random::Range(2, 6);
    if (!VoicePlaying()) {
        if (b == 5) {
            g.voice = "Voice_FirstLobby4";
            g.wait = 5.0;
        } else {
            g.lobbyVoice = true;
            g.wait = 3.0;
        }
    }
    const DateTime now = DateTime::Now();
    // A leave time that is not stored or does not read counts as now.
    const std::optional<DateTime> left = GameManager::EndGameDate();
    const int64_t away = left ? now.Ticks - left->Ticks : 0;
    const int hour = now.Hour();
    if (away >= 24 * 3600 * DateTime::TicksPerSecond)
        g.situation = Numbered("Lobby_In_MeetAgain", engine::Random::Range(0, 3));
    else if (hour >= 6 && hour <= 8)
        g.situation = Numbered("Lobby_In_Morning", engine::Random::Range(0, 2));
    else if (hour == 12 || hour == 13)
        g.situation = Numbered("Lobby_In_Noon", engine::Random::Range(0, 2));
    else if (hour == 18 || hour == 19) {
        // One line only; its draw is taken all the same, so that a seeded run goes on alike at any hour.
        (void)engine::Random::Range(0, 2);
        g.situation = Situation::Lobby_In_Evening0;
    } else
        g.situation = Numbered("Lobby_In_Default", engine::Random::Range(0, 2));
    return g;
}

engine::Routine DialogManager::LobbyDailyDialog() {
    if (lobby_WaitDialog || lobby_PlayingDialog || lobby_CharacterTouchState) {
        // Nothing is said; the lobby is not left without taps.
        waitEpFirstLookSetting = false;
        co_return;
    }
    lobby_PlayingDialog = true;
    lobby_CharacterTouchState = true;
    ReseedFromClock();
    const Greeting g = ChooseGreeting();
    if (g.voice) PlayVoice(g.voice);
    if (g.lobbyVoice)
        if (VoiceManager* voice = VoiceManager::Instance())
            voice->RandomLobbyVoice(VoiceManager::kRandomLine, 1.0f);
    if (g.wait > 0) co_await engine::WaitForSeconds(g.wait);
    if (g.releaseGate) waitEpFirstLookSetting = false;
    if (g.situation) {
        LeftTalk(*g.situation);
        co_await engine::WaitForSeconds(NoShowTime);
        ResetCharacter("tavrin");
        if (RightTalk(*g.situation)) co_await engine::WaitForSeconds(NoShowTime);
    }
    ResetCharacter("all");
    lobby_PlayingDialog = false;
    lobby_CharacterTouchState = false;
    waitEpFirstLookSetting = false;
    co_LobbyDialog = 0;
}

// --- The idle talk ----------------------------------------------------------------------------------------

engine::Routine DialogManager::CheckLobbyWaitTime() {
    mWaitCount = 0;
    for (;;) {
        co_await engine::WaitForSeconds(1.0);
        if (++mWaitCount < kWaitSeconds) continue;
        lobby_WaitDialog = true;
        if (Running(co_LobbyCharacterDialog) && lobby_CharacterTouchState) StopDialog();
        const std::optional<Situation> s = Numbered("Lobby_In_Wait", engine::Random::Range(0, 2));
        if (s) {
            LeftTalk(*s);
            co_await engine::WaitForSeconds(NoShowTime);
            ResetCharacter("tavrin");
            if (RightTalk(*s)) co_await engine::WaitForSeconds(NoShowTime);
        }
        ResetCharacter("all");
        lobby_WaitDialog = false;
        // The next idle talk is as far from this one's end as the first was from the start.
        mWaitCount = 0;
    }
}

// --- Taps on the characters -------------------------------------------------------------------------------

void DialogManager::LeftClickCheck() {
    ClickCheck(true);
}

void DialogManager::RightClickCheck() {
    ClickCheck(false);
}

void DialogManager::ClickCheck(bool left) {
    if (Running(co_LobbyCharacterDialog)) {
        // The first second of a touch talk takes no tap; its last 1.5 s cut to the reply.
        if (!lobby_CharacterTouchState) return;
        const bool armed = talkCallback;
        StopWaitTimer();
        StopDialog();
        if (armed) DialogDelegate(!touchLeftClick, touchState);
        return;
    }
    if (lobby_WaitDialog) return;
    StopWaitTimer();
    co_LobbyCharacterDialog = StartCoroutine("CharacterDialog", CharacterDialog(left));
}

engine::Routine DialogManager::CharacterDialog(bool left) {
    if (lobby_PlayingDialog) co_return;
    if (playingDel) {
        playingDel = false;
        StopDialog();
        StopTalk(co_LobbyDel);
    }
    if (lobby_CharacterTouchState) co_return;
    if (VoiceManager* voice = VoiceManager::Instance(); voice && voice->IsPlayVoice()) voice->Stop_Voice();

    std::optional<Situation> s;
    if (active_Point >= 5) {
        if (lobby_ActiveTalk.empty()) SettingLobbyActiveTalkCase();
        const int entry = lobby_ActiveTalk.front();
        lobby_ActiveTalk.erase(lobby_ActiveTalk.begin());
        activeIndex = entry;
        if (GameManager* gm = Hub()) {
            gm->UnlockAchievement(static_cast<int>(AchieveState::ActiveTalk), 0);
        }
        touchLeftClick = entry < 3;
        if (!touchLeftClick) activeIndex = entry - 3;
        s = Numbered(touchLeftClick ? "Lobby_In_ActiveTalkLeft" : "Lobby_In_ActiveTalkRight", activeIndex);
        Toggle_TalkBoxCollider(true);
        active_Point = 0;
    } else {
        touchLeftClick = left;
        Toggle_TalkBoxCollider(false);
        std::vector<int>& pool = left ? lobby_IsLeftTalk : lobby_IsRightTalk;
        if (pool.empty()) left ? SettingLeftTalkCase() : SettingRightTalkCase();
        const int entry = pool.empty() ? 0 : pool.front();
        if (!pool.empty()) pool.erase(pool.begin());
        s = Numbered(left ? "Lobby_In_TouchLeft" : "Lobby_In_TouchRight", entry);
        ++active_Point;
    }
    const bool speaker = touchLeftClick;
    if (speaker ? lobby_IsLeftTalk.empty() : lobby_IsRightTalk.empty())
        speaker ? SettingLeftTalkCase() : SettingRightTalkCase();
    if (s) {
        touchState = *s;
        if (HasLine(!speaker, *s) && !talkCallback) talkCallback = true;
        speaker ? LeftTalk(*s) : RightTalk(*s);
    }
    co_await engine::WaitForSeconds(1.0);
    lobby_CharacterTouchState = true;
    co_await engine::WaitForSeconds(1.5);
    ResetCharacter(speaker ? "tavrin" : "nerel");
    co_LobbyCharacterDialog = 0;
    if (talkCallback)
        DialogDelegate(!speaker, touchState);
    else
        lobby_CharacterTouchState = false;
}

void DialogManager::DialogDelegate(bool left, Situation s) {
    talkCallback = false;
    if (playingDel) return;
    lobby_CharacterTouchState = true;
    ShowDialogBox(s, left);
    co_LobbyDel = StartCoroutine("LobbyDel", LobbyDelTimer());
}

engine::Routine DialogManager::LobbyDelTimer() {
    co_await engine::WaitForSeconds(1.0);
    playingDel = true;
    co_await engine::WaitForSeconds(1.5);
    lobby_CharacterTouchState = false;
    playingDel = false;
    ResetCharacter("all");
}

// --- The special talk's shortcuts -------------------------------------------------------------------------

void DialogManager::LobbySpecialTalk(bool left, int index) {
    GameManager* gm = Hub();
    if (!gm) return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayerEffectOneShot("Effect_ButtonNormal", 1.0f);
    switch ((left ? 0 : 3) + index) {
        case 0:
            gm->ShowRoulettePopup();
            break;
        case 1:
            if (gm->IsEpReward() <= 0)
                gm->ShowPanel_Daruma_Box_Warning();
            else
                gm->ShowPanel_Daruma_Box();
            break;
        case 2:
            if (gm->IsStarBoxCountPossible())
                gm->ShowStarBoxPopup();
            else
                gm->ShowStarBoxWarningPopup();
            break;
        case 3:
            gm->ShowPanel_Recollection();
            break;
        case 4:
            gm->ShowPanel_music();
            break;
        case 5:
            if (LobbyUI* lobby = gm->mLobbyUI.Get()) lobby->ShowGoogleLeaderBoardUI();
            break;
        default:
            engine::LogError("special talk: no shortcut for case " + std::to_string(index) + " of " +
                             (left ? "Tavrin" : "Nerel"));
            break;
    }
}

// --- Stops ------------------------------------------------------------------------------------------------

void DialogManager::StopDialog() {
    StopDialogBox();
    // A greeting stopped before its end leaves no tap gate behind.
    if (Running(co_LobbyDialog)) waitEpFirstLookSetting = false;
    StopTalk(co_LobbyDialog);
    // A stopped touch talk's reply is disarmed with it, so it never answers a later touch talk.
    if (Running(co_LobbyCharacterDialog)) talkCallback = false;
    StopTalk(co_LobbyCharacterDialog);
    StopTalk(co_LobbyEntrance);
    ResetCharacter("all");
    lobby_CharacterTouchState = false;
    lobby_PlayingDialog = false;
}

void DialogManager::StopWaitTimer() {
    if (!Running(co_LobbyWait)) return;
    StopTalk(co_LobbyWait);
    lobby_WaitDialog = false;
    co_LobbyWait = StartCoroutine("CheckLobbyWaitTime", CheckLobbyWaitTime());
}

void DialogManager::StopWaitDialog() {
    if (!Running(co_LobbyWait)) return;
    StopDialogBox();
    StopTalk(co_LobbyWait);
    lobby_WaitDialog = false;
}

void DialogManager::ResetWaitTime() {
    AllStopDialog();
    StopTalk(co_LobbyWait);
    co_LobbyWait = StartCoroutine("CheckLobbyWaitTime", CheckLobbyWaitTime());
}

void DialogManager::AllStopDialog() {
    StopDialog();
    StopWaitDialog();
    // The reply's timer is forgotten and runs on to its end.
    if (co_LobbyDel) {
        co_LobbyDel = 0;
        playingDel = false;
    }
}
