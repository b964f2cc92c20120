#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/BotBoard.h"
#include "app/bot/BotReplay.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "game/board/Direction.h"

class GameManager;
class NoMovesPopupUI;

namespace app {

class BotPolicy;
class Runtime;

// The bot behind --autoplay (with --stage): whenever the board takes a swap
// (GameManager::IsSwapInputOpen) it reads the board as plain values (BotBoard), its policy picks a swap
// (BotPolicy: hint, random or greedy) and the swap is made as a finger makes it, a drag through the UI's
// pointer events from the block's collider centre one cell's way, one event a frame ("Autoplay: swap
// X,Y Dir" logged). A swap that came back is not made again while the board stands as it did. With no
// swap to make the bot waits: the loop shuffles, as it does for a player.
//
// Each run is written down as a BotReplay: each swap with its frame, and the board's hash and picture
// at the next point the bot looks (the next input wait or the result). Given a replay, the bot plays
// it back instead: the same drags on the same frames, each hash checked; the first move whose board
// differs ends the run as failed, both boards in the message.
//
// The watchdog ends the run as failed when the stage takes no swap and shows neither a result nor a
// shuffle for settleLimitFrames, when the board takes swaps but has none that does anything and does
// not shuffle within noMoveLimitFrames, when the stage has ended but its result popup has not opened
// within resultLimitFrames, or when an error is logged. The continue popup of a lost
// stage is answered with Quit (a click through the UI), so the game goes on to the failure result. A run
// is won or lost once the result popup is up.
class DevAutoplay {
  public:
    using Swap = BotSwap;
    using Kinds = std::array<std::array<int, 9>, 9>;

    struct Settings {
        std::string policy = "hint";
        uint64_t seed = 0;      // the run's seed, written to the replay and seeding the random policy
        std::string replayOut;  // write the replay here when the run ends
        std::optional<BotReplay> playBack;
        // The longest settle seen in the shipped stages is a few seconds of game time; ten times that.
        int64_t settleLimitFrames = 60 * 60;
        int64_t noMoveLimitFrames = 60 * 10;
        // From the stage's result to its popup opened: a lost stage's continue popup opens, is answered
        // and closes first, a few seconds in all.
        int64_t resultLimitFrames = 60 * 20;
    };
    enum class Outcome { Playing, Won, Lost, Failed };

    DevAutoplay();
    explicit DevAutoplay(Settings settings);
    ~DevAutoplay();
    DevAutoplay(const DevAutoplay&) = delete;
    DevAutoplay& operator=(const DevAutoplay&) = delete;

    // The kinds a match pass sees on the map being played.
    static Kinds ReadKinds(const GameManager& gm);
    // The hint policy's swap on the board as it stands, but the ones to skip: the hint's swap
    // (GameManager::FindHint: the moving block toward its target, or toward its neighbour for a pair).
    // None when there is no hint; when the hint's swap came back, ScanSwap's stands in.
    static std::optional<Swap> PickSwap(const GameManager& gm, const std::vector<Swap>& skip = {});
    // The first of the board's moves (MovesOnBoard) in cell order not to skip.
    static std::optional<Swap> ScanSwap(const GameManager& gm, const std::vector<Swap>& skip = {});
    // The stage's result popup is up: shown (its open tween, if any, played), not closing, holding the
    // focus.
    static bool ResultPopupOpen(GameManager& gm);
    // After each frame of the runtime: the watchdog, the checks, the next pointer event of a drag.
    void AfterFrame(Runtime& runtime);

    Outcome Result() const { return outcome_; }
    bool Finished() const { return outcome_ != Outcome::Playing; }
    const std::string& Failure() const { return failure_; }
    const BotReplay& Recorded() const { return recorded_; }
    const Settings& Config() const { return settings_; }
    int MovesMade() const { return static_cast<int>(recorded_.moves.size()); }
    int MovesTaken() const { return movesTaken_; }
    // The moves left when the stage cleared, before the finale spent them; -1 before a clear.
    int MovesLeftAtClear() const { return movesLeftAtClear_; }
    // The most frames from the end of a drag to the next input wait, result or shuffle.
    int64_t LongestSettleFrames() const { return longestSettle_; }

  private:
    void Finish(Runtime& runtime, Outcome outcome, const std::string& why);
    void StepDrag(Runtime& runtime);
    // The first look at the board after a move: its hash recorded, or checked against the replay.
    bool CheckPoint(Runtime& runtime, const BotBoard& board);
    void StartDrag(Runtime& runtime, GameManager& gm, const Swap& swap);
    // The continue popup of a lost stage answered with Quit, a click through the UI; true when clicked.
    bool AnswerContinuePopup(Runtime& runtime, GameManager& gm);
    // A stage tutorial is closed through its OK once its first pass has run, as a player would.
    bool AnswerTutorial(Runtime& runtime, GameManager& gm);
    // After the stage's result: the run ends when its popup has opened, as failed when it has not
    // within resultLimitFrames.
    void AwaitResultPopup(Runtime& runtime, GameManager* gm);
    // The last swap made either took a move or came back (then skipped on the same board).
    void AccountLastSwap(const GameManager& gm);

    Settings settings_;
    std::unique_ptr<BotPolicy> policy_;
    BotReplay recorded_;
    Outcome outcome_ = Outcome::Playing;
    Outcome ended_ = Outcome::Playing;  // the stage's result, while its popup is awaited
    int64_t endedAt_ = 0;
    int movesLeftAtClear_ = -1;
    std::string failure_;

    enum class Phase { Wait, Drag } phase_ = Phase::Wait;
    int dragStep_ = 0;
    engine::Vector2 dragAt_, dragDelta_;
    bool checkPending_ = false;

    std::optional<Swap> sent_;  // the last swap made, and the moves left then
    int movesAtSend_ = 0;
    int movesTaken_ = 0;
    std::vector<Swap> returned_;  // swaps that came back on the board returnedOn_
    Kinds returnedOn_{};

    int64_t waitingSince_ = -1;  // frame the stage last took a swap, showed a result or began a shuffle
    int64_t noMoveSince_ = -1;   // frame the board began taking swaps with none to make
    int64_t dragEnded_ = -1;
    int64_t longestSettle_ = 0;
    bool shuffling_ = false;

    int sink_ = -1;
    std::vector<std::string> errors_;
    engine::Ref<NoMovesPopupUI> answered_;  // the continue popup last answered
};

}  // namespace app
