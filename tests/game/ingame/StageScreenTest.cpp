// The stage screen through the real game (--stage N, headless on the fixed clock): the board of a stage
// drawn, the creation and first frame, the mission banner, a tutorial before it, the scroll to the next
// map, the stage clear with its finale picture and gift, and the reload in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StageRun.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/core/Constant.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/core/UIContainer.h"
#include "game/data/LM.h"
#include "game/story/RecollectionTextureLoader.h"
#include "platform/draw/DrawList.h"
#include "support/GameFakes.h"
#include "ui/UILabel.h"
#include "ui/UIPanel.h"
#include "ui/UISprite.h"
#include "ui/UITexture.h"

namespace {

using engine::GameObject;

double Now() {
    return engine::Time::GameTimeAsDouble();
}

// Where a world position is drawn, in the draw list's reference pixels.
platform::DrawRect Screen(const engine::Vector3& world) {
    // Dividing by UIROOT_SCALE turns world units into UI units. The world's origin is the middle
    // of the picture with y upwards, while the draw list counts from the top left with y
    // downwards, hence the added half sizes and the subtracted y. The result is a point, so its
    // width and height stay 0.
    const float x = world.x / Constant::UIROOT_SCALE, y = world.y / Constant::UIROOT_SCALE;
    return {x + platform::kReferenceWidth / 2, platform::kReferenceHeight / 2 - y, 0, 0};
}

// An empty reference counts as not shown, and so does an object that is itself active under an
// inactive parent.
bool Shown(const engine::Ref<GameObject>& o) {
    return o && o->ActiveInHierarchy();
}
// For components, judged by the object they sit on. A Ref<GameObject> fits both overloads, and the
// language then prefers the plain function above.
template <class T>
bool Shown(const engine::Ref<T>& c) {
    return c && c->GetGameObject()->ActiveInHierarchy();
}

TEST(StageScreen, EveryCellOfStageOneThatHoldsABlockShowsItsBlockInTheDrawList) {
    engine::LogCapture log;
    StageRun stage(1);
    ASSERT_TRUE(stage.Start());
    ASSERT_TRUE(stage.ToPlay());
    stage.run->RunFrames(2);
    GameManager& gm = *stage.Hub();
    FieldUI& field = *stage.Field();
    EXPECT_EQ(gm.mSceneType, SceneType::Game);
    EXPECT_EQ(gm.PeekUIFocus(), field.GetGameObject());  // the screen is the only focus
    EXPECT_EQ(gm.GetCountUIFocusStack(), 1);
    EXPECT_EQ(field.coverNum, 1);
    EXPECT_EQ(field.inGameBG->TexturePath(), "tarsel_texture/ingame_bg/cover1");
    EXPECT_GE(stage.run.CountDrawn("tarsel_texture/ingame_bg/cover1"), 1u);
    // No frame is run while this list is read, so the cells' positions and the drawn items belong
    // to the same moment.
    const auto& items = stage.run->LastFrame().Items();
    int blocks = 0;
    for (int idx = 0; idx < 81; ++idx) {
        const CellData* cell = gm.GetCellData(idx);
        const BlockData* block = gm.GetBlockData(idx);
        // A cell without a block passes only if the game itself says that it can hold none;
        // skipping it silently would hide a block that was never dealt.
        if (!block) {
            EXPECT_FALSE(gm.IsPossibleBlockInCell(cell)) << "cell " << idx << " has no block";
            continue;
        }
        ++blocks;
        const std::string sprite = gm.GetBlockSpriteNameByType(block->mType, block->mSType);
        // The place comes from the cell and not from the block, so a block drawn away from its
        // cell fails.
        const platform::DrawRect at = Screen(cell->GetGameObject()->WorldPosition());
        bool drawn = false;
        for (const platform::DrawItem& item : items) {
            if (item.tag != sprite) continue;
            const float cx = item.dst.x + item.dst.w / 2, cy = item.dst.y + item.dst.h / 2;
            // A clipped item counts only when its centre lies inside the clip, edges included: an
            // item can be in the list and still be cut away by its panel.
            const bool inClip = !item.clipped || (cx >= item.clip.x && cx <= item.clip.x + item.clip.w &&
                                                  cy >= item.clip.y && cy <= item.clip.y + item.clip.h);
            // Many cells share a sprite, so the items of other cells match the name too. One item
            // within 2 pixels on both axes and not fully transparent is enough.
            drawn |= std::abs(cx - at.x) < 2.0f && std::abs(cy - at.y) < 2.0f && inClip && item.color.a > 0;
        }
        EXPECT_TRUE(drawn) << "cell " << idx << ": no " << sprite << " drawn at " << at.x << "," << at.y;
    }
    // Also proves that the branch for cells without a block was not taken here: stage 1 fills all
    // 9 x 9 cells.
    EXPECT_EQ(blocks, 81);
    // The streamed message is evaluated only when the check fails, so the first line is never
    // asked of an empty list.
    EXPECT_TRUE(log.Lines(engine::LogLevel::Error).empty()) << log.Lines(engine::LogLevel::Error)[0];
}

TEST(StageScreen, TheStageFlagGoesThroughTheTitleAndTheLobbyAndRefusesAStageThereIsNot) {
    {
        // The inner scope ends the first run, and its log capture, before the second game starts.
        engine::LogCapture log;
        StageRun stage(3);
        ASSERT_TRUE(stage.Start());
        ASSERT_TRUE(stage.ToStage());
        EXPECT_EQ(testsupport::ScenesLoaded(log),
                  (std::vector<std::string>{"FakeTitle", "Title", "Lobby", "Game"}));
        EXPECT_EQ(stage.Hub()->miStageNo, 3);
        EXPECT_EQ(stage.Hub()->mCurStageData.miIndex, 3);
    }
    engine::LogCapture log;
    StageRun stage(999);
    ASSERT_TRUE(stage.Start());
    ASSERT_TRUE(
        stage.run->RunUntil([&] { return log.Contains("--stage 999: there is no such stage"); }, 60 * 40));
    // The refusal is logged first; two more seconds give a late scene load time to show itself
    // before the lobby is taken as the final scene.
    stage.run.RunSeconds(2);
    EXPECT_EQ(stage.run->Engine().ActiveSceneName(), "Lobby");
}

TEST(StageScreen, TheCoverFollowsTheStageNumberByFifties) {
    // The pairs sit on both sides of each edge: 50 still has cover 1 and 51 has cover 2. Numbers
    // below 1 give 0, and from 201 on the cover stays at 5, however high the stage.
    const std::pair<int, int> covers[] = {{-3, 0},  {0, 0},   {1, 1},   {50, 1},  {51, 2},  {100, 2},
                                          {101, 3}, {150, 3}, {151, 4}, {200, 4}, {201, 5}, {480, 5}};
    for (const auto& [stageNo, cover] : covers) EXPECT_EQ(FieldUI::CoverOf(stageNo), cover) << stageNo;
    // The way points fit a grid three wide with 675 units to a map. Way point 5 is one column
    // right and one row down, so the view moves by -675 and +675; way point 9 is two of each.
    EXPECT_EQ(FieldUI::MapViewPosition(1), engine::Vector3(0, 0, 0));
    EXPECT_EQ(FieldUI::MapViewPosition(5), engine::Vector3(-675, 675, 0));
    EXPECT_EQ(FieldUI::MapViewPosition(9), engine::Vector3(-1350, 1350, 0));
}

// Fakes of the parts built elsewhere that the screen's flow reaches, recording each call under a short
// name with its time (calls the tests here do not follow are left out).
struct Watch {
    // The short name with its arguments, and the game time of the call, in the order the calls
    // came.
    std::vector<std::pair<std::string, double>> calls;
    // Declared before the fakes that hold its address, so it is destroyed after them.
    fakes::CallList list;
    std::unique_ptr<fakes::Hud> hud;
    std::unique_ptr<fakes::Boosts> boosts;
    std::unique_ptr<fakes::Effects> effects;
    std::unique_ptr<fakes::Talk> talk;
    // Only calls made after this are recorded, so where a test calls it decides what Names()
    // holds: before ToStage for the set-up, after ToPlay for the clear alone. The callback keeps
    // this object's address and a reference to the manager, so a Watch must not be moved or copied
    // once it is on.
    void On(GameManager& gm) {
        hud = std::make_unique<fakes::Hud>(gm, &list);
        boosts = std::make_unique<fakes::Boosts>(gm, &list);
        effects = std::make_unique<fakes::Effects>(gm, &list);
        talk = std::make_unique<fakes::Talk>(gm, &list);
        list.onCall = [this, &gm](const std::string& call) {
            static const std::pair<const char*, const char*> kNames[] = {
                {"GameResetDialogData", "resetTalk"}, {"Game_StartTalk", "startTalk"},
                {"GameAllStopDialog", "stopTalk"},    {"HideColorBombBeams", "hideBeams"},
                {"ClearMissionSlots", "clearSlots"},  {"SettingMissionText", "missionText"},
                {"UpdateText", "updateText"},         {"UpdateMissionText", "slot"},
                {"SettingMissionPopUpIcon", "icon"},  {"Co_BoostOne", "boosts"},
                {"StartShineTimer", "shine"},
            };
            // "UpdateMissionText 0 0" splits into the name and " 0 0", which is recorded as "slot
            // 0 0". A call without arguments has no space: find gives npos, the name is the whole
            // call and the arguments are empty.
            const std::string name = call.substr(0, call.find(' '));
            const std::string args = call.substr(name.size());
            for (const auto& [from, to] : kNames) {
                if (name != from) continue;
                // Checked during the call, while the grid just handed over is still the last one
                // in the list: the icons must go into the banner's own grid.
                if (name == "SettingMissionPopUpIcon") {
                    FieldUI* f = gm.mFieldUI.Get();
                    EXPECT_EQ(hud->grids.back(), f ? f->Find("ShowMission/GoalPush/Grid") : nullptr);
                }
                calls.emplace_back(to + args, Now());
            }
        };
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& c : calls) out.push_back(c.first);
        return out;
    }
    // The time of the first call recorded under exactly this text, arguments included. A call that
    // never came gives -1, which puts the time differences below far outside their tolerance.
    double At(const std::string& what) const {
        for (const auto& c : calls)
            if (c.first == what) return c.second;
        return -1;
    }
};

TEST(StageScreen, TheMissionBannerComesDownHoldsAndLeavesBeforeTheBoostsStart) {
    StageRun stage(1);
    ASSERT_TRUE(stage.Start());
    // Stage 1's tutorial seen before: the stage opens with its banner.
    GameManager::Instance()->SetTutorialLook("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    Watch watch;
    // Put on before the stage is set up, so that the set-up's own calls are in the list.
    watch.On(*GameManager::Instance());
    ASSERT_TRUE(stage.ToStage());
    FieldUI& field = *stage.Field();
    // The whole list is compared, so an extra, missing or reordered call fails.
    EXPECT_EQ(watch.Names(), (std::vector<std::string>{"clearSlots", "hideBeams", "missionText", "updateText",
                                                       "slot 0 0", "slot 1 0", "slot 2 0", "resetTalk"}));
    // The last call recorded in the set-up serves as time zero for the whole banner sequence.
    const double setUp = watch.At("resetTalk");
    EXPECT_TRUE(field.bShowMission);
    GameObject* banner = field.Find("ShowMission/GoalPush");
    const engine::Vector3 home = banner->WorldPosition();
    // 0.5 s later the fade and the banner come, the icons go into its grid, the back key goes off.
    ASSERT_TRUE(stage.run->RunUntil([&] { return Shown(field.GoalPushFade); }, 60));
    EXPECT_NEAR(Now() - setUp, 0.5, 0.02);
    EXPECT_FALSE(UIContainer::mbEnableBackKey);
    EXPECT_NEAR(watch.At("icon 0") - setUp, 0.5, 0.02);
    EXPECT_NEAR(watch.At("icon 2") - setUp, 0.5, 0.02);
    // Down to -50 in 0.5 s, back to 0, held 1.5 s, up to 50, away to -1000.
    std::vector<float> ys;
    // The moves and the hold take about 2.6 s, or 156 frames at 60 a second; the cap of 400 only
    // keeps a banner that never leaves from looping forever.
    while (field.bShowMission && ys.size() < 400) {
        stage.run->RunFrame();
        ys.push_back(banner->LocalPosition().y);
        // The frame that takes the banner away also moves the game state on, so the state is
        // checked only while the banner is still up.
        if (field.bShowMission) {
            EXPECT_EQ(stage.Hub()->mGameState, GameState::MapLookAround);
        }
    }
    ASSERT_FALSE(field.bShowMission);
    ys.pop_back();  // put back at its place when it had gone
    // The first 45 frames, 0.75 s, hold the whole way down but not the exit to -1000, which would
    // otherwise be the lowest point. Index 29 is the 30th frame, 0.5 s after the start.
    const auto low = std::min_element(ys.begin(), ys.begin() + 45);
    EXPECT_NEAR(*low, -50.0f, 1.0f);
    EXPECT_NEAR(static_cast<float>(low - ys.begin()), 29.0f, 1.0f);
    // Comparing with exactly 0 counts the frames at rest: 1.5 s at 60 frames a second is 90.
    const long held = std::count(ys.begin(), ys.end(), 0.0f);
    EXPECT_NEAR(static_cast<float>(held), 90.0f, 3.0f);
    // The banner starts from 1000 above, so the descent is skipped; otherwise its first heights
    // would win over the small rise to 50.
    EXPECT_NEAR(*std::max_element(ys.begin() + 45, ys.end()), 50.0f, 1.0f);
    EXPECT_NEAR(ys.back(), -1000.0f, 5.0f);
    // The wait, the way down, the return to 0, the hold, the rise to 50 and the exit add up to 3.1
    // s.
    EXPECT_NEAR(Now() - setUp, 0.5 + 0.5 + 0.05 + 1.5 + 0.05 + 0.5, 0.05);
    EXPECT_NEAR(banner->WorldPosition().y, home.y, 1e-5f);
    EXPECT_NEAR(banner->LocalPosition().y, 1000.0f, 0.01f);
    EXPECT_FALSE(Shown(field.GoalPushFade));
    EXPECT_TRUE(UIContainer::mbEnableBackKey);
    EXPECT_EQ(stage.Hub()->mGameState, GameState::UseBoost);
    EXPECT_FALSE(field.FirstStart);
    const std::vector<std::string> names = watch.Names();
    // Only the tail is compared, because the set-up calls and the icons come before it.
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"boosts", "startTalk", "shine"}));
}

TEST(StageScreen, ATutorialStageShowsItsTutorialFirstAndThenTheBannerWithoutDelay) {
    StageRun stage(1);  // a fresh profile: stage 1's tutorial is due
    ASSERT_TRUE(stage.Start());
    GameManager& gm = *GameManager::Instance();
    Watch watch;
    watch.On(gm);
    ASSERT_TRUE(stage.ToStage());
    FieldUI& field = *stage.Field();
    GameObject* popup = gm.mTutorialPopUp.Get();
    ASSERT_NE(popup, nullptr);
    // Right after the set-up neither the tutorial nor the banner is up; both checks would miss a
    // tutorial opened too early or a banner started ahead of it.
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_FALSE(field.bShowMission);
    const double setUp = watch.At("resetTalk");
    ASSERT_TRUE(stage.run->RunUntil([&] { return popup->ActiveSelf(); }, 60));
    EXPECT_NEAR(Now() - setUp, 0.5, 0.02);
    EXPECT_TRUE(gm.isTutorialProgress);
    EXPECT_EQ(gm.PeekUIFocus(), popup);
    // The half second seen in the banner test is spent before the tutorial here. With no delay
    // left, the fade is up within two frames of the close.
    EXPECT_EQ(field.DelayTime, 0.0f);
    EXPECT_FALSE(Shown(field.GoalPushFade));
    // The tutorial closes: the screen takes the focus back and the banner follows at once.
    stage.run.RunSeconds(0.5);
    ASSERT_TRUE(stage.run->Click(popup->Find("Popup/BtnCheck")));
    stage.run->RunFrames(2);
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_FALSE(gm.isTutorialProgress);
    // One entry means that the popup was taken off the stack, not merely covered by the screen.
    EXPECT_EQ(gm.GetCountUIFocusStack(), 1);
    EXPECT_EQ(gm.PeekUIFocus(), field.GetGameObject());
    EXPECT_TRUE(Shown(field.GoalPushFade));
}

TEST(StageScreen, TheScrollToTheNextMapMovesTenUnitsAFrameAndHandsOverToInput) {
    StageRun stage(15);  // two maps, on way points 1 and 4
    ASSERT_TRUE(stage.Start());
    ASSERT_TRUE(stage.ToPlay());
    GameManager& gm = *stage.Hub();
    FieldUI& field = *stage.Field();
    GameObject* center = field.mCenterObj.Get();
    ASSERT_EQ(center->LocalPosition(), engine::Vector3());
    // The scroll is started by hand, so the state that play would have set is set first; the
    // hand-over to InputWait at the end depends on it.
    gm.mGameState = GameState::MapMove;
    field.MapMove();
    EXPECT_EQ(gm.miCurFieldMapsIndex, 1);
    EXPECT_NEAR(center->LocalPosition().y, 10.0f, 0.01f);  // the first step at once
    // One step was made by the call itself and 30 follow, 31 x 10 = 310.
    stage.run->RunFrames(30);
    EXPECT_NEAR(center->LocalPosition().y, 310.0f, 0.01f);
    EXPECT_EQ(gm.mGameState, GameState::MapMove);
    // 365 units remain, which is 37 more frames, well within the 60. As 675 is no multiple of 10,
    // the last step covers only 5 and must stop exactly on the target.
    ASSERT_TRUE(stage.run->RunUntil([&] { return gm.mGameState == GameState::InputWait; }, 60));
    EXPECT_EQ(center->LocalPosition(), engine::Vector3(0, 675, 0));
    // The board's clip stayed over the board, which now shows the second map.
    auto* panel = field.Find("Center/Block")->GetComponent<engine::ui::UIPanel>();
    // The panel is a child of the centre object, which went up by 675; its clip went down by the
    // same amount from its resting place at -60.
    EXPECT_NEAR(panel->clipCenter.y, -60.0f - 675.0f, 0.01f);
    const CellData* first = gm.GetCellData(1, 0);
    const platform::DrawRect at = Screen(first->GetGameObject()->WorldPosition());
    // Nine cells share 675 units, 75 each, so the first cell is 4 x 75 = 300 left of the middle.
    // It is also 300 above the board's centre, which lies 60 below the middle of the screen: 240
    // above it.
    EXPECT_NEAR(at.x, 360.0f - 300.0f, 0.5f);
    EXPECT_NEAR(at.y, 640.0f - 240.0f, 0.5f);
    // Already in place, a scroll ends on its first frame (and changes no other state).
    gm.mGameState = GameState::Matching;
    // Steps the index back so that MapMove advances to the same map again, whose position the
    // centre already has.
    --gm.miCurFieldMapsIndex;
    field.MapMove();
    EXPECT_EQ(center->LocalPosition(), engine::Vector3(0, 675, 0));
    EXPECT_EQ(gm.mGameState, GameState::Matching);
}

TEST(StageScreen, TheStageClearShowsTheLogoThenTheFinalePictureAndLetsTheFinaleBegin) {
    StageRun stage(1);
    ASSERT_TRUE(stage.Start());
    ASSERT_TRUE(stage.ToPlay());
    GameManager& gm = *stage.Hub();
    FieldUI& field = *stage.Field();
    Watch watch;
    watch.On(gm);
    // Seven moves fall in the band from 6 to 10, which decides the picture expected below.
    gm.miMoveCount = 7;
    const double t0 = Now();
    field.ShowStageClear();
    EXPECT_EQ(watch.Names(), std::vector<std::string>{"stopTalk"});
    EXPECT_TRUE(Shown(field.mClearLogoObj));
    ASSERT_TRUE(stage.run->RunUntil([&] { return !Shown(field.mClearLogoObj); }, 120));
    EXPECT_NEAR(Now() - t0, 1.3, 0.02);
    // The picture is already up in the frame that hides the logo, but the flag that lets the
    // finale begin comes 0.3 s later: 1.6 s against 1.3 s from the same start.
    EXPECT_TRUE(Shown(field.Moveillust));
    EXPECT_EQ(field.Moveillust->TexturePath(), RecollectionTextureLoader::FieldUI_TopTexture("Move6_10"));
    EXPECT_FALSE(Shown(field.playerLeft));
    EXPECT_FALSE(gm.mbShowStageClear);
    ASSERT_TRUE(stage.run->RunUntil([&] { return gm.mbShowStageClear; }, 60));
    EXPECT_NEAR(Now() - t0, 1.6, 0.02);
}

TEST(StageScreen, TheFinalePictureGoesByTheMovesLeftAndTheGiftComesOnceForElevenOrMore) {
    StageRun stage(1);
    ASSERT_TRUE(stage.Start());
    ASSERT_TRUE(stage.ToPlay());
    GameManager& gm = *stage.Hub();
    FieldUI& field = *stage.Field();
    fakes::Effects effects(gm);
    // The gifts given: the item whose count rose at each case.
    std::vector<int> flights;
    auto items = [&gm] {
        return std::array<int, 4>{gm.GetItemNum(0), gm.GetItemNum(1), gm.GetItemNum(2), gm.GetItemNum(3)};
    };
    // The rows sit on the band edges: up to 5, from 6 to 10, and from 11. Their order matters,
    // since the row with 11 moves uses up the gift and the row with 12 relies on that. The caption
    // is a prefix that gets 1, 2 or 3 added.
    const struct {
        int moves;
        const char* picture;
        const char* caption;
        bool light, particle, gift;
    } cases[] = {
        {5, "Move5", "Final_03_0", false, false, false},    {6, "Move6_10", "Final_02_0", true, false, false},
        {10, "Move6_10", "Final_02_0", true, false, false}, {11, "Move11", "Final_01_0", true, true, true},
        {12, "Move11", "Final_01_0", true, true, false},  // given already
    };
    // "1" means that stage 1's gift is still due; without it the row with 11 moves could give
    // nothing.
    ASSERT_EQ(gm.StageClearBool.at(0), "1");
    const int before[] = {gm.GetItemNum(0), gm.GetItemNum(1), gm.GetItemNum(2), gm.GetItemNum(3)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moves);
        // All rows use the same screen, so what an earlier row switched on is put out first; the
        // gift shown for 11 moves would otherwise still be seen at 12.
        field.EffLight->SetActive(false);
        field.EffParticle->SetActive(false);
        field.MoveItme->SetActive(false);
        gm.miMoveCount = c.moves;
        const size_t gifts = flights.size();
        const auto had = items();
        field.IllustChangeTop();
        const auto has = items();
        // Comparing the counts before and after finds which item was given without knowing the
        // choice in advance.
        for (int i = 0; i < 4; ++i)
            if (has[static_cast<size_t>(i)] != had[static_cast<size_t>(i)]) flights.push_back(i);
        EXPECT_EQ(field.Moveillust->TexturePath(), RecollectionTextureLoader::FieldUI_TopTexture(c.picture));
        EXPECT_TRUE(Shown(field.Moveillust));
        EXPECT_TRUE(Shown(field.MoveillustLabelObj));
        EXPECT_EQ(Shown(field.EffLight), c.light);
        EXPECT_EQ(Shown(field.EffParticle), c.particle);
        // Any of the three captions may be picked, so the label must match one of the set.
        std::set<std::string> captions;
        for (int n = 1; n <= 3; ++n) captions.insert(LM::GetMsg(c.caption + std::to_string(n)));
        EXPECT_EQ(captions.count(field.MoveIllustLabel->Text()), 1u) << field.MoveIllustLabel->Text();
        EXPECT_EQ(flights.size() - gifts, c.gift ? 1u : 0u);
        EXPECT_EQ(Shown(field.MoveItme), c.gift);
    }
    // The gift is stored with its flag, and its item is the player's at once.
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(gm.StageClearBool.at(0), "0");
    // The default is 1, so a flag that was never written fails the check.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("miStageClear_1", 1), 0);
    const int item = flights[0];
    // Item 2 is not among the gifts.
    EXPECT_TRUE(item == 0 || item == 1 || item == 3);
    EXPECT_EQ(gm.GetItemNum(item), before[item] + 1);
    static const char* const kSprites[] = {"bottom_btn_01", "bottom_btn_02", "", "bottom_btn_04"};
    EXPECT_EQ(field.ItemName->SpriteName(), kSprites[item]);
}

TEST(StageScreen, AReloadInPlaceSetsTheStageUpAgainWithTheFirstMapInView) {
    StageRun stage(15);
    ASSERT_TRUE(stage.Start());
    ASSERT_TRUE(stage.ToPlay());
    GameManager& gm = *stage.Hub();
    // The boosts take their turn after the banner (and keep it here).
    fakes::Boosts boosts(gm);
    FieldUI& field = *stage.Field();
    // Scrolled to the second map first, so that the reload has a map index and a view position to
    // put back.
    gm.mGameState = GameState::MapMove;
    field.MapMove();
    ASSERT_TRUE(stage.run->RunUntil([&] { return gm.mGameState == GameState::InputWait; }, 120));
    GameObject* scene = field.GetGameObject();
    gm.LoadGame();
    ASSERT_TRUE(stage.run->RunUntil([&] { return field.bShowMission; }, 120));
    EXPECT_EQ(stage.Field(), &field);  // the same screen, the scene was not loaded again
    EXPECT_EQ(field.GetGameObject(), scene);
    EXPECT_EQ(gm.miCurFieldMapsIndex, 0);
    EXPECT_EQ(field.mCenterObj->LocalPosition(), engine::Vector3());
    // Still the two maps of this stage; a reload that added to the old list would leave four.
    EXPECT_EQ(gm.mCellDataDicList.size(), 2u);
    EXPECT_FALSE(Shown(field.Moveillust));
    EXPECT_TRUE(Shown(field.playerLeft));
    ASSERT_TRUE(stage.run->RunUntil([&] { return !field.bShowMission && stage.CurtainDown(); }, 60 * 5));
    EXPECT_EQ(gm.mGameState, GameState::UseBoost);
}

TEST(StageScreen, AColdStartIntoTheGameSetsUpNoStage) {
    engine::LogCapture log;
    // Naming the first scene in the settings skips the title and the lobby, so no stage has been
    // chosen when the stage screen starts.
    testsupport::GameRun run(nlohmann::json{{"engine", {{"firstScene", "Game"}}}});
    ASSERT_TRUE(run.Start());
    FieldUI* field = GameObject::FindByName("UI Root/FieldUI")->GetComponent<FieldUI>();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->ColdStart());
    // One frame more, so that a set-up put off to the first update would show as well.
    run->RunFrame();
    EXPECT_TRUE(GameManager::Instance()->mBlockDataList.empty());
    EXPECT_TRUE(GameManager::Instance()->mCellDataDicList.empty());
    EXPECT_FALSE(log.Contains("cannot be built"));
}

}  // namespace
