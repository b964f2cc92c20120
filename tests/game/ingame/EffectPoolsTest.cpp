// The effect pools in the whole game: built over three frames while the game loads, a missing template
// logged once with loading still ending, the round-robin takes, the sounds of the cross pick, the blasts'
// hide, and a stage reset while a geyser's bubble is in the air.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "StageRun.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/blocks/BlockData.h"
#include "game/board/CellData.h"
#include "game/ingame/EffectManager.h"
#include "game/ingame/HideEffect.h"
#include "support/ScopedAssets.h"
#include "support/SoundTap.h"
#include "ui/UISprite.h"

using engine::GameObject;

namespace {

struct PoolStage {
    StageRun stage{1};
    GameManager* gm = nullptr;
    EffectManager* effects = nullptr;
    bool Open() {
        if (!stage.Start() || !stage.ToPlay()) return false;
        gm = stage.Hub();
        effects = EffectManager::Instance();
        return effects && effects->EffectLoadingComplete &&
               stage.run->RunUntil([this] { return gm->IsSwapInputOpen(); }, 60 * 20);
    }
    void Seconds(double s) { stage.run.RunSeconds(s); }
    RingBuffer<GameObject>& Pool(EffectType kind) { return effects->EffectList[static_cast<size_t>(kind)]; }
};

bool Shown(const GameObject* o) {
    return o && o->ActiveSelf();
}

}  // namespace

TEST(EffectPools, EveryKindHasItsPoolAndItsTemplateOrNone) {
    PoolStage s;
    ASSERT_TRUE(s.Open());
    ASSERT_EQ(s.effects->EffectList.size(), 52u);
    for (int k = 0; k < 52; ++k) {
        SCOPED_TRACE(k);
        const auto kind = static_cast<EffectType>(k);
        const int expected = (k >= 5 && k <= 10)                          ? 41
                             : (k == 32 || k == 33 || k == 39 || k == 41) ? 6
                             : (k >= 29 && k <= 31)                       ? 0
                                                                          : 16;
        EXPECT_EQ(EffectManager::PoolSize(kind), expected);
        EXPECT_EQ(s.Pool(kind).GetCount(), expected);
        for (const auto& o : s.Pool(kind).mDataList) {
            ASSERT_NE(o.Get(), nullptr);
            EXPECT_FALSE(o->ActiveSelf());
            // Made from its template: a placeholder has no children and no widget.
            EXPECT_GT(o->ChildCount() + o->ComponentCount(), 1u);
        }
    }
    EXPECT_EQ(s.effects->ItemEffectLest.GetCount(), 10);
    EXPECT_EQ(s.effects->BubbleMoveEffectList.GetCount(), 20);
    EXPECT_EQ(s.effects->ColorBombBeamList.GetCount(), 50);
    EXPECT_EQ(s.gm->MissionBlockEffectList.GetCount(), 81);
    // The empty pools and the kind Max answer none.
    for (EffectType none : {EffectType::Cave, EffectType::JewelDust, EffectType::PickAxe, EffectType::Max})
        EXPECT_EQ(s.effects->AddPangEffect(none, {}, 1.0f), nullptr);
    for (const auto& preset : s.effects->m_TweenPositionData) EXPECT_TRUE(preset.loaded);
    for (const auto& preset : s.effects->m_TweenScaleData) EXPECT_TRUE(preset.loaded);
}

TEST(EffectPools, TheLoadingFlagIsFalseForTwoFramesAndTrueFromTheThird) {
    PoolStage s;
    ASSERT_TRUE(s.Open());
    s.effects->Init();
    EXPECT_FALSE(s.effects->EffectLoadingComplete);  // the first frame's share is built
    s.stage.run->RunFrame();
    EXPECT_FALSE(s.effects->EffectLoadingComplete);  // the bubbles
    s.stage.run->RunFrame();
    EXPECT_TRUE(s.effects->EffectLoadingComplete);  // the beams
    EXPECT_EQ(s.effects->ColorBombBeamList.GetCount(), 50);
}

TEST(EffectPools, AMissingTemplateIsLoggedOnceAndLoadingStillEnds) {
    testsupport::ScopedAssets assets;
    assets.LinkAll();
    const std::string red = "ParticleEffect/Block/Normal/Prefab/RedBlockMatchParticles";
    std::filesystem::remove(assets.Path() / (red + ".json"));
    engine::LogCapture log;
    PoolStage s;
    ASSERT_TRUE(s.Open());
    EXPECT_EQ(log.Count("no template \"" + red + "\""), 1u);
    RingBuffer<GameObject>& pool = s.Pool(EffectType::RedBlock);
    ASSERT_EQ(pool.GetCount(), 41);
    // The placeholders show nothing but still answer a take.
    HideEffect* shown = s.effects->AddPangEffect(BlockType::RedBlock, {0.1f, 0.1f, 0}, 0.1f);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetGameObject()->ChildCount(), 0u);
    EXPECT_NE(s.Pool(EffectType::OrangeBlock).mDataList[0]->ChildCount(), 0u);
}

TEST(EffectPools, ABurstGoesByKindTheFortySecondMovesTheFirstAndItHidesByItself) {
    PoolStage s;
    ASSERT_TRUE(s.Open());
    // Only the base colours have a burst: a coloured line variant shows nothing.
    EXPECT_EQ(s.effects->AddPangEffect(static_cast<BlockType>(2), {}, 0.1f), nullptr);
    EXPECT_EQ(s.effects->AddPangEffect(SBlockType::None, {}, 0.1f), nullptr);
    EXPECT_EQ(s.effects->AddPangEffect(TileType::None, {}, 0.1f), nullptr);
    std::set<GameObject*> taken;
    GameObject* first = nullptr;
    for (int i = 0; i < 41; ++i) {
        HideEffect* e = s.effects->AddPangEffect(BlockType::RedBlock, {0.01f * i, 0, 0}, 0.1f);
        ASSERT_NE(e, nullptr);
        if (!first) first = e->GetGameObject();
        taken.insert(e->GetGameObject());
        EXPECT_TRUE(Shown(e->GetGameObject()));
        for (size_t c = 0; c < e->GetGameObject()->ChildCount(); ++c)
            EXPECT_FLOAT_EQ(e->GetGameObject()->Child(c)->LocalScale().x, 0.1f);
    }
    EXPECT_EQ(taken.size(), 41u);
    HideEffect* again = s.effects->AddPangEffect(BlockType::RedBlock, {0.5f, 0.25f, 0}, 0.2f);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetGameObject(), first);
    EXPECT_NEAR(first->WorldPosition().x, 0.5f, 1e-4);
    EXPECT_NEAR(first->WorldPosition().y, 0.25f, 1e-4);
    // Each burst hides itself after its own time.
    s.Seconds(again->mf_HideTime + 0.1);
    for (GameObject* o : taken) EXPECT_FALSE(Shown(o));
    // A tile and a special kind find their kinds' pools.
    HideEffect* ice = s.effects->AddPangEffect(TileType::BlindLv1, {}, 0.1f);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->GetGameObject()->Parent(), s.Pool(EffectType::Ice).mDataList[0]->Parent());
    bool inIcePool = false;
    for (const auto& o : s.Pool(EffectType::Ice).mDataList)
        inIcePool = inIcePool || o.Get() == ice->GetGameObject();
    EXPECT_TRUE(inIcePool);
}

TEST(EffectPools, ThePickAnimationsStartAtTheirFirstFrameWithTheirSoundsTheCrossTwice) {
    PoolStage s;
    ASSERT_TRUE(s.Open());
    SoundTap sounds(s.stage.run->Engine(), {"Effect_Skill_Hammer", "Effect_Skill_CrossBomb",
                                            "Effect_Skill_ColorBomb", "Effect_Skill_Swap"});
    GameObject* hammer = s.effects->AddPickHammerSpriteAni({});
    ASSERT_NE(hammer, nullptr);
    EXPECT_TRUE(Shown(hammer));
    EXPECT_EQ(sounds.Played("Effect_Skill_Hammer"), 1);
    GameObject* cross = s.effects->AddPickCrossSpriteAni({});
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(sounds.Played("Effect_Skill_CrossBomb"), 1);
    s.Seconds(0.35);
    EXPECT_EQ(sounds.Played("Effect_Skill_CrossBomb"), 1);
    s.Seconds(0.1);
    EXPECT_EQ(sounds.Played("Effect_Skill_CrossBomb"), 2);
    s.Seconds(1.0);
    EXPECT_EQ(sounds.Played("Effect_Skill_CrossBomb"), 2);
    s.effects->AddPickColorBombSpriteAni({});
    s.effects->AddPickSwapSpriteAni({});
    EXPECT_EQ(sounds.Played("Effect_Skill_ColorBomb"), 1);
    EXPECT_EQ(sounds.Played("Effect_Skill_Swap"), 1);
    // A pick stays until its caller puts it away; the boost change too.
    EXPECT_TRUE(Shown(hammer));
    GameObject* boost = s.effects->AddChangeBoostSpriteAni({});
    ASSERT_NE(boost, nullptr);
    for (auto* sprite : hammer->GetComponentsInChildren<engine::ui::UISprite>(true))
        EXPECT_EQ(sprite->depth, EffectManager::kSpriteAniDepth);
}

TEST(EffectPools, ABlastRetakenWithinItsSecondStaysShownItsFullSecond) {
    PoolStage s;
    ASSERT_TRUE(s.Open());
    const struct {
        GameObject* (EffectManager::*add)(const engine::Vector3&);
        EffectType kind;
        float scale;
    } cases[] = {{&EffectManager::AddPangBombEffect, EffectType::Bomb_Blast, 800.0f},
                 {&EffectManager::AddPangBombX2Effect, EffectType::BombBomb_Blast, 400.0f},
                 {&EffectManager::AddColorBombEffect, EffectType::ColorBomb_AfterParticle, 1.0f},
                 {&EffectManager::AddColorColorBombEffect, EffectType::ColorBombColorBombPaticle, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        GameObject* first = (s.effects->*c.add)({});
        ASSERT_NE(first, nullptr);
        EXPECT_FLOAT_EQ(first->LocalScale().x, c.scale);
        // Round the pool to the same object half a second later.
        s.Seconds(0.5);
        GameObject* again = nullptr;
        for (int i = 0; i < s.Pool(c.kind).GetCount(); ++i) again = (s.effects->*c.add)({});
        ASSERT_EQ(again, first);
        s.Seconds(0.7);  // past the first show's second
        EXPECT_TRUE(Shown(first));
        s.Seconds(0.4);
        EXPECT_FALSE(Shown(first));
    }
}

TEST(EffectPools, OffAllEffectHidesEveryPoolOnceRoundAndLeavesTheTakePositions) {
    PoolStage s;
    ASSERT_TRUE(s.Open());
    for (int i = 0; i < 5; ++i) s.effects->AddPangEffect(BlockType::BlueBlock, {}, 0.1f);
    GameObject* blast = s.effects->AddPangBombEffect({});
    const int at = s.Pool(EffectType::BlueBlock).miIndex;
    s.effects->OffAllEffect();
    EXPECT_EQ(s.Pool(EffectType::BlueBlock).miIndex, at);
    for (const auto& o : s.Pool(EffectType::BlueBlock).mDataList) EXPECT_FALSE(Shown(o.Get()));
    EXPECT_FALSE(Shown(blast));
    // The blast's pending hide went with it: shown again, it keeps its own second.
    GameObject* next = s.effects->AddPangBombEffect({});
    ASSERT_NE(next, nullptr);
    s.Seconds(0.8);
    EXPECT_TRUE(Shown(next));
}

TEST(EffectPools, AStageResetWhileABubbleFliesHidesItAndNoBubbleLandsOnTheRebuiltBoard) {
    PoolStage s;
    ASSERT_TRUE(s.Open());
    // A geyser on the map in play throws its bubbles at once.
    CellData* geyser = nullptr;
    for (int idx = 0; idx < 81 && !geyser; ++idx)
        if (CellData* c = s.gm->GetCellData(idx);
            c && c->mBType != TileType::None && c->mFType == TileType::None && s.gm->GetBlockData(idx))
            geyser = c;
    ASSERT_NE(geyser, nullptr);
    geyser->bThrowBubble = true;
    s.gm->GeysersCheck(geyser, nullptr);
    int flying = 0;
    for (const auto& o : s.effects->BubbleMoveEffectList.mDataList) flying += Shown(o.Get()) ? 1 : 0;
    ASSERT_GT(flying, 0);
    // Not switched off with the other effects...
    s.effects->OffAllEffect();
    flying = 0;
    for (const auto& o : s.effects->BubbleMoveEffectList.mDataList) flying += Shown(o.Get()) ? 1 : 0;
    EXPECT_GT(flying, 0);
    // ...but the stage reset takes them down, and nothing of theirs reaches the new board.
    s.gm->ResetStage();
    for (const auto& o : s.effects->BubbleMoveEffectList.mDataList) {
        EXPECT_FALSE(Shown(o.Get()));
        EXPECT_EQ(o->LocalPosition(), engine::Vector3::Zero());
    }
    s.Seconds(1.5);
    for (int idx = 0; idx < 81; ++idx)
        if (CellData* c = s.gm->GetCellData(idx)) {
            EXPECT_NE(c->mFType, TileType::Bubble) << idx;
        }
}
