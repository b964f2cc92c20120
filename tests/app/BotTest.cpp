// The bot of --autoplay in the whole game: its swaps made as drags through the stage screen's touch
// input, its policies, its replays written and played back, and its watchdog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/DevAutoplay.h"
#include "app/Runtime.h"
#include "app/bot/BotReplay.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "game/core/GameManager.h"
#include "game/ingame/FieldUI.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace {

using Outcome = app::DevAutoplay::Outcome;

// One bot run on a shipped stage: a fresh data folder, the game in-process.
struct BotRun {
    testsupport::TempDir data;  // outlives the runtime
    std::unique_ptr<app::Runtime> run;

    BotRun(int stage, uint64_t seed, const std::string& policy, const std::string& replay = "",
           const std::string& replayOut = "", int64_t settleLimit = 0, bool readFrames = false)
        : readFrames(readFrames) {
        app::RuntimeOptions o =
            testsupport::GameRun::Options(data, nlohmann::json::object(), seed, "", stage, true);
        o.autoplayPolicy = policy;
        o.autoplayReplay = replay;
        o.autoplayReplayOut = replayOut;
        o.autoplaySettleLimitFrames = settleLimit;
        if (!replay.empty()) {
            o.stage.reset();
            o.seed.reset();
        }
        run = std::make_unique<app::Runtime>(o);
    }
    app::DevAutoplay& Bot() { return *run->Autoplay(); }
    GameManager* Hub() const { return engine::Registered<GameManager>::Get(); }
    // Plays to the end of the run; false when it did not end within the budget. With readFrames each
    // frame's draw list is collected (as a window would), else none is (as the playtests play).
    bool Play(int64_t maxFrames = 60 * 60 * 10) {
        if (!run->Start()) return false;
        return run->RunUntil(
            [this] {
                if (readFrames) collected += run->LastFrame().Items().size();
                return Bot().Finished();
            },
            maxFrames);
    }
    bool readFrames;
    size_t collected = 0;
};

const char* Name(Outcome o) {
    switch (o) {
        case Outcome::Playing:
            return "playing";
        case Outcome::Won:
            return "won";
        case Outcome::Lost:
            return "lost";
        case Outcome::Failed:
            return "failed";
    }
    return "?";
}

TEST(Bot, ItsSwapIsADragThroughTheStageScreensTouchInput) {
    engine::LogCapture capture;
    BotRun bot(1, 7, "hint");
    ASSERT_TRUE(bot.run->Start());
    // Up to the first swap: the pointer goes down on the block, then moves a frame at a time.
    ASSERT_TRUE(bot.run->RunUntil([&] { return bot.Bot().MovesMade() == 1; }, 60 * 60));
    const app::BotSwap swap = bot.Bot().Recorded().moves[0].swap;
    GameManager& gm = *bot.Hub();
    FieldUI* field = gm.mFieldUI.Get();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(gm.mGameState, GameState::InputWait);
    const int moves = gm.miMoveCount;
    // The field's own drag handling chose the direction and asked for the swap.
    ASSERT_TRUE(bot.run->RunUntil([&] { return gm.mGameState != GameState::InputWait; }, 8));
    EXPECT_EQ(field->mDragDir, swap.dir);
    ASSERT_TRUE(bot.run->RunUntil([&] { return gm.IsSwapInputOpen(); }, 60 * 20));
    EXPECT_EQ(gm.miMoveCount, moves - 1) << app::SwapText(swap);
    EXPECT_EQ(capture.Count("Autoplay: swap " + app::SwapText(swap)), 1u);
}

TEST(Bot, EachPolicyPlaysStageOneToAResultTakingOnlyMovesThatMatch) {
    for (const char* policy : {"hint", "random", "greedy"}) {
        SCOPED_TRACE(policy);
        engine::LogCapture capture;
        BotRun bot(1, 7, policy);
        ASSERT_TRUE(bot.Play());
        EXPECT_NE(bot.Bot().Result(), Outcome::Failed) << bot.Bot().Failure();
        EXPECT_EQ(bot.Bot().Recorded().policy, policy);
        // Every swap was taken as a move or came back.
        const size_t swaps = capture.Count("Autoplay: swap ");
        EXPECT_EQ(swaps, static_cast<size_t>(bot.Bot().MovesMade()));
        EXPECT_EQ(capture.Count("Move taken: ") + capture.Count("Swap sent back"), swaps);
        EXPECT_GT(bot.Bot().MovesTaken(), 0);
        // A won run knows the moves it had left before the finale spent them.
        if (bot.Bot().Result() == Outcome::Won) {
            EXPECT_EQ(bot.Bot().MovesLeftAtClear() + bot.Bot().MovesTaken(), bot.Hub()->GetMoveCount());
        }
        // The bot counts a swap that came back as one (special pairs come back while the pairs do not fire).
        EXPECT_EQ(capture.Count("Swap sent back"),
                  static_cast<size_t>(bot.Bot().MovesMade() - bot.Bot().MovesTaken()));
        // The run ended on the stage's result popup, open.
        ASSERT_NE(bot.Hub(), nullptr);
        EXPECT_TRUE(app::DevAutoplay::ResultPopupOpen(*bot.Hub()));
    }
}

TEST(Bot, TheRandomPolicyFollowsItsSeed) {
    auto swaps = [](uint64_t seed) {
        BotRun bot(1, seed, "random");
        EXPECT_TRUE(bot.run->Start());
        EXPECT_TRUE(bot.run->RunUntil([&] { return bot.Bot().MovesMade() >= 6; }, 60 * 120));
        std::string out;
        for (const auto& m : bot.Bot().Recorded().moves) out += app::SwapText(m.swap) + ";";
        return out;
    };
    const std::string a = swaps(3);
    EXPECT_EQ(swaps(3), a);
    EXPECT_NE(swaps(4), a);
}

TEST(BotReplay, ARunPlayedBackMatchesEveryMoveAndOneChangedMoveIsNamed) {
    testsupport::TempDir dir;
    const std::string file = (dir / "stage1.tqreplay").string();
    app::BotReplay recorded;
    {
        BotRun bot(1, 13, "greedy", "", file);  // a run of more than four moves
        ASSERT_TRUE(bot.Play());
        ASSERT_NE(bot.Bot().Result(), Outcome::Failed) << bot.Bot().Failure();
        recorded = bot.Bot().Recorded();
    }
    std::string error;
    app::BotReplay read;
    ASSERT_TRUE(app::BotReplay::Read(file, read, error)) << error;
    ASSERT_GE(read.moves.size(), 4u);
    EXPECT_EQ(read.Text(), recorded.Text());
    EXPECT_EQ(read.stage, 1);
    EXPECT_EQ(read.seed, 13u);

    {
        BotRun back(1, 0, "", file);
        ASSERT_TRUE(back.Play());
        EXPECT_EQ(Name(back.Bot().Result()), read.end) << back.Bot().Failure();
        ASSERT_EQ(back.Bot().Recorded().moves.size(), read.moves.size());
        for (size_t k = 0; k < read.moves.size(); ++k)
            EXPECT_EQ(back.Bot().Recorded().moves[k].hash, read.moves[k].hash) << "move " << k + 1;
    }

    // The third move made across instead: the board after it is not the recorded one.
    app::BotReplay changed = read;
    app::BotSwap& third = changed.moves[2].swap;
    third.dir =
        third.dir == Direction::Left || third.dir == Direction::Right ? Direction::Up : Direction::Left;
    const std::string changedFile = (dir / "changed.tqreplay").string();
    ASSERT_TRUE(changed.Write(changedFile, error)) << error;
    BotRun back(1, 0, "", changedFile);
    ASSERT_TRUE(back.Play());
    ASSERT_EQ(back.Bot().Result(), Outcome::Failed);
    const std::string& why = back.Bot().Failure();
    EXPECT_NE(why.find("replay differs after move 3 ("), std::string::npos) << why;
    // Both boards, side by side.
    EXPECT_NE(why.find(read.moves[2].picture.substr(0, 26)), std::string::npos) << why;
    EXPECT_NE(why.find("  |  "), std::string::npos) << why;
}

namespace {
// A replay of a shipped stage kept as a regression case, and where it lies.
struct KeptReplay {
    int stage;
    const char* policy;
    uint64_t seed;
};

std::string KeptFile(const KeptReplay& k) {
    return std::string(TQ_SOURCE_DIR) + "/tests/app/replays/stage" + std::to_string(k.stage) + "-" +
           k.policy + "-" + std::to_string(k.seed) + ".tqreplay";
}

// Under TQ_RECORD_REPLAYS the kept replays are written anew from their stage, policy and seed.
bool RecordingKeptReplays() {
    return std::getenv("TQ_RECORD_REPLAYS") != nullptr;
}

void RecordKept(const KeptReplay& k, const std::string& file) {
    BotRun bot(k.stage, k.seed, k.policy, "", file);
    ASSERT_TRUE(bot.Play());
    EXPECT_NE(bot.Bot().Result(), Outcome::Failed) << bot.Bot().Failure();
}

// The kept replay's file to play back; none when it is written anew instead, or is missing (a failure).
std::optional<std::string> KeptToPlay(const KeptReplay& k) {
    const std::string file = KeptFile(k);
    if (RecordingKeptReplays()) {
        RecordKept(k, file);
        return std::nullopt;
    }
    if (!std::filesystem::exists(file)) {
        ADD_FAILURE() << "record it: TQ_RECORD_REPLAYS=1 ctest -R KeptReplays";
        return std::nullopt;
    }
    return file;
}

// Plays back every kept replay, `before` and `after` around each; the count of games played back.
template <class Before, class After>
int PlayEachKeptGame(Before before, After after) {
    int games = 0;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(TQ_SOURCE_DIR) + "/tests/app/replays")) {
        if (e.path().extension() != ".tqreplay") continue;
        SCOPED_TRACE(e.path().string());
        before();
        BotRun back(0, 0, "", e.path().string());
        if (!back.Play()) {
            ADD_FAILURE() << "the replay did not play to its end";
            continue;
        }
        EXPECT_NE(back.Bot().Result(), Outcome::Failed) << back.Bot().Failure();
        after();
        ++games;
    }
    return games;
}

void ExpectPlayedBack(BotRun& back) {
    ASSERT_TRUE(back.Play());
    EXPECT_NE(back.Bot().Result(), Outcome::Failed)
        << back.Bot().Failure()
        << "\nif the rules changed on purpose: TQ_RECORD_REPLAYS=1 ctest -R KeptReplays";
}
}  // namespace

// Replays of shipped stages kept as regression cases. A rule change that alters one re-records it on
// purpose: TQ_RECORD_REPLAYS=1 ctest -R KeptReplays writes them anew from the same stage, policy and seed.
TEST(BotReplay, TheKeptReplaysPlayBackWithMatchingHashes) {
    const KeptReplay kept[] = {
        {1, "hint", 7}, {10, "greedy", 3}, {15, "random", 5}, {29, "hint", 1}};  // 29: webs spread
    for (const auto& k : kept) {
        SCOPED_TRACE(KeptFile(k));
        const std::optional<std::string> file = KeptToPlay(k);
        if (!file) continue;
        // Played back with every frame's picture collected and with none (as the playtests play): the
        // rules run the same.
        for (bool drawn : {true, false}) {
            SCOPED_TRACE(drawn ? "drawn" : "not drawn");
            BotRun back(k.stage, 0, "", *file, "", 0, drawn);
            ExpectPlayedBack(back);
            EXPECT_EQ(back.collected > 0, drawn);
        }
    }
}

// A block that looked and found no way keeps that rest until something it read changes; checked against
// a look every frame over each kept game (two maps, swaps sent back, refills, webs), no kept rest hid a
// way.
TEST(BotReplay, AKeptRestNeverHidesAWayThatALookEveryFrameFinds) {
    struct Checking {
        Checking() { BlockData::sRestCheck = {true, 0}; }
        ~Checking() { BlockData::sRestCheck = {}; }
    } checking;
    const int games = PlayEachKeptGame([] { BlockData::sRestCheck.missed = 0; },
                                       [] { EXPECT_EQ(BlockData::sRestCheck.missed, 0); });
    EXPECT_GE(games, 4);
}

// A block at rest is skipped by the frame's run until something its rest read changes; checked against
// its rest every frame over each kept game, no block was skipped where its rest no longer held, and the
// blocks were skipped (the kept games play back with their hashes with the skip on).
TEST(BotReplay, ASkippedBlockIsRunAgainWheneverItsRestStopsHolding) {
    struct Checking {
        Checking() { BlocksState::sSkipCheck = {false, true, 0, 0}; }
        ~Checking() { BlocksState::sSkipCheck = {}; }
    } checking;
    const int games =
        PlayEachKeptGame([] { BlocksState::sSkipCheck.skipped = BlocksState::sSkipCheck.missed = 0; },
                         [] {
                             EXPECT_EQ(BlocksState::sSkipCheck.missed, 0);
                             EXPECT_GT(BlocksState::sSkipCheck.skipped, 0);
                         });
    EXPECT_GE(games, 4);
}

// The reference: with no block skipped (each block's rest checked every frame) the kept games play back
// with the same hashes.
TEST(BotReplay, TheKeptReplaysPlayBackTheSameWithNoBlockSkipped) {
    struct Off {
        Off() { BlocksState::sSkipCheck = {true, false, 0, 0}; }
        ~Off() { BlocksState::sSkipCheck = {}; }
    } off;
    const int games = PlayEachKeptGame([] {}, [] {});
    EXPECT_GE(games, 4);
}

// Runs of shipped stages that once soft-locked: a column whose new block was lost (its refill dropped
// while ink, an ink drum or a hanging scroll stood above the hole, the cover gone before the column
// was whole) kept the loop between BlockWait and Matching for ever, in play and in the finale. Played
// back (as the playtests play, no frame drawn) they reach their result; re-recorded as the kept
// replays are.
TEST(BotReplay, TheKeptReplaysOfRunsThatOnceLostAColumnsNewBlockReachTheirResult) {
    const KeptReplay kept[] = {{56, "greedy", 10},
                               {92, "greedy", 19},
                               {169, "greedy", 12},
                               {169, "greedy", 15},
                               {216, "greedy", 7},
                               {245, "greedy", 6},
                               {266, "greedy", 1},
                               {266, "greedy", 6},
                               // in the finale, which settles on its own
                               {148, "hint", 8},
                               {245, "hint", 3}};
    for (const auto& k : kept) {
        SCOPED_TRACE(KeptFile(k));
        const std::optional<std::string> file = KeptToPlay(k);
        if (!file) continue;
        BotRun back(k.stage, 0, "", *file);
        ExpectPlayedBack(back);
    }
}

TEST(BotReplay, TheTextReadsBackAndAFileThatIsNoReplayIsRefusedByLine) {
    app::BotReplay r;
    r.stage = 4;
    r.seed = 99;
    r.policy = "hint";
    r.moves.push_back({120, {10, Direction::Right}, 0x0123456789abcdefull, "0- 1-\nmap 0\n"});
    r.moves.push_back({300, {40, Direction::Up}, 42, "2v\nmap 0\n"});
    r.end = "lost";
    r.endFrame = 900;
    app::BotReplay back;
    std::string error;
    ASSERT_TRUE(app::BotReplay::Parse(r.Text(), back, error)) << error;
    EXPECT_EQ(back.Text(), r.Text());
    EXPECT_EQ(back.moves[1].swap, (app::BotSwap{40, Direction::Up}));
    EXPECT_EQ(back.moves[0].picture, r.moves[0].picture);

    const std::string head = "tq-replay 1\nstage 4\nseed 1\n";
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"", "empty"},
        {"tq-replay 2\n", "line 1: not a replay"},
        {"tq-replay 1\nseed 1\n", "no stage"},
        {head + "frame-rate 30\n", "line 4: played at 30"},
        {head + "move 10 9,0 Right 0000000000000001 x\n", "line 4: bad cell '9,0'"},
        {head + "move 10 1,0 Sideways 0000000000000001 x\n", "line 4: bad direction"},
        {head + "move 10 1,0 Left 12 x\n", "line 4: bad hash"},
        {head + "move 10 1,0 Left 0000000000000001 x\nmove 10 1,0 Left 0000000000000001 x\n",
         "line 5: frames must grow"},
        {head + "end won 5\nmove 10 1,0 Left 0000000000000001 x\n", "line 5: nothing may follow"},
        {head + "end maybe 5\n", "line 4: the end is won, lost or failed"},
        {head + "speed 3\n", "line 4: unknown line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        error.clear();
        EXPECT_FALSE(app::BotReplay::Parse(c.text, back, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(BotWatchdog, ABoardThatNeverSettlesEndsTheRunAsFailedWithItsReplay) {
    BotRun bot(1, 7, "hint", "", "", 60 * 5);
    ASSERT_TRUE(bot.run->Start());
    // Once the first swap is under way, a blast that never ends: the board never comes back to rest.
    ASSERT_TRUE(bot.run->RunUntil(
        [&] { return bot.Bot().MovesMade() == 1 && bot.Hub()->mGameState != GameState::InputWait; },
        60 * 60));
    bot.Hub()->iSpecialPang = 1;
    ASSERT_TRUE(bot.run->RunUntil([&] { return bot.Bot().Finished(); }, 60 * 30));
    EXPECT_EQ(bot.Bot().Result(), Outcome::Failed);
    EXPECT_NE(bot.Bot().Failure().find("soft lock: no input wait, result or shuffle for 5 s after move 1"),
              std::string::npos)
        << bot.Bot().Failure();
    const std::filesystem::path replay = bot.data / "autoplay-failed.tqreplay";
    app::BotReplay read;
    std::string error;
    ASSERT_TRUE(app::BotReplay::Read(replay.string(), read, error)) << error;
    EXPECT_EQ(read.end, "failed");
    EXPECT_EQ(read.moves.size(), 1u);
}

TEST(BotWatchdog, AStageThatEndsWithoutItsResultPopupEndsTheRunAsFailed) {
    BotRun bot(1, 7, "hint");
    ASSERT_TRUE(bot.run->Start());
    ASSERT_TRUE(bot.run->RunUntil([&] { return bot.Bot().MovesMade() == 2 && bot.Hub()->IsSwapInputOpen(); },
                                  60 * 60));
    // The stage counts as cleared, but nothing shows its result.
    bot.Hub()->mGameState = GameState::ResultClear;
    const int64_t ended = bot.run->FrameCount() + 1;
    ASSERT_TRUE(bot.run->RunUntil([&] { return bot.Bot().Finished(); }, 60 * 30));
    EXPECT_EQ(bot.Bot().Result(), Outcome::Failed);
    const std::string& why = bot.Bot().Failure();
    EXPECT_EQ(why.rfind("no result popup: the stage was won on frame ", 0), 0u) << why;
    EXPECT_NE(why.find(" and its result popup did not open within 20 s"), std::string::npos) << why;
    EXPECT_GE(bot.run->FrameCount(), ended + bot.Bot().Config().resultLimitFrames);
    EXPECT_EQ(bot.Bot().Recorded().end, "failed");
}

TEST(BotWatchdog, AnErrorLoggedEndsTheRunAsFailed) {
    BotRun bot(1, 7, "hint");
    ASSERT_TRUE(bot.run->Start());
    ASSERT_TRUE(bot.run->RunUntil([&] { return bot.Bot().MovesMade() == 1; }, 60 * 60));
    engine::LogError("a rule went wrong");
    bot.run->RunFrames(8);
    EXPECT_EQ(bot.Bot().Result(), Outcome::Failed);
    EXPECT_EQ(bot.Bot().Failure(), "error logged: a rule went wrong");
}

}  // namespace
