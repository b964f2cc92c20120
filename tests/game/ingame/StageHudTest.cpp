// The stage screen's top bar on a shipped stage: the counters after set-up and the display rules on
// chosen values (score grouping, stars popping once, goal slots by slot index, countless kinds, the
// bar for a goal of nothing, a ticked slot, the goal ratio); the skill buttons' counts; a virus spread.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "StageRun.h"
#include "engine/Log.h"
#include "game/board/CellData.h"
#include "game/data/MapTable.h"
#include "ui/SpriteAtlas.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

namespace {

struct HudStage {
    explicit HudStage(int stageNo = 12) : stage(stageNo) {}
    StageRun stage;
    GameManager* gm = nullptr;
    FieldUI* field = nullptr;
    bool Open() {
        if (!stage.Start() || !stage.ToStage()) return false;
        gm = stage.Hub();
        field = stage.Field();
        return true;
    }
    std::string Label(const engine::Ref<engine::ui::UILabel>& l) const { return l ? l->Text() : "<none>"; }
    // A mission list of the map in play and its slots built again.
    void Slots(std::vector<int> types) {
        gm->mCurMapData.m_ListMissionType = std::move(types);
        field->ClearMissionSlots();
        field->SettingMissionText();
        for (int i = 0; i < 3; ++i) field->UpdateMissionText(i, 0);
    }
};

TEST(StageHud, AfterSetUpTheTopBarShowsStageMovesScoreGreyStarsAndOneSlotPerMission) {
    HudStage h;
    ASSERT_TRUE(h.Open());
    EXPECT_EQ(h.Label(h.field->mLab_StageNo), "12");
    EXPECT_EQ(h.Label(h.field->mLab_MoveCount), std::to_string(h.gm->miMoveCount));
    EXPECT_EQ(h.Label(h.field->mLab_Score), "0");
    EXPECT_EQ(h.Label(h.field->mLab_Score_Shadow), "0");
    for (const auto& star : h.field->mImg_Star) EXPECT_EQ(star->SpriteName(), "Clear_StarGrey");
    const auto& types = h.gm->mCurMapData.m_ListMissionType;
    for (size_t i = 0; i < types.size(); ++i) {
        const auto& g = h.field->m_List_Goal[i];
        SCOPED_TRACE(i);
        if (types[i] == 0) {
            EXPECT_FALSE(g.gameObject);
            continue;
        }
        ASSERT_TRUE(g.gameObject);
        EXPECT_TRUE(g.gameObject->ActiveSelf());
        EXPECT_FALSE(g.MissionIcon->SpriteName().empty());
        const auto type = static_cast<MissionType>(types[i]);
        EXPECT_EQ(g.MissionCount->Text(), FieldUI::IsCountless(type) ? "" : std::to_string(g.iMissionCount));
        // The missions' own count of the slot.
        EXPECT_EQ(g.iMissionCount, std::max(0, h.gm->GetMissionRemainCount(static_cast<int>(i))));
    }
}

TEST(StageHud, AScoreSlotAfterAnotherKindShowsItsOwnGoal) {
    HudStage h;
    ASSERT_TRUE(h.Open());
    const std::vector<int> kinds = {static_cast<int>(MissionType::bSlate),
                                    static_cast<int>(MissionType::Score), 0};
    h.gm->mCurMapData.m_ListMissionType = kinds;
    h.gm->mCurMapData.miM_Count = {0, 700, 0};
    for (int i = 0; i < h.gm->mCurStageData.miMapCount; ++i)
        if (MapData* m = h.gm->mMapTable->Get(h.gm->mCurStageData.mMapName[static_cast<size_t>(i)])) {
            m->m_ListMissionType = kinds;
            m->miM_Count = {0, 700, 0};
        }
    h.Slots(kinds);
    EXPECT_EQ(h.field->m_List_Goal[1].iMissionCount, 700 * h.gm->mCurStageData.miMapCount);
    EXPECT_EQ(h.field->m_List_Goal[1].MissionCount->Text(),
              std::to_string(700 * h.gm->mCurStageData.miMapCount));
}

TEST(StageHud, EveryKindsGoalIconIsAPictureTheAtlasesHold) {
    HudStage h;
    ASSERT_TRUE(h.Open());
    for (int kind = 0; kind <= 35; ++kind) {
        const std::string sprite = GameManager::GetMissionIconSprite(static_cast<MissionType>(kind));
        EXPECT_TRUE(engine::ui::SpriteAtlas::Has(sprite)) << kind << " " << sprite;
    }
    // A goal slot shows the kind's picture; a Block slot the block's own.
    h.Slots({static_cast<int>(MissionType::Ice), static_cast<int>(MissionType::Block), 0});
    h.gm->mCurMapData.miM_Value = {0, static_cast<int>(BlockType::GreenBlock), 0};
    EXPECT_EQ(h.field->GetMissionIconName(MissionType::Ice, 0), "IceLv2");
    EXPECT_EQ(h.field->GetMissionIconName(MissionType::Block, 1), "Green");
}

TEST(StageHud, TheScoreIsGroupedByCommasAndWrittenToItsShadow) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-4500, "-4,500"}};
    for (const auto& [score, text] : cases) EXPECT_EQ(FieldUI::GroupedScore(score), text) << score;
    HudStage h;
    ASSERT_TRUE(h.Open());
    h.gm->miStageScore = 1234567;
    h.field->UpdateText();
    EXPECT_EQ(h.Label(h.field->mLab_Score), "1,234,567");
    EXPECT_EQ(h.Label(h.field->mLab_Score_Shadow), "1,234,567");
}

TEST(StageHud, EachStarPopsOnceWithItsSoundAsItsThresholdIsCrossed) {
    HudStage h;
    ASSERT_TRUE(h.Open());
    const int goal = h.gm->GetScoreCount(true);
    ASSERT_GT(goal, 0);
    const struct {
        int pct;
        int yellow;
    } steps[] = {{10, 0}, {30, 1}, {30, 1}, {60, 2}, {95, 3}, {95, 3}};
    int popped = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.pct);
        // One point past the share: the thresholds are worked in float, a hair above an exact share.
        h.gm->miStageScore = goal * s.pct / 100 + 1;
        h.field->UpdateText();
        int yellow = 0;
        for (const auto& star : h.field->mImg_Star) yellow += star->SpriteName() == "Clear_StarYellow";
        EXPECT_EQ(yellow, s.yellow);
        int flags = 0;
        for (bool b : h.field->bStarGet) flags += b;
        EXPECT_EQ(flags, s.yellow);
        popped = s.yellow;
    }
    EXPECT_EQ(popped, 3);
    // A new stage start pops them again.
    h.field->ClearMissionSlots();
    for (bool b : h.field->bStarGet) EXPECT_FALSE(b);
}

TEST(StageHud, TheBarFillsByTheScoreAndFullForAGoalOfNothing) {
    HudStage h;
    ASSERT_TRUE(h.Open());
    const int goal = h.gm->GetScoreCount(true);
    h.gm->miStageScore = goal / 2;
    h.field->UpdateText();
    EXPECT_NEAR(h.field->mImg_Progress->fillAmount, 0.5f, 0.01f);
    h.gm->miStageScore = goal * 3;
    h.field->UpdateText();
    EXPECT_FLOAT_EQ(h.field->mImg_Progress->fillAmount, 1.0f);
    // No star score on any map: 0 stays empty, any score fills, never NaN.
    for (int i = 0; i < h.gm->mCurStageData.miMapCount; ++i)
        if (MapData* m = h.gm->mMapTable->Get(h.gm->mCurStageData.mMapName[static_cast<size_t>(i)]))
            m->miS_Count = 0;
    h.gm->miStageScore = 0;
    h.field->UpdateText();
    EXPECT_FLOAT_EQ(h.field->mImg_Progress->fillAmount, 0.0f);
    h.gm->miStageScore = 5;
    h.field->UpdateText();
    EXPECT_FLOAT_EQ(h.field->mImg_Progress->fillAmount, 1.0f);
}

TEST(StageHud, GoalSlotsAreHeldBySlotIndexAndCountlessKindsShowNoCount) {
    HudStage h;
    ASSERT_TRUE(h.Open());
    const int artifact = static_cast<int>(MissionType::Artifact), bag = static_cast<int>(MissionType::Bag),
              crayon = static_cast<int>(MissionType::Crayon);
    {
        SCOPED_TRACE("[Artifact, None, None]");
        h.Slots({artifact, 0, 0});
        EXPECT_TRUE(h.field->m_List_Goal[0].gameObject);
        EXPECT_FALSE(h.field->m_List_Goal[1].gameObject);
        EXPECT_FALSE(h.field->m_List_Goal[2].gameObject);
        EXPECT_EQ(h.field->mGObj_GoalGrid->ChildCount() > 0, true);
    }
    {
        SCOPED_TRACE("[None, Bag, Crayon]");
        h.Slots({0, bag, crayon});
        EXPECT_FALSE(h.field->m_List_Goal[0].gameObject);
        const int before = h.field->m_List_Goal[1].iMissionCount;
        h.field->UpdateMissionText(1, -1);
        EXPECT_EQ(h.field->m_List_Goal[1].iMissionCount, before - 1);
        EXPECT_EQ(h.field->m_List_Goal[1].MissionCount->Text(), std::to_string(before - 1));
        // The countless slot: 0 and an empty label, before and after a count.
        EXPECT_EQ(h.field->m_List_Goal[2].iMissionCount, 0);
        EXPECT_EQ(h.field->m_List_Goal[2].MissionCount->Text(), "");
        h.field->UpdateMissionText(2, -1);
        EXPECT_EQ(h.field->m_List_Goal[2].MissionCount->Text(), "");
        // A ticked slot keeps its empty label when a late piece arrives.
        h.field->SettingMissionClear(1);
        EXPECT_TRUE(h.field->m_List_Goal[1].CheckIcon->ActiveSelf());
        h.field->UpdateMissionText(1, -1);
        EXPECT_EQ(h.field->m_List_Goal[1].MissionCount->Text(), "");
        EXPECT_EQ(h.field->m_List_Goal[1].iMissionCount, before - 1);
        // The flights' target: the slot's icon; the origin for a slot that is not there.
        EXPECT_EQ(h.field->GetGoalPositionByMissionIndex(1),
                  h.field->m_List_Goal[1].MissionIcon->GetGameObject()->WorldPosition());
        engine::LogCapture log;
        EXPECT_EQ(h.field->GetGoalPositionByMissionIndex(0), engine::Vector3());
        EXPECT_EQ(h.field->GetGoalPositionByMissionIndex(5), engine::Vector3());
        EXPECT_EQ(log.Count("GetGoalPositionByMissionIndex : Reutrn 0"), 2u);
    }
}

TEST(StageHud, TheGoalRatioIsTheShownCountsOverTheStartingOnesAndOneWithNothingCounted) {
    HudStage h;
    ASSERT_TRUE(h.Open());
    h.Slots({static_cast<int>(MissionType::Bag), static_cast<int>(MissionType::Bubble), 0});
    h.field->m_List_Goal[0].iMissionCount = 5;
    h.field->m_List_Goal[1].iMissionCount = 10;
    h.field->originTotalMissionCnt = 30;
    EXPECT_FLOAT_EQ(h.field->CheckNowMissionState(), 0.5f);
    h.field->originTotalMissionCnt = 0;
    EXPECT_FLOAT_EQ(h.field->CheckNowMissionState(), 1.0f);
}

}  // namespace

namespace {

TEST(StageHud, TheSkillButtonsShowTheirCountsAndNoneAsAnEmptyBadge) {
    HudStage h;
    ASSERT_TRUE(h.Open());
    const int counts[] = {3, 0, 12, 1};
    for (int k = 0; k < 4; ++k) h.gm->SetItemNum(k, counts[k]);
    h.field->UpdateText();
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const size_t i = static_cast<size_t>(k);
        ASSERT_TRUE(h.field->mLab_ItemNum[i]);
        ASSERT_TRUE(h.field->mLab_ItemNumBack[i]);
        EXPECT_EQ(h.Label(h.field->mLab_ItemNum[i]), counts[k] > 0 ? std::to_string(counts[k]) : "");
        EXPECT_EQ(h.field->mLab_ItemNumBack[i]->SpriteName(), counts[k] > 0 ? "boost_count" : "boost_none");
    }
    // While a skill's popup shows the counts wait; the next refresh after it shows them.
    h.gm->skillIconActive = true;
    h.gm->SetItemNum(0, 0);
    h.field->UpdateText();
    EXPECT_EQ(h.Label(h.field->mLab_ItemNum[0]), "3");
    h.gm->skillIconActive = false;
    h.field->UpdateText();
    EXPECT_EQ(h.Label(h.field->mLab_ItemNum[0]), "");
    EXPECT_EQ(h.field->mLab_ItemNumBack[0]->SpriteName(), "boost_none");
}

TEST(StageHud, AVirusSpreadAddsOneToItsGoalSlotAndRefreshesTheTopBar) {
    HudStage h(41);  // a virus goal in slot 0
    ASSERT_TRUE(h.Open());
    const int slot = h.gm->GetMissionIndexByMissionType(MissionType::Multi01);
    ASSERT_EQ(slot, 0);
    const FieldUI::SmallGoal& goal = h.field->m_List_Goal[0];
    ASSERT_TRUE(goal.gameObject);
    const int start = goal.iMissionCount;
    for (int spread = 1; spread <= 3; ++spread) {
        SCOPED_TRACE(spread);
        h.gm->miMoveCount = 30 + spread;  // shown only by a refresh of the top bar
        h.gm->InfectionMulti01();
        EXPECT_EQ(goal.iMissionCount, start + spread);
        EXPECT_EQ(goal.MissionCount->Text(), std::to_string(start + spread));
        EXPECT_EQ(h.Label(h.field->mLab_MoveCount), std::to_string(30 + spread));
    }
    // With no virus left to spread nothing changes, and the top bar is not refreshed.
    for (int idx = 0; idx < 81; ++idx)
        if (CellData* c = h.gm->GetCellData(idx); c && c->mBType == TileType::Multi01)
            c->mBType = TileType::Normal;
    h.gm->miMoveCount = 5;
    h.gm->InfectionMulti01();
    EXPECT_EQ(goal.iMissionCount, start + 3);
    EXPECT_EQ(h.Label(h.field->mLab_MoveCount), "33");
}

}  // namespace
