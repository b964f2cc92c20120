// Gimmicks over a square of cells with their state on the top-left cell: gold bars (2x2 and 3x3), crayon
// boxes, geysers; and cave doors. Hits through any cell of a group, several in one frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "HitLog.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/board/CellData.h"
#include "game/core/GameManager.h"
#include "tween/EngineTweens.h"
#include "ui/UISprite.h"

namespace {

using T = TileType;
using M = MissionType;

struct Groups : HitFixture {
    void Hit(int x, int y, bool special = false, BlockType colour = BlockType::None) {
        At(x, y)->FrontDeath(special, colour, false);
    }
};

// A 2x2 group with the parent's code at (x, y).
std::vector<CodeAt> Square(int x, int y, TileType ul, TileType ur, TileType dl, TileType dr) {
    return {{x, y, Code(ul)}, {x + 1, y, Code(ur)}, {x, y + 1, Code(dl)}, {x + 1, y + 1, Code(dr)}};
}
std::vector<CodeAt> GoldBar(int x, int y) {
    return Square(x, y, T::GoldBar_UL, T::GoldBar_UR, T::GoldBar_DL, T::GoldBar_DR);
}
// A 3x3 bar: the parent code at the top left, the 2x2 piece codes by place on the others.
std::vector<CodeAt> GoldBar9(int x, int y) {
    std::vector<CodeAt> out;
    for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) {
            const TileType t = dx == 0 && dy == 0 ? T::GoldBar_UL_9
                               : dy == 0          ? T::GoldBar_UR
                               : dx == 0          ? T::GoldBar_DL
                                                  : T::GoldBar_DR;
            out.push_back({x + dx, y + dy, Code(t)});
        }
    }
    return out;
}

TEST_F(Groups, AGoldBarHandsOutItsBarsInOrderWhicheverCellIsHitThenGoesWithItsWholeGroup) {
    std::string picture = LayerPicture("front", GoldBar(3, 3));
    picture += LayerPicture("back", {{3, 3, "11"}, {4, 3, "11"}, {3, 4, "11"}, {4, 4, "11"}});
    Build(picture, BoardFixture::Mode::Templates);
    CellData* parent = At(3, 3);
    ASSERT_EQ(parent->mListGoldBarChild.size(), 6u);
    EXPECT_EQ(gm->miRemainGoldBarCnt, 6);
    for (int x : {3, 4})
        for (int y : {3, 4}) EXPECT_EQ(At(x, y)->mIBigCellParentIndex, 30);
    At(3, 3)->miPrevIdx = At(4, 3)->miPrevIdx = -1;  // the top row of the bar starts its paths

    // The bottom-right cell takes the parent's first bar, at that bar's place.
    Hit(4, 4);
    EXPECT_FALSE(parent->mListGoldBarChild[0]->ActiveSelf());
    EXPECT_TRUE(parent->mListGoldBarChild[1]->ActiveSelf());
    EXPECT_EQ(parent->mIBigCellHitCnt, 1);
    EXPECT_EQ(gm->miRemainGoldBarCnt, 5);
    EXPECT_EQ(log->TakeSounds(), (HitLog::Sounds{{"Effect_Pang_GoldBar", 1}}));
    ASSERT_EQ(log->missions.size(), 1u);
    EXPECT_EQ(log->missions[0].type, M::GoldBar);
    const engine::Vector3 bar0 = parent->mListGoldBarChild[0]->WorldPosition();
    EXPECT_FLOAT_EQ(log->missions[0].at.x, bar0.x);
    EXPECT_FLOAT_EQ(log->missions[0].at.y, bar0.y);
    // Its own burst at the bar, none at the cell.
    ASSERT_EQ(log->effects.size(), 1u);
    EXPECT_EQ(log->effects[0].tile, T::GoldBar_DR);
    EXPECT_FLOAT_EQ(log->effects[0].at.x, bar0.x);

    // Four more, the cells in turn: the bars go in order; no cell locks until the bar is gone.
    Hit(3, 3);
    Hit(4, 3);
    Hit(3, 4);
    Hit(3, 4);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(parent->mListGoldBarChild[static_cast<size_t>(i)]->ActiveSelf());
    EXPECT_EQ(gm->miRemainGoldBarCnt, 1);
    EXPECT_FALSE(At(3, 4)->bDeathWait);
    log->Clear();

    // The last bar takes the whole group in the same hit.
    Hit(4, 3);
    EXPECT_EQ(log->TakeSounds(), (HitLog::Sounds{{"Effect_Pang_GoldBar", 1}, {"Effect_Pang_GoldBarBox", 1}}));
    EXPECT_EQ(gm->miRemainGoldBarCnt, 0);
    EXPECT_EQ(parent->mIBigCellHitCnt, 6);
    for (int x : {3, 4}) {
        for (int y : {3, 4}) {
            EXPECT_EQ(At(x, y)->mFType, T::None) << x << "," << y;
            EXPECT_TRUE(At(x, y)->bDeathWait) << x << "," << y;
            EXPECT_EQ(At(x, y)->isEmptyCell, y == 4) << x << "," << y;
        }
    }
    EXPECT_EQ(log->refills, (std::vector<HitLog::Refill>{{0, 30}, {0, 31}}));
    // Further hits find no bar; after a frame the group's cells drop hits for about 0.3 s.
    Hit(3, 3);
    EXPECT_EQ(gm->miRemainGoldBarCnt, 0);
    eng.RunFrame();
    At(4, 4)->BackDeath(true);
    EXPECT_EQ(At(4, 4)->mBType, T::BSlateLv1);
    RunSeconds(0.35);
    At(4, 4)->BackDeath(true);
    EXPECT_EQ(At(4, 4)->mBType, T::Normal);
}

TEST_F(Groups, HitsOnAllCellsOfAGoldBarInOneFrameEachTakeABar) {
    Build(LayerPicture("front", GoldBar(0, 0)));
    for (int x : {0, 1})
        for (int y : {0, 1}) Hit(x, y, true);
    EXPECT_EQ(At(0, 0)->mIBigCellHitCnt, 4);
    EXPECT_EQ(gm->miRemainGoldBarCnt, 2);
    // Two more in the same frame end it; a third finds no bar and the count stays at 0.
    Hit(1, 1);
    Hit(0, 1);
    Hit(1, 0);
    EXPECT_EQ(gm->miRemainGoldBarCnt, 0);
    EXPECT_EQ(At(1, 0)->mFType, T::None);
    EXPECT_EQ(log->TakeSounds(), (HitLog::Sounds{{"Effect_Pang_GoldBar", 6}, {"Effect_Pang_GoldBarBox", 1}}));
}

TEST_F(Groups, AThreeByThreeGoldBarLinksEveryCellOfItsSquareAndGoesWhole) {
    std::vector<CodeAt> front = GoldBar9(2, 2);
    for (const auto& c : GoldBar(5, 2)) front.push_back(c);  // a 2x2 bar right beside it
    Build(LayerPicture("front", front), BoardFixture::Mode::Templates);
    CellData* parent = At(2, 2);
    ASSERT_EQ(parent->mListGoldBarChild.size(), 9u);
    EXPECT_EQ(gm->miRemainGoldBarCnt, 15);
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx)
            EXPECT_EQ(At(2 + dx, 2 + dy)->mIBigCellParentIndex, 20) << dx << "," << dy;
    EXPECT_EQ(At(6, 3)->mIBigCellParentIndex, 23);

    for (int i = 0; i < 8; ++i) Hit(4, 4);
    EXPECT_EQ(At(2, 2)->mFType, T::GoldBar_UL_9);
    Hit(3, 4);
    EXPECT_EQ(gm->miRemainGoldBarCnt, 6);
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx) EXPECT_EQ(At(2 + dx, 2 + dy)->mFType, T::None) << dx << "," << dy;
    EXPECT_EQ(At(5, 2)->mFType, T::GoldBar_UL);
    EXPECT_EQ(At(6, 3)->mFType, T::GoldBar_DR);
}

TEST_F(Groups, AThreeByThreeGoldBarLinksWhicheverOfItsCellsIsSetUpFirst) {
    gm = GameManager::Instance();
    gm->mCellDataDicList.clear();
    gm->mCellDataDicList.emplace_back();
    // The cells of the square set up from the bottom right to the top left.
    for (int idx = 80; idx >= 0; --idx) {
        const int x = idx % 9, y = idx / 9;
        TileType front = T::None;
        for (const auto& c : GoldBar9(0, 0))
            if (c.x == x && c.y == y) front = static_cast<TileType>(std::stoi(c.code));
        auto* cell = engine::GameObject::Create("Cell")->AddComponent<CellData>();
        gm->AddCellData(0, cell, idx);
        cell->SetData(0, idx, CellDirection{idx + 9}, x, y, T::Normal, front);
    }
    for (int dy = 0; dy < 3; ++dy)
        for (int dx = 0; dx < 3; ++dx)
            EXPECT_EQ(gm->GetCellData(0, GameManager::GetIdx(dx, dy))->mIBigCellParentIndex, 0)
                << dx << "," << dy;
}

TEST_F(Groups, ACrayonBoxGivesUpACrayonOnlyToAHitOfThatColour) {
    std::vector<CodeAt> front = Square(0, 0, T::Crayon_UL_5, T::Crayon_UR, T::Crayon_DL, T::Crayon_DR);
    for (const auto& c : Square(4, 0, T::Crayon_UL_B, T::Crayon_UR, T::Crayon_DL, T::Crayon_DR))
        front.push_back(c);
    Build(LayerPicture("front", front), BoardFixture::Mode::Templates);
    CellData* five = At(0, 0);
    ASSERT_EQ(five->mListCrayonChild.size(), 5u);

    // A special's blast carries no colour; an orange match finds no orange crayon.
    Hit(1, 1, true, BlockType::None);
    Hit(1, 0, false, BlockType::OrangeBlock);
    EXPECT_EQ(five->mIBigCellHitCnt, 0);
    // A red splash takes the red crayon; a second red one finds none left.
    Hit(0, 1, false, BlockType::RedBlock);
    Hit(1, 1, false, BlockType::RedBlock);
    EXPECT_TRUE(five->mListCrayonChild[0].isDead);
    EXPECT_FALSE(five->mListCrayonChild[0].gameObj->ActiveSelf());
    EXPECT_EQ(five->mIBigCellHitCnt, 1);
    EXPECT_EQ(log->TakeMissions(), (std::vector<MissionType>{M::Crayon}));
    EXPECT_TRUE(log->TakeSounds().empty());  // a crayon makes no sound of its own

    // The other four colours in one frame, through any cells: the box goes.
    Hit(1, 0, false, BlockType::YellowBlock);
    Hit(1, 0, false, BlockType::GreenBlock);
    Hit(0, 0, true, BlockType::BlueBlock);
    EXPECT_EQ(five->mFType, T::Crayon_UL_5);
    Hit(1, 1, false, BlockType::PurpleBlock);
    EXPECT_EQ(log->TakeSounds(), (HitLog::Sounds{{"Effect_Pang_GoldBarBox", 1}}));
    for (int x : {0, 1})
        for (int y : {0, 1}) EXPECT_EQ(At(x, y)->mFType, T::None);

    // A blue box takes five blue hits and nothing else.
    for (int i = 0; i < 4; ++i) Hit(5, 1, false, BlockType::BlueBlock);
    Hit(4, 1, false, BlockType::RedBlock);
    EXPECT_EQ(At(4, 0)->mFType, T::Crayon_UL_B);
    Hit(4, 1, false, BlockType::BlueBlock);
    EXPECT_EQ(At(4, 0)->mFType, T::None);
    EXPECT_EQ(At(5, 1)->mFType, T::None);
}

TEST_F(Groups, AGeyserFillsInThreeHitsThrowsAndTakesNoHitUntilTheThrowIsOver) {
    Build(LayerPicture("front", Square(2, 2, T::Geysers_UL, T::Geysers_UR, T::Geysers_DL, T::Geysers_DR)),
          BoardFixture::Mode::Templates);
    CellData* geyser = At(2, 2);
    ASSERT_EQ(geyser->mListGeysersChild.size(), 4u);
    const auto shown = [geyser] {
        int picture = -1, count = 0;
        for (int i = 0; i < 4; ++i) {
            if (geyser->mListGeysersChild[static_cast<size_t>(i)]->ActiveSelf()) {
                picture = i;
                ++count;
            }
        }
        return count == 1 ? picture : -1;
    };
    EXPECT_EQ(shown(), 0);
    Hit(3, 3);
    EXPECT_EQ(shown(), 1);
    Hit(2, 3);
    EXPECT_EQ(shown(), 2);
    EXPECT_TRUE(log->bubbles.empty());
    Hit(3, 2);
    EXPECT_EQ(shown(), 3);
    EXPECT_TRUE(geyser->bThrowBubble);
    EXPECT_EQ(log->bubbles.size(), 3u);
    EXPECT_EQ(log->TakeSounds(), (HitLog::Sounds{{"Effect_Pang_Geysers", 3}}));

    // Hits during the throw change nothing.
    RunSeconds(0.3);
    Hit(2, 2);
    Hit(3, 3);
    EXPECT_EQ(geyser->mIBigCellHitCnt_Geysers, 3);
    EXPECT_EQ(log->bubbles.size(), 3u);
    RunSeconds(0.45);
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(geyser->bThrowBubble);
    // The geyser never goes: the next hit shows the first fill again.
    Hit(3, 2);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(geyser->mFType, T::Geysers_UL);
}

TEST_F(Groups, ACaveDoorChangesAtOnceAndItsPictureFollows) {
    Build(LayerPicture("front", {{1, 1, Code(T::Cave_Open)}, {3, 1, Code(T::Cave_Close)}}),
          BoardFixture::Mode::Templates);
    CellData* open = At(1, 1);
    CellData* closed = At(3, 1);
    engine::GameObject* openDoor = open->ImgCaveDoor->GetGameObject();
    engine::GameObject* closedDoor = closed->ImgCaveDoor->GetGameObject();
    EXPECT_FLOAT_EQ(openDoor->LocalPosition().y, 75.0f);
    EXPECT_FLOAT_EQ(open->ImgCaveDoor->fillAmount, 0.0f);

    // The end of a move: the open door closes and the closed one opens, at once.
    open->SettingCaveDoor();
    closed->SettingCaveDoor();
    EXPECT_EQ(open->mFType, T::Cave_Close);
    EXPECT_EQ(closed->mFType, T::Cave_Open);
    EXPECT_FALSE(open->SettingCaveDooring || closed->SettingCaveDooring);
    // Now closed, a hit on it does nothing; the one now open breaks.
    Hit(1, 1);
    Hit(3, 1);
    EXPECT_EQ(open->mFType, T::Cave_Close);
    EXPECT_EQ(closed->mFType, T::None);
    EXPECT_EQ(log->TakeMissions(), (std::vector<MissionType>{M::Cave}));

    // The pictures: the closing door drops in 0.2 s, the opening one rose in 0.2 s and emptied in 0.15 s.
    eng.RunFrames(6);
    EXPECT_GT(openDoor->LocalPosition().y, 0.0f);
    EXPECT_GT(closedDoor->LocalPosition().y, 0.0f);
    EXPECT_LT(closedDoor->LocalPosition().y, 75.0f);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(openDoor->LocalPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(open->ImgCaveDoor->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(closedDoor->LocalPosition().y, 75.0f);
    EXPECT_FLOAT_EQ(closed->ImgCaveDoor->fillAmount, 0.0f);

    // The next move opens it again.
    open->SettingCaveDoor();
    EXPECT_EQ(open->mFType, T::Cave_Open);
    EXPECT_FLOAT_EQ(openDoor->LocalPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(open->ImgCaveDoor->fillAmount, 1.0f);
    // A stage reset ends the tweens where they stand.
    eng.RunFrames(3);
    gm->CancelStageTimers();
    const float y = openDoor->LocalPosition().y;
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(openDoor->LocalPosition().y, y);
    EXPECT_EQ(gm->mStageTimers.ActiveCount(), 0);
}

}  // namespace
