// The finale after the clear on fixture boards: one conversion per move left with its points and
// pauses, one kind of special per finale, colour bombs first, the blocks it never converts, the
// specials left that never go off, and the time scale it hands back.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "RulesFixture.h"
#include "engine/Rng.h"
#include "engine/Time.h"
#include "game/board/MoveTrace.h"

namespace {

// The finale's steps on the move trace, with the game time and the earned score when each came.
class FinaleTrace final : public MoveTrace {
  public:
    struct Step {
        std::string name;
        double time;
        int score;
    };
    explicit FinaleTrace(GameManager& gm, MoveTrace* restore) : mGm(gm), mRestore(restore) {
        gm.SetMoveTrace(this);
    }
    ~FinaleTrace() override { mGm.SetMoveTrace(mRestore); }
    FinaleTrace(const FinaleTrace&) = delete;
    FinaleTrace& operator=(const FinaleTrace&) = delete;

    void Called(const char* entryPoint) override {
        const std::string name(entryPoint);
        if (name.rfind("Finale", 0) == 0)
            steps.push_back({name, engine::Time::GameTimeAsDouble(), mGm.miTargetScore});
    }
    void RefillAsked(int, int) override {}
    std::vector<Step> Named(const std::string& prefix) const {
        std::vector<Step> out;
        for (const Step& s : steps)
            if (s.name.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    }
    std::vector<Step> steps;

  private:
    GameManager& mGm;
    MoveTrace* mRestore;
};

class Finale : public RulesFixture {
  protected:
    // The map's missions met at the first rest, the clear presentation over: the finale starts.
    void ClearWithMoves(const std::string& picture, int moves) {
        Build(picture, {0, 0, 0}, moves);
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(gm->mbStageComplete);
        trace = std::make_unique<FinaleTrace>(*gm, log.get());
        gm->StageClearShown();
    }
    bool ToResult(int64_t frames = 60 * 60) {
        return eng.RunUntil([this] { return gm->mGameState == GS::ResultClear; }, frames);
    }
    // The special kinds on the board when the wave's last conversion is made.
    std::multiset<SBlockType> SpecialsOnBoard() const {
        std::multiset<SBlockType> out;
        for (const BlockData* b : gm->mBlockDataList)
            if (b->miCellIdx >= 0 && b->mState != BS::None && b->mSType != SBlockType::None)
                out.insert(b->mSType);
        return out;
    }
    void TearDown() override { trace.reset(); }
    // The cells that keep the board from settling, for a failure message.
    std::string Unsettled() const {
        std::string out;
        for (int idx = 0; idx < 81; ++idx) {
            const CellData* c = gm->GetCellData(idx);
            if (!gm->IsPossibleBlockInCell(c)) continue;
            const BlockData* b = gm->GetBlockData(idx);
            if (b && b->mState != BS::CheckMove)
                out += " cell " + std::to_string(idx) + " kind " +
                       std::to_string(static_cast<int>(b->mType)) + " state " +
                       std::to_string(static_cast<int>(b->mState)) + " to " + std::to_string(b->miMoveIdx);
            else if (!b && !gm->CheckPrevStoneBlock(idx))
                out += " empty " + std::to_string(idx);
        }
        return out + " pang " + std::to_string(gm->iSpecialPang) + "/" + std::to_string(gm->iColorBombPang);
    }
    std::unique_ptr<FinaleTrace> trace;
};

TEST_F(Finale, FiveMovesLeftGiveFiveConversionsWorthTwoHundredEachWithShrinkingPauses) {
    engine::LogCapture capture;
    ClearWithMoves(Blocks({}), 5);
    const int before = gm->miTargetScore;
    ASSERT_TRUE(ToResult());
    const auto conversions = trace->Named("FinaleConvert");
    ASSERT_EQ(conversions.size(), 5u);
    const auto done = trace->Named("FinaleWaveDone");
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].score - before, 1000);
    EXPECT_EQ(gm->miMoveCount, 0);
    // The pauses after the five conversions, then the one after the wave; each wait lasts its time on
    // the 1/60 s clock (to the frame).
    const double pauses[] = {0.2, 0.18, 0.162, 0.1458, 0.13122};
    for (size_t i = 0; i < conversions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(std::stod(conversions[i].name.substr(14)), pauses[i], 1e-5);
        const double next = i + 1 < conversions.size() ? conversions[i + 1].time : done[0].time;
        EXPECT_NEAR(next - conversions[i].time, pauses[i], 1.0 / 60.0 + 1e-6);
    }
    EXPECT_NEAR(std::stod(done[0].name.substr(15)), 0.1, 1e-6);
    EXPECT_EQ(capture.Count("Finale: 5 blocks converted"), 1u);
    EXPECT_EQ(capture.Count("Stage 1 cleared"), 1u);
    EXPECT_TRUE(gm->mbFinaleDone);
    EXPECT_EQ(gm->iSpecialPang, 0);
    EXPECT_EQ(gm->iColorBombPang, 0);
}

TEST_F(Finale, NoMoveLeftConvertsNothingAndStillEnds) {
    engine::LogCapture capture;
    ClearWithMoves(Blocks({}), 0);
    ASSERT_TRUE(ToResult());
    EXPECT_TRUE(trace->Named("FinaleConvert").empty());
    EXPECT_TRUE(trace->Named("FinaleWaveDone").empty());
    EXPECT_EQ(capture.Count("Finale: 0 blocks converted"), 1u);
}

// The mode is the finale's first draw of the shared generator: odd, every conversion a bomb.
bool BombFinale(uint64_t seed) {
    engine::Rng probe(seed);
    return probe.Range(1, 101) % 2 == 1;
}
constexpr uint64_t kModeSeeds[] = {1, 2, 3, 4, 5, 6};

TEST(FinaleModes, TheSeedsPlayedGiveBothABombAndALineFinale) {
    bool bombs = false, lines = false;
    for (uint64_t seed : kModeSeeds) (BombFinale(seed) ? bombs : lines) = true;
    EXPECT_TRUE(bombs);
    EXPECT_TRUE(lines);
}

class FinaleMode : public Finale, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(FinaleMode, AFinaleMakesOnlyBombsOrOnlyLines) {
    ClearWithMoves(Blocks({}), 6);
    engine::Random::InitState(GetParam());
    std::multiset<SBlockType> wave;
    ASSERT_TRUE(eng.RunUntil(
        [&] {
            if (!trace->Named("FinaleWaveDone").empty() && wave.empty()) wave = SpecialsOnBoard();
            return gm->mGameState == GS::ResultClear;
        },
        60 * 60));
    ASSERT_EQ(wave.size(), 6u);
    const size_t bombs = wave.count(SBlockType::Bomb);
    const size_t lines = wave.count(SBlockType::VLine) + wave.count(SBlockType::HLine);
    if (BombFinale(GetParam()))
        EXPECT_EQ(bombs, 6u);
    else
        EXPECT_EQ(lines, 6u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FinaleMode, ::testing::ValuesIn(kModeSeeds));

TEST_F(Finale, ColourBombsGoOffBeforeTheOtherSpecialsAndBothBeforeTheFirstConversion) {
    // A red line bomb and a colour bomb on the board at the clear.
    ClearWithMoves(Blocks({{At(1, 1), "2"}, {At(6, 6), "K"}}), 3);
    BlockData* line = BlockAt(At(1, 1));
    BlockData* colour = BlockAt(At(6, 6));
    ASSERT_EQ(line->mSType, SBlockType::VLine);
    ASSERT_EQ(colour->mSType, SBlockType::ColorBomb);
    int64_t lineDied = -1, colourDied = -1, firstConversion = -1;
    ASSERT_TRUE(eng.RunUntil(
        [&] {
            const int64_t f = engine::Time::FrameCount();
            if (lineDied < 0 && line->mState == BS::Death) lineDied = f;
            if (colourDied < 0 && colour->mState == BS::Death) colourDied = f;
            if (firstConversion < 0 && !trace->Named("FinaleConvert").empty()) firstConversion = f;
            return gm->mGameState == GS::ResultClear;
        },
        60 * 60));
    ASSERT_GE(colourDied, 0);
    ASSERT_GE(lineDied, 0);
    EXPECT_LT(colourDied, lineDied);
    ASSERT_GE(firstConversion, 0);
    EXPECT_LT(lineDied, firstConversion);
}

TEST_F(Finale, OnlyPlainColourBlocksAreConvertedAndTheResultOpens) {
    engine::LogCapture capture;
    // A move box, a counting special, a marble that never dies and an obstacle beside plain blocks, and
    // more moves than there are plain blocks left after them.
    const std::map<int, std::string> kinds = {
        {At(0, 0), "71"}, {At(2, 0), "5"}, {At(4, 0), "58"}, {At(6, 0), "41"}, {At(8, 0), "61"}};
    ClearWithMoves(Blocks(kinds), 90);
    std::vector<const BlockData*> kept;
    for (const auto& [idx, code] : kinds) kept.push_back(BlockAt(idx));
    bool keptPlain = true;
    // A kept block that dies (the obstacle, splashed) goes back to the pool and may come back as any
    // block: it is followed only until its death.
    std::vector<bool> died(kept.size(), false);
    ASSERT_TRUE(eng.RunUntil(
        [&] {
            for (size_t i = 0; i < kept.size(); ++i) {
                const BlockData* b = kept[i];
                if (b->mState == BS::Death) died[i] = true;
                if (died[i]) continue;
                if (b->mState != BS::None && b->mSType != SBlockType::None && b->mSType != SBlockType::Count)
                    keptPlain = false;
            }
            return gm->mGameState == GS::ResultClear;
        },
        60 * 120))
        << "state " << static_cast<int>(gm->mGameState) << " moves " << gm->miMoveCount << " converted "
        << trace->Named("FinaleConvert").size() << " done " << gm->mbFinaleDone << Unsettled();
    EXPECT_TRUE(keptPlain);
    // The marble fell and was splashed on its way (it kept falling); it is still the marble it was.
    const BlockData* marble = kept[2];
    EXPECT_EQ(marble->mType, BlockType::MarbleLv2_On);
    EXPECT_EQ(marble->mSType, SBlockType::None);
    EXPECT_GE(marble->miCellIdx, 0);
    EXPECT_EQ(capture.Count("Stage 1 cleared"), 1u);
}

TEST_F(Finale, ASpecialThatNeverGoesOffLetsTheFinaleAndTheResultThrough) {
    engine::LogCapture capture;
    ClearWithMoves(Blocks({{At(4, 4), "58"}}), 2);
    // A marble that never dies carrying a line (as the finale once made them): setting it off does
    // nothing, round after round.
    BlockData* marble = BlockAt(At(4, 4));
    marble->mSType = SBlockType::HLine;
    ASSERT_TRUE(ToResult(60 * 60)) << "state " << static_cast<int>(gm->mGameState);
    EXPECT_EQ(marble->mSType, SBlockType::HLine);
    EXPECT_GE(capture.Count("special blocks stay as they are when set off"), 1u);
    EXPECT_EQ(capture.Count("Finale: 2 blocks converted"), 1u);
}

TEST_F(Finale, TheTimeScaleTheSkipRaisedIsOneAgainAtTheEnd) {
    ClearWithMoves(Blocks({}), 4);
    ASSERT_TRUE(eng.RunUntil([this] { return gm->mbFinaleDone2; }, 60));
    engine::Time::SetTimeScale(2.0f);
    ASSERT_TRUE(ToResult());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
