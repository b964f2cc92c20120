/*
 * Plays one stage to its end by dragging blocks with the UI pointer, one small step for each
 * AfterFrame call. When the board takes input, AfterFrame first settles the previous swap (board
 * hash, then whether it cost a move) and then takes the next from the policy or from a recorded
 * replay. StartDrag and StepDrag turn that swap into pointer events spread over several frames.
 * Popups are answered along the way, and frame counters bound each wait. Finish sets the outcome
 * and can write the recorded moves as a replay, which a later run can play back and compare board
 * by board.
 */
#include "app/DevAutoplay.h"

#include <algorithm>
#include <string>

#include "app/Runtime.h"
#include "app/bot/BotPolicy.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Singleton.h"
#include "game/blocks/BlockData.h"
#include "game/core/GameManager.h"
#include "game/ingame/NoMovesPopupUI.h"
#include "game/ingame/ResultPopupUI.h"
#include "game/rules/HintBoard.h"
#include "game/tutorial/TutorialPopupUI.h"
#include "ui/UIInput.h"
#include "ui/UISystem.h"

namespace app {
namespace {
// A drag one cell's way (75 units; the field takes it past 40), in four moves of a frame each.
constexpr float kDragLength = 60.0f;
// Each move covers a quarter of the drag, 15 units, so the offsets are 15, 30, 45 and 60 and the
// third is the first past 40.
constexpr int kDragSteps = 4;
// From the game's start to the stage's first input wait: the title, the lobby, the curtain and the intro.
constexpr int64_t kStartFrames = 60 * 60;

// None gives a zero offset, which would release the pointer where it was pressed.
engine::Vector2 DragDelta(Direction dir) {
    // The screen's y grows upward.
    switch (dir) {
        case Direction::Left:
            return {-kDragLength, 0.0f};
        case Direction::Right:
            return {kDragLength, 0.0f};
        case Direction::Up:
            return {0.0f, kDragLength};
        case Direction::Down:
            return {0.0f, -kDragLength};
        case Direction::None:
            break;
    }
    return {0.0f, 0.0f};
}

// The popups the bot answers take the UI focus, so only the focused object can be one: its own
// components, when a walk of the loaded objects would reach it, are what that walk would find.
template <typename T>
std::vector<T*> FocusedOfType(GameManager& gm) {
    // No focus, no current engine or a focused object that is not loaded all give an empty list,
    // so callers can loop over the result without checks of their own.
    engine::GameObject* top = gm.PeekUIFocus();
    engine::Engine* engine = engine::Engine::Current();
    if (!top || !engine || !engine->IsLoaded(top)) return {};
    return top->GetComponents<T>();
}

// Joins two board pictures line by line, padding the left one to its longest line so the
// separators align. With "ab\nc" and "x" the rows are "ab  |  x" and "c   |  ", each indented by
// two spaces.
std::string SideBySide(const std::string& left, const std::string& right) {
    auto lines = [](const std::string& s) {
        std::vector<std::string> out;
        size_t at = 0;
        while (at < s.size()) {
            // The last line may lack a newline; the end of the text then closes it. A final
            // newline adds no empty line, because the loop stops once the position reaches the
            // size.
            size_t nl = s.find('\n', at);
            if (nl == std::string::npos) nl = s.size();
            out.push_back(s.substr(at, nl - at));
            at = nl + 1;
        }
        return out;
    };
    const std::vector<std::string> a = lines(left), b = lines(right);
    size_t width = 0;
    for (const auto& l : a) width = std::max(width, l.size());
    std::string out;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        std::string l = i < a.size() ? a[i] : "";
        l.resize(width, ' ');
        out += "  " + l + "  |  " + (i < b.size() ? b[i] : "") + "\n";
    }
    return out;
}
}  // namespace

DevAutoplay::DevAutoplay() : DevAutoplay(Settings{}) {}

// A replay's policy and seed replace the ones given, so the new recording carries the same values
// as the replay it is compared with.
DevAutoplay::DevAutoplay(Settings settings) : settings_(std::move(settings)) {
    if (settings_.playBack) {
        settings_.policy = settings_.playBack->policy;
        settings_.seed = settings_.playBack->seed;
    }
    policy_ = MakePolicy(settings_.policy, settings_.seed);
    if (!policy_) {
        engine::LogError("--policy " + settings_.policy + ": no such policy (" + PolicyNames() +
                         "); playing hint");
        settings_.policy = "hint";
        policy_ = MakeHintPolicy();
    }
    recorded_.policy = settings_.policy;
    recorded_.seed = settings_.seed;
    if (settings_.playBack) recorded_.stage = settings_.playBack->stage;
    // Errors are only collected here, since a log call can come from the middle of a frame.
    // AfterFrame fails the run with the first of them, at its next call that is not part of a
    // drag.
    sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view message) {
        if (level != engine::LogLevel::Error || Finished()) return;
        errors_.emplace_back(message);
    });
}

DevAutoplay::~DevAutoplay() {
    // The sink's lambda holds this object's pointer, so it must be removed before the object is
    // gone.
    if (sink_ >= 0) engine::Log::RemoveSink(sink_);
}

// A snapshot of the 9 by 9 board, indexed by x then y. AfterFrame compares it with the previous
// one to tell whether the swaps that came back still apply.
DevAutoplay::Kinds DevAutoplay::ReadKinds(const GameManager& gm) {
    Kinds kinds{};
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) kinds[x][y] = gm.MatchKind(x, y);
    return kinds;
}

// Prefers the game's own hint and scans the board only when that hint is in the skip list. No hint
// at all ends the search without a scan.
std::optional<DevAutoplay::Swap> DevAutoplay::PickSwap(const GameManager& gm, const std::vector<Swap>& skip) {
    const HintResult hint = gm.FindHint();
    // Cells are numbered row by row, nine to a row. A mover of 40 is x 4, y 4; with a partner of
    // 41 the step passed on is (1, 0).
    if (!hint.Found()) return std::nullopt;  // the loop shuffles, as for a player
    const Swap hinted{hint.mover,
                      hint::StepDir(hint.swapWith % 9 - hint.mover % 9, hint.swapWith / 9 - hint.mover / 9)};
    if (std::find(skip.begin(), skip.end(), hinted) == skip.end()) return hinted;
    return ScanSwap(gm, skip);
}

std::optional<DevAutoplay::Swap> DevAutoplay::ScanSwap(const GameManager& gm, const std::vector<Swap>& skip) {
    // The first move in the list's order that is not skipped wins, so the choice depends on the
    // order MovesOnBoard returns.
    for (const Swap& s : MovesOnBoard(gm, BotBoard::Read(gm)))
        if (std::find(skip.begin(), skip.end(), s) == skip.end()) return s;
    return std::nullopt;
}

// The outcome is set before anything is logged or written. The reason is kept only for a failure;
// a won or lost run leaves it empty.
void DevAutoplay::Finish(Runtime& runtime, Outcome outcome, const std::string& why) {
    outcome_ = outcome;
    failure_ = outcome == Outcome::Failed ? why : "";
    recorded_.end = outcome == Outcome::Won ? "won" : outcome == Outcome::Lost ? "lost" : "failed";
    recorded_.endFrame = runtime.FrameCount();
    std::string path = settings_.replayOut;
    // A failed run gets a replay even when no path was asked for; a won or lost one is written
    // only to a path from the settings.
    if (path.empty() && outcome == Outcome::Failed)
        path = (engine::Paths::DataDir() / "autoplay-failed.tqreplay").string();
    std::string error;
    // A replay that cannot be written is logged but does not change the outcome.
    if (!path.empty() && !recorded_.Write(path, error)) engine::LogError(error);
    const std::string what = "Autoplay: stage " + std::to_string(recorded_.stage) + " " + recorded_.end +
                             " after " + std::to_string(MovesMade()) + " swaps, " +
                             std::to_string(movesTaken_) + " moves, frame " +
                             std::to_string(recorded_.endFrame);
    if (outcome == Outcome::Failed)
        engine::LogError(what + ": " + why + (path.empty() ? "" : " (replay " + path + ")"));
    else
        engine::LogDebug(what + (path.empty() ? "" : " (replay " + path + ")"));
}

// Runs once per finished drag, when the board has settled or the stage has ended. It stores the
// board's hash and picture with the last move and, in playback, compares the hash with the
// recorded one. On false the run is already finished, and the caller must return at once.
bool DevAutoplay::CheckPoint(Runtime& runtime, const BotBoard& board) {
    if (!checkPending_) return true;
    checkPending_ = false;
    if (dragEnded_ >= 0) longestSettle_ = std::max(longestSettle_, runtime.FrameCount() - dragEnded_);
    // There is a last move here, since the pending flag is set only when a drag ends and StartDrag
    // has then recorded its move.
    BotReplay::Move& mine = recorded_.moves.back();
    mine.hash = board.Hash();
    mine.picture = board.Picture();
    if (!settings_.playBack) return true;
    const size_t k = recorded_.moves.size() - 1;
    // The index stays inside the replay because AfterFrame fails the run before starting a move
    // beyond the replay's last.
    const BotReplay::Move& theirs = settings_.playBack->moves[k];
    if (theirs.hash == mine.hash) return true;
    Finish(runtime, Outcome::Failed,
           "replay differs after move " + std::to_string(k + 1) + " (" + SwapText(theirs.swap) +
               " on frame " + std::to_string(theirs.frame) + "): recorded | played back\n" +
               SideBySide(theirs.picture, mine.picture));
    return false;
}

// Compares the move counter with its value when the drag began. If it was 20 and is still 20, the
// swap goes on the returned list; at 19 it counts as a move taken. Clearing the sent swap keeps it
// from being counted twice.
void DevAutoplay::AccountLastSwap(const GameManager& gm) {
    if (!sent_) return;
    // The last swap took no move: it came back.
    if (gm.miMoveCount == movesAtSend_)
        returned_.push_back(*sent_);
    else
        ++movesTaken_;
    sent_.reset();
}

void DevAutoplay::StartDrag(Runtime& runtime, GameManager& gm, const Swap& swap) {
    BlockData* block = gm.GetBlockData(swap.idx);
    engine::Vector2 at;
    // Checked before the move is recorded, so a swap that cannot be dragged leaves no move without
    // a drag behind it.
    if (!block || !runtime.UI().ColliderCenter(block->GetGameObject(), at)) {
        Finish(runtime, Outcome::Failed, "the block on " + SwapText(swap) + " has no collider to drag");
        return;
    }
    BotReplay::Move move;
    // Playback starts the move on exactly this frame, so it is the frame of the press and not of
    // the release.
    move.frame = runtime.FrameCount();
    move.swap = swap;
    recorded_.moves.push_back(move);
    sent_ = swap;
    movesAtSend_ = gm.miMoveCount;
    dragAt_ = at;
    dragDelta_ = DragDelta(swap.dir);
    dragStep_ = 0;
    phase_ = Phase::Drag;
    // The press happens in this call; the moves and the release follow in the next five calls of
    // AfterFrame.
    runtime.UI().Input().PointerDown(at);
    engine::LogDebug("Autoplay: swap " + SwapText(swap));
}

void DevAutoplay::StepDrag(Runtime& runtime) {
    engine::ui::UIInput& input = runtime.UI().Input();
    ++dragStep_;
    // Calls one to four move the pointer and the fifth releases it. A drag to the right pressed at
    // x 100 goes through 115, 130, 145 and 160 and is released at 160.
    if (dragStep_ <= kDragSteps) {
        input.PointerMove(dragAt_ + dragDelta_ * (static_cast<float>(dragStep_) / kDragSteps));
        return;
    }
    input.PointerUp(dragAt_ + dragDelta_);
    phase_ = Phase::Wait;
    // The release arms the check for the next settled board and restarts the wait from which a
    // soft lock is measured.
    checkPending_ = true;
    dragEnded_ = runtime.FrameCount();
    waitingSince_ = runtime.FrameCount();
}

// Declines the offer to continue, so that a lost stage goes on to its result popup.
bool DevAutoplay::AnswerContinuePopup(Runtime& runtime, GameManager& gm) {
    // The offer opens only on a lost stage, and holds the focus.
    if (gm.mGameState != GameState::ResultFail) return false;
    for (NoMovesPopupUI* offer : FocusedOfType<NoMovesPopupUI>(gm)) {
        // The answered popup is remembered because it may still be there on later frames; without
        // this it would be clicked again.
        if (answered_.Get() == offer || offer->mbClose || !gm.HasUIFocus(offer->GetGameObject())) continue;
        answered_ = offer;
        engine::LogDebug("Autoplay: the continue popup answered with Quit");
        runtime.Click(offer->GetGameObject()->Find("Popup/Button/BtnQuit"));
        return true;
    }
    return false;
}

bool DevAutoplay::AnswerTutorial(Runtime& runtime, GameManager& gm) {
    // Only while a tutorial runs; its popup holds the focus.
    if (!gm.isTutorialProgress) return false;
    for (TutorialPopupUI* tutorial : FocusedOfType<TutorialPopupUI>(gm)) {
        if (tutorial->Closed() || tutorial->Passes() < 1 || !gm.HasUIFocus(tutorial->GetGameObject()))
            continue;
        engine::LogDebug("Autoplay: the stage tutorial closed with OK");
        runtime.Click(tutorial->GetGameObject()->Find("Popup/BtnCheck"));
        // Time spent in the tutorial does not count towards the limit on waiting for the board.
        waitingSince_ = runtime.FrameCount();
        return true;
    }
    return false;
}

bool DevAutoplay::ResultPopupOpen(GameManager& gm) {
    // Without an open tween the popup counts as soon as it is active and has the focus.
    const ResultPopupUI* popup = gm.mResultPopupUI.Get();
    // A popup with an open tween has opened once the tween has played.
    if (!popup || popup->mbClose || (popup->mTween.Get() && !popup->mbAwake)) return false;
    engine::GameObject* object = popup->GetGameObject();
    return object->ActiveInHierarchy() && gm.HasUIFocus(object);
}

// The stage is decided, but the run ends only when the result popup is open. The popup is looked
// for first, then a continue offer is answered, and the frame limit applies even when there is no
// game manager or the scene has changed.
void DevAutoplay::AwaitResultPopup(Runtime& runtime, GameManager* gm) {
    const char* what = ended_ == Outcome::Won ? "won" : "lost";
    if (gm && gm->mSceneType == SceneType::Game) {
        if (ResultPopupOpen(*gm)) {
            Finish(runtime, ended_, "");
            return;
        }
        AnswerContinuePopup(runtime, *gm);
    }
    const int64_t waited = runtime.FrameCount() - endedAt_;
    if (waited > settings_.resultLimitFrames)
        Finish(runtime, Outcome::Failed,
               std::string("no result popup: the stage was ") + what + " on frame " +
                   std::to_string(endedAt_) + " and its result popup did not open within " +
                   std::to_string(settings_.resultLimitFrames / 60) + " s" +
                   (gm ? ", game state " + std::to_string(static_cast<int>(gm->mGameState)) : ""));
}

// The order of the checks matters. A drag under way is completed before anything else, logged
// errors come before game state, and a new swap is picked only after the previous one has been
// checked and accounted for.
void DevAutoplay::AfterFrame(Runtime& runtime) {
    if (Finished()) return;
    if (phase_ == Phase::Drag) {
        StepDrag(runtime);
        return;
    }
    GameManager* gm = engine::Registered<GameManager>::Get();
    const int64_t frame = runtime.FrameCount();
    if (waitingSince_ < 0) waitingSince_ = frame;
    if (!errors_.empty()) {
        Finish(runtime, Outcome::Failed, "error logged: " + errors_.front());
        return;
    }
    if (ended_ != Outcome::Playing) {
        AwaitResultPopup(runtime, gm);
        return;
    }
    if (gm && AnswerTutorial(runtime, *gm)) return;
    if (!gm || gm->mSceneType != SceneType::Game || gm->mBlockDataList.empty()) {
        // The wait is at least 3600 frames here: a settle limit of 600 still allows 3600, while
        // one of 5000 allows 5000.
        if (frame - waitingSince_ > std::max<int64_t>(settings_.settleLimitFrames, kStartFrames))
            Finish(runtime, Outcome::Failed, "the stage did not start");
        return;
    }
    // Zero means the number is not known yet; a replay has already supplied its own.
    if (recorded_.stage == 0) recorded_.stage = gm->miStageNo;
    const GameState state = gm->mGameState;
    // The finale spends the moves left, so they are read as the stage clears.
    if (movesLeftAtClear_ < 0 &&
        (state == GameState::FinaleStart || state == GameState::Finale || state == GameState::Finaleing ||
         state == GameState::FinaleFin || state == GameState::ResultClear))
        movesLeftAtClear_ = gm->miMoveCount;
    if (state == GameState::ResultClear || state == GameState::ResultFail) {
        // The last swap may end the stage without the board taking input again, so its check and
        // its accounting are done here too.
        if (!CheckPoint(runtime, BotBoard::Read(*gm))) return;
        AccountLastSwap(*gm);
        const Outcome outcome = state == GameState::ResultClear ? Outcome::Won : Outcome::Lost;
        if (settings_.playBack && recorded_.moves.size() != settings_.playBack->moves.size()) {
            Finish(runtime, Outcome::Failed,
                   "the stage ended after " + std::to_string(recorded_.moves.size()) + " of the replay's " +
                       std::to_string(settings_.playBack->moves.size()) + " moves");
            return;
        }
        if (settings_.playBack && settings_.playBack->end != (outcome == Outcome::Won ? "won" : "lost")) {
            Finish(runtime, Outcome::Failed,
                   "the stage ended otherwise than the replay's " + settings_.playBack->end);
            return;
        }
        // From the next frame on, this value sends AfterFrame straight to the wait for the result
        // popup.
        ended_ = outcome;
        endedAt_ = frame;
        AwaitResultPopup(runtime, gm);
        return;
    }
    const bool shuffling = state == GameState::ShuffleWait;
    // Only the start of a shuffle restarts the wait. Restarting it on every shuffle frame would
    // keep a shuffle that never ends from reaching the limit.
    if (shuffling && !shuffling_) waitingSince_ = frame;
    shuffling_ = shuffling;
    if (!gm->IsSwapInputOpen()) {
        // Closed input, as during a swap or a shuffle, also ends the count of frames without a
        // possible move.
        noMoveSince_ = -1;
        // Before the first swap the stage's intro runs: the start bound is never below a minute.
        const int64_t limit = recorded_.moves.empty()
                                  ? std::max<int64_t>(settings_.settleLimitFrames, kStartFrames)
                                  : settings_.settleLimitFrames;
        if (frame - waitingSince_ > limit)
            Finish(runtime, Outcome::Failed,
                   "soft lock: no input wait, result or shuffle for " +
                       std::to_string(settings_.settleLimitFrames / 60) + " s after move " +
                       std::to_string(MovesMade()) + ", game state " +
                       std::to_string(static_cast<int>(state)) + "\n" + BotBoard::Read(*gm).Picture());
        return;
    }
    waitingSince_ = frame;
    if (shuffling_) shuffling_ = false;

    const BotBoard board = BotBoard::Read(*gm);
    if (!CheckPoint(runtime, board)) return;
    const Kinds kinds = ReadKinds(*gm);
    // Swaps that came back are worth skipping only on the board they were tried on. The list is
    // cleared before the last swap is accounted for, so a swap that just came back stays listed
    // even if the board differs.
    if (kinds != returnedOn_) {
        returned_.clear();
        returnedOn_ = kinds;
    }
    AccountLastSwap(*gm);

    std::optional<Swap> swap;
    if (settings_.playBack) {
        const size_t k = recorded_.moves.size();
        if (k >= settings_.playBack->moves.size()) {
            Finish(runtime, Outcome::Failed,
                   "the replay's " + std::to_string(k) + " moves are made and the stage goes on");
            return;
        }
        const BotReplay::Move& next = settings_.playBack->moves[k];
        // Playback must hit the recorded frame exactly. For a move recorded on frame 1200, frames
        // up to 1199 wait, 1200 starts the drag, and a board first ready on 1201 fails the run.
        if (frame < next.frame) return;
        if (frame > next.frame) {
            Finish(runtime, Outcome::Failed,
                   "move " + std::to_string(k + 1) + " was made on frame " + std::to_string(next.frame) +
                       "; the board took no swap before frame " + std::to_string(frame) + "\n" +
                       board.Picture());
            return;
        }
        swap = next.swap;
    } else {
        // The returned swaps go along so that the policy can avoid repeating one that did nothing
        // on this board.
        swap = policy_->Pick(*gm, board, returned_);
    }
    if (!swap) {
        // The first frame without a swap starts the count. The run fails only when the limit is
        // exceeded, which leaves the game time to shuffle.
        if (noMoveSince_ < 0) noMoveSince_ = frame;
        if (frame - noMoveSince_ > settings_.noMoveLimitFrames)
            Finish(runtime, Outcome::Failed,
                   "soft lock: no swap does anything and the board is not shuffled\n" + board.Picture());
        return;
    }
    noMoveSince_ = -1;
    StartDrag(runtime, *gm, *swap);
}

}  // namespace app
