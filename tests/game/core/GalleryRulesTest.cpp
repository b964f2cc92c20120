// The gallery's rules on the profile: charging one block at a time and all at once, the chapter gate
// of the unveils, the catch-up when the chapter rises, the top level, and the guards of the counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/EncryptedPlayerPrefs.h"
#include "game/data/TableReader.h"

namespace {

using Prefs = EncryptedPlayerPrefs;

struct GalleryRules : testsupport::ProfileFixture {
    GameManager* gm = nullptr;
    void SetUp() override {
        GameManager& g = Start();
        gm = &g;
        engine::GameObject::Create("TableReader")->AddComponent<TableReader>();
        eng->RunFrame();
        gm->LoadPictureIsNew();
        // Counts 10 and 30 for levels 1 and 2, 5 after; every picture in chapter 1 unless a case says.
        for (int k = 0; k < 18; ++k) {
            gm->LevelToCount[k] = k == 1 ? 10 : k == 2 ? 30 : 5;
            gm->Picture_Chapter[k] = 1;
        }
        gm->SetInt_ChapterNumber(1);
    }
    // What the gallery's charging does with a backlog: blocks one per step until `skipAfter` steps
    // (then the rest at once); each gained level runs the unveil step.
    struct Result {
        int levelUps = 0;  // level-ups with sound (one-block steps)
        std::vector<int> earned, unveiled, held;
        int steps = 0;
    };
    Result Charge(int skipAfter = -1) {
        Result r;
        auto unveil = [&](int picture) {
            gm->GalleryMarkEarned(picture);
            (gm->GalleryUnveilEarned() ? r.unveiled : r.held).push_back(picture);
            r.earned.push_back(picture);
        };
        while (gm->Plus_DisBlock > 0 && !gm->GalleryAtTop()) {
            ++r.steps;
            if (skipAfter >= 0 && r.steps > skipAfter) {
                for (int picture : gm->GallerySkipCharge()) unveil(picture);
                break;
            }
            if (gm->GalleryChargeBlock()) {
                ++r.levelUps;
                unveil(gm->PictureLevel);
            }
        }
        if (gm->GalleryAtTop()) gm->GalleryDropBacklogAtTop();
        return r;
    }
};

TEST_F(GalleryRules, ChargingCases) {
    struct Case {
        const char* name;
        int plus, skipAfter, chapterOfPicture1;
        int level, charged, levelUps, pastLevel;
        std::vector<int> unveiled, held;
    };
    const Case cases[] = {
        {"nothing pending", 0, -1, 1, 1, 0, 0, 1, {}, {}},
        {"25 blocks one by one", 25, -1, 1, 2, 15, 1, 2, {1}, {}},
        {"25 blocks skipped after the first", 25, 1, 1, 2, 15, 0, 2, {1}, {}},
        {"skipped at once", 25, 0, 1, 2, 15, 0, 2, {1}, {}},
        {"exactly a level", 10, -1, 1, 2, 0, 1, 2, {1}, {}},
        {"two levels skipped", 44, 0, 1, 3, 4, 0, 3, {1, 2}, {}},
        {"a gated level", 25, -1, 2, 2, 15, 1, 1, {}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm->NowLevel = 1;
        gm->PictureLevel = 0;
        gm->PastLevel = 1;
        gm->PicturePastLevel = 0;
        gm->DisBlockPastBlock = 0;
        gm->Plus_DisBlock = c.plus;
        gm->Picture_Chapter[1] = c.chapterOfPicture1;
        gm->SaveDisBlockNowLevel();
        gm->SaveDisBlockPastLevell();
        gm->SaveDisBlockPastBlock();
        gm->SavePlusDisBlock();
        for (int k = 1; k < 18; ++k) gm->SavePictureIsNewData(0, k);
        const Result r = Charge(c.skipAfter);
        EXPECT_EQ(gm->NowLevel, c.level);
        EXPECT_EQ(gm->PictureLevel, c.level - 1);
        EXPECT_EQ(gm->DisBlockPastBlock, c.charged);
        EXPECT_EQ(gm->Plus_DisBlock, 0);
        EXPECT_EQ(r.levelUps, c.levelUps);
        EXPECT_EQ(gm->PastLevel, c.pastLevel);
        EXPECT_EQ(gm->PicturePastLevel, c.pastLevel - 1);
        EXPECT_EQ(r.unveiled, c.unveiled);
        EXPECT_EQ(r.held, c.held);
        // Earned pictures carry the new mark and today's date, held ones too.
        for (int p : r.earned) {
            EXPECT_EQ(gm->PictureA.at(p), 1) << p;
            EXPECT_EQ(gm->SaveJsonData().at(p), gm->NowDateTime_YYYYMMDD()) << p;
        }
        // Stored as it stands.
        EXPECT_EQ(Prefs::GetInt("DisBlockNowLevel"), c.level);
        EXPECT_EQ(Prefs::GetInt("DisBlockPastBlock"), c.charged);
        EXPECT_EQ(Prefs::GetInt("Plus_DisBlockSave"), 0);
        EXPECT_EQ(Prefs::GetInt("DisBlockPastLevel"), c.pastLevel);
        if (c.level < 18) {
            EXPECT_FLOAT_EQ(gm->GalleryFill(),
                            static_cast<float>(c.charged) / gm->GalleryLevelCount(c.level));
        }
    }
}

TEST_F(GalleryRules, AGatedPictureIsUnveiledByTheCatchUpOnceTheChapterIsReached) {
    gm->NowLevel = 3;
    gm->PictureLevel = 2;
    gm->PastLevel = 1;
    gm->PicturePastLevel = 0;
    gm->Picture_Chapter[1] = 2;
    gm->Picture_Chapter[2] = 2;
    gm->SavePictureIsNewData(1, 1);
    gm->SavePictureIsNewData(1, 2);
    // Still below the chapter: nothing moves.
    EXPECT_FALSE(gm->GalleryGateOpen());
    const auto closed = gm->GalleryCatchUpStep();
    EXPECT_EQ(closed.replay, -1);
    EXPECT_FALSE(closed.more);
    EXPECT_EQ(gm->PastLevel, 1);
    // Chapter 2: one picture a step, each replaying the newest unveiled one while its reward waits.
    gm->SetInt_ChapterNumber(2);
    std::vector<int> replays;
    int steps = 0;
    for (bool more = true; more && steps < 40; ++steps) {
        const auto step = gm->GalleryCatchUpStep();
        replays.push_back(step.replay);
        more = step.more;
    }
    EXPECT_EQ(steps, 3);  // two widenings, then the step that ends the catch-up
    EXPECT_EQ(replays, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(gm->PastLevel, 3);
    EXPECT_EQ(gm->PicturePastLevel, 2);
    EXPECT_EQ(Prefs::GetInt("DisBlockPastLevel"), 3);
    // Once caught up every further step ends at once (no step without progress repeats).
    const auto done = gm->GalleryCatchUpStep();
    EXPECT_FALSE(done.more);
    EXPECT_EQ(gm->PastLevel, 3);
}

TEST_F(GalleryRules, AtTheTopPendingBlocksAreDroppedAndNothingCharges) {
    gm->NowLevel = 18;
    gm->PictureLevel = 17;
    gm->DisBlockPastBlock = 3;
    gm->Plus_DisBlock = 40;
    EXPECT_TRUE(gm->GalleryAtTop());
    EXPECT_FALSE(gm->GalleryChargeBlock());
    EXPECT_EQ(gm->Plus_DisBlock, 40);
    gm->GalleryDropBacklogAtTop();
    EXPECT_EQ(gm->Plus_DisBlock, 0);
    EXPECT_EQ(gm->DisBlockPastBlock, 0);
    EXPECT_EQ(Prefs::GetInt("Plus_DisBlockSave"), 0);
    EXPECT_FLOAT_EQ(gm->GalleryFill(), 1.0f);
    // A skip that reaches the top drops the rest too.
    gm->NowLevel = 16;
    gm->PictureLevel = 15;
    gm->Plus_DisBlock = 100;
    EXPECT_EQ(gm->GallerySkipCharge(), (std::vector<int>{16, 17}));
    EXPECT_EQ(gm->NowLevel, 18);
    EXPECT_EQ(gm->DisBlockPastBlock, 0);
    EXPECT_EQ(gm->Plus_DisBlock, 0);
}

TEST_F(GalleryRules, ACountBelowOneCountsAsOneAndAKnownDateIsKept) {
    gm->LevelToCount[1] = 0;
    gm->LevelToCount[2] = -4;
    EXPECT_EQ(gm->GalleryLevelCount(1), 1);
    EXPECT_EQ(gm->GalleryLevelCount(2), 1);
    EXPECT_EQ(gm->GalleryLevelCount(40), 1);  // no such level
    gm->NowLevel = 1;
    gm->PictureLevel = 0;
    gm->Plus_DisBlock = 2;
    EXPECT_TRUE(gm->GalleryChargeBlock());
    EXPECT_TRUE(gm->GalleryChargeBlock());
    EXPECT_EQ(gm->NowLevel, 3);
    // A picture earned again keeps its first date.
    gm->SaveJsonData()[4] = "2024. 01. 02";
    gm->GalleryMarkEarned(4);
    EXPECT_EQ(gm->SaveJsonData()[4], "2024. 01. 02");
    gm->GalleryMarkEarned(40);  // out of range: nothing
    gm->GalleryMarkUnveiled(4);
    EXPECT_EQ(gm->LookPicture.at(4), 1);
}

}  // namespace
