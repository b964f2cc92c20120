// The collect flights: the icon's curve, the request's slot, the frames of a flight, the goal's count
// going down on arrival, the flights skipped once the missions are met, the ring of icons, and a
// played stage landing the same frames whatever its goal icons.
#include <gtest/gtest.h>

#include <vector>

#include "RulesFixture.h"
#include "StageRun.h"
#include "support/GameFakes.h"

namespace {

using MT = MissionType;
using BT = BlockType;
using T = TileType;
using V = engine::Vector3;

// The display's goal counts heard with the frame each came in.
struct GoalCounts final : fakes::Fake<HeadsUpDisplay> {
    explicit GoalCounts(GameManager& gm)
        : Fake(
              gm, [](GameManager& g, HeadsUpDisplay* i) { g.UseHud(i); }, nullptr) {}
    std::vector<std::pair<int, int64_t>> arrivals;  // slot, frame
    std::vector<int> ticked;
    std::function<engine::Vector3(int)> goalPosition;
    void ClearMissionSlots() override {}
    void SettingMissionText() override {}
    void UpdateText() override {}
    void UpdateMissionText(int slot, int adjust) override {
        EXPECT_EQ(adjust, -1);
        arrivals.push_back({slot, engine::Time::FrameCount()});
    }
    void SettingMissionPopUpIcon(int, engine::GameObject*) override {}
    void SettingMissionClear(int slot) override { ticked.push_back(slot); }
    engine::Vector3 GetGoalPositionByMissionIndex(int slot) override {
        return goalPosition ? goalPosition(slot) : FixedGoalPosition(slot);
    }
};

class CollectFlight : public RulesFixture {
  protected:
    std::unique_ptr<GoalCounts> hud;
    std::vector<std::pair<int, int64_t>>& Arrivals() { return hud->arrivals; }
    // The flights start for real: the effects are the game's own, the display a listener.
    void Listen() {
        gm->UseEffects(nullptr);
        hud = std::make_unique<GoalCounts>(*gm);
    }

    // A map whose slot 0 is an Ice mission over `ice` frozen cells; flights start for real.
    void MakeIce(int ice, std::vector<int> missions = {25, 0, 0}) {
        std::map<int, std::string> front;
        for (int i = 0; i < ice; ++i)
            front[At(i % 9, 8 - i / 9)] = std::to_string(static_cast<int>(T::BlindLv1));
        Build(Blocks({}) + Layer("front", front), std::move(missions));
        Listen();
    }
    int Flying() const {
        int n = 0;
        for (const auto& icon : gm->MissionBlockEffectList.mDataList)
            if (icon && icon->mbFlying) ++n;
        return n;
    }
};

TEST_F(CollectFlight, TheCurveRunsThroughItsControlPointOrItsMirror) {
    const V p1(0, 0, 0), p2(-0.1f, 0.1f, 0), p3(1, 1, 0);
    EXPECT_EQ(CBezierCurve::BezierCurve(p1, p2, p3, 0.0f), p1);
    EXPECT_EQ(CBezierCurve::BezierCurve(p1, p2, p3, 1.0f), p3);
    EXPECT_EQ(CBezierCurve::BezierCurve(p1, p2, p3, 1.1f), p3);  // clamped past the end
    const V mid = CBezierCurve::BezierCurve(p1, p2, p3, 0.5f);   // 0.25 p1 + 0.5 p2 + 0.25 p3
    EXPECT_NEAR(mid.x, 0.2f, 1e-6);
    EXPECT_NEAR(mid.y, 0.3f, 1e-6);
    engine::GameObject* o = engine::GameObject::Create("Icon");
    auto* curve = o->AddComponent<CBezierCurve>();
    curve->P2 = p2;
    EXPECT_EQ(curve->ControlPoint(), p2);
    curve->bLeft = false;
    EXPECT_EQ(curve->ControlPoint(), V(0.1f, -0.1f, 0));
    engine::GameObject::Destroy(o);
}

TEST_F(CollectFlight, TheGoalsCountFallsOnArrivalAboutAtEightyFramesNotOnTheHit) {
    MakeIce(3);
    ASSERT_TRUE(Settle());
    const int64_t hit = engine::Time::FrameCount();
    board.Cell(0, 0, 8)->FrontDeath(false, BT::None, false);
    EXPECT_EQ(gm->GetRemainIceCnt(), 2);  // the mission counts at once
    EXPECT_TRUE(Arrivals().empty());
    EXPECT_EQ(Flying(), 1);
    RunSeconds(0.9);
    EXPECT_TRUE(Arrivals().empty());
    RunSeconds(0.5);
    ASSERT_EQ(Arrivals().size(), 1u);
    EXPECT_EQ(Arrivals()[0].first, 0);
    // Swell 0.2 s, shrink from 2 to 0.69 at 1.5/s, a pop of a few frames: about 1.07 s.
    EXPECT_NEAR(static_cast<double>(Arrivals()[0].second - hit) / 60.0, 1.07, 0.05);
    EXPECT_EQ(Flying(), 0);
    EXPECT_FALSE(gm->MissionBlockEffectList.mDataList[1]->GetGameObject()->ActiveSelf());
}

TEST_F(CollectFlight, TheLastArrivalMeetsTheMapAndLaterHitsSendNothing) {
    MakeIce(2, {25, 22, 0});
    // A torch slot, already met: only the ice keeps the map open.
    ASSERT_TRUE(Settle());
    board.Cell(0, 0, 8)->FrontDeath(false, BT::None, false);
    board.Cell(0, 1, 8)->FrontDeath(false, BT::None, false);
    EXPECT_FALSE(gm->mbAllBlockCreateCheck);  // met, but no flight has landed
    RunSeconds(1.5);
    EXPECT_EQ(Arrivals().size(), 2u);
    EXPECT_TRUE(gm->mbAllBlockCreateCheck);
    gm->Effects().CheckMissionBlockEffect(MT::Ice, BT::None, T::None, V());
    EXPECT_EQ(Flying(), 0);
}

TEST_F(CollectFlight, TheBagThatReachesTheGoalStillFliesAndLaterBagsDoNot) {
    Build(Blocks({}), {21, 0, 0});
    gm->mCurMapData.miM_Count = {2, 0, 0};
    gm->mMapTable->mMapDataDic[gm->mCurMapData.mName].miM_Count = {2, 0, 0};
    Listen();
    for (int bag = 0; bag < 3; ++bag) {
        gm->Effects().CheckMissionBlockEffect(MT::Bag, BT::None, T::None, V());
        ++gm->miMissionBagCount;  // raised after its flight is asked for
    }
    EXPECT_EQ(Flying(), 2);
}

TEST_F(CollectFlight, ARequestServingNoSlotStartsNothingAndABlockGoesToTheSlotItServes) {
    Build(Blocks({}), {10, 30, 0});
    Listen();
    gm->Effects().CheckMissionBlockEffect(MT::Ice, BT::None, T::None, V());
    EXPECT_EQ(Flying(), 0);
    gm->Effects().CheckMissionBlockEffect(MT::DisBlock, BT::DisBLv01, T::None, V());
    ASSERT_EQ(Flying(), 1);
    EXPECT_EQ(gm->MissionBlockEffectList.mDataList[1]->MemMissionIndex, 1);
}

TEST_F(CollectFlight, AnIconTakenAgainInTheAirLandsItsCountFirst) {
    MakeIce(9);
    ASSERT_TRUE(Settle());
    for (int i = 0; i < GameManager::kMissionBlockEffectCount + 2; ++i)
        gm->Effects().CheckMissionBlockEffect(MT::Ice, BT::None, T::None, V());
    EXPECT_EQ(Arrivals().size(), 2u);  // the two icons taken again
    EXPECT_EQ(Flying(), GameManager::kMissionBlockEffectCount);
    RunSeconds(1.5);
    EXPECT_EQ(Arrivals().size(), static_cast<size_t>(GameManager::kMissionBlockEffectCount + 2));
}

TEST_F(CollectFlight, TheStageResetEndsFlightsWithoutTheirArrival) {
    MakeIce(3);
    ASSERT_TRUE(Settle());
    board.Cell(0, 0, 8)->FrontDeath(false, BT::None, false);
    EXPECT_EQ(Flying(), 1);
    gm->RulesState::ResetForStage();
    EXPECT_EQ(Flying(), 0);
    RunSeconds(1.5);
    EXPECT_TRUE(Arrivals().empty());
}

TEST_F(CollectFlight, ASecondMapSendsFlightsAgain) {
    board.AddMap(Blocks({})).m_ListMissionType = {0, 0, 0};
    MapData& second = board.AddMap(
        Blocks({}) + Layer("front", {{At(0, 8), std::to_string(static_cast<int>(T::BlindLv1))}}));
    second.m_ListMissionType = {25, 0, 0};
    gm = &board.Build();
    log = std::make_unique<HitLog>(*gm);
    Listen();
    gm->mSceneType = SceneType::Game;
    gm->miMoveCount = 20;
    gm->mbAllBlockCreateCheck = true;  // the first map's missions met by a landing
    gm->mGameState = GS::BlockWait;
    ASSERT_TRUE(eng.RunUntil([this] { return gm->mGameState == GS::MapMove; }, 120));
    EXPECT_FALSE(gm->mbAllBlockCreateCheck);
    gm->miCurFieldMapsIndex = 1;
    gm->Effects().CheckMissionBlockEffect(MT::Ice, BT::None, T::None, V());
    EXPECT_EQ(Flying(), 1);
}

}  // namespace

namespace {

// The stage screen's display with every call passed on, the arrivals heard with their frame, and the
// goal positions either the screen's icons or the fixed points of a display without icons.
struct ScreenGoals final : HeadsUpDisplay {
    FieldUI& field;
    bool fixed;
    std::vector<std::pair<int, int64_t>> arrivals;  // slot, frame
    std::vector<engine::Vector3> ends;
    ScreenGoals(FieldUI& f, bool fixedGoals) : field(f), fixed(fixedGoals) {}
    void ClearMissionSlots() override { field.ClearMissionSlots(); }
    void SettingMissionText() override { field.SettingMissionText(); }
    void UpdateText() override { field.UpdateText(); }
    void UpdateMissionText(int slot, int adjust) override {
        if (adjust == -1) arrivals.push_back({slot, engine::Time::FrameCount()});
        field.UpdateMissionText(slot, adjust);
    }
    void SettingMissionPopUpIcon(int slot, engine::GameObject* grid) override {
        field.SettingMissionPopUpIcon(slot, grid);
    }
    void SettingMissionClear(int slot) override { field.SettingMissionClear(slot); }
    engine::Vector3 GetGoalPositionByMissionIndex(int slot) override {
        ends.push_back(fixed ? FixedGoalPosition(slot) : field.GetGoalPositionByMissionIndex(slot));
        return ends.back();
    }
};

struct StageFlights {
    std::vector<std::pair<int, int64_t>> arrivals;
    std::vector<engine::Vector3> ends;
    int64_t start = 0;
};

// Stage 11 (ice) played by the driver for 40 s after its banner, the flights' ends as chosen.
StageFlights PlayStageEleven(bool fixedGoals) {
    StageFlights out;
    StageRun stage(11, 7, nlohmann::json::object(), true);
    if (!stage.Start() || !stage.ToStage()) return out;
    ScreenGoals goals(*stage.Field(), fixedGoals);
    stage.Hub()->UseHud(&goals);
    out.start = engine::Time::FrameCount();
    stage.run.RunSeconds(40.0);
    stage.Hub()->UseHud(nullptr);
    out.arrivals = goals.arrivals;
    out.ends = goals.ends;
    return out;
}

TEST(CollectFlightStage, TheSameSeedLandsOnTheSameFramesWithTheScreensGoalIconsOrFixedPoints) {
    const StageFlights screen = PlayStageEleven(false);
    const StageFlights fixed = PlayStageEleven(true);
    ASSERT_FALSE(screen.arrivals.empty()) << "no flight landed";
    ASSERT_EQ(screen.arrivals.size(), fixed.arrivals.size());
    for (size_t i = 0; i < screen.arrivals.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(screen.arrivals[i].first, fixed.arrivals[i].first);
        EXPECT_EQ(screen.arrivals[i].second - screen.start, fixed.arrivals[i].second - fixed.start);
    }
    // The screen's run flew to its icons, not to the fixed points.
    ASSERT_FALSE(screen.ends.empty());
    EXPECT_NE(screen.ends.front(), HeadsUpDisplay::FixedGoalPosition(screen.arrivals.front().first));
}

}  // namespace
