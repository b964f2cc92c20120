#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "game/story/Situation.h"
#include "game/story/StageTalk.h"

class ChMotionController;
class DialogTalkTable;
namespace engine {
class GameObject;
}

// The talk manager ("DialogManager", kept across scenes): makes Tavrin (the left bubble) and Nerel (the
// right bubble) speak their talk lines, in the lobby and in a stage. At start-up it records, per
// character, the situations the talk tables hold a line for; the Korean table decides which lines
// exist, whatever the language shown. A line shows for NoShowTime seconds of game time; while it shows,
// the speaker's picture takes the motion the talk-motion table names for the line.
//
// The stage's talk (DialogManagerGame.cpp): the entrance talk after the mission banner, the waiting
// talk every few moves (cheer, help, or once a stage a tappable special talk that changes the music),
// the chain talk after a move that set off many specials, and the five-moves-left talk. Every talk
// runs as a routine of the manager and holds the scene's bubbles and pictures only weakly, so a scene
// change in the middle of one touches nothing that is gone.
class DialogManager : public engine::RegisteredComponent<DialogManager>, public StageTalk {
  public:
    static constexpr const char* kObjectName = "DialogManager";

    // The registered manager; else the first in the loaded scenes; else a new one. None while quitting.
    static DialogManager* Instance();

    // Situation -> talk id of Tavrin's ("m_") and Nerel's ("w_") lines in the Korean table.
    static std::map<Situation, std::string> Ch_Tavrin;
    static std::map<Situation, std::string> Ch_Nerel;

    // --- Both scenes ------------------------------------------------------------------------------------
    float NoShowTime = 2.5f;                   // seconds a line stays
    uint64_t LiveTimeDialog = 0;               // the hide timer of the line shown last (0: none)
    engine::Ref<engine::GameObject> NowLabel;  // the bubble shown or hidden last
    bool touchLeftClick = false;               // the lobby's special talk is Tavrin's
    // The lobby's pools of touch lines (0..8 per character) and of special talks (0..5).
    std::vector<int> lobby_IsLeftTalk, lobby_IsRightTalk, lobby_ActiveTalk;
    int max_LeftTalkCase = 9;
    int max_RightTalkCase = 9;
    int max_ActiveTalkCase = 6;
    int activeIndex = 0;

    // --- A stage ----------------------------------------------------------------------------------------
    bool playingDialog = false;   // the entrance or the five-moves talk runs
    bool waitDialog = false;      // the waiting talk runs
    bool fiveMoveDialog = false;  // the five-moves talk runs
    bool chainGimDialog = false;  // the chain talk runs
    // The running talks' routines (0: none).
    uint64_t intro_Talk = 0, fiveMove_Talk = 0, Wait_Talk = 0, chain_Talk = 0;
    std::vector<int> game_ActiveTalk;  // the stage's special talks: the one case 0
    int max_GameActiveTalkCase = 1;
    int game_ActiveTalkIndex = 0;
    bool activeTalkOn = false;  // the special talk has played in this stage

    DialogManager();

    // Walks the ids of the game manager's Korean, Japanese and English talk tables (those loaded). An id
    // starting "m_" is Tavrin's, "w_" Nerel's, any other is no character's and left alone; the rest of
    // the id names the situation. The Korean ids fill Ch_Tavrin and Ch_Nerel. An id whose rest names no
    // situation is logged with it and left out; so is a Japanese or English line the Korean table
    // lacks (it never shows).
    void StartDialog();
    // The same walk over given tables (any may be null).
    void StartDialog(const DialogTalkTable* kor, const DialogTalkTable* jpn, const DialogTalkTable* eng);

    // Tavrin (left) / Nerel (right) says the situation: when he or she has the line it is shown
    // (ShowDialogBox) and the answer is true; else nothing shows. The stage's FieldLeftTalk and
    // FieldRightTalk are the same.
    bool LeftTalk(Situation s);
    bool RightTalk(Situation s);
    bool FieldLeftTalk(Situation s) { return LeftTalk(s); }
    bool FieldRightTalk(Situation s) { return RightTalk(s); }
    static bool HasLine(bool left, Situation s);

    // Shows the line of the side (true: Tavrin) in the active scene's bubble: a "Lobby_" situation only
    // in the lobby, a "Game_" one only in a stage. The hide timer of the line before stops (its bubble
    // stays, unless its time was up already); the bubble shows again from the start of its fade with
    // the line in the current language ("Talk: <id>" logged); NoShowTime seconds of game time later it
    // hides. The speaker's picture takes the line's motion when the talk-motion table names one.
    void ShowDialogBox(Situation s, bool left);
    // Once a line has shown in this scene: every shown bubble of the scene hidden, its fade rewound; the
    // hide timer stopped.
    void StopDialogBox();
    // "all", "tavrin" or "nerel": that picture of the active scene back on its default look.
    void ResetCharacter(const std::string& who);
    // true: the bubble of the special talk takes taps (the lobby: the side of touchLeftClick; a stage:
    // Tavrin's), its mark shown; false: neither bubble takes taps, both marks hidden.
    void Toggle_TalkBoxCollider(bool on);

    // The pools filled with their cases in shuffled order; the special pool's first case is activeIndex.
    void SettingLeftTalkCase();
    void SettingRightTalkCase();
    void SettingLobbyActiveTalkCase();
    // n swaps of the entries at two positions drawn each from 0..n-1 with the shared generator.
    static void ShuffleList(std::vector<int>& list);

    // --- The stage's talk (StageTalk) -------------------------------------------------------------------
    // The stage's talk state reset, the special pool refilled, the bubbles untappable.
    void GameResetDialogData() override;
    // The entrance talk, unless another one runs.
    void Game_StartTalk() override;
    // After a counted move that left moves: the waiting talk, when none runs and the moves used are a
    // whole number of intervals (15 % of the budget; a budget below 7 has none).
    void StartFieldTalk() override;
    // After the board settled: the chain talk of the specials set off since the last rest (3-5, 6-8,
    // 9 or more), the count set back in every case.
    void CheckChainGimmic() override;
    // Five moves left: Tavrin then Nerel say so; a waiting or chain talk that runs ends.
    void StartFiveMove() override;
    // Every talk of the stage stopped: StopTalkBox, StopWaitTalk, stopChainTalk.
    void GameAllStopDialog() override;
    // Before a scene change: the talk of the scene stopped, the hide timer forgotten, both pictures reset.
    void ChangeSceneStopTalk() override;
    // The entrance and five-moves talks stopped (their flags cleared), the bubbles hidden and
    // untappable, both pictures reset.
    void StopTalkBox();
    void StopWaitTalk();
    // The chain talk stopped, the chain count and the combo text cleared.
    void stopChainTalk();
    // A tap on a special talk's bubble. In a stage (Tavrin's, case 0): another in-game track plays,
    // drawn by the highest cleared stage (tracks 1-3 up to 400, 1-4 above).
    void ActionSpecialTalk(bool left, int index);
    // The Korean table holds Nerel's explanation / mixed-blocks line for the stage.
    bool RightCheckBlockerDesc() const;
    bool checkGimmicDesc() const;

    // The shared generator reseeded from the local clock's ticks (their low 32 bits); in a seeded run
    // from the generator itself.
    static void ReseedFromClock();

    void Start() override;

  private:
    engine::Routine Intro_Box();
    engine::Routine CheckFiedlTalk1();
    engine::Routine ChainGimmicTalk(int band);
    engine::Routine FiveMoves_Box();
    engine::Routine HideLater(engine::Ref<engine::GameObject> bubble);
    // The active scene's bubble and picture of a side; null outside the lobby and a stage.
    engine::GameObject* Bubble(bool left) const;
    ChMotionController* Illustration(bool left) const;
    // The bubble hidden with its fade rewound.
    void HideBubble(engine::GameObject* bubble);
    // The hide timer stopped; when its time was up already its bubble is hidden first.
    void StopHideTimer();
    // A running talk routine stopped and forgotten.
    void StopTalk(uint64_t& handle);

    bool mbHideTimerInScene = false;  // a hide timer started since the last scene change
    double mHideDue = 0;              // game time the last hide timer ends
    engine::Ref<engine::GameObject> mHideBubble;
};
