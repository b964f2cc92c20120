/*
 * Drives the game from the title screen to a requested stage or popup, one small step per frame.
 * AfterFrame is a state machine: it prepares the profile and presses the title's start button,
 * waits for the lobby to settle, then opens what was asked for and either presses the start
 * popup's button or checks that the popup reached the focus stack. A requested stage takes
 * precedence over a requested popup once the lobby is ready. Each path ends in Step::Done, after
 * which the calls do nothing.
 */
#include "app/DevStageStart.h"

#include <string>

#include "app/DevPopupOpen.h"
#include "app/Runtime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "game/core/DateTime.h"
#include "game/core/FakeLoading.h"
#include "game/core/GameManager.h"
#include "game/core/TitleUI.h"
#include "game/ingame/StartPopupUI.h"
#include "game/lobby/LobbyUI.h"

namespace app {
namespace {
constexpr const char* kTitle = "UI Root/Title";
constexpr const char* kStartButton = "UI Root/Title/Btn_Start";
}  // namespace

void DevStageStart::AfterFrame(Runtime& runtime) {
    switch (step_) {
        case Step::Title: {
            // Done once, on the first frame a GameManager is registered, and ahead of the button
            // press below, so the lobby entry already finds the prepared profile.
            if (GameManager* gm = engine::Registered<GameManager>::Get(); gm && !profileSet_) {
                profileSet_ = true;
                SetUpDevProfile(*gm, popup_);
            }
            engine::GameObject* title = engine::GameObject::FindByName(kTitle);
            const TitleUI* ui = title ? title->GetComponent<TitleUI>() : nullptr;
            // The title's own flag, not the result of our click, moves the run on, so a press that
            // had no effect is tried again.
            if (ui && ui->isClickedScreen) {
                step_ = Step::Lobby;
                return;
            }
            engine::GameObject* button = engine::GameObject::FindByName(kStartButton);
            if (!button || !button->ActiveInHierarchy()) return;
            // Leaves kRetryFrames between presses that landed. A failed Click does not update
            // pressedAt_, so it holds back no later attempt.
            if (pressedAt_ >= 0 && runtime.FrameCount() - pressedAt_ < kRetryFrames) return;
            if (runtime.Click(kStartButton)) pressedAt_ = runtime.FrameCount();
            return;
        }
        case Step::Lobby: {
            GameManager* gm = engine::Registered<GameManager>::Get();
            const FakeLoading* curtain = engine::Registered<FakeLoading>::Get();
            // The scene name, the manager's scene type and the loading curtain must all agree,
            // since any one of them alone may change before the lobby can be used.
            if (!gm || runtime.Engine().ActiveSceneName() != "Lobby" || gm->mSceneType != SceneType::Lobby ||
                (curtain && curtain->isLoading))
                return;
            // The entry's steps first, so nothing it opens lands over what the flag asked for; an entry
            // popup is the entry's own.
            const LobbyUI* lobby = gm->mLobbyUI.Get();
            if (lobby && lobby->EntryWaiting() && !IsEntryPopup(popup_)) return;
            // Set before the branches below, so each early return ends the run unless a branch
            // picks a further step.
            step_ = Step::Done;
            if (!stage_) {
                // The lobby entry opens this popup itself, so nothing is called here; Step::Popup
                // just watches for it, counting its frames from now.
                if (IsEntryPopup(popup_)) {
                    openedAt_ = runtime.FrameCount();
                    step_ = Step::Popup;
                } else if (!popup_.empty()) {
                    OpenPopup(*gm, runtime);
                }
                return;
            }
            const int stage = *stage_;
            // Stages count from 1, so 0 and negative numbers are refused along with those above
            // the maximum.
            if (stage < 1 || stage_ > gm->miMaxStageNo) {
                engine::LogError("--stage " + std::to_string(stage) + ": there is no such stage (1.." +
                                 std::to_string(gm->miMaxStageNo) + "); staying in the lobby");
                return;
            }
            engine::LogDebug("--stage: opening the start popup of stage " + std::to_string(stage));
            StartPopupUI* popup = gm->ShowStartPopup(stage);
            startPopup_ = popup;
            // With no popup returned the step stays Done and nothing is pressed.
            if (popup) step_ = Step::StartPopup;
            return;
        }
        case Step::StartPopup: {
            // Pressed once the popup holds the focus (a frame after it opened), through the UI's hit test.
            StartPopupUI* popup = startPopup_.Get();
            GameManager* gm = engine::Registered<GameManager>::Get();
            // The popup may go away while its focus is awaited; the run then ends without a press.
            if (!popup || !gm) {
                step_ = Step::Done;
                return;
            }
            if (!gm->HasUIFocus(popup->GetGameObject())) return;
            step_ = Step::Done;
            // Only a warning: the button is still pressed, so the game gives its own answer to an
            // empty ticket count.
            if (gm->Int_admission() <= 0)
                engine::LogWarning("--stage " + std::to_string(*stage_) +
                                   ": no ticket left; the start popup answers with the no-tickets popup");
            if (engine::GameObject* start = popup->StartBtn.Get()) runtime.Click(start);
            return;
        }
        case Step::Popup: {
            GameManager* gm = engine::Registered<GameManager>::Get();
            const PopupState::PopupOpener* row = PopupState::FindPopupOpener(popup_);
            // Only the top of the focus stack is compared, by object name, so a popup covered by
            // another one does not count as opened.
            engine::GameObject* top = gm ? gm->PeekUIFocus() : nullptr;
            if (row && top && top->Name() == row->name) {
                step_ = Step::Done;
                engine::LogDebug("--popup: opened " + row->Path());
                return;
            }
            // The popup gets kPopupFrames frames to appear. With a limit of 100 and openedAt_ at
            // 500, frame 599 still waits and frame 600 logs the error.
            if (runtime.FrameCount() - openedAt_ < kPopupFrames) return;
            step_ = Step::Done;
            engine::LogError("--popup " + popup_ + ": " + (row ? row->Path() : popup_) +
                             " did not come on the focus stack");
            return;
        }
        case Step::Done:
            return;
    }
}

// These openers are run by the lobby's entry rather than through the DevPopupOpen table. The names
// must match the ones SetUpDevProfile tests, since that is where the profile that triggers them is
// made.
bool DevStageStart::IsEntryPopup(const std::string& opener) {
    return opener == "ShowAttendPopup" || opener == "ShowPreReservePopup" || opener == "ShowPanel_Dialog";
}

// Writes the settings for a quiet lobby entry first, then overrides those that the requested entry
// popup depends on. It has to run before the lobby is entered, and any other popup name, or an
// empty one, keeps the quiet settings.
void SetUpDevProfile(GameManager& gm, const std::string& popup) {
    gm.SetFirstAccess(0);
    gm.SetInt_IsPreReserveReward(1);
    gm.SetAttendTime(DateTime::Now());
    // An entry popup asked for: the profile that makes the entry open it.
    if (popup == "ShowAttendPopup") {
        // Moves the last attendance back by exactly one day, so that today's is still due.
        gm.SetAttendTime(DateTime(DateTime::Now().Ticks - DateTime::TicksPerDay));
    } else if (popup == "ShowPreReservePopup" || popup == "ShowPanel_Dialog") {
        gm.SetFirstAccess(1);
        gm.SetInt_IsPreReserveReward(0);
    }
}

// Two lookups guard the call: the first rejects names that are no popup opener at all, the second
// those that DevPopupOpeners has no arguments for. Either failure logs an error and leaves step_
// at the Done set by the caller.
void DevStageStart::OpenPopup(GameManager& gm, Runtime& runtime) {
    const PopupState::PopupOpener* row = PopupState::FindPopupOpener(popup_);
    if (!row) {
        engine::LogError("--popup " + popup_ + ": there is no popup opener of that name");
        return;
    }
    const DevPopupOpen* open = FindDevPopupOpen(popup_);
    if (!open) {
        engine::LogError("--popup " + popup_ + ": the flag has no default arguments for this opener yet");
        return;
    }
    open->open(gm);
    // The wait is counted from after the opener has returned, and Step::Popup first checks the
    // focus on a later AfterFrame call.
    openedAt_ = runtime.FrameCount();
    step_ = Step::Popup;
}

}  // namespace app
