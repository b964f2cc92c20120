// The block object: the set-up that splits an input kind, the redraw, the frame of each state, merging
// into a special and the return to the pool; on boards built from the block and cell templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BlockWorld.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/board/EffectPoolList.h"
#include "game/core/SoundManager.h"
#include "platform/Audio.h"
#include "support/GameFakes.h"
#include "ui/TweenScale.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"
#include "ui/UISpriteAnimation.h"

namespace {

using S = BlockData::BlockState;
using engine::GameObject;

bool Shown(const GameObject* o) {
    return o && o->ActiveSelf();
}

// The pool list's frame animations in the board's arrays, as the pool build leaves them.
void LoadFrames(GameManager& gm) {
    GameObject* pools = GameObject::Instantiate("Prefabs/Pool/PoolList");
    ASSERT_NE(pools, nullptr);
    auto* list = pools->GetComponent<EffectPoolList>();
    auto take = [](const std::vector<engine::Ref<GameObject>>& from, auto& sprites, auto& anims) {
        sprites.clear();
        anims.clear();
        for (const auto& o : from) {
            sprites.emplace_back(o->GetComponent<engine::ui::UISprite>());
            anims.emplace_back(o->GetComponent<engine::ui::UISpriteAnimation>());
        }
    };
    take(list->oPangFrameArray, gm.mSpriteBlockArray, gm.mSpriteBlockAnimationArray);
    take(list->ShineBlock, gm.ShineSpriteArray, gm.ShineSpriteAnimationArray);
    take(list->Blocker_Sprite, gm.BlockerSpriteArray, gm.BlockerSpriteAnimationArray);
}

struct Blocks : ::testing::Test {
    BlockWorld w;
    GameManager* gm = nullptr;
    // A board of the templates without a run, the frame animations loaded.
    void SetUp() override {
        w.board.AddMap(BoardFixture::NoMatchBlocks());
        gm = &w.Build(BoardFixture::Mode::Templates);
        LoadFrames(*gm);
    }
    // A block from the pool set up on cell 40 from an input kind, in place of the one there.
    BlockData* Place(BlockType type, int countdown = 0) {
        if (BlockData* there = w.At(40)) there->Delete(true);
        BlockData* b = gm->GetBlockDataRingBuffer();
        EXPECT_NE(b, nullptr);
        b->GetGameObject()->SetParent(w.board.BlockList());
        gm->AddBlockData(0, 40, b, type, countdown);
        return b;
    }
};

TEST_F(Blocks, SetUpSplitsTheInputKindIntoItsColourAndSpecialKindAndDrawsIt) {
    const struct Case {
        BlockType in;
        int countdown;
        BlockType type;
        SBlockType stype;
        S state;
        const char* frame;  // the frame animation's first frame, "" when the frame sprite is hidden
        bool base, spark;
        int shownCount;
    } cases[] = {
        {BlockType::RedBlock_E, 0, BlockType::RedBlock, SBlockType::None, S::Wait, "", true, false, 0},
        {BlockType::PurpleBlock_C, 0, BlockType::PurpleBlock, SBlockType::Count, S::Wait, "", true, false, 0},
        {BlockType::OrangeBlock_V, 0, BlockType::OrangeBlock, SBlockType::VLine, S::Wait, "OrangeVertical_1",
         false, false, 0},
        {BlockType::GreenBlock_H, 0, BlockType::GreenBlock, SBlockType::HLine, S::Wait, "GreenHorizontal_1",
         false, false, 0},
        {BlockType::BlueBlock_B, 0, BlockType::BlueBlock, SBlockType::Bomb, S::Wait, "", true, true, 0},
        {BlockType::ColorBomb, 0, BlockType::Bomb01, SBlockType::ColorBomb, S::Wait, "ColorBomb_1", false,
         false, 0},
        {BlockType::Bomb01, 0, BlockType::Bomb01, SBlockType::ColorBomb, S::Wait, "ColorBomb_1", false, false,
         0},
        {BlockType::Compass, 0, BlockType::Compass, SBlockType::None, S::Wait, "", true, false, 0},
        {BlockType::YellowBlock, 7, BlockType::YellowBlock, SBlockType::None, S::Wait, "", true, false, 8},
        {BlockType::Empty, 0, BlockType::Empty, SBlockType::None, S::Death, "", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.in));
        BlockData* b = Place(c.in, c.countdown);
        EXPECT_EQ(b->mType, c.type);
        EXPECT_EQ(b->mSType, c.stype);
        EXPECT_EQ(b->mState, c.state);
        EXPECT_EQ(Shown(b->mBaseImg->GetGameObject()), c.base);
        EXPECT_EQ(Shown(b->mBombSpark), c.spark);
        EXPECT_EQ(Shown(b->Object_AnimationSprite), *c.frame != '\0');
        if (*c.frame) {
            EXPECT_EQ(b->mImgFrameSprite->SpriteName(), c.frame);
        }
        if (c.base) {
            EXPECT_EQ(b->mBaseImg->SpriteName(), gm->GetBlockSpriteNameByType(b->mType, b->mSType));
        }
        EXPECT_EQ(b->mbTimeBomb, c.shownCount > 0);
        EXPECT_EQ(b->miTimeBombCount, c.shownCount);
        EXPECT_EQ(Shown(b->mTimeBombObj), c.shownCount > 0);
        if (c.shownCount) {
            EXPECT_EQ(b->mTimeBombLabel->Text(), std::to_string(c.shownCount));
        }
        if (c.state == S::Death) {
            // An empty place goes back to the pool on the first frame after 0.3 s.
            w.eng.RunFrames(18);
            EXPECT_EQ(b->mState, S::Death);
            w.eng.RunFrames(2);
            EXPECT_EQ(b->mState, S::None);
            EXPECT_FALSE(gm->mBlockDataList.Contains(b));
            continue;
        }
        b->Delete(true);
    }
}

TEST_F(Blocks, ThePlainColoursShineByTheirOwnAnimationAndASpecialKeepsItsShineHidden) {
    const std::pair<BlockType, const char*> shines[] = {
        {BlockType::RedBlock, "Shine_Red_"},       {BlockType::OrangeBlock, "Shine_Orange_"},
        {BlockType::YellowBlock, "Shine_Yellow_"}, {BlockType::GreenBlock, "Shine_Green_"},
        {BlockType::BlueBlock, "Shine_Blue_"},     {BlockType::PurpleBlock, "Shine_Purple_"}};
    for (const auto& [type, prefix] : shines) {
        BlockData* b = Place(type);
        EXPECT_EQ(b->ShineSpriteAni->namePrefix, prefix);
        EXPECT_FALSE(Shown(b->ShineBlock));
        b->Delete(true);
    }
    BlockData* line = Place(BlockType::RedBlock_V);
    line->ShineBlock->SetActive(true);
    line->UpdateData();
    EXPECT_FALSE(Shown(line->ShineBlock));
}

TEST_F(Blocks, AColourBombWithoutItsSpecialKindDiesOnItsNextRedraw) {
    BlockData* b = Place(BlockType::ColorBomb);
    ASSERT_EQ(b->mState, S::Wait);
    b->mSType = SBlockType::None;
    b->UpdateData();
    EXPECT_EQ(b->mState, S::Death);
}

TEST_F(Blocks, APooledBlockComesBackWhole) {
    BlockData* b = Place(BlockType::RedBlock);
    GameObject* o = b->GetGameObject();
    o->SetLocalScale({2.8f, 2.8f, 1.0f});  // a bomb's flinch left it large
    o->SetLocalRotation({0.0f, 0.0f, 30.0f});
    b->isTombBlock = true;
    b->bounceCheck = true;
    b->Delete(true);
    EXPECT_EQ(o->LocalScale(), engine::Vector3::One());
    EXPECT_EQ(o->LocalRotation(), engine::Vector3());
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(o->Parent(), w.board.Pool());
    EXPECT_FALSE(b->isTombBlock);
    EXPECT_FALSE(gm->isTombBlockCheack());
    EXPECT_EQ(b->mState, S::None);
    EXPECT_TRUE(b->mbDeath);
    EXPECT_EQ(b->mBaseImg->SpriteName(), "");
}

// --- The frame of each state ----------------------------------------------------------------------------

TEST_F(Blocks, ARestingBlockFreezesUnderIceAndABombKeepsPulsing) {
    BlockData* bomb = Place(BlockType::RedBlock_B);
    w.eng.RunFrames(3);
    EXPECT_TRUE(bomb->isTweenOn);  // a waiting bomb pulses
    EXPECT_TRUE(bomb->blockTwScale->Enabled());
    // Every waiting frame: a pulse stopped between frames is back on the next.
    for (int frame = 0; frame < 3; ++frame) {
        bomb->StopBombTween();
        EXPECT_FALSE(bomb->isTweenOn);
        w.eng.RunFrame();
        EXPECT_TRUE(bomb->isTweenOn) << frame;
    }
    w.Cell(40)->mFType = TileType::BlindLv1;
    w.eng.RunFrame();
    EXPECT_FALSE(bomb->isTweenOn);
    EXPECT_FALSE(bomb->blockTwScale->Enabled());
    w.eng.RunFrames(3);
    EXPECT_FALSE(bomb->isTweenOn);  // not under ice
    EXPECT_TRUE(bomb->mbTweenDisabled);
    EXPECT_TRUE(bomb->isBlindBomb);
}

TEST_F(Blocks, DeathTakesThreeTenthsOfASecondOfCountedTimeAndWaitsOutColourBombsAndAChange) {
    BlockData* b = w.At(31);
    b->Death(true, true, false, false);
    ASSERT_EQ(b->mState, S::Death);
    gm->iColorBombPang = 1;  // a colour bomb holds the dying blocks on the board
    w.eng.RunFrames(60);
    EXPECT_EQ(b->mState, S::Death);
    EXPECT_FLOAT_EQ(b->mfDeathElapseTime, 0.0f);
    gm->iColorBombPang = 0;
    b->mbWaitChange = true;  // so does a change it waits for
    w.eng.RunFrames(30);
    EXPECT_EQ(b->mState, S::Death);
    b->mbWaitChange = false;
    int frames = 0;
    while (b->mState == S::Death && frames < 60) {
        w.eng.RunFrame();
        ++frames;
    }
    EXPECT_EQ(b->mState, S::None);
    EXPECT_GE(frames * (1.0f / 60.0f), BlockData::kDeathTime);
    EXPECT_LE(frames, 20);
}

TEST_F(Blocks, ALookingBlockWaitsForEveryMergeMarkAndForItsCellsLock) {
    // The block on (4, 3) gets a free cell below.
    w.At(40)->Delete(true);
    BlockData* above = w.At(4, 3);
    w.Wake();
    BlockData* marked = w.At(0, 0);
    marked->isTombBlock = true;
    w.eng.RunFrames(5);
    EXPECT_EQ(above->mState, S::CheckMove);
    EXPECT_EQ(above->miCellIdx, GameManager::GetIdx(4, 3));
    marked->isTombBlock = false;
    w.Cell(GameManager::GetIdx(4, 3))->bDeathWait = true;  // its own cell is in its lock
    w.eng.RunFrame();
    EXPECT_EQ(above->miCellIdx, GameManager::GetIdx(4, 3));
    w.Cell(GameManager::GetIdx(4, 3))->bDeathWait = false;
    w.eng.RunFrame();
    EXPECT_EQ(above->mState, S::Move);
    EXPECT_EQ(above->miCellIdx, 40);
}

TEST_F(Blocks, NormalPangIsClearedOnEveryLookingFrameButNotWhenTheStepStoppedEarly) {
    BlockData* b = w.At(0, 8);
    w.Wake();
    b->NomalPang = true;
    w.eng.RunFrame();
    EXPECT_FALSE(b->NomalPang);
    b->NomalPang = true;
    b->mbWaitChange = true;  // skipped for the change: still cleared
    b->mWaitSBlockType = SBlockType::HLine;
    w.eng.RunFrame();
    EXPECT_FALSE(b->NomalPang);
    b->mbWaitChange = false;
    b->NomalPang = true;
    w.At(1, 1)->isTombBlock = true;  // stopped by a merge mark: kept
    w.eng.RunFrame();
    EXPECT_TRUE(b->NomalPang);
}

TEST_F(Blocks, AnArtifactOnAnExitLeavesWithTheExitsFlashOnceNoSwapIsUnderWay) {
    BlockData* a = Place(BlockType::Artifact);
    CellData* exit = w.Cell(40);
    exit->mbArtifactEnd = true;
    a->mState = S::CheckMove;
    gm->miDragMove = 1;
    w.eng.RunFrame();
    EXPECT_EQ(a->mState, S::CheckMove);
    EXPECT_EQ(exit->Goal_Coroutine, 0u);
    gm->miDragMove = 0;
    w.eng.RunFrame();
    EXPECT_EQ(a->mState, S::Death);
    EXPECT_NE(exit->Goal_Coroutine, 0u);
}

TEST_F(Blocks, AMovingCastellaRedrawsItsEdgesEveryFrame) {
    BlockData* c = Place(BlockType::Castella_Lv1);
    c->mState = S::Move;
    BlockData* right = w.At(41);
    const BlockType plain = right->mType;
    // A castella standing beside it on the right: its right edge goes once it is redrawn.
    right->mType = BlockType::Castella_Lv1;
    c->Castella_Right_Center->SetActive(true);
    w.eng.RunFrame();
    EXPECT_FALSE(c->Castella_Right_Center->ActiveSelf());
    c->Castella_Right_Center->SetActive(true);
    w.eng.RunFrames(3);
    EXPECT_FALSE(c->Castella_Right_Center->ActiveSelf());  // every frame
    // Each frame the edges follow the neighbour on the right as it stands in that frame.
    int redraws = 0;
    for (int frame = 0; frame < 4; ++frame) {
        const bool castellaBeside = frame % 2 == 1;
        right->mType = castellaBeside ? BlockType::Castella_Lv1 : plain;
        w.eng.RunFrame();
        EXPECT_EQ(c->Right, castellaBeside) << frame;
        EXPECT_EQ(Shown(c->Castella_Right_Center), !castellaBeside) << frame;
        redraws += c->Right == castellaBeside;
    }
    EXPECT_EQ(redraws, 4);
}

// --- Merging --------------------------------------------------------------------------------------------

// A special's birth, as its feedback and effects are asked for it.
struct Merge : Blocks {
    fakes::CallList list;
    std::vector<std::string>& calls = list.calls;
    std::unique_ptr<fakes::Feedback> feedback;
    std::unique_ptr<fakes::Effects> effects;
    void SetUp() override {
        Blocks::SetUp();
        feedback = std::make_unique<fakes::Feedback>(*gm, &list);
        effects = std::make_unique<fakes::Effects>(*gm, &list);
        // The special's sound, listed where it comes: before the first call made after it.
        SoundManager* sound = SoundManager::Instance();
        sound->test_Clips["Effect_MatchingLine"] =
            std::make_shared<platform::AudioClip>("Effect_MatchingLine", 1.0e6);
        sound->testSoundCount["Effect_MatchingLine"] = 0;
        list.onCall = [this, sound](const std::string&) {
            int& played = sound->testSoundCount["Effect_MatchingLine"];
            for (; played > 0; --played) calls.push_back("sound Effect_MatchingLine");
        };
    }
    // A special-to-be on (4, 2) and members on its row, marked as the match check marks them.
    BlockData* MakeSpecial(SBlockType kind, const std::vector<int>& xs, std::vector<BlockData*>& members) {
        BlockData* special = w.At(4, 2);
        special->isTombBlock = true;
        special->isMachingtrue = true;
        special->ChangeBlockSType(static_cast<int>(kind));
        const engine::Vector3 at = special->GetGameObject()->LocalPosition();
        for (int x : xs) {
            BlockData* m = w.At(x, 2);
            m->isTombBlock = true;
            m->isMachingtrue = true;
            special->mTombChildList.push_back(m);
            members.push_back(m);
        }
        for (BlockData* m : members) m->GoTomb(at);
        return special;
    }
};

TEST_F(Merge, TheMembersFlyInAt1200AndTheSpecialIsMadeOnceTheyHaveDied) {
    w.eng.RunFrame();  // the match runs inside a frame of 1/60 s
    std::vector<BlockData*> members;
    BlockData* special = MakeSpecial(SBlockType::HLine, {2, 3, 5}, members);
    for (BlockData* m : members) EXPECT_EQ(m->mState, S::GoTomb);
    // The first step runs at once: 1200 / 60 = 20 units a frame.
    EXPECT_NEAR(members[0]->GetGameObject()->LocalPosition().x, 75.0f * 2 + 20.0f, 0.01f);
    gm->mGameState = GameState::Matching;
    gm->bProgressConveyer = true;  // the game-state loop holds still in Matching
    // The farthest member, 150 units away, arrives in its eighth step; the others are dead by then.
    w.eng.RunFrames(6);
    EXPECT_EQ(members[0]->mState, S::GoTomb);
    EXPECT_EQ(members[1]->mState, S::Death);
    EXPECT_TRUE(special->mbWaitChange);
    EXPECT_EQ(special->mSType, SBlockType::None);
    EXPECT_TRUE(gm->isTombBlockCheack());
    w.eng.RunFrame();
    EXPECT_EQ(members[0]->mState, S::Death);
    const int scoreBefore = gm->miTargetScore;
    w.eng.RunFrame();  // the special's own frame sees every member dead
    EXPECT_EQ(special->mSType, SBlockType::HLine);
    EXPECT_EQ(calls, (std::vector<std::string>{"sound Effect_MatchingLine", "FlinchBlockScaleSBlock",
                                               "AddPangEffect special 2 0.100000"}));
    EXPECT_EQ(gm->miTargetScore - scoreBefore, 40);  // the special's points
    EXPECT_TRUE(special->mTombChildList.empty());
    EXPECT_FALSE(gm->isTombBlockCheack());
    EXPECT_TRUE(special->mbWaitChange);
    EXPECT_EQ(special->mImgFrameSprite->SpriteName(), "YellowHorizontal_1");
    // 0.3 s later the rules wait for the board again, and the change is done.
    w.eng.RunFrames(15);
    EXPECT_TRUE(special->mbWaitChange);
    EXPECT_EQ(gm->mGameState, GameState::Matching);
    w.eng.RunFrames(5);
    EXPECT_FALSE(special->mbWaitChange);
    EXPECT_EQ(gm->mGameState, GameState::BlockWait);
    EXPECT_EQ(calls.size(), 3u);  // the points are the rules' own, not the feedback's
}

TEST_F(Merge, TheEndOfABirthLeavesAStateTheRulesHaveMovedOnFrom) {
    for (GameState later : {GameState::ResultClear, GameState::ResultFail, GameState::MapMove,
                            GameState::Finale, GameState::ShuffleWait, GameState::InputWait}) {
        SCOPED_TRACE(static_cast<int>(later));
        std::vector<BlockData*> members;
        BlockData* special = MakeSpecial(SBlockType::VLine, {3, 5}, members);
        w.eng.RunFrames(8);
        ASSERT_EQ(special->mSType, SBlockType::VLine);
        gm->mGameState = later;
        w.eng.RunFrames(20);
        EXPECT_EQ(gm->mGameState, later);
        EXPECT_FALSE(special->mbWaitChange);
        // The row refills before the next round.
        w.Wake();
        ASSERT_GE(w.RunUntilSettled(600), 0);
        special->mSType = SBlockType::None;
        special->UpdateData();
        calls.clear();
    }
}

TEST_F(Merge, AColourBombGetsItsKindAndABombMemberIsNotWaitedFor) {
    std::vector<BlockData*> members;
    w.At(5, 2)->mSType = SBlockType::Bomb;  // a bomb among the members dies in place and fires
    BlockData* special = MakeSpecial(SBlockType::ColorBomb, {2, 3, 5, 6}, members);
    EXPECT_EQ(members[2]->mState, S::Death);
    special->mbTimeBomb = true;
    special->miTimeBombCount = 4;
    w.eng.RunFrames(10);
    EXPECT_EQ(special->mSType, SBlockType::ColorBomb);
    EXPECT_EQ(special->mType, BlockType::Bomb01);
    EXPECT_FALSE(special->mbTimeBomb);  // a countdown goes unless the new kind is Count
    EXPECT_EQ(special->miTimeBombCount, 0);
    EXPECT_EQ(special->mImgFrameSprite->SpriteName(), "ColorBomb_1");
}

TEST_F(Merge, AMemberUnderAPrisonOrIceTakesTheHitOnItsCoverAndStays) {
    CellData* prison = w.Cell(GameManager::GetIdx(3, 2));
    prison->mFType = TileType::PrisonLv2;
    CellData* ice = w.Cell(GameManager::GetIdx(5, 2));
    ice->mFType = TileType::BlindLv2;
    std::vector<BlockData*> members;
    MakeSpecial(SBlockType::HLine, {3, 5}, members);
    EXPECT_EQ(members[0]->mState, S::Wait);
    EXPECT_EQ(members[1]->mState, S::Wait);
    EXPECT_EQ(prison->mFType, TileType::PrisonLv1);
    EXPECT_EQ(ice->mFType, TileType::BlindLv1);
}

TEST_F(Merge, AColourBombMadeAtOnceLetsTheBoardFallOnceItsMatchsBlastsAreOver) {
    BlockData* bomb = w.At(4, 2);
    bomb->isTombBlock = true;
    bomb->isMachingtrue = true;
    bomb->mWaitSBlockType = SBlockType::ColorBomb;
    gm->iSpecialPang = 1;  // a line of the same match goes off
    bomb->ChangeBlokkStypeZero();
    EXPECT_EQ(bomb->mSType, SBlockType::ColorBomb);
    EXPECT_EQ(bomb->mType, BlockType::YellowBlock);  // made at once, it keeps its colour
    EXPECT_TRUE(bomb->isMachingtrue);
    w.eng.RunFrames(3);
    EXPECT_TRUE(bomb->isTombBlock);  // spared by the blast
    gm->iSpecialPang = 0;
    w.eng.RunFrame();
    EXPECT_FALSE(bomb->isTombBlock);
    EXPECT_FALSE(gm->isTombBlockCheack());
    // Any other kind made at once loses its marks at once.
    BlockData* line = w.At(6, 6);
    line->isTombBlock = true;
    line->isMachingtrue = true;
    line->mWaitSBlockType = SBlockType::VLine;
    line->ChangeBlokkStypeZero();
    EXPECT_FALSE(line->isTombBlock);
    EXPECT_FALSE(line->isMachingtrue);
}

}  // namespace
