// Explosions on a shipped stage, through the stage screen's own effects: the line-and-bomb pieces wear
// the wide texture of the block's colour, the combo text goes to the cell, and every piece is back in
// its pool, hidden, once the hold is released.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "StageRun.h"
#include "engine/Log.h"
#include "game/blocks/BlockData.h"
#include "game/blocks/PangBlock.h"
#include "game/board/CellData.h"
#include "ui/UITexture.h"

namespace {

struct ExplosionStage {
    StageRun stage{1};
    GameManager* gm = nullptr;
    FieldUI* field = nullptr;
    bool Open() {
        if (!stage.Start()) return false;
        stage.SeeTutorials();  // the board and its timing as the stage alone deals them
        if (!stage.ToPlay()) return false;
        gm = stage.Hub();
        field = stage.Field();
        return stage.run->RunUntil([this] { return gm->IsSwapInputOpen(); }, 60 * 20);
    }
    // Every piece of a pool (a full turn of its ring).
    static std::vector<PangBlock*> Pieces(RingBuffer<PangBlock>& pool) {
        std::vector<PangBlock*> out;
        for (int i = 0; i < pool.GetCount(); ++i) out.push_back(pool.Get());
        return out;
    }
    static std::vector<PangBlock*> InUse(RingBuffer<PangBlock>& pool) {
        std::vector<PangBlock*> out;
        for (PangBlock* p : Pieces(pool))
            if (p && p->mState != PangBlock::PBlockState::None) out.push_back(p);
        return out;
    }
    std::vector<RingBuffer<PangBlock>*> Pools() const {
        return {&gm->mPangBlockDataRingBuffer, &gm->mPangBlock2DataRingBuffer, &gm->mPangBombDataRingBuffer,
                &gm->mPangBomb2DataRingBuffer};
    }
    // No special on the board but the one at (x, y): a blast there sets nothing else off.
    void OnlySpecialAt(int x, int y, SBlockType kind) {
        for (BlockData* other : gm->mBlockDataList)
            if (other && other->mSType != SBlockType::None) other->mSType = SBlockType::None;
        BlockData* b = gm->GetBlockData(GameManager::GetIdx(x, y));
        if (b) b->mSType = kind;
    }
};

const char* ColourName(BlockType t) {
    static constexpr std::pair<BlockType, const char*> kColours[] = {
        {BlockType::RedBlock, "red"},       {BlockType::OrangeBlock, "orange"},
        {BlockType::YellowBlock, "yellow"}, {BlockType::GreenBlock, "green"},
        {BlockType::BlueBlock, "blue"},     {BlockType::PurpleBlock, "purple"}};
    for (const auto& [type, name] : kColours)
        if (type == t) return name;
    return nullptr;
}

float ComboX(float x) {
    return x < -225.0f ? -200.0f : x >= 225.0f ? 200.0f : x;
}

TEST(ExplosionOnStage, ALineAndBombDressesItsPiecesInItsColourAndPutsThemAllBack) {
    ExplosionStage f;
    ASSERT_TRUE(f.Open());
    BlockData* b = f.gm->GetBlockData(GameManager::GetIdx(6, 4));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(ColourName(b->mType), nullptr) << "a plain colour at (6, 4)";
    b->mType = BlockType::GreenBlock;  // not the red the template starts with
    const char* colour = ColourName(b->mType);
    const CellData* cell = f.gm->GetCellData(b->miCellIdx);
    const engine::Vector3 at = cell->GetGameObject()->LocalPosition();
    const int chain = f.gm->chainGimCount;

    b->mSType = SBlockType::HLine;
    b->LineBombPang();
    const std::vector<PangBlock*> pieces = ExplosionStage::InUse(f.gm->mPangBlock2DataRingBuffer);
    ASSERT_EQ(pieces.size(), 4u);
    for (PangBlock* p : pieces) {
        engine::GameObject* texture = p->GetGameObject()->FindChild("Texture");
        ASSERT_NE(texture, nullptr);
        auto* widget = texture->GetComponent<engine::ui::UITexture>();
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->TexturePath(), std::string("Texture/PangBlock2/linepang2_") + colour);
    }
    // A kind without a wide texture leaves the piece's as it is.
    engine::GameObject* first = pieces[0]->GetGameObject()->FindChild("Texture");
    f.gm->Effects().SettingPangBlock2Texture(first, BlockType::Bomb01);
    EXPECT_EQ(first->GetComponent<engine::ui::UITexture>()->TexturePath(),
              std::string("Texture/PangBlock2/linepang2_") + colour);
    EXPECT_EQ(f.gm->chainGimCount, chain + 1);
    EXPECT_FLOAT_EQ(f.field->MentObj->LocalPosition().x, ComboX(at.x));
    EXPECT_FLOAT_EQ(f.field->MentObj->LocalPosition().y, at.y);

    f.stage.run.RunSeconds(1.75);
    EXPECT_EQ(f.gm->iSpecialPang, 0);
    // The column pieces fly last: launched at 0.75 s, grown by 1.25 s, landed by 2.25 s.
    f.stage.run.RunSeconds(0.6);
    for (PangBlock* p : ExplosionStage::Pieces(f.gm->mPangBlock2DataRingBuffer)) {
        EXPECT_EQ(p->mState, PangBlock::PBlockState::None);
        EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
    }
}

TEST(ExplosionOnStage, LinesAndBombsOnTheStageReleaseTheBoardAndLeaveNoPieceOut) {
    ExplosionStage f;
    ASSERT_TRUE(f.Open());
    // Five blasts in a row must not clear the stage, whatever colours fall in after them: its goals out
    // of reach (a cleared stage never opens the board again).
    // The map played is the stage's copy.
    for (int& goal : f.gm->mCurMapData.miM_Count)
        if (goal > 0) goal = 100000;
    struct Case {
        const char* name;
        SBlockType kind;
        void (BlockData::*fire)();
    };
    const Case cases[] = {
        {"line", SBlockType::HLine, &BlockData::LinePang},
        {"column", SBlockType::VLine, &BlockData::LinePang},
        {"bomb", SBlockType::Bomb, &BlockData::BombPang},
        {"two lines", SBlockType::VLine, &BlockData::LineLinePang},
        {"two bombs", SBlockType::Bomb, &BlockData::BombBombPang},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(f.stage.run->RunUntil([&] { return f.gm->IsSwapInputOpen(); }, 60 * 30));
        BlockData* b = f.gm->GetBlockData(GameManager::GetIdx(4, 4));
        ASSERT_NE(b, nullptr);
        // Alone on the board: a special its blast reaches would hold the board for its own time.
        f.OnlySpecialAt(4, 4, c.kind);
        (b->*c.fire)();
        f.gm->ChangeGameState(GameState::BlockWait);  // as after the swap that sets it off
        EXPECT_EQ(f.gm->iSpecialPang, 1);
        f.stage.run.RunSeconds(1.8);
        EXPECT_EQ(f.gm->iSpecialPang, 0);
        for (auto* pool : {&f.gm->mPangBlockDataRingBuffer, &f.gm->mPangBombDataRingBuffer,
                           &f.gm->mPangBomb2DataRingBuffer})
            EXPECT_TRUE(ExplosionStage::InUse(*pool).empty());
    }
}

// A line the two bombs reach goes off at 0.9 s and holds the board until its own release at 2.05 s;
// its projectiles fly from 1.25 s to 2.25 s and go back to their pool.
TEST(ExplosionOnStage, ALineReachedByTwoBombsHoldsTheBoardUntilItsOwnRelease) {
    ExplosionStage f;
    ASSERT_TRUE(f.Open());
    BlockData* bombs = f.gm->GetBlockData(GameManager::GetIdx(4, 4));
    ASSERT_NE(bombs, nullptr);
    f.OnlySpecialAt(4, 4, SBlockType::Bomb);
    BlockData* line = f.gm->GetBlockData(GameManager::GetIdx(4, 2));
    ASSERT_NE(line, nullptr);
    line->mSType = SBlockType::HLine;
    bombs->BombBombPang();
    f.gm->ChangeGameState(GameState::BlockWait);
    f.stage.run.RunSeconds(0.95);
    EXPECT_EQ(f.gm->iSpecialPang, 1) << "the two bombs released, the line holds";
    ASSERT_EQ(ExplosionStage::InUse(f.gm->mPangBlockDataRingBuffer).size(), 2u);
    for (PangBlock* p : ExplosionStage::InUse(f.gm->mPangBlockDataRingBuffer))
        EXPECT_EQ(p->GetGameObject()->Name(), "PangBlock_4x2");
    f.stage.run.RunSeconds(0.85);  // 1.8 s
    EXPECT_EQ(f.gm->iSpecialPang, 1);
    for (PangBlock* p : ExplosionStage::InUse(f.gm->mPangBlockDataRingBuffer))
        EXPECT_EQ(p->mState, PangBlock::PBlockState::Move);
    f.stage.run.RunSeconds(0.3);  // 2.1 s
    EXPECT_EQ(f.gm->iSpecialPang, 0);
    f.stage.run.RunSeconds(0.2);
    for (auto* pool : f.Pools()) EXPECT_TRUE(ExplosionStage::InUse(*pool).empty());
}

// A stage reset ends the explosions' calls, the pieces' own returns among them: every piece out goes
// back to its pool, hidden, under the holder, and the next stage takes it as a free one.
TEST(ExplosionOnStage, AStageResetPutsEveryPieceOutBackInItsPool) {
    ExplosionStage f;
    ASSERT_TRUE(f.Open());
    f.OnlySpecialAt(1, 1, SBlockType::HLine);
    f.gm->GetBlockData(GameManager::GetIdx(1, 1))->LinePang();
    f.gm->GetBlockData(GameManager::GetIdx(4, 4))->mSType = SBlockType::VLine;
    f.gm->GetBlockData(GameManager::GetIdx(4, 4))->LineLinePang();
    f.gm->GetBlockData(GameManager::GetIdx(7, 7))->mSType = SBlockType::HLine;
    f.gm->GetBlockData(GameManager::GetIdx(7, 7))->LineBombPang();
    f.gm->ChangeGameState(GameState::BlockWait);
    f.stage.run.RunSeconds(0.6);
    // A bomb blast and a two-bomb blast out in the frame of the reset.
    for (PangBlock* blast : {f.gm->GetPangBombDataRingBuffer(), f.gm->GetPangBomb2DataRingBuffer()}) {
        ASSERT_NE(blast, nullptr);
        blast->RunBomb(BlockType::RedBlock, SBlockType::Bomb, 2, 6, false, 0.0f, true);
    }
    for (auto* pool : f.Pools()) ASSERT_FALSE(ExplosionStage::InUse(*pool).empty());
    f.gm->ResetStage();
    engine::GameObject* holder = f.gm->mPoolPangBlockList.Get();
    ASSERT_NE(holder, nullptr);
    for (auto* pool : f.Pools()) {
        EXPECT_TRUE(ExplosionStage::InUse(*pool).empty());
        for (PangBlock* p : ExplosionStage::Pieces(*pool)) {
            EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
            EXPECT_EQ(p->GetGameObject()->Parent(), holder);
        }
    }
    EXPECT_EQ(f.gm->iSpecialPang, 0);
}

// The driver's moves make specials that the matches and the blasts set off: lines fly and bombs blast
// on the way to the result, and none is left holding the board or out of its pool at the end.
TEST(ExplosionOnStage, StageTwelvePlayedByTheDriverSetsOffBlastsAndReachesAResult) {
    engine::LogCapture capture;
    StageRun stage(12, 7, nlohmann::json::object(), true);
    ASSERT_TRUE(stage.Start());
    ASSERT_TRUE(stage.ToStage());
    GameManager& gm = *stage.Hub();
    int most = 0;
    bool flew = false;
    const bool ended = stage.run->RunUntil(
        [&] {
            most = std::max(most, gm.iSpecialPang);
            if (!flew)
                for (PangBlock* p : ExplosionStage::Pieces(gm.mPangBlockDataRingBuffer))
                    flew = flew || (p && p->mState == PangBlock::PBlockState::Move);
            return gm.mGameState == GameState::ResultFail || gm.mGameState == GameState::ResultClear;
        },
        60 * 60 * 5);
    ASSERT_TRUE(ended) << "state " << static_cast<int>(gm.mGameState) << " with " << gm.miMoveCount
                       << " moves left";
    EXPECT_GE(most, 1);
    EXPECT_TRUE(flew) << "no line projectile flew";
    EXPECT_EQ(gm.iSpecialPang, 0);
    EXPECT_FALSE(capture.Contains("iSpecialPang"));
    stage.run.RunSeconds(2.5);
    for (auto* pool : {&gm.mPangBlockDataRingBuffer, &gm.mPangBlock2DataRingBuffer,
                       &gm.mPangBombDataRingBuffer, &gm.mPangBomb2DataRingBuffer})
        EXPECT_TRUE(ExplosionStage::InUse(*pool).empty());
}

}  // namespace
