// The talk manager's share of a stage: the entrance, waiting, chain and five-moves talks, the special
// talk's music, and the stops.
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "game/core/BgmLoader.h"
#include "game/core/CoreState.h"
#include "game/core/GameManager.h"
#include "game/core/VoiceManager.h"
#include "game/data/DialogTalkTable.h"
#include "game/ingame/FieldUI.h"
#include "game/story/DialogManager.h"

namespace {

GameManager* Hub() {
    return engine::Registered<GameManager>::Get();
}

// A zero handle, or no current engine, counts as not running, so callers can test a handle without
// checking it first.
bool Running(uint64_t handle) {
    engine::Engine* e = engine::Engine::Current();
    return handle && e && e->Routines().IsRunning(handle);
}

// The situation named by a prefix and a number; nullopt (logged) when there is none of that name.
std::optional<Situation> Numbered(const char* prefix, int number) {
    const std::string name = prefix + std::to_string(number);
    std::optional<Situation> s = ParseSituation(name);
    if (!s) engine::LogError("talk: no situation \"" + name + "\"");
    return s;
}

// The Korean table alone decides whether a line exists, whatever language is in use.
bool KoreanHas(const std::string& id) {
    GameManager* gm = Hub();
    return gm && gm->mDialogTalkTable_Kor && gm->mDialogTalkTable_Kor->Get(id);
}

}  // namespace

// Zeroes the caller's own handle as well as stopping the routine. A stopped routine never reaches
// its closing lines, so its dialog flag stays set until the caller clears it.
void DialogManager::StopTalk(uint64_t& handle) {
    if (handle) StopCoroutine(handle);
    handle = 0;
}

void DialogManager::GameResetDialogData() {
    activeTalkOn = false;
    game_ActiveTalkIndex = 0;
    playingDialog = waitDialog = fiveMoveDialog = chainGimDialog = false;
    // A talk of the stage before ends with it.
    StopTalk(intro_Talk);
    StopTalk(fiveMove_Talk);
    StopTalk(Wait_Talk);
    StopTalk(chain_Talk);
    game_ActiveTalk.clear();
    for (int i = 0; i < max_GameActiveTalkCase; ++i) game_ActiveTalk.push_back(i);
    ShuffleList(game_ActiveTalk);
    // Replaces the 0 set above with the first entry of the shuffled list. This one draw picks the
    // special talk until the next reset, and front() needs max_GameActiveTalkCase to be at least
    // 1.
    game_ActiveTalkIndex = game_ActiveTalk.front();
    Toggle_TalkBoxCollider(false);
}

// The table key carries a "w_" that the situation's name lacks: stage 12 is looked up as
// "w_Game_In_Entrance_Explain12", while Intro_Box asks Numbered for "Game_In_Entrance_Explain12".
bool DialogManager::RightCheckBlockerDesc() const {
    GameManager* gm = Hub();
    return gm && KoreanHas("w_Game_In_Entrance_Explain" + std::to_string(gm->miStageNo));
}

bool DialogManager::checkGimmicDesc() const {
    GameManager* gm = Hub();
    return gm && KoreanHas("w_Game_In_Entrance_Mix" + std::to_string(gm->miStageNo));
}

// --- The entrance talk ------------------------------------------------------------------------------------

void DialogManager::Game_StartTalk() {
    if (playingDialog || waitDialog) return;
    intro_Talk = StartCoroutine("Intro_Box", Intro_Box());
}

engine::Routine DialogManager::Intro_Box() {
    GameManager* gm = Hub();
    if (!gm || playingDialog || waitDialog) co_return;
    // Set before the first wait, so that the waiting, chain and five-moves talks hold back during
    // the voice as well as during the lines.
    playingDialog = true;
    const int goal = gm->GetStarBoxGoalCount();
    // The share of the star box goal reached, with a goal of 0 counting as 0: 16 of 20 gives 0.8
    // and qualifies for the star line below, while 20 of 20 gives 1.0 and does not.
    const float stars = goal > 0 ? static_cast<float>(gm->StarBoxCount()) / static_cast<float>(goal) : 0.0f;
    if (VoiceManager* voice = VoiceManager::Instance()) {
        voice->RandomGameStartVoice(-999, 1.0f);
        if (voice->IsPlayVoice()) co_await engine::WaitForSeconds(4.0);
    }
    gm = Hub();
    if (!gm) co_return;
    std::optional<Situation> s;
    bool nerelFirst = false;
    // The first case that matches wins, so a stage with a line of its own never gets a progress
    // line. Only the two stage-specific cases let Nerel speak first.
    if (RightCheckBlockerDesc()) {
        s = Numbered("Game_In_Entrance_Explain", gm->miStageNo);
        nerelFirst = true;
    } else if (checkGimmicDesc()) {
        s = Numbered("Game_In_Entrance_Mix", gm->miStageNo);
        nerelFirst = true;
    } else if (gm->miStageNo == gm->Int_EpisodeNumber() * 10) {
        // Matches when the stage number is ten times the episode number, such as stage 30 in
        // episode 3.
        s = Situation::Game_In_Entrance_Ep_Progress1;
    } else if (stars >= 0.8f && stars < 1.0f) {
        s = Situation::Game_In_Entrance_Star_Progress1;
    } else if (gm->ContinueStage() == 5) {
        s = Situation::Game_In_Entrance_Continue0;
    } else if (gm->MaxContinueStage() - gm->ContinueStage() != 1) {
        // Reached unless the run is exactly one short of the maximum: with a maximum of 8, a run
        // of 7 falls through to Continue_close and a run of 6 lands here. A run of 5 was already
        // taken above, even when the maximum is 6.
        s = Numbered("Game_In_Entrance", engine::Random::Range(0, 3));
    } else {
        s = Situation::Game_In_Entrance_Continue_close;
    }
    if (s) {
        const bool firstLeft = !nerelFirst;
        // A speaker whose call returns false costs no waiting time, and the other one follows at
        // once.
        if (firstLeft ? FieldLeftTalk(*s) : FieldRightTalk(*s)) {
            co_await engine::WaitForSeconds(NoShowTime);
            ResetCharacter(firstLeft ? "tavrin" : "nerel");
        }
        if (firstLeft ? FieldRightTalk(*s) : FieldLeftTalk(*s)) co_await engine::WaitForSeconds(NoShowTime);
    }
    playingDialog = false;
    intro_Talk = 0;
    ResetCharacter("all");
}

// --- The waiting talk -------------------------------------------------------------------------------------

void DialogManager::StartFieldTalk() {
    // Only a waiting talk under way is refused here; the other talks and the move count are
    // checked inside the routine, which may end without a word.
    if (waitDialog) return;
    Wait_Talk = StartCoroutine("CheckFiedlTalk1", CheckFiedlTalk1());
}

engine::Routine DialogManager::CheckFiedlTalk1() {
    GameManager* gm = Hub();
    if (!gm || playingDialog || fiveMoveDialog || waitDialog) co_return;
    const int budget = gm->GetMoveCount();
    const int left = gm->miMoveCount;
    // Every 15 % of the budget; a budget below 7 has no interval and no waiting talk.
    const int interval = static_cast<int>(static_cast<float>(budget) * 0.15f);
    if (interval <= 0) co_return;
    const int used = budget - left;
    // With a budget of 30 the interval is 4 (4.5 cut down), so the talk can come after 0, 4, 8 or
    // 12 moves used, and so on.
    if (used % interval != 0) co_return;
    waitDialog = true;
    FieldUI* field = gm->mFieldUI.Get();
    // Without a field the rate is 1.0, which leads to a Cheer line below as long as the moves left
    // do not exceed the budget.
    const float rate = field ? field->CheckNowMissionState() : 1.0f;
    const int draw = engine::Random::Range(0, 10);
    // The special talk needs a draw of 0 to 2, a clear level above 200 and more than 5 moves left.
    // Once activeTalkOn is set, later waiting talks take the other branch until
    // GameResetDialogData clears it.
    if (draw <= 2 && !activeTalkOn && gm->iClearLevel() > 200 && left > 5) {
        activeTalkOn = true;
        Toggle_TalkBoxCollider(true);
        const std::optional<Situation> s = Numbered("Game_In_Wait_ActiveLeft", game_ActiveTalkIndex);
        if (s && FieldLeftTalk(*s)) {
            co_await engine::WaitForSeconds(NoShowTime);
            ResetCharacter("tavrin");
        }
        // The tap window is over, whether or not his line showed.
        Toggle_TalkBoxCollider(false);
        if (s && FieldRightTalk(*s)) co_await engine::WaitForSeconds(NoShowTime);
    } else {
        const float moves = static_cast<float>(left) / static_cast<float>(budget);
        // Compares the mission rate with the share of moves left. At a rate of 0.5, 12 of 30 moves
        // left (0.4) gives a Cheer line and 18 of 30 (0.6) gives a Help line.
        const std::optional<Situation> s = rate >= moves
                                               ? Numbered("Game_In_Wait_Cheer", engine::Random::Range(0, 2))
                                               : Numbered("Game_In_Wait_Help", engine::Random::Range(0, 4));
        if (s && FieldLeftTalk(*s)) {
            co_await engine::WaitForSeconds(NoShowTime);
            ResetCharacter("tavrin");
        }
        if (s && FieldRightTalk(*s)) co_await engine::WaitForSeconds(NoShowTime);
    }
    waitDialog = false;
    Wait_Talk = 0;
    ResetCharacter("all");
}

// --- The chain talk ---------------------------------------------------------------------------------------

void DialogManager::CheckChainGimmic() {
    GameManager* gm = Hub();
    if (!gm) return;
    const int chain = gm->chainGimCount;
    // The count is used up on every call, even when the chain is too short for a talk or the talk
    // then backs out.
    gm->ClearChainGimmickCount();
    // Chains of 3 to 5 give band 0, 6 to 8 give band 1, 9 and more give band 2; anything shorter
    // gives no talk.
    const int band = chain >= 9 ? 2 : chain >= 6 ? 1 : chain >= 3 ? 0 : -1;
    if (band < 0) return;
    const uint64_t id = StartCoroutine("ChainGimmicTalk", ChainGimmicTalk(band));
    // A zero handle is not stored, so that a chain talk still running keeps the handle that the
    // stops need.
    if (id) chain_Talk = id;
}

engine::Routine DialogManager::ChainGimmicTalk(int band) {
    // A chain talk yields to the entrance talk, the five-moves talk and another chain talk; it is
    // dropped, not queued.
    if (playingDialog || fiveMoveDialog || chainGimDialog) {
        if (GameManager* gm = Hub()) gm->ClearChainGimmickCount();
        co_return;
    }
    // A waiting talk gives way instead. StopTalkBox closes the bubble and turns the tap collider
    // off but leaves Wait_Talk alone, so the routine and its flag are ended here.
    if (waitDialog && Running(Wait_Talk)) {
        StopTalkBox();
        StopTalk(Wait_Talk);
        ResetCharacter("all");
        waitDialog = false;
    }
    chainGimDialog = true;
    ReseedFromClock();
    // Each band has its own block of three numbers: band 1 draws from Range(3, 6).
    const std::optional<Situation> s =
        Numbered("Game_In_Gimmic", engine::Random::Range(band * 3, band * 3 + 3));
    if (s && FieldRightTalk(*s)) co_await engine::WaitForSeconds(NoShowTime);
    chainGimDialog = false;
    chain_Talk = 0;
    ResetCharacter("all");
}

// --- The five-moves talk ----------------------------------------------------------------------------------

void DialogManager::StartFiveMove() {
    GameManager* gm = Hub();
    if (!gm) return;
    // While the entrance talk plays, or in the finale, no five-moves talk starts and none is kept
    // for later.
    if (playingDialog || fiveMoveDialog || gm->mGameState == GameState::Finale) {
        // A five-moves talk that runs is stopped, and with it its hold on the rest of the stage's talk.
        if (Running(fiveMove_Talk)) {
            StopTalk(fiveMove_Talk);
            StopDialogBox();
            ResetCharacter("all");
            fiveMoveDialog = false;
            playingDialog = false;
        }
        return;
    }
    // Chain and waiting talks are cut short in favour of this one. Their flags are cleared by
    // hand, because the stopped routines can no longer do it.
    if (Running(chain_Talk)) {
        StopDialogBox();
        StopTalk(chain_Talk);
        ResetCharacter("all");
        chainGimDialog = false;
    }
    if (Running(Wait_Talk)) {
        StopDialogBox();
        StopTalk(Wait_Talk);
        // A special talk's bubble takes no tap once its talk has gone.
        Toggle_TalkBoxCollider(false);
        ResetCharacter("all");
        waitDialog = false;
    }
    fiveMove_Talk = StartCoroutine("FiveMoves_Box", FiveMoves_Box());
}

engine::Routine DialogManager::FiveMoves_Box() {
    // Both flags are needed: playingDialog is what keeps the entrance talk away, and
    // fiveMoveDialog lets StopTalkBox and the other talks tell this one apart.
    fiveMoveDialog = true;
    playingDialog = true;
    const std::optional<Situation> s = Numbered("Game_In_MoveFive", engine::Random::Range(0, 2));
    if (s) FieldLeftTalk(*s);
    // Unlike in the other talks, this wait runs whether or not the left line showed.
    co_await engine::WaitForSeconds(NoShowTime);
    ResetCharacter("tavrin");
    if (s && FieldRightTalk(*s)) co_await engine::WaitForSeconds(NoShowTime);
    fiveMoveDialog = false;
    playingDialog = false;
    fiveMove_Talk = 0;
    ResetCharacter("all");
}

// --- The special talk's music -----------------------------------------------------------------------------

void DialogManager::ActionSpecialTalk(bool left, int index) {
    if (engine::SceneManager::GetActiveSceneName() != CoreState::kGame) {
        engine::LogDebug("special talk: the lobby's shortcuts are not part of the game yet");
        return;
    }
    // During a stage only the left side's talk 0 has an effect, and that is to change the music.
    if (!left || index != 0) return;
    GameManager* gm = Hub();
    BgmLoader* music = BgmLoader::Instance();
    if (!gm || !music) return;
    // Tracks 1-3 up to the 400th cleared stage (400 included), 1-4 above; never more than the table has.
    int band = gm->iClearLevel() > 400 ? 4 : 3;
    const int tracks = static_cast<int>(music->bgmKeyList.size());
    // Tracks are counted from 0 here, so a band of 3 means 0 to 2. A clear level of 450 with two
    // tracks in the table gives a band of 2; an empty table leaves the band as it was.
    if (tracks > 0 && tracks < band) band = tracks;
    int track = 0;
    bool found = false;
    // Draws at most band times for a track that NowGameBgm does not report, which bounds the loop
    // when luck is bad.
    for (int draw = 0; draw < band && !found; ++draw) {
        track = engine::Random::Range(0, band);
        found = !music->NowGameBgm(track);
    }
    // If every draw missed, the lowest track that is not reported is taken. If there is none, as
    // with a single track already playing, the last draw stands.
    for (int t = 0; t < band && !found; ++t) {
        if (music->NowGameBgm(t)) continue;
        track = t;
        found = true;
    }
    music->ActiveTalkBGMChange(track);
}

// --- Stops ------------------------------------------------------------------------------------------------

void DialogManager::StopTalkBox() {
    if (Running(intro_Talk)) StopTalk(intro_Talk);
    intro_Talk = 0;
    if (Running(fiveMove_Talk)) {
        StopTalk(fiveMove_Talk);
        fiveMoveDialog = false;
    }
    fiveMove_Talk = 0;
    StopDialogBox();
    Toggle_TalkBoxCollider(false);
    ResetCharacter("all");
    playingDialog = false;
}

void DialogManager::StopWaitTalk() {
    // Returning early keeps this stop from closing a bubble that belongs to another talk.
    if (!Running(Wait_Talk)) return;
    StopDialogBox();
    StopTalk(Wait_Talk);
    ResetCharacter("all");
    waitDialog = false;
}

void DialogManager::stopChainTalk() {
    if (!Running(chain_Talk)) return;
    StopDialogBox();
    StopTalk(chain_Talk);
    ResetCharacter("all");
    GameManager* gm = Hub();
    if (gm) {
        // The count and the combo text go with the talk, so that the next chain is counted afresh.
        gm->ClearChainGimmickCount();
        if (FieldUI* field = gm->mFieldUI.Get()) field->HideComboText();
    }
    chainGimDialog = false;
}

void DialogManager::GameAllStopDialog() {
    // Comes first because it turns the tap collider off in every case, which StopWaitTalk does not
    // do for a special talk.
    StopTalkBox();
    StopWaitTalk();
    stopChainTalk();
}
