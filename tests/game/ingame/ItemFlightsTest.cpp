// The item flights of the effect pools in the whole game: the icon's picture, the arrival action and
// its owner, the ring of ten icons, and the clear gift flying into its skill button.
#include <gtest/gtest.h>

#include <string>

#include "StageRun.h"
#include "engine/GameObject.h"
#include "game/ingame/EffectManager.h"
#include "game/ingame/HideEffect.h"
#include "ui/TweenPosition.h"
#include "ui/UILabel.h"
#include "ui/UISprite.h"

using engine::GameObject;

namespace {

// Brings stage 1 to play and keeps pointers into it. Open must have returned true before the other
// methods are used, since they go through those pointers.
struct FlightStage {
    StageRun stage{1};
    GameManager* gm = nullptr;
    FieldUI* field = nullptr;
    EffectManager* effects = nullptr;
    GameObject* owner = nullptr;  // an arrival action's owner, as a popup would be
    bool Open() {
        if (!stage.Start() || !stage.ToPlay()) return false;
        gm = stage.Hub();
        field = stage.Field();
        effects = EffectManager::Instance();
        owner = GameObject::Create("Owner");
        // FlightAction takes a component as its owner; this one serves only to tie the action to
        // the life of the object.
        owner->AddComponent<HideEffect>();
        return effects && effects->EffectLoadingComplete;
    }
    ItemEffect* Fly(const engine::ui::UISprite* sprite, FlightAction action = FlightAction()) {
        return effects->PlayItemEffect({0.1f, 0.2f, 0}, {-0.3f, -0.4f, 0}, sprite, Enum_PCurveType::Item,
                                       Enum_SCurveType::Item, engine::Vector3::Zero(), std::move(action));
    }
    // Time from the start of a flight to its arrival, from the position curve alone. Tests run 0.1
    // seconds longer so that the arrival has surely been handled.
    double FlightSeconds() const {
        const CurvePreset& p = effects->m_TweenPositionData[static_cast<size_t>(Enum_PCurveType::Item)];
        return p.delay + p.duration;
    }
    void Seconds(double s) { stage.run.RunSeconds(s); }
};

}  // namespace

TEST(ItemFlights, AFlightLandsWhereItWasSentTheActionBeforeTheIconIsPutAway) {
    FlightStage f;
    ASSERT_TRUE(f.Open());
    engine::ui::UISprite* picture = f.owner->AddComponent<engine::ui::UISprite>();
    picture->SetSpriteName("bottom_btn_03");
    int arrived = 0;
    bool shownAtArrival = false;
    engine::Vector3 landedAt;
    ItemEffect* icon = nullptr;
    // The action captures icon by reference because Fly has not returned yet when the action is
    // made; it runs only later, once icon is set. Position and visibility are recorded inside it,
    // as both are reset right after arrival.
    icon = f.Fly(picture, FlightAction(f.owner->GetComponent<HideEffect>(), [&] {
                     ++arrived;
                     shownAtArrival = icon->GetGameObject()->ActiveSelf();
                     landedAt = icon->GetGameObject()->WorldPosition();
                 }));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->GetGameObject()->ActiveSelf());
    EXPECT_EQ(icon->mySprite->SpriteName(), "bottom_btn_03");
    f.Seconds(f.FlightSeconds() + 0.1);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(shownAtArrival);
    EXPECT_NEAR(landedAt.x, -0.3f, 1e-3);
    EXPECT_NEAR(landedAt.y, -0.4f, 1e-3);
    // Put away: inactive at its holder's origin, scale 1.
    EXPECT_FALSE(icon->GetGameObject()->ActiveSelf());
    EXPECT_EQ(icon->GetGameObject()->LocalPosition(), engine::Vector3::Zero());
    EXPECT_EQ(icon->GetGameObject()->LocalScale(), engine::Vector3::One());
    // With no sprite an icon keeps its picture; with no action it runs none.
    for (int i = 0; i < EffectManager::kItemEffectCount; ++i) f.Fly(nullptr);
    // Ten flights go once round the ring of ten, so the first icon has flown again. Its old
    // picture stays, and its old action must not run a second time.
    f.Seconds(f.FlightSeconds() + 0.1);
    EXPECT_EQ(icon->mySprite->SpriteName(), "bottom_btn_03");
    EXPECT_EQ(arrived, 1);
}

TEST(ItemFlights, AnEleventhFlightRestartsTheFirstIcon) {
    FlightStage f;
    ASSERT_TRUE(f.Open());
    int first = 0, eleventh = 0;
    ItemEffect* one = f.Fly(nullptr, FlightAction(f.owner->GetComponent<HideEffect>(), [&] { ++first; }));
    // Nine more flights use up the other icons: 1 + 9 = 10, so the next call comes round to the
    // first one while its flight is still under way.
    for (int i = 0; i < EffectManager::kItemEffectCount - 1; ++i) f.Fly(nullptr);
    f.Seconds(0.1);
    ItemEffect* again =
        f.Fly(nullptr, FlightAction(f.owner->GetComponent<HideEffect>(), [&] { ++eleventh; }));
    EXPECT_EQ(again, one);
    EXPECT_EQ(again->GetGameObject()->LocalPosition(), again->tweenPositionFrom);
    // By now the first flight's own arrival time has passed too, so its action would have been
    // counted had it survived the restart.
    f.Seconds(f.FlightSeconds() + 0.1);
    EXPECT_EQ(first, 0);  // its flight was taken over
    EXPECT_EQ(eleventh, 1);
}

TEST(ItemFlights, AFlightWhoseOwnerIsGoneArrivesAndCallsNothing) {
    FlightStage f;
    ASSERT_TRUE(f.Open());
    int calls = 0;
    ItemEffect* icon = f.Fly(nullptr, FlightAction(f.owner->GetComponent<HideEffect>(), [&] { ++calls; }));
    ASSERT_NE(icon, nullptr);
    // An action may refer to things that die with its owner, so it must be dropped with it. The
    // icon belongs to the pool and still has to finish and hide.
    GameObject::Destroy(f.owner);  // the popup that waited for it closes
    f.Seconds(f.FlightSeconds() + 0.1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(icon->GetGameObject()->ActiveSelf());
}

TEST(ItemFlights, TheGiftFliesIntoItsButtonAndTheCountRisesOnce) {
    FlightStage f;
    ASSERT_TRUE(f.Open());
    ASSERT_EQ(f.gm->StageClearBool.at(0), "1");
    // Taken before the gift is given, because the count is credited at once and not when the icon
    // lands.
    const int before[] = {f.gm->GetItemNum(0), f.gm->GetItemNum(1), f.gm->GetItemNum(2), f.gm->GetItemNum(3)};
    f.gm->miMoveCount = 11;
    f.field->IllustChangeTop();
    const int k = FieldUI::GiftSkillOf(f.field->ItemName->SpriteName());
    // A negative index would mean that the sprite names no skill; it must stop the test before k
    // indexes the arrays below.
    ASSERT_GE(k, 0);
    EXPECT_EQ(f.gm->GetItemNum(k), before[k] + 1);  // credited with the gift
    // The icon slides in, then flies into the count of its button.
    auto* slide = f.field->MoveItmeTween.Get();
    ASSERT_NE(slide, nullptr);
    // The flight starts only when the slide has ended, which shows as the tween being disabled.
    ASSERT_TRUE(f.stage.run->RunUntil([&] { return !slide->Enabled(); }, 60 * 5));
    bool flying = false;
    for (const auto& o : f.effects->ItemEffectLest.mDataList) flying = flying || o->ActiveSelf();
    EXPECT_TRUE(flying);
    // Overwrites the label so that the number found later must have been written by the arrival.
    f.field->mLab_ItemNum[static_cast<size_t>(k)]->SetText("?");
    // This flight follows the Effect4 curve, so FlightSeconds, which reads the Item curve, does
    // not give its length.
    const CurvePreset& p = f.effects->m_TweenPositionData[static_cast<size_t>(Enum_PCurveType::Effect4)];
    f.Seconds(p.delay + p.duration + 0.1);
    EXPECT_EQ(f.field->mLab_ItemNum[static_cast<size_t>(k)]->Text(), std::to_string(before[k] + 1));
    // The arrival only refreshes the label and must not credit again: with 3 items before, both
    // label and count end at 4, and the other three skills keep their counts.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.gm->GetItemNum(i), before[i] + (i == k ? 1 : 0)) << i;
}
