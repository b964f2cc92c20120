/*
 * Runs the music room: opening it sets each track's lock, places the markers on the chosen track
 * and starts that track. A tap on another open track previews it, and a tap on the track already
 * previewed asks whether to make it the game's music. CopyMusicIndex holds the previewed track and
 * Change_index the one a yes would apply. The needle start and the watcher for the preview's end
 * are named routines, restarted so that a newer one takes over. The panel's own buttons and the
 * back key leave through CloseToLobby, which sends the loader back to the lobby first.
 */
#include "game/lobby/MusicRoom.h"

#include <charconv>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TemplateContext.h"
#include "game/core/BgmLoader.h"
#include "game/core/GameManager.h"
#include "game/data/LM.h"
#include "game/data/TableReader.h"
#include "game/ingame/PopupSteps.h"
#include "game/lobby/BgmSeletMoveAndMusicPlay.h"
#include "game/lobby/LobbyBottomBar.h"
#include "game/lobby/LobbyUI.h"
#include "game/lobby/MusicObject.h"
#include "game/story/LobbyTutorial.h"
#include "ui/TweenRotation.h"

using engine::GameObject;
using popupsteps::PlaySound;

namespace {
// Seconds; serves both as the pause before a track starts and as the interval at which EndMusic
// looks again.
constexpr float kNeedleWait = 0.25f;

// Tracks count from 0 but the keys from 1: track 0 is "BGM_InGame_1".
std::string TrackKey(int track) {
    return "BGM_InGame_" + std::to_string(track + 1);
}
}  // namespace

void MusicRoom::Configure(const nlohmann::json& def, engine::TemplateContext& ctx) {
    UIContainer::Configure(def, ctx);
    ctx.Bind(def, "Bar", Bar);
    ctx.Bind(def, "Selector_Obj", Selector_Obj);
    ctx.Bind(def, "BgmSelector_Obj", BgmSelector_Obj);
    ctx.Bind(def, "LpNeedle_Obj", LpNeedle_Obj);
    ctx.Bind(def, "Tutorial_Obj", Tutorial_Obj);
    std::vector<MusicObject*> tracks;
    // The order of this list is the track number: LockOf, TrackKey and the number in a tapped name
    // all refer to it.
    ctx.BindList(def, "GameOpject_Music_Bgm", tracks);
    GameOpject_Music_Bgm.assign(tracks.begin(), tracks.end());
}

std::vector<std::string> MusicRoom::RequiredPaths() const {
    return {"Player/Tracks"};
}

// The rules are tried in order and the first match wins. With clearLevel 250 and 10 chapters n is
// 1: track 2 is open (0 < 1), track 3 is locked with chapter 4 (2 < 5, then 2 x 2), and track 6
// gets the unready text (5 < 5 fails).
MusicRoom::TrackLock MusicRoom::LockOf(int track, int clearLevel, int getPreMusic, int totalChapters) {
    // One more track per 200 cleared levels, at most two: 199 gives 0, 200 gives 1, 400 and above
    // give 2.
    const int n = clearLevel < 600 ? clearLevel / 200 : 2;
    if (track == 0) return {false, "Panel_Music_Lock", 0};
    // Depends on the claim flag alone, not on progress; TrackTap sets that flag on the first tap.
    if (track == 1) return {getPreMusic == 0, "Popup_PreReserve_Title", 0};
    if (track - 2 < n) return {false, "Panel_Music_Lock", 0};
    if (track - 1 < totalChapters / 2) return {true, "Panel_Music_Lock", 2 * (track - 1)};
    return {true, "Panel_Music_Lock_UnReady", 0};
}

// Reads the number after the last underscore, so earlier underscores are allowed. A missing
// number, trailing text or a number not below tracks gives nullopt; 0 cannot serve as the failure
// value because it is a real track.
std::optional<int> MusicRoom::TrackOfName(const std::string& name, int tracks) {
    const size_t bar = name.rfind('_');
    if (bar == std::string::npos || bar + 1 >= name.size()) return std::nullopt;
    int n = -1;
    const char* first = name.data() + bar + 1;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, n);
    if (error != std::errc() || end != last || n < 0 || n >= tracks) return std::nullopt;
    return n;
}

// Null for an index outside the list, which lets MoveMarker and EndMusic pass a stored index
// without checking it first.
MusicObject* MusicRoom::Track(int index) const {
    if (index < 0 || index >= static_cast<int>(GameOpject_Music_Bgm.size())) return nullptr;
    return GameOpject_Music_Bgm[static_cast<size_t>(index)].Get();
}

// Does nothing if the marker, the button or the mover component is missing. Otherwise
// SelectorPosition also switches the marker on.
void MusicRoom::MoveMarker(const engine::Ref<GameObject>& marker, int track) {
    GameObject* m = marker.Get();
    MusicObject* button = Track(track);
    if (!m || !button) return;
    if (auto* move = m->GetComponent<BgmSeletMoveAndMusicPlay>()) {
        const engine::Vector3 at = button->GetGameObject()->WorldPosition();
        move->SelectorPosition(at.x, at.y, at.z, track);
    }
}

void MusicRoom::Show() {
    GameManager* gm = GameManager::Instance();
    BgmLoader* bgm = BgmLoader::Instance();
    if (!gm) return;
    GameObject* self = GetGameObject();
    self->SetActive(true);
    ShowInit(0, true);
    // Drops a choice left over from an earlier visit, so that no old track can be applied.
    Change_index = kNone;
    if (LobbyBottomBar* bar = Bar.Get()) bar->Bind(*this);
    SetChildBtn(self->FindChild("top_Lobby"));
    const TableReader* reader = TableReader::Instance();
    // Without a table reader one chapter is assumed; 1 / 2 is 0, so the tracks from 2 up that
    // progress has not opened show the unready text.
    const int chapters = reader ? reader->TotalChapterNum() : 1;
    for (int i = 0; i < static_cast<int>(GameOpject_Music_Bgm.size()); ++i) {
        MusicObject* track = Track(i);
        if (!track) continue;
        const TrackLock lock = LockOf(i, gm->iClearLevel(), gm->Int_GetPreMusic(), chapters);
        track->MusicLock(LM::GetMsg(lock.textId), lock.chapter, lock.locked);
        // All marks go off first; the chosen track's mark is turned on after the loop.
        track->SetOn_Off(false);
        SetBtnObject(track->GetGameObject());
    }
    const int chosen = bgm ? bgm->LobbyAudioInt : 0;
    // The preview marker starts hidden at height 0. MoveMarker below shows it again at the chosen
    // track's height, or leaves it hidden if that track has no button.
    if (GameObject* preview = Selector_Obj.Get()) {
        engine::Vector3 at = preview->WorldPosition();
        at.y = 0;
        preview->SetWorldPosition(at);
        preview->SetActive(false);
    }
    MoveMarker(BgmSelector_Obj, chosen);
    MoveMarker(Selector_Obj, chosen);
    // The chosen track counts as already previewed, so the first tap on it goes to the change
    // question rather than starting it again.
    CopyMusicIndex = chosen;
    RestartCoroutine("NeedleAni", NeedleAni(TrackKey(chosen)));
    if (MusicObject* track = Track(chosen)) track->SetOn_Off(true);

    if (LobbyBottomBar* bar = Bar.Get()) {
        bar->HideBadges();
        // Opening the room uses up the unlock notice: the flag is cleared and the lobby's badge
        // hidden before the bar shows its badges again.
        if (gm->Int_MusicUnlock() == 1) {
            gm->SetInt_MusicUnlock(0);
            if (LobbyUI* lobby = gm->mLobbyUI.Get())
                if (GameObject* badge = lobby->musicNewLabel.Get()) badge->SetActive(false);
        }
        bar->ShowBadges();
    }
    ChangeLanguage();
    LobbyTutorial::BeginOn(Tutorial_Obj.Get());
}

// The key is taken by value because the routine resumes after its caller's temporary string is
// gone; a reference would dangle after the wait.
engine::Routine MusicRoom::NeedleAni(std::string musicKeyName) {
    if (auto* needle = LpNeedle_Obj.Get()) {
        // EndMusic can leave the needle playing in reverse, so the forward direction is set before
        // the reset and the play started again after it.
        needle->PlayForward();
        needle->ResetToBeginning();
        needle->PlayForward();
    }
    // A restart during this wait replaces the routine, so quick taps on several tracks start only
    // the last one.
    co_await engine::WaitForSeconds(kNeedleWait);
    if (BgmLoader* bgm = BgmLoader::Instance()) bgm->PlayMusic(musicKeyName);
}

// Looks every 0.25 s until the loader reports isPlayingAndLooping, then returns to the lobby
// music, clears the mark and lifts the needle back. CopyMusicIndex stays, so a later tap on the
// same track asks the change question.
engine::Routine MusicRoom::EndMusic() {
    for (;;) {
        BgmLoader* bgm = BgmLoader::Instance();
        if (bgm && bgm->isPlayingAndLooping()) {
            bgm->GoLobby();
            if (MusicObject* track = Track(CopyMusicIndex)) track->SetOn_Off(false);
            if (auto* needle = LpNeedle_Obj.Get()) needle->PlayReverse();
            co_return;
        }
        co_await engine::WaitForSeconds(kNeedleWait);
    }
}

void MusicRoom::TrackTap(int n) {
    GameManager* gm = GameManager::Instance();
    MusicObject* track = Track(n);
    if (!gm || !track) return;
    PlaySound("Effect_ButtonNormal");
    // The first tap on track 1 claims it: flag, lock and save are done before the lock test below,
    // so the same tap goes on to preview the track.
    if (n == 1 && gm->Int_GetPreMusic() == 0) {
        gm->SetInt_GetPreMusic(1);
        if (GameObject* lock = track->Lock.Get()) lock->SetActive(false);
        gm->SaveToCloud();
    }
    // The lock object is the test here, so it must match what Show set through LockOf.
    if (track->isLock_Music()) return;
    if (CopyMusicIndex != kNoPreview && CopyMusicIndex != n)
        if (MusicObject* previous = Track(CopyMusicIndex)) previous->SetOn_Off(false);
    if (n != CopyMusicIndex) {
        Change_index = n;
        CopyMusicIndex = n;
        track->SetOn_Off(true);
        MoveMarker(Selector_Obj, n);
        // One watcher at a time: a new preview replaces the last one's.
        RestartCoroutine("EndMusic", EndMusic());
        RestartCoroutine("NeedleAni", NeedleAni(TrackKey(n)));
        return;
    }
    BgmLoader* bgm = BgmLoader::Instance();
    // Reached on a tap of the track already previewed; if it is the game's music already, there is
    // nothing to ask.
    if (bgm && !bgm->NowGameBgm(n)) {
        // Set again because an earlier yes has reset it to kNone while CopyMusicIndex still names
        // this track.
        Change_index = n;
        engine::Ref<MusicRoom> me(this);
        gm->CB_MsgPopupDIY(
            MsgPopupType::OKCancel, LM::GetMsg("Panel_Music_Change_MsgPopup"),
            [me] {
                if (MusicRoom* room = me.Get()) room->ChangeMusicCallback();
            },
            [me] {
                if (MusicRoom* room = me.Get()) room->CancelMusicChangeCallback();
            },
            false);
    }
}

// A negative index means no track is waiting for an answer. Only the marker of the game's music
// moves; the preview marker stays where the tap put it.
void MusicRoom::ChangeMusicCallback() {
    if (Change_index < 0) return;
    if (BgmLoader* bgm = BgmLoader::Instance()) bgm->GameBGMChange(TrackKey(Change_index));
    MoveMarker(BgmSelector_Obj, Change_index);
    Change_index = kNone;
}

void MusicRoom::CloseToLobby() {
    if (BgmLoader* bgm = BgmLoader::Instance()) bgm->GoLobby();
    OnClickCheckBtn();
}

void MusicRoom::OnClick(GameObject* clicked) {
    const std::string name = clicked ? clicked->Name() : std::string();
    engine::Ref<MusicRoom> self(this);
    auto close = [self] {
        if (MusicRoom* room = self.Get()) room->CloseToLobby();
    };
    // Names are tried in order: the panel's own buttons, then the bar, then the tracks. A name the
    // bar answers needs no further work and never reaches the track parsing.
    LobbyBottomBar* bar = Bar.Get();
    if (name == "back") {
        PlaySound("Effect_ButtonCancel");
        CloseToLobby();
    } else if (name == "Sprite") {
        PlaySound("Effect_ButtonNormal");
        CloseToLobby();
    } else if (name == "BtnCheck") {
        PlaySound("Effect_ButtonOk");
        CloseToLobby();
    } else if (bar && bar->Answer(name, LobbyBottomBar::Panel::Music, close)) {
    } else if (const std::optional<int> track =
                   TrackOfName(name, static_cast<int>(GameOpject_Music_Bgm.size()))) {
        TrackTap(*track);
    } else {
        // A name that names no track is not a track tap.
        engine::LogDebug("music room: \"" + name + "\" is no track; ignored");
    }
    // The base class gets every tap, including those answered above.
    UIContainer::OnClick(clicked);
}

void MusicRoom::OnBackKey() {
    PlaySound("Effect_ButtonCancel");
    // With the tutorial showing, the key ends the tutorial and the room stays open; the next press
    // leaves.
    if (!LobbyTutorial::EndIfShownOn(Tutorial_Obj.Get())) CloseToLobby();
    UIContainer::OnBackKey();
}

void MusicRoom::OnClickCheckBtn() {
    if (mbClose) return;
    // The watcher must not outlive the room, or it could still send the loader to the lobby and
    // change marks after the close.
    StopCoroutine("EndMusic");
    Close([this] { CB_Close(); });
}

// Handed to Close as its callback, so the popup is hidden from there and not directly by the tap.
void MusicRoom::CB_Close() {
    if (GameManager* gm = GameManager::Instance()) gm->HidePopup(GetGameObject());
}

void MusicRoom::ChangeLanguage() {
    if (LobbyBottomBar* bar = Bar.Get()) bar->ChangeLanguage();
    UIContainer::ChangeLanguage();
}
