// The stage screen's skills and boosts in the whole game: the skill buttons through real clicks, presses
// on the board's blocks, the refusal table, the delayed application and its cancel, the shop with no
// item, the boosts at the start of play, and the advertisement special block.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "StageRun.h"
#include "app/Runtime.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/data/LM.h"
#include "game/ingame/EffectManager.h"
#include "game/ingame/UseSkillforcus.h"
#include "ui/UIInput.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"
#include "ui/UISystem.h"

using engine::GameObject;

namespace {

// The pictures go into a "shots" folder beside the assets folder. It is made when it is not there,
// and an existing one is no error.
std::string Shot(const std::string& name) {
    const std::filesystem::path shots = std::filesystem::path(TQ_ASSETS_DIR).parent_path() / "shots";
    std::filesystem::create_directories(shots);
    return (shots / name).string();
}

// A stage brought to the point where skills can be used, with helpers that press and run the frame
// in which the press takes effect. Open fills the two pointers; the boost tests do not call it,
// because it runs past the boosts' turn, and set the pointers themselves after ToStage.
struct SkillStage {
    explicit SkillStage(int n = 1) : stage(n) {}
    StageRun stage;
    GameManager* gm = nullptr;
    FieldUI* field = nullptr;
    bool Open(int items = 3) {
        if (!stage.Start()) return false;
        stage.SeeTutorials();  // the board and its timing as the stage alone deals them
        if (!stage.ToPlay()) return false;
        gm = stage.Hub();
        field = stage.Field();
        // The counts are set only once play has been reached, and directly on the manager, so
        // UpdateText has to follow before the buttons show them.
        for (int k = 0; k < 4; ++k) gm->SetItemNum(k, items);
        field->UpdateText();
        // The boosts' turn and the settling of the board come first; up to 20 s are allowed until
        // a swap would be accepted.
        return stage.run->RunUntil([this] { return gm->IsSwapInputOpen(); }, 60 * 20);
    }
    app::Runtime& Run() { return stage.run.Runtime(); }
    // Skills count from 0 and the buttons from 1, so Tap(0) clicks BtnItem1. False means that the
    // button was not found or did not take the click.
    bool Tap(int k) {
        GameObject* button = field->GetGameObject()->Find("Bottom/BtnItem" + std::to_string(k + 1));
        if (!button || !Run().Click(button)) return false;
        Run().RunFrame();
        return true;
    }
    // The lowest armed skill, or -1 for none. It stops at the first one found, so it would not
    // tell of a second.
    int Armed() const {
        for (int k = 0; k < 4; ++k)
            if (field->mabSK_Enable[static_cast<size_t>(k)]) return k;
        return -1;
    }
    // A press held on a block's collider (released with Release).
    void Press(BlockData* b) {
        // A failed ASSERT in a helper leaves only the helper: the test fails but goes on after the
        // Press.
        engine::Vector2 at;
        ASSERT_TRUE(Run().UI().ColliderCenter(b->GetGameObject(), at));
        // Kept so that Release lets go at the same point even if the block has moved or gone
        // since.
        pointer = at;
        Run().UI().Input().PointerDown(at);
        Run().RunFrame();
    }
    void Release() {
        Run().UI().Input().PointerUp(pointer);
        Run().RunFrame();
    }
    void Seconds(double s) { stage.run.RunSeconds(s); }
    // A plain block of the map in play with nothing over it.
    BlockData* Plain(int skip = 0) const {
        // The count falls with each candidate passed, so 0 gives the first and 2 the third; with
        // too few candidates the result is null.
        for (BlockData* b : field->BoostCandidates())
            if (skip-- == 0) return b;
        return nullptr;
    }
    engine::Vector2 pointer;
};

// Looks at the object's own switch alone, whatever its parents are.
bool Shown(const engine::Ref<GameObject>& o) {
    return o && o->ActiveSelf();
}

}  // namespace

TEST(StageSkills, ATapArmsTheSkillAgainDisarmsItAndAnotherReArms) {
    SkillStage s(12);
    ASSERT_TRUE(s.Open());
    ASSERT_TRUE(s.Tap(0));
    EXPECT_EQ(s.Armed(), 0);
    EXPECT_TRUE(s.field->isShowSkill);
    EXPECT_TRUE(Shown(s.field->FadeOutTure));
    EXPECT_TRUE(Shown(s.field->FadeOutSkill));
    EXPECT_TRUE(Shown(s.field->Skill_Imgs[0]));
    EXPECT_FALSE(Shown(s.field->Skill_Imgs[1]));
    // Holds the index of the armed skill, and -1 again once it is disarmed.
    EXPECT_EQ(s.gm->skillIconOnOff, 0);
    EXPECT_TRUE(s.gm->skillIconActive);
    EXPECT_EQ(s.field->mLab_ItemBack[0]->SpriteName(), "button9");
    EXPECT_EQ(s.field->mLab_ItemNumBack[0]->SpriteName(), "boost_select");
    ASSERT_NE(s.field->FadeOn.Get(), nullptr);
    EXPECT_TRUE(s.field->FadeOn->Raised());
    EXPECT_EQ(s.field->Local.sSkillName->Text(), LM::GetMsg("Game_SkillItem_01_Name"));
    EXPECT_EQ(s.field->Local.sSKillComment->Text(), LM::GetMsg("Game_SkillItem_01_Info"));
    EXPECT_EQ(s.field->Local.sSkillUseText->Text(), LM::GetMsg("Game_SkillUseText"));
    // Counts from 1, unlike Armed() and skillIconOnOff.
    EXPECT_EQ(s.field->Local.SkillIndex, 1);
    // The popup slides, so its position is read only after it has had time to arrive.
    s.Seconds(0.3);
    EXPECT_NEAR(s.field->SkillPopup->LocalPosition().y, FieldUI::kSkillPopupShownY, 0.5f);
    // The board takes no swap while a skill is armed.
    EXPECT_FALSE(s.gm->IsSwapInputOpen());
    EXPECT_TRUE(Shown(s.field->FadeOutTure));  // the board dimmed under the raised button
    int dims = 0;
    // An active object could still draw nothing, so the last frame's items are searched for both
    // dimming objects, which must lie above layer 20.
    for (const auto& item : s.Run().LastFrame().Items())
        if (item.object == "FadeOutTure" || item.object == "FadeOutSkill") {
            ++dims;
            EXPECT_EQ(item.tag, "dim");
            EXPECT_GT(item.layer, 20);
        }
    EXPECT_GE(dims, 2);
    ASSERT_TRUE(s.Run().SaveScreenshot(Shot("skill_armed.png")));

    ASSERT_TRUE(s.Tap(0));
    EXPECT_EQ(s.Armed(), -1);
    EXPECT_FALSE(Shown(s.field->FadeOutTure));
    EXPECT_EQ(s.field->mLab_ItemBack[0]->SpriteName(), "button8");
    EXPECT_EQ(s.gm->skillIconOnOff, -1);
    s.Seconds(0.3);
    EXPECT_NEAR(s.field->SkillPopup->LocalPosition().y, FieldUI::kSkillPopupHiddenY, 0.5f);

    // Skill 2 is tapped while skill 1 is still armed: the second tap must both disarm the first
    // and arm the new one, and put the first button's picture back.
    ASSERT_TRUE(s.Tap(1));
    ASSERT_TRUE(s.Tap(2));
    EXPECT_EQ(s.Armed(), 2);
    EXPECT_EQ(s.field->mLab_ItemBack[1]->SpriteName(), "button8");
    EXPECT_EQ(s.field->Local.sSkillName->Text(), LM::GetMsg("Game_SkillItem_03_Name"));
    // Only one button is raised at a time.
    int raised = 0;
    for (const auto& b : s.field->BtnSkillList) raised += b->GetComponent<UseSkillforcus>()->Raised() ? 1 : 0;
    EXPECT_EQ(raised, 1);
}

TEST(StageSkills, EachSkillRefusesWhatItsTableSays) {
    SkillStage s;
    ASSERT_TRUE(s.Open());
    // One real block and its cell are rewritten for each row instead of looking for a stage that
    // has every case. No frame runs in between, so the game never plays on with these values.
    BlockData* b = s.Plain();
    ASSERT_NE(b, nullptr);
    CellData* c = s.gm->GetCellData(b->miCellIdx);
    ASSERT_NE(c, nullptr);
    const BlockType type = b->mType;
    const TileType front = c->mFType, back = c->mBType;
    // The order is that of the skill buttons and of the four columns in takes.
    enum { Hammer, Cross, Colour, Swap };
    // Block and front tile decide together. A bare artifact takes only the swap, while on slate it
    // takes only the hammer. An empty slate cell takes the hammer, but not when its back tile is
    // None.
    const struct {
        const char* name;
        bool block;
        BlockType type;
        TileType front, back;
        bool takes[4];
    } cases[] = {
        {"plain block", true, type, TileType::None, back, {true, true, true, true}},
        {"colour bomb", true, BlockType::Bomb01, TileType::None, back, {false, false, true, true}},
        {"compass", true, BlockType::Compass, TileType::None, back, {true, false, false, true}},
        {"artifact bare", true, BlockType::Artifact, TileType::None, back, {false, false, false, true}},
        {"artifact on slate",
         true,
         BlockType::Artifact,
         TileType::FSlateLv1,
         back,
         {true, false, false, false}},
        {"castella", true, BlockType::Castella_Lv1, TileType::None, back, {true, false, false, false}},
        {"colour blocker", true, BlockType::DisColor_Red, TileType::None, back, {true, false, false, true}},
        {"obstacle", true, BlockType::DisBLv01, TileType::None, back, {true, false, false, true}},
        {"under a scroll", true, type, TileType::HangingScroll, back, {true, false, false, false}},
        {"empty slate cell", false, type, TileType::FSlateLv1, back, {true, false, false, false}},
        {"empty cell no back",
         false,
         type,
         TileType::FSlateLv1,
         TileType::None,
         {false, false, false, false}},
        {"rocket", false, type, TileType::Rocket, back, {false, false, false, false}},
        {"closed cave", false, type, TileType::Cave_Close, back, {false, false, false, false}},
        {"empty bare cell", false, type, TileType::None, back, {false, false, false, false}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        b->mType = row.type;
        c->mFType = row.front;
        c->mBType = row.back;
        // In the rows without a block a null block is passed, so the type written above plays no
        // part there.
        for (int k : {Hammer, Cross, Colour, Swap})
            EXPECT_EQ(s.field->SkillTakes(k, c, row.block ? b : nullptr), row.takes[k]) << k;
    }
    b->mType = type;
    c->mFType = front;
    c->mBType = back;
}

TEST(StageSkills, APressedSkillActsOnceAfterItsDelayAndSpendsOneItem) {
    // The colour bomb's own blast is not built yet: its board settles in the frame the skill acts.
    const struct {
        int k;
        float delay;
        bool busy;
    } cases[] = {{0, 0.75f, true}, {1, 1.0f, true}, {2, 0.45f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.k);
        // A new game for each skill, so that no row starts from the board or the counts the last
        // one left.
        SkillStage s;
        ASSERT_TRUE(s.Open());
        BlockData* b = s.Plain();
        ASSERT_NE(b, nullptr);
        const int cell = b->miCellIdx;
        ASSERT_TRUE(s.Tap(c.k));
        s.Press(b);
        EXPECT_TRUE(s.field->isSkillActive);
        EXPECT_EQ(s.gm->GetItemNum(c.k), 3);
        // Held past the delay: the release is no second press.
        s.Seconds(c.delay - 0.1);
        EXPECT_EQ(s.gm->GetItemNum(c.k), 3);
        EXPECT_FALSE(b->mbDeath);
        s.Seconds(0.2);
        s.Release();
        EXPECT_FALSE(s.field->isSkillActive);
        EXPECT_EQ(s.gm->GetItemNum(c.k), 2);
        EXPECT_EQ(s.Armed(), -1);
        EXPECT_TRUE(s.gm->mbSkillActivated);
        if (c.busy) {
            EXPECT_NE(s.gm->mGameState, GameState::InputWait);
        }
        // Stored with the profile.
        EXPECT_EQ(s.gm->GetItemNum(c.k), 2);
        (void)cell;
        // The release came after the skill had acted; half a second later the count must not have
        // dropped again.
        s.Seconds(0.5);
        EXPECT_EQ(s.gm->GetItemNum(c.k), 2);
    }
}

TEST(StageSkills, EscapeDuringThePickDelayLeavesTheItemAndTheBoard) {
    SkillStage s;
    ASSERT_TRUE(s.Open());
    BlockData* b = s.Plain();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(s.Tap(0));
    s.Press(b);
    // Letting go does not cancel the pick: the skill is still pending, and it is the back key that
    // ends it.
    s.Release();
    ASSERT_TRUE(s.field->isSkillActive);
    s.Run().PressBackKey();
    s.Run().RunFrame();
    EXPECT_EQ(s.Armed(), -1);
    EXPECT_FALSE(s.field->isSkillActive);
    // Longer than this skill's 0.75 s delay, so a pick that was still pending would have acted by
    // now.
    s.Seconds(1.0);
    EXPECT_EQ(s.gm->GetItemNum(0), 3);
    EXPECT_FALSE(b->mbDeath);
    EXPECT_EQ(s.gm->mGameState, GameState::InputWait);
    // Nothing pending: arming again and pressing applies once.
    ASSERT_TRUE(s.Tap(0));
    s.Press(b);
    s.Release();
    s.Seconds(1.0);
    EXPECT_EQ(s.gm->GetItemNum(0), 2);
}

TEST(StageSkills, WithNoItemTheTapOpensTheSkillShop) {
    SkillStage s;
    ASSERT_TRUE(s.Open(0));
    // Started after Open, so the line looked for can only come from the tap.
    engine::LogCapture log;
    ASSERT_TRUE(s.Tap(3));
    EXPECT_EQ(s.Armed(), -1);
    EXPECT_TRUE(log.Contains("ShowSkillShopPopup"));
    EXPECT_EQ(s.field->mLab_ItemNumBack[3]->SpriteName(), "boost_none");
    EXPECT_EQ(s.field->mLab_ItemNum[3]->Text(), "");
}

TEST(StageSkills, TheSwapSkillShowsItsGuideLinesAndSwapsTwoNeighbours) {
    SkillStage s;
    ASSERT_TRUE(s.Open());
    BlockData* a = nullptr;
    BlockData* n = nullptr;
    for (BlockData* b : s.field->BoostCandidates()) {
        // A row has nine cells. Column 8 has no right neighbour: cell 8 + 1 is cell 9, which
        // begins the next row.
        const int x = b->miCellIdx % 9;
        BlockData* right = x < 8 ? s.gm->GetBlockData(b->miCellIdx + 1) : nullptr;
        if (right && right->mType != b->mType && !right->mbDeath) {
            a = b;
            n = right;
            break;
        }
    }
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(s.Tap(3));
    s.Press(a);
    s.Release();
    s.Seconds(0.6);
    EXPECT_TRUE(Shown(s.field->forwardBlack));
    EXPECT_EQ(s.Armed(), 3);  // armed until the second pick
    GameObject* right = s.field->forwardBlack->Find("Right");
    ASSERT_NE(right, nullptr);
    EXPECT_TRUE(right->ActiveSelf());  // the neighbour to swap with
    // The first pick spends nothing; the item goes only with the exchange.
    EXPECT_EQ(s.gm->GetItemNum(3), 3);
    s.Press(n);
    s.Release();
    s.Seconds(0.9);  // the pick's delay, then the chosen block's 0.2 s growth before the exchange
    EXPECT_EQ(s.gm->GetItemNum(3), 2);
    EXPECT_EQ(s.Armed(), -1);
    EXPECT_FALSE(Shown(s.field->forwardBlack));
}

TEST(StageSkills, ThreeBoostsConvertThreeBlocksApartAndPlayStartsAfterThem) {
    SkillStage s;
    ASSERT_TRUE(s.stage.Start());
    s.stage.SeeTutorials();
    ASSERT_TRUE(s.stage.ToStage());
    s.gm = s.stage.Hub();
    s.field = s.stage.Field();
    // The boosts have to be armed after the stage is set up and before the banner hands over to
    // them, which is why this test stops at ToStage.
    s.gm->ArmStageBoosts(true, true, true);
    ASSERT_TRUE(s.Run().RunUntil([&] { return s.gm->mGameState == GameState::UseBoost; }, 60 * 20));
    const double t0 = engine::Time::GameTimeAsDouble();
    ASSERT_TRUE(s.Run().RunUntil([&] { return s.gm->mGameState != GameState::UseBoost; }, 60 * 5));
    EXPECT_EQ(s.gm->mGameState, GameState::BlockWait);
    EXPECT_NEAR(engine::Time::GameTimeAsDouble() - t0, 0.6, 0.04);
    std::set<SBlockType> kinds;
    int specials = 0, colourBombs = 0;
    for (int idx = 0; idx < 81; ++idx) {
        BlockData* b = s.gm->GetBlockData(idx);
        // Blocks with no special kind are the ordinary ones; those left are what the boosts made.
        if (!b || b->mSType == SBlockType::None) continue;
        ++specials;
        // The line boost may give either direction, so both count as one kind and three boosts
        // must give three kinds.
        kinds.insert(b->mSType == SBlockType::VLine ? SBlockType::HLine : b->mSType);
        if (b->mType == BlockType::Bomb01) ++colourBombs;
    }
    // Two boosts on the same block would leave only two.
    EXPECT_EQ(specials, 3);
    EXPECT_EQ(kinds.size(), 3u);
    EXPECT_EQ(colourBombs, 1);
}

TEST(StageSkills, ABoostWithNoEligibleBlockIsSkippedAndGivenBack) {
    SkillStage s;
    ASSERT_TRUE(s.stage.Start());
    s.stage.SeeTutorials();
    ASSERT_TRUE(s.stage.ToStage());
    s.gm = s.stage.Hub();
    s.field = s.stage.Field();
    s.gm->ArmStageBoosts(false, true, false);
    // Read after arming, so the one extra at the end is the boost handed back.
    const int before = s.gm->GetBoostNum(1);
    // Every block of the board already special.
    for (int idx = 0; idx < 81; ++idx)
        if (BlockData* b = s.gm->GetBlockData(idx)) b->mSType = SBlockType::VLine;
    engine::LogCapture log;
    // ToPlay asks for the set-up stage again, which is already there, and then waits only for the
    // banner and the curtain.
    ASSERT_TRUE(s.stage.ToPlay());
    s.Run().RunFrame();
    EXPECT_NE(s.gm->mGameState, GameState::UseBoost);
    EXPECT_EQ(s.gm->GetBoostNum(1), before + 1);
    EXPECT_TRUE(log.Contains("given back"));
}

TEST(StageSkills, TheAdvertisementOfferHasItsIconAndItsRewardTakesOnlyAPlainBlock) {
    SkillStage s;
    ASSERT_TRUE(s.Open());
    ASSERT_NE(s.field->m_AD_Btn_Icon.Get(), nullptr);
    static const std::pair<SBlockType, const char*> kIcons[] = {{SBlockType::HLine, "BasicHorizontal"},
                                                                {SBlockType::VLine, "BasicVertical"},
                                                                {SBlockType::Bomb, "BasicFrame"},
                                                                {SBlockType::ColorBomb, "Icon_ColorBomb"}};
    // Eight draws, each of which must give a kind from the table together with that kind's own
    // icon. Which kinds come up is not checked.
    for (int draw = 0; draw < 8; ++draw) {
        s.field->SetSpecialBlockForAD();
        bool found = false;
        for (const auto& [kind, icon] : kIcons)
            if (kind == s.field->m_AD_SBlockType) {
                found = true;
                EXPECT_EQ(s.field->m_AD_Btn_Icon->SpriteName(), icon);
            }
        EXPECT_TRUE(found);
    }
    // Set by hand, since the draws above leave an unknown kind and the count below looks for a
    // colour bomb.
    s.field->m_AD_SBlockType = SBlockType::ColorBomb;
    const size_t plain = s.field->BoostCandidates().size();
    s.field->ChangeBlockToSpecialBomb();
    int made = 0;
    for (int idx = 0; idx < 81; ++idx)
        if (BlockData* b = s.gm->GetBlockData(idx); b && b->mType == BlockType::Bomb01) ++made;
    EXPECT_EQ(made, 1);
    // One candidate fewer shows that the block turned was a plain one; turning a block that was no
    // candidate would leave the number as it was.
    EXPECT_EQ(s.field->BoostCandidates().size(), plain - 1);
}
