// The gimmick demonstrations of the stage tutorials: per stage what the board shows at fixed moments of
// a pass (each writes build/shots/tutorial_N.png), the movers' ends, the first start of a shipped
// gimmick stage, and every tutorial stage having its script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "StageRun.h"
#include "TutorialOn.h"
#include "engine/Log.h"
#include "game/core/VoiceManager.h"
#include "game/ingame/HideEffect.h"
#include "game/tutorial/TutorialScripts.h"
#include "platform/Audio.h"
#include "ui/UISprite.h"

using namespace tutorialtest;

namespace {

using Check = std::function<void(TutorialOn&)>;

// The board is five by five with cells numbered row by row from 0 at the top left, so 7, 12 and 17
// lie in one column and 20 to 24 form the bottom row. Cell c must lie in 0 to 24; the index is not
// checked.
std::string Front(TutorialOn& t, int c) {
    return t.ui->mListCell[size_t(c)].frontTile->SpriteName();
}
std::string Back(TutorialOn& t, int c) {
    return t.ui->mListCell[size_t(c)].backTile->SpriteName();
}
// The picture of the widget with a picture standing on cell c ("" for none).
std::string On(TutorialOn& t, int c) {
    // Widgets move, so this asks who stands on a cell now, while t.Block(n) follows widget n
    // wherever it goes. The original blocks are searched before the new ones and the first hit
    // wins; hidden widgets and those without a picture are skipped.
    for (auto* list : {&t.ui->mListBlock, &t.ui->mListNewBlock})
        for (auto& b : *list)
            if (b.obj->ActiveSelf() && !Picture(b).empty() && t.CellOf(b) == c) return Picture(b);
    return "";
}
// The door's fill is 1 when shut and 0 when open. Without a door the result is -1, outside that
// range, so it cannot pass for either state.
float Fill(TutorialOn& t, int c) {
    GameObject* door = t.ui->mListCell[size_t(c)].cave->Find("Door");
    return door ? door->GetComponent<engine::ui::UISprite>()->fillAmount : -1.0f;
}
std::string VoiceClip() {
    VoiceManager* voice = VoiceManager::Instance();
    // Any missing link gives an empty path, so a caller's check fails with a message instead of
    // crashing.
    if (!voice || !voice->oAudioSource || !voice->oAudioSource->Clip()) return "";
    return voice->oAudioSource->Clip()->Path();
}
// Every effect of the pass so far stands on one of `cells`, and each of them has one.
void EffectsOn(TutorialOn& t, std::vector<int> cells) {
    // Compares both ways: no effect outside `cells`, then no cell without one. It is no count, so
    // two effects on the same cell pass.
    std::vector<int> seen;
    for (auto& e : t.ui->m_listHideEffect) {
        if (!e) continue;
        // Stays -1 for an effect more than 0.01 from every cell centre; no list contains -1, so a
        // stray effect fails the first check.
        int at = -1;
        for (int c = 0; c < 25; ++c)
            if ((e->GetGameObject()->WorldPosition() - t.CellWorld(c)).Magnitude() < 0.01f) at = c;
        EXPECT_NE(std::find(cells.begin(), cells.end(), at), cells.end()) << "an effect on cell " << at;
        seen.push_back(at);
    }
    // The other direction: without it, a pass that made no effects at all would succeed.
    for (int c : cells)
        EXPECT_NE(std::find(seen.begin(), seen.end(), c), seen.end()) << "no effect on cell " << c;
}

// One moment of a pass: `at` seconds after its start, what the board shows.
struct Moment {
    // Seconds from the start of the pass, not from the opening of the popup.
    double at;
    const char* what;
    Check check;
};
struct Demo {
    int stage;
    // May fall anywhere among the moments; Play sorts it into place.
    double shotAt;  // the moment of the screenshot
    std::vector<Moment> moments;
};

void Play(const Demo& d) {
    SCOPED_TRACE("stage " + std::to_string(d.stage));
    // Made before the tutorial opens, so that messages written during the opening are caught as
    // well as those of the pass.
    engine::LogCapture log;
    TutorialOn t;
    ASSERT_TRUE(t.Open(d.stage));
    // Times of the moments count from here, the start of pass 1.
    t.ToPass(1);
    std::vector<Moment> moments = d.moments;
    // The screenshot is added as one more moment of a copied list, so it is taken in time order
    // without a special case in the loop.
    moments.push_back(
        {d.shotAt, "the screenshot", [&](TutorialOn& on) {
             EXPECT_TRUE(on.stage.run->SaveScreenshot(Shot("tutorial_" + std::to_string(d.stage) + ".png")));
         }});
    // Stage 11 lists 0.9 and 1.05 with the shot at 1.1, and stage 75 has its shot between 1.3 and
    // 2.45. A stable sort also keeps moments of equal time in their listed order, the shot last.
    std::stable_sort(moments.begin(), moments.end(),
                     [](const Moment& a, const Moment& b) { return a.at < b.at; });
    double now = 0.0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(std::string(m.what) + " at " + std::to_string(m.at) + " s");
        // Runs only the difference: stage 8 runs 0.9 s, then 0.1 s to its shot at 1.0, then 1.0 s
        // to the check at 2.0.
        if (m.at > now) t.Seconds(m.at - now);
        // Counts planned time only. Frames that a check runs itself, as stage 237 does at 2.0 s,
        // are not included, so the later moments of that demo come later by as many frames.
        now = std::max(now, m.at);
        m.check(t);
    }
    EXPECT_FALSE(log.Contains("TutorialPopup:")) << "a step named something the popup does not know";
}

}  // namespace

TEST(TutorialGimmicks, EveryTutorialStageHasItsScriptAndItsVoice) {
    StageRun stage(5);
    ASSERT_TRUE(stage.Start());
    ASSERT_TRUE(stage.ToStage());
    const auto& stored = stage.Hub()->arrTutorialStageIndex;
    // Sorted as a copy, because the comparison with TutorialScriptStages() depends on order and
    // the hub's own array must stay as it is.
    std::vector<int> listed(stored.begin(), stored.end());
    // A new tutorial stage changes this count and needs a script, and it needs an entry in
    // `silent` if it has no voice.
    ASSERT_EQ(listed.size(), 20u);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(TutorialScriptStages(), listed);
    const std::vector<int> silent = {8, 9, 10, 17, 54};
    for (int n : listed) {
        SCOPED_TRACE("stage " + std::to_string(n));
        const TutorialScript* s = FindTutorialScript(n);
        ASSERT_NE(s, nullptr);
        const bool quiet = std::find(silent.begin(), silent.end(), n) != silent.end();
        // Stage 11 must name "Voice_Tutorial_11", while stage 8, being in the silent list, must
        // have an empty name.
        EXPECT_EQ(s->voice, quiet ? "" : "Voice_Tutorial_" + std::to_string(n));
        EXPECT_GT(s->Length(), 0.0f);
        // A step later than the length would lie outside the pass it belongs to.
        for (const TutorialStep& step : s->steps) EXPECT_LE(step.at, s->Length());
    }
}

TEST(TutorialGimmicks, BlockersAndTilesAtFixedMomentsOfAPass) {
    const std::vector<Demo> demos = {
        {8,
         1.0,
         {{0.9, "the blue match and the blockers beside it cleared, the swapped blocker among them",
           [](TutorialOn& t) {
               // Widget 12 was swapped onto cell 13 and keeps its number there even after its
               // picture is cleared. That is why the widgets are asked by number here and the
               // effects by cell.
               EXPECT_EQ(t.CellOf(t.Block(12)), 13);
               for (int b : {6, 7, 10, 11, 12, 13}) EXPECT_EQ(Picture(t.Block(b)), "") << b;
               // Cells 10, 11 and 12 are the match; 6, 7 and 13 are the blockers beside it.
               EffectsOn(t, {10, 11, 12, 6, 7, 13});
           }},
          {2.0, "the blockers above fell like blocks",
           [](TutorialOn& t) {
               // Asked by cell now, since the widgets that fell in carry other numbers than the
               // cells they reached.
               EXPECT_EQ(On(t, 11), "DisBlock");
               EXPECT_EQ(On(t, 12), "DisBlock");
               EXPECT_EQ(On(t, 13), "DisBlock");
               EXPECT_EQ(On(t, 8), "DisBlock");
               EXPECT_EQ(On(t, 10), "Green");
           }}}},
        {11,
         1.1,
         {{0.9, "the ice still on",
           [](TutorialOn& t) {
               // Ice is the cell's front tile, not the block's picture, so it is read through
               // Front. This check and the next lie only 0.15 s apart to pin down when it breaks.
               for (int c : {7, 12, 17}) EXPECT_EQ(Front(t, c), "IceLv1") << c;
           }},
          {1.05, "the ice broken under the match; the burst of block 10 on cell 11",
           [](TutorialOn& t) {
               for (int c : {7, 12, 17}) EXPECT_EQ(Front(t, c), "") << c;
               // Effects fill two neighbouring columns, 6, 11, 16 and 7, 12, 17; the second is the
               // one that held the ice.
               EffectsOn(t, {6, 11, 16, 7, 12, 17});
               EXPECT_EQ(On(t, 10), "Yellow");
           }}}},
        {17,
         1.5,
         {{0.9, "two slates cleared as blocks, the third kept",
           [](TutorialOn& t) {
               EXPECT_EQ(Picture(t.Block(12)), "");
               EXPECT_EQ(Picture(t.Block(13)), "");
               // The third slate must still show its picture: the slates clear as part of a match,
               // not by standing next to one.
               EXPECT_EQ(Picture(t.Block(11)), "FSlateLv1");
           }},
          {2.0, "the blocks above fell into the slates' cells",
           [](TutorialOn& t) {
               EXPECT_EQ(On(t, 12), "Blue");
               EXPECT_EQ(On(t, 13), "Green");
               EXPECT_EQ(On(t, 9), "Yellow");
           }}}},
        {38,
         2.4,
         {{0.95, "the jewel after the first move",
           [](TutorialOn& t) {
               // All 25 cells are checked, so a jewel spreading to any other cell fails as well as
               // one missing from the column.
               for (int c = 0; c < 25; ++c)
                   EXPECT_EQ(Back(t, c), c == 7 || c == 12 || c == 17 ? "JewelTile" : "") << c;
           }},
          {2.2, "the jewel after the second move",
           [](TutorialOn& t) {
               for (int c = 0; c < 25; ++c)
                   EXPECT_EQ(Back(t, c),
                             c == 7 || c == 12 || c == 16 || c == 17 || c == 18 ? "JewelTile" : "")
                       << c;
               // Cell 17 lies in both the column 7, 12, 17 and the row 16, 17, 18, so the two
               // groups of three give five cells.
               EffectsOn(t, {7, 12, 17, 16, 18});
           }},
          {3.0, "new block 17 on cell 12 makes no match",
           [](TutorialOn& t) {
               EXPECT_EQ(On(t, 12), "Green");
               // With no green on either side, the green block on cell 12 cannot form a row of
               // three.
               EXPECT_NE(On(t, 11), "Green");
               EXPECT_NE(On(t, 13), "Green");
           }}}},
        {115,
         1.3,
         {{0.9, "three unlit torches",
           [](TutorialOn& t) {
               // An unlit torch is a block's picture and a lit one is a separate object of the
               // cell, so both sides are checked before and after the change.
               for (int c : {7, 12, 17}) {
                   EXPECT_EQ(Picture(t.Block(c)), "Torch_Off");
                   EXPECT_FALSE(t.ui->mListCell[size_t(c)].torch->ActiveSelf());
               }
           }},
          {1.05, "the torches lit",
           [](TutorialOn& t) {
               for (int c : {7, 12, 17}) {
                   EXPECT_EQ(Picture(t.Block(c)), "");
                   EXPECT_TRUE(t.ui->mListCell[size_t(c)].torch->ActiveSelf());
                   EXPECT_EQ(Front(t, c), "");
               }
           }}}},
        {202,
         1.85,
         {{0.9, "the purple blocker broken by the purple match",
           [](TutorialOn& t) {
               // Widget 7 is cleared while the yellow blocker right below it stands: only a match
               // of its own colour breaks a coloured blocker.
               EXPECT_EQ(Picture(t.Block(7)), "");
               EXPECT_EQ(Picture(t.Block(12)), "DisBlock_Yellow");
           }},
          {3.2, "the yellow blocker broken by the cascade, the red one standing",
           [](TutorialOn& t) {
               EXPECT_EQ(Picture(t.Block(12)), "");
               // Read by cell 17, the last of the column; neither the purple match nor the yellow
               // cascade may touch it.
               EXPECT_EQ(On(t, 17), "DisBlock_Red");
               EXPECT_EQ(On(t, 7), "Purple");
           }}}},
    };
    // Each Play opens its own tutorial, and a failed ASSERT inside it leaves only that call, so
    // the remaining demos still run.
    for (const Demo& d : demos) Play(d);
}

TEST(TutorialGimmicks, CollectiblesAtFixedMomentsOfAPass) {
    const std::vector<Demo> demos = {
        {75,
         1.5,
         {{1.3, "two compasses freed and growing, the third still frozen",
           [](TutorialOn& t) {
               EXPECT_EQ(Front(t, 7), "");
               EXPECT_EQ(Front(t, 12), "");
               EXPECT_EQ(Front(t, 17), "IceLv1");
               // A freed compass grows at once, while the frozen one must stay at scale 1; the ice
               // alone decides which of them moves.
               EXPECT_GT(t.Block(7).obj->LocalScale().x, 1.1f);
               EXPECT_NEAR(t.Block(17).obj->LocalScale().x, 1.0f, 1e-4f);
           }},
          {2.45, "the third freed by the cascade",
           [](TutorialOn& t) {
               EXPECT_EQ(Front(t, 17), "");
               // Freed only shortly before, so the limit sits just above 1: enough to show that
               // growth has begun.
               EXPECT_GT(t.Block(17).obj->LocalScale().x, 1.005f);
               // Still showing at 2.45 s and gone at 2.7 s, which brackets the end of its flight.
               EXPECT_TRUE(t.Block(7).obj->ActiveSelf());
           }},
          {2.7, "the first two collected after 1 s of growth and 0.8 s of flight",
           [](TutorialOn& t) {
               // Growth and flight take 1.8 s together, so these two must have been freed by 0.9 s
               // of the pass.
               EXPECT_FALSE(t.Block(7).obj->ActiveSelf());
               EXPECT_FALSE(t.Block(12).obj->ActiveSelf());
               // A collected widget is hidden and already back at scale 1 and depth 7, so no
               // enlargement is left over for its next use.
               EXPECT_NEAR(t.Block(7).obj->LocalScale().x, 1.0f, 1e-4f);
               EXPECT_EQ(t.Block(7).imgBlock->depth, 7);
           }},
          {4.7, "all three collected",
           [](TutorialOn& t) {
               for (int b : {7, 12, 17}) EXPECT_FALSE(t.Block(b).obj->ActiveSelf()) << b;
               EXPECT_EQ(On(t, 2), "Green");
               EXPECT_EQ(On(t, 7), "Blue");
           }}}},
        {81,
         3.6,
         {{1.0, "two letters unlocked",
           [](TutorialOn& t) {
               // A letter goes from Letter_Lock to Letter_Unlock to Letter_Open. The one of widget
               // 11 runs a step behind the other two through the whole pass.
               EXPECT_EQ(Picture(t.Block(11)), "Letter_Lock");
               EXPECT_EQ(Picture(t.Block(12)), "Letter_Unlock");
               EXPECT_EQ(Picture(t.Block(13)), "Letter_Unlock");
           }},
          {3.4, "the unlocked ones open and float off, the third unlocked",
           [](TutorialOn& t) {
               EXPECT_EQ(Picture(t.Block(12)), "Letter_Open");
               EXPECT_EQ(Picture(t.Block(11)), "Letter_Unlock");
           }},
          {5.8, "the letter on cell 11 unlocked and still there",
           [](TutorialOn& t) {
               // The third letter never gets past unlocked in this pass, so it is still on its
               // cell while the two opened ones are hidden.
               EXPECT_EQ(On(t, 11), "Letter_Unlock");
               EXPECT_FALSE(t.Block(12).obj->ActiveSelf());
               EXPECT_FALSE(t.Block(13).obj->ActiveSelf());
           }},
          {5.9, "the next pass: three locked letters again",
           [](TutorialOn& t) {
               // Only 0.1 s after the check above, so the new pass begins between them and must
               // restore all three, including those hidden before.
               for (int c : {11, 12, 13}) EXPECT_EQ(On(t, c), "Letter_Lock") << c;
           }}}},
        {180,
         4.5,
         {{1.1, "two bars out of the box",
           [](TutorialOn& t) {
               // The box hangs on cell 6 and holds six bars as children; each has a flying
               // counterpart in mListGold with the same number. Bars 0 and 1 have left, so every k
               // shows in exactly one of the two places.
               GameObject* box = t.ui->mListCell[6].goldBar.Get();
               for (size_t k = 0; k < 6; ++k) {
                   EXPECT_EQ(box->Child(k)->ActiveSelf(), k >= 2) << k;
                   EXPECT_EQ(t.ui->mListGold[k]->ActiveSelf(), k < 2) << k;
               }
           }},
          {4.3, "six bars out, the box's quarters kept",
           [](TutorialOn& t) {
               GameObject* box = t.ui->mListCell[6].goldBar.Get();
               for (size_t k = 0; k < 6; ++k) EXPECT_FALSE(box->Child(k)->ActiveSelf()) << k;
               // Only the last four are checked in flight: bars 0 and 1 were already out at 1.1 s,
               // more than three seconds earlier.
               for (size_t k = 2; k < 6; ++k) EXPECT_TRUE(t.ui->mListGold[k]->ActiveSelf()) << k;
               // The box's front tiles stay although all its bars are gone.
               EXPECT_EQ(Front(t, 6), "GoldBar_Box_UL");
               EXPECT_EQ(Front(t, 12), "GoldBar_Box");
           }},
          {6.7, "the next pass: the box full again, no bar flying",
           [](TutorialOn& t) {
               // Both sides are reset together; a bar left visible in mListGold would show twice,
               // in the box and in the air.
               GameObject* box = t.ui->mListCell[6].goldBar.Get();
               for (size_t k = 0; k < 6; ++k) {
                   EXPECT_TRUE(box->Child(k)->ActiveSelf()) << k;
                   EXPECT_FALSE(t.ui->mListGold[k]->ActiveSelf()) << k;
               }
           }}}},
        {273,
         1.3,
         {{1.1, "three bags open, three coins out",
           [](TutorialOn& t) {
               for (int c : {7, 12, 17}) EXPECT_EQ(Picture(t.Block(c)), "Bag_Open") << c;
               for (auto& coin : t.ui->mListCoin) EXPECT_TRUE(coin->ActiveSelf());
           }},
          {1.8, "the bags closed again",
           [](TutorialOn& t) {
               // A bag closes again and stays on its cell, so a later match can open the same one,
               // unlike the letters, which are used up.
               for (int c : {7, 12, 17}) EXPECT_EQ(Picture(t.Block(c)), "Bag_Close") << c;
           }},
          {3.1, "the second match opens only the bags of cells 12 and 17",
           [](TutorialOn& t) {
               EXPECT_EQ(Picture(t.Block(7)), "Bag_Close");
               EXPECT_EQ(Picture(t.Block(12)), "Bag_Open");
               EXPECT_EQ(Picture(t.Block(17)), "Bag_Open");
               // Coin k belongs to the bag of cell 7, 12 or 17 in that order: the bag of cell 7
               // stays shut, so coin 0 stays hidden.
               EXPECT_FALSE(t.ui->mListCoin[0]->ActiveSelf());
               EXPECT_TRUE(t.ui->mListCoin[1]->ActiveSelf());
               EXPECT_TRUE(t.ui->mListCoin[2]->ActiveSelf());
           }},
          {4.6, "the next pass cut the flights short: the coins hidden at scale 1",
           [](TutorialOn& t) {
               // The pass number shows that the restart really came before this check, so hidden
               // coins are the work of the reset and not of a finished flight.
               EXPECT_EQ(t.ui->Passes(), 2);
               for (auto& coin : t.ui->mListCoin) {
                   EXPECT_FALSE(coin->ActiveSelf());
                   EXPECT_NEAR(coin->LocalScale().x, 1.0f, 1e-4f);
               }
           }},
          {5.0, "and they stay so",
           [](TutorialOn& t) {
               // Looks again 0.4 s later, because a flight that outlived the restart could still
               // change the coins after the reset.
               for (auto& coin : t.ui->mListCoin) EXPECT_FALSE(coin->ActiveSelf());
           }},
          {5.7, "the next pass's coins rise from scale 1 again",
           [](TutorialOn& t) {
               for (auto& coin : t.ui->mListCoin) {
                   EXPECT_TRUE(coin->ActiveSelf());
                   // Coins grow as they rise. A scale still below 1.5 shows that the growth began
                   // at 1 and not at the size the cut flight had reached.
                   EXPECT_LT(coin->LocalScale().x, 1.5f);
                   EXPECT_NEAR(coin->GetComponent<engine::ui::UISprite>()->Alpha(), 1.0f, 1e-4f);
               }
           }}}},
    };
    for (const Demo& d : demos) Play(d);
}

TEST(TutorialGimmicks, GoalPaintingAndCaveAtFixedMomentsOfAPass) {
    const std::vector<Demo> demos = {
        {47,
         2.2,
         {{0.1, "the goal marks of the bottom row",
           [](TutorialOn& t) {
               // Goal marks belong on cells 20 to 24 and nowhere else, so every cell is checked.
               for (int c = 0; c < 25; ++c)
                   EXPECT_EQ(t.ui->mListCell[size_t(c)].goalTile->ActiveSelf(), c >= 20) << c;
           }},
          {1.72, "the artifact fell into the goal row",
           [](TutorialOn& t) { EXPECT_EQ(On(t, 22), "Artifact_A"); }},
          {4.2, "collected: enlarged over cell 12, drawn over the blocks",
           [](TutorialOn& t) {
               // Widget 7 has fallen to cell 22 and then come up to the middle; depth 8 puts it
               // above the usual 7 of a block.
               EXPECT_EQ(t.CellOf(t.Block(7)), 12);
               EXPECT_NEAR(t.Block(7).obj->LocalScale().x, 2.5f, 1e-3f);
               EXPECT_EQ(t.Block(7).imgBlock->depth, 8);
           }},
          {4.3, "the next pass: back at scale 1 and depth 7 on cell 7",
           [](TutorialOn& t) {
               // Position, scale and depth were all changed by the collecting, so each has to be
               // restored for the new pass.
               EXPECT_EQ(t.CellOf(t.Block(7)), 7);
               EXPECT_NEAR(t.Block(7).obj->LocalScale().x, 1.0f, 1e-4f);
               EXPECT_EQ(t.Block(7).imgBlock->depth, 7);
           }}}},
        {68,
         4.0,
         {{0.1, "dust on every cell, the frame on cell 12",
           [](TutorialOn& t) {
               for (int c = 0; c < 25; ++c) EXPECT_EQ(Back(t, c), "JewelDust_B") << c;
               // The frame belongs to cell 12 although the painting covers four cells: 12, 13, 17
               // and 18.
               EXPECT_TRUE(t.ui->mListCell[12].paintinig->ActiveSelf());
           }},
          {3.05, "no dust left under the painting",
           [](TutorialOn& t) {
               for (int c : {12, 13, 17, 18}) EXPECT_EQ(Back(t, c), "") << c;
               // A corner cell keeps its dust, so the clearing did not simply wipe the board.
               EXPECT_EQ(Back(t, 0), "JewelDust_B");
           }},
          {4.5, "the painting revealed, its cells left empty",
           [](TutorialOn& t) {
               // The revealed picture is an object of its own, separate from the frame on the
               // cell, so one must be hidden as the other shows.
               EXPECT_TRUE(t.ui->mPainting->ActiveSelf());
               EXPECT_FALSE(t.ui->mListCell[12].paintinig->ActiveSelf());
               EXPECT_NEAR(t.ui->mPainting->LocalScale().x, 1.5f, 0.01f);
               EXPECT_LT((t.ui->mPainting->WorldPosition() - t.CellWorld(12)).Magnitude(), 0.5f);
               const std::vector<bool> occupied = t.Occupied();
               for (int c : {11, 12, 13}) EXPECT_FALSE(occupied[size_t(c)]) << c;
           }}}},
        {237,
         2.2,
         {{0.9, "the open cave of cell 13 broke, the closed one beside the match stays",
           [](TutorialOn& t) {
               // Caves stand on cells 11, 12 and 13, and only the middle one starts shut. A match
               // breaks an open cave; a shut one beside it is unharmed and has to open first.
               EXPECT_FALSE(t.ui->mListCell[13].cave->ActiveSelf());
               EXPECT_TRUE(t.ui->mListCell[12].cave->ActiveSelf());
               EXPECT_TRUE(t.ui->mListCell[11].cave->ActiveSelf());
               // The block inside stays when its cave breaks.
               EXPECT_EQ(Picture(t.Block(13)), "Cave_Airplane");
               EXPECT_FLOAT_EQ(Fill(t, 12), 1.0f);
           }},
          {2.0, "before the doors change",
           [](TutorialOn& t) {
               EXPECT_FLOAT_EQ(Fill(t, 12), 1.0f);
               EXPECT_FLOAT_EQ(Fill(t, 11), 0.0f);
               // Frame by frame: both doors start to move in the same frame.
               int opened = -1, closed = -1;
               // Steps single frames and notes the first in which each door has left its end
               // value, giving up after 30 frames.
               for (int f = 1; f <= 30 && (opened < 0 || closed < 0); ++f) {
                   t.stage.run->RunFrames(1);
                   if (opened < 0 && Fill(t, 12) < 1.0f) opened = f;
                   if (closed < 0 && Fill(t, 11) > 0.0f) closed = f;
               }
               // Needed beside the equality: if neither door moved, both would be -1 and compare
               // equal.
               EXPECT_GT(opened, 0);
               EXPECT_EQ(opened, closed);
           }},
          {3.95, "the now open cave of cell 12 broke on the second move",
           [](TutorialOn& t) {
               EXPECT_FALSE(t.ui->mListCell[12].cave->ActiveSelf());
               // Door 11 went the opposite way to door 12 and is shut now, so the second move
               // cannot break that cave.
               EXPECT_NEAR(Fill(t, 11), 1.0f, 1e-3f);
           }},
          {5.5, "only the door of cell 11 moved between the second and third moves",
           [](TutorialOn& t) { EXPECT_NEAR(Fill(t, 11), 0.0f, 1e-3f); }},
          {6.9, "the last cave broke",
           [](TutorialOn& t) { EXPECT_FALSE(t.ui->mListCell[11].cave->ActiveSelf()); }},
          {9.35, "the next pass: three caves, the middle one shut",
           [](TutorialOn& t) {
               // Cave objects and door fills are reset separately: all three caves are back, with
               // fills 0, 1 and 0 from left to right.
               for (int c : {11, 12, 13}) EXPECT_TRUE(t.ui->mListCell[size_t(c)].cave->ActiveSelf()) << c;
               EXPECT_FLOAT_EQ(Fill(t, 12), 1.0f);
               EXPECT_FLOAT_EQ(Fill(t, 11), 0.0f);
               EXPECT_FLOAT_EQ(Fill(t, 13), 0.0f);
           }}}},
    };
    for (const Demo& d : demos) Play(d);
}

// A swap of a new block's 0.2 s world move with a block's 0.3 s local move: both land on their cells and
// the finger fades once the longer one has.
TEST(TutorialGimmicks, MixedMovesOfTwoLengthsLandOnTheirCells) {
    struct Case {
        int stage;
        double at;  // the swap's offset
        // In the first case new block 22 goes to cell 7 while block 2 goes to cell 2; in the
        // third, new block 24 goes to cell 14 and block 14 to cell 9.
        int newBlock, newCell, block, cell;
    } cases[] = {{81, 3.0, 22, 7, 2, 2}, {237, 3.45, 22, 7, 2, 2}, {237, 6.4, 24, 14, 14, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " at " + std::to_string(c.at));
        TutorialOn t;
        ASSERT_TRUE(t.Open(c.stage));
        t.ToPass(1);
        // 0.25 s lies between the two lengths. For a swap at 3.0 s the new block landed at 3.2 s,
        // and the other is due at 3.3 s.
        t.Seconds(c.at + 0.25);
        EXPECT_LT((t.ui->mListNewBlock[size_t(c.newBlock)].obj->WorldPosition() - t.CellWorld(c.newCell))
                      .Magnitude(),
                  0.01f);
        EXPECT_NE(t.CellOf(t.Block(c.block)), c.cell);  // still on its way
        // The finger hangs on the block with the longer move and must stay fully opaque while that
        // block is travelling.
        auto* finger = t.Block(c.block).finger->GetComponent<engine::ui::UISprite>();
        EXPECT_TRUE(t.Block(c.block).finger->ActiveSelf());
        EXPECT_NEAR(finger->Alpha(), 1.0f, 1e-4f);
        // Now 0.35 s after the swap began, so the longer move is over and the fade has had 0.05 s
        // to begin.
        t.Seconds(0.1);
        EXPECT_EQ(t.CellOf(t.Block(c.block)), c.cell);
        EXPECT_LT(finger->Alpha(), 1.0f);
    }
}

TEST(TutorialGimmicks, TheFirstStartOfAShippedGimmickStageShowsItsTutorial) {
    // One stage without a voice and one with; only the second goes through the voice check below.
    for (int n : {8, 47}) {
        SCOPED_TRACE("stage " + std::to_string(n));
        StageRun stage(n);
        ASSERT_TRUE(stage.Start());
        ASSERT_TRUE(stage.ToStage());
        // The mission must not show before the tutorial is closed; the same flag is expected to be
        // true after the click on the check button.
        EXPECT_FALSE(stage.Field()->bShowMission);
        TutorialPopupUI* ui = stage.ToTutorial();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(stage.Hub()->miStageNo, n);
        const TutorialScript* script = FindTutorialScript(n);
        ASSERT_NE(script, nullptr);
        // A block's picture compared with the script proves that the popup shows this stage's
        // board and not another's.
        EXPECT_EQ(Picture(ui->mListBlock[7]), script->blocks[7]);
        if (n == 47) {
            EXPECT_NE(VoiceClip().find("Tutorial_47"), std::string::npos) << VoiceClip();
            stage.run.RunSeconds(1.0);
            EXPECT_TRUE(ui->mListCell[22].goalTile->ActiveSelf());
        }
        ASSERT_TRUE(stage.run->Click(ui->GetGameObject()->Find("Popup/BtnCheck")));
        stage.run->RunFrames(2);
        EXPECT_TRUE(stage.Field()->bShowMission);
    }
}

// The stages not shipped yet, shown by number on a shipped stage's screen: each its own board and voice,
// and a close in the middle of a fall leaves no widget moving.
TEST(TutorialGimmicks, EachUnshippedStageShowsItsOwnDemonstrationAndACloseMidFallStopsEveryWidget) {
    const struct {
        int stage;
        double fall;  // a moment inside a fall of its pass
    } cases[] = {{68, 1.35}, {75, 1.8},  {81, 1.7},  {115, 1.5},
                 {180, 3.2}, {202, 1.2}, {237, 1.7}, {273, 1.3}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        TutorialOn t;
        ASSERT_TRUE(t.Open(c.stage));
        const TutorialScript* script = FindTutorialScript(c.stage);
        ASSERT_NE(script, nullptr);
        EXPECT_NE(VoiceClip().find("Tutorial_" + std::to_string(c.stage)), std::string::npos) << VoiceClip();
        // Checked before the pass is advanced, while the board still has its starting layout;
        // later the blocks change cells and pictures.
        for (int b = 0; b < 25; ++b) EXPECT_EQ(Picture(t.Block(b)), script->blocks[size_t(b)]) << b;
        t.ToPass(1);
        t.Seconds(c.fall);
        // Collects values in a fixed order, so two results can be compared directly. Blocks give
        // position and scale because they also grow; bars and coins give their position only.
        auto where = [&] {
            std::vector<Vector3> out;
            for (auto* list : {&t.ui->mListBlock, &t.ui->mListNewBlock})
                for (auto& b : *list) {
                    out.push_back(b.obj->WorldPosition());
                    out.push_back(b.obj->LocalScale());
                }
            for (auto* list : {&t.ui->mListGold, &t.ui->mListCoin})
                for (auto& o : *list) out.push_back(o->WorldPosition());
            return out;
        };
        const std::vector<Vector3> before = where();
        t.stage.run->RunFrames(1);
        // Without this, a moment at which the board rests would make the final comparison succeed
        // for no reason.
        EXPECT_NE(where(), before) << "nothing moving at the chosen moment";
        t.ui->ClickCloseButton();
        // Taken right after the close with no frame in between, so any move that outlives the
        // popup shows up as a difference during the following second.
        const std::vector<Vector3> closed = where();
        t.Seconds(1.0);
        EXPECT_EQ(where(), closed);
    }
}
