/*
 * Shows and hides the talk lines of two characters and keeps the shuffled pools of talk cases.
 * StartDialog has to fill the two static line maps first; until then LeftTalk and RightTalk answer
 * false. A request passes HasLine and reaches ShowDialogBox, which finds the active scene's
 * bubble, sets its text, starts the HideLater routine and gives the speaker's picture its motion.
 * Both sides share one hide timer, described by LiveTimeDialog, mHideDue and mHideBubble, so a
 * line on one side also stops the timer of the other.
 */
#include "game/story/DialogManager.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/core/CoreState.h"
#include "game/core/DateTime.h"
#include "game/core/GameManager.h"
#include "game/data/DialogTalkTable.h"
#include "game/data/LM.h"
#include "game/data/TalkMotionTable.h"
#include "game/ingame/FieldUI.h"
#include "game/lobby/LobbyUI.h"
#include "game/story/ChMotionController.h"
#include "game/story/DailyDialogTweenReset.h"
#include "ui/BoxCollider.h"
#include "ui/UILabel.h"

std::map<Situation, std::string> DialogManager::Ch_Tavrin;
std::map<Situation, std::string> DialogManager::Ch_Nerel;

DialogManager* DialogManager::Instance() {
    return engine::FindOrCreateInstance<DialogManager>(kObjectName);
}

DialogManager::DialogManager() {
    // This sets aside capacity only; the pools stay empty until the Setting...Case methods fill
    // them.
    lobby_IsLeftTalk.reserve(static_cast<size_t>(max_LeftTalkCase));
    lobby_IsRightTalk.reserve(static_cast<size_t>(max_RightTalkCase));
    lobby_ActiveTalk.reserve(static_cast<size_t>(max_ActiveTalkCase));
    game_ActiveTalk.reserve(static_cast<size_t>(max_GameActiveTalkCase));
}

void DialogManager::Start() {
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

// --- Showing a line -----------------------------------------------------------------------------------

namespace {

bool InScene(const char* name) {
    return engine::SceneManager::GetActiveSceneName() == name;
}

// The bubble's picture that takes the special talk's taps.
engine::GameObject* TapTexture(engine::GameObject* bubble, bool left) {
    if (!bubble) return nullptr;
    // The callers pass what Bubble returned, which is null outside the lobby and a stage, so "not
    // the lobby" means a stage here.
    const bool lobby = InScene(CoreState::kLobby);
    const char* name = lobby ? (left ? "LobbyIn_Texture" : "LobbyInRight_Texture")
                             : (left ? "GameIn_Texture" : "GameInRight_Texture");
    return bubble->Find(name);
}

void SetCollider(engine::GameObject* texture, bool on) {
    if (auto* collider = texture ? texture->GetComponent<engine::ui::BoxCollider>() : nullptr)
        collider->SetEnabled(on);
}

}  // namespace

bool DialogManager::HasLine(bool left, Situation s) {
    return (left ? Ch_Tavrin : Ch_Nerel).count(s) != 0;
}

// The answer depends on the line map alone: ShowDialogBox reports nothing back, so a line that
// belongs to the other scene still answers true.
bool DialogManager::LeftTalk(Situation s) {
    if (!HasLine(true, s)) return false;
    ShowDialogBox(s, true);
    return true;
}

bool DialogManager::RightTalk(Situation s) {
    if (!HasLine(false, s)) return false;
    ShowDialogBox(s, false);
    return true;
}

engine::GameObject* DialogManager::Bubble(bool left) const {
    GameManager* gm = engine::Registered<GameManager>::Get();
    if (!gm) return nullptr;
    if (InScene(CoreState::kLobby)) {
        LobbyUI* lobby = gm->mLobbyUI.Get();
        return lobby ? (left ? lobby->LeftTalkBox : lobby->RightTalkBox).Get() : nullptr;
    }
    if (InScene(CoreState::kGame)) {
        FieldUI* field = gm->mFieldUI.Get();
        return field ? (left ? field->LeftTalkBox : field->RightTalkBox).Get() : nullptr;
    }
    return nullptr;
}

ChMotionController* DialogManager::Illustration(bool left) const {
    GameManager* gm = engine::Registered<GameManager>::Get();
    if (!gm) return nullptr;
    engine::GameObject* picture = nullptr;
    if (InScene(CoreState::kLobby)) {
        if (LobbyUI* lobby = gm->mLobbyUI.Get())
            picture = (left ? lobby->lobbyPlayerLeft : lobby->lobbyPlayerRight).Get();
    } else if (InScene(CoreState::kGame)) {
        if (FieldUI* field = gm->mFieldUI.Get())
            picture = (left ? field->playerLeft : field->playerRight).Get();
    }
    return picture ? picture->GetComponent<ChMotionController>() : nullptr;
}

void DialogManager::HideBubble(engine::GameObject* bubble) {
    if (!bubble) return;
    // The rewind comes before the hiding, so the bubble is already at the start of its fade when
    // something activates it again.
    if (auto* fade = bubble->GetComponent<DailyDialogTweenReset>()) fade->tweenReset();
    bubble->SetActive(false);
}

void DialogManager::StopHideTimer() {
    // The handle doubles as the running flag. HideLater zeroes it when it finishes, so a nonzero
    // value means mHideDue and mHideBubble still belong to a waiting timer.
    if (!LiveTimeDialog) return;
    StopCoroutine(LiveTimeDialog);
    LiveTimeDialog = 0;
    // A timer whose time is up but whose turn in this frame has not come yet hides its bubble now, so
    // the order routines resume in never leaves a finished line shown.
    if (engine::Time::GameTimeAsDouble() + 1e-9 >= mHideDue) HideBubble(mHideBubble.Get());
    mHideBubble = {};
}

// The reference is re-read with Get only after the wait, since the scene and its bubble may be
// gone by then; HideBubble accepts null.
engine::Routine DialogManager::HideLater(engine::Ref<engine::GameObject> bubble) {
    co_await engine::WaitForSeconds(NoShowTime);
    // The routine forgets its own handle before it hides the bubble, so no later call tries to
    // stop a routine that has ended.
    LiveTimeDialog = 0;
    mHideBubble = {};
    HideBubble(bubble.Get());
}

void DialogManager::ShowDialogBox(Situation s, bool left) {
    const std::string_view name = SituationName(s);
    // The scene is checked before anything changes: a line for the wrong scene, or a situation
    // with neither marker in its name, leaves the current bubble and its timer alone.
    if (name.find("Lobby_") != std::string_view::npos) {
        if (!InScene(CoreState::kLobby)) return;
    } else if (name.find("Game_") != std::string_view::npos) {
        if (!InScene(CoreState::kGame)) return;
    } else {
        return;
    }
    // This must run before mHideDue and mHideBubble are overwritten below, because it reads both
    // to decide whether the previous bubble is due to hide.
    StopHideTimer();
    const auto& set = left ? Ch_Tavrin : Ch_Nerel;
    auto line = set.find(s);
    if (line == set.end()) return;
    const std::string& id = line->second;
    engine::GameObject* bubble = Bubble(left);
    NowLabel = engine::Ref(bubble);
    if (bubble) {
        // Shown again from the start of its fade.
        bubble->SetActive(false);
        if (auto* fade = bubble->GetComponent<DailyDialogTweenReset>()) fade->tweenReset();
        bubble->SetActive(true);
        if (engine::GameObject* labelObject = bubble->Find("Label"))
            if (auto* label = labelObject->GetComponent<engine::ui::UILabel>())
                label->SetText(LM::GetDialogTalk(id));
    }
    engine::LogDebug("Talk: " + id);
    // Set even when no bubble was found; it is what lets StopDialogBox act in this scene.
    mbHideTimerInScene = true;
    // The same delay HideLater waits for, kept as a time so StopHideTimer can compare. A line
    // shown at 10.0 with NoShowTime 2.5 is due at 12.5: stopped at 12.0 its bubble stays, stopped
    // at 12.5 it is hidden.
    mHideDue = engine::Time::GameTimeAsDouble() + NoShowTime;
    mHideBubble = engine::Ref(bubble);
    LiveTimeDialog = StartCoroutine("LiveTimeDialog", HideLater(engine::Ref(bubble)));
    // The speaker's picture takes the line's motion.
    GameManager* gm = engine::Registered<GameManager>::Get();
    // The motion is looked up by talk id, not by situation, so the two characters can move
    // differently in the same situation.
    const TalkMotionData* motion = gm && gm->mTalkMotionTable ? gm->mTalkMotionTable->Get(id) : nullptr;
    if (motion)
        if (ChMotionController* picture = Illustration(left))
            picture->ChangeMotion(left ? "tavrin" : "nerel", motion->mData);
}

void DialogManager::StopDialogBox() {
    if (!mbHideTimerInScene) return;
    for (bool left : {true, false}) {
        engine::GameObject* bubble = Bubble(left);
        if (!bubble || !bubble->ActiveSelf()) continue;
        NowLabel = engine::Ref(bubble);
        HideBubble(bubble);
    }
    // The shown bubbles are hidden by now, so the timer is dropped directly, without the due-time
    // check of StopHideTimer.
    if (LiveTimeDialog) StopCoroutine(LiveTimeDialog);
    LiveTimeDialog = 0;
    mHideBubble = {};
}

void DialogManager::ResetCharacter(const std::string& who) {
    if (!InScene(CoreState::kLobby) && !InScene(CoreState::kGame)) return;
    // Left is Tavrin and right is Nerel throughout; a name other than these two or "all" resets
    // nothing.
    const bool tavrin = who == "all" || who == "tavrin";
    const bool nerel = who == "all" || who == "nerel";
    if (tavrin)
        if (ChMotionController* picture = Illustration(true)) picture->ResetMotion("tavrin");
    if (nerel)
        if (ChMotionController* picture = Illustration(false)) picture->ResetMotion("nerel");
}

void DialogManager::Toggle_TalkBoxCollider(bool on) {
    if (on) {
        const bool left = InScene(CoreState::kLobby) ? touchLeftClick : true;
        engine::GameObject* bubble = Bubble(left);
        if (!bubble) return;
        // The mark says the bubble takes a tap.
        if (engine::GameObject* mark = bubble->Child(0)) mark->SetActive(true);
        SetCollider(TapTexture(bubble, left), true);
        return;
    }
    // Both sides are switched off whatever touchLeftClick says, as it may have changed since the
    // taps were switched on.
    for (bool left : {true, false}) {
        engine::GameObject* bubble = Bubble(left);
        if (!bubble) continue;
        if (engine::GameObject* mark = bubble->Child(0)) mark->SetActive(false);
        SetCollider(TapTexture(bubble, left), false);
    }
}

// --- Pools ----------------------------------------------------------------------------------------------

void DialogManager::ShuffleList(std::vector<int>& list) {
    const int n = static_cast<int>(list.size());
    for (int step = 0; step < n; ++step) {
        const int i = engine::Random::Range(0, n);
        const int j = engine::Random::Range(0, n);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

namespace {
// A size of 9 gives the cases 0 to 8 in shuffled order; a size of 0 or less leaves the pool empty.
void Fill(std::vector<int>& pool, int size) {
    pool.clear();
    for (int i = 0; i < size; ++i) pool.push_back(i);
    DialogManager::ShuffleList(pool);
}
}  // namespace

void DialogManager::SettingLeftTalkCase() {
    Fill(lobby_IsLeftTalk, max_LeftTalkCase);
}

void DialogManager::SettingRightTalkCase() {
    Fill(lobby_IsRightTalk, max_RightTalkCase);
}

void DialogManager::SettingLobbyActiveTalkCase() {
    Fill(lobby_ActiveTalk, max_ActiveTalkCase);
    // The front of a shuffled pool is already a random pick, so no further draw is needed; 0
    // stands in when the pool is empty.
    activeIndex = lobby_ActiveTalk.empty() ? 0 : lobby_ActiveTalk.front();
}

void DialogManager::ReseedFromClock() {
    // A seeded run takes the new seed from the generator, not the clock, so that the run stays
    // repeatable.
    const uint32_t seed =
        engine::Random::SeededRun()
            ? engine::Random::Shared().NextU32()
            : static_cast<uint32_t>(static_cast<uint64_t>(DateTime::Now().Ticks) & 0xffffffffu);
    engine::Random::InitState(seed);
}

// --- Scene changes --------------------------------------------------------------------------------------

void DialogManager::ChangeSceneStopTalk() {
    if (InScene(CoreState::kLobby)) {
        StopDialogBox();
    } else if (InScene(CoreState::kGame)) {
        StopTalkBox();
        StopWaitTalk();
        stopChainTalk();
    }
    if (LiveTimeDialog) StopCoroutine(LiveTimeDialog);
    LiveTimeDialog = 0;
    mHideBubble = {};
    // Cleared only after the stops above, because StopDialogBox returns at once when it is false.
    mbHideTimerInScene = false;
    ResetCharacter("all");
}

void DialogManager::StartDialog() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    StartDialog(gm->mDialogTalkTable_Kor.get(), gm->mDialogTalkTable_Jpn.get(),
                gm->mDialogTalkTable_Eng.get());
}

void DialogManager::StartDialog(const DialogTalkTable* kor, const DialogTalkTable* jpn,
                                const DialogTalkTable* eng) {
    Ch_Tavrin.clear();
    Ch_Nerel.clear();
    const struct {
        const DialogTalkTable* table;
        const char* language;
    } walks[] = {{kor, "Korean"}, {jpn, "Japanese"}, {eng, "English"}};
    // Korean has to come first: the other two tables are checked against the maps it fills.
    // Without a Korean table both maps stay empty.
    for (const auto& walk : walks) {
        // Compares addresses, which works because the loop takes each walk by reference; a copy
        // would never match.
        const bool korean = &walk == &walks[0];
        if (!walk.table) {
            engine::LogWarning(std::string("talk lines: no ") + walk.language + " table");
            continue;
        }
        // In id order, so the log reads the same every run.
        std::vector<std::string_view> ids;
        ids.reserve(walk.table->GetDic().size());
        for (const auto& [id, row] : walk.table->GetDic()) ids.push_back(id);
        std::sort(ids.begin(), ids.end());
        for (std::string_view id : ids) {
            const bool tavrin = id.starts_with("m_");
            if (!tavrin && !id.starts_with("w_")) continue;
            // Both prefixes are two characters long, so substr(2) leaves the bare situation name:
            // "m_Lobby_..." is parsed as "Lobby_...".
            const std::optional<Situation> s = ParseSituation(id.substr(2));
            if (!s) {
                engine::LogError("talk lines: the " + std::string(walk.language) + " id \"" +
                                 std::string(id) + "\" names no situation (\"" + std::string(id.substr(2)) +
                                 "\"); left out");
                continue;
            }
            auto& set = tavrin ? Ch_Tavrin : Ch_Nerel;
            // The id is copied into the map, which therefore does not depend on the table
            // afterwards. emplace keeps an existing entry, so if two ids parse to one situation
            // the first in sorted order stays.
            if (korean)
                set.emplace(*s, std::string(id));
            else if (!set.count(*s))
                engine::LogWarning("talk lines: the " + std::string(walk.language) + " line \"" +
                                   std::string(id) + "\" has no Korean line and never shows");
        }
    }
}
