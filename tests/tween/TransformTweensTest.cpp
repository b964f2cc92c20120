#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "tween/TransformTweens.h"

using namespace engine;
using namespace engine::tween;

namespace {
struct TransformTweensTest : ::testing::Test {
    Engine eng{Clock::Fixed()};
    GameObject* obj = GameObject::Create("Block");
    TweenManager& tweens = TweenManager::Instance();
    TransformTweensTest() { tweens.KillAll(); }
    ~TransformTweensTest() override { tweens.KillAll(); }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i)
            tweens.Update(1 / 60.0f, 1 / 60.0f);
    }
};
}  // namespace

TEST_F(TransformTweensTest, MoveScaleAndRotateReachTheirEnds) {
    obj->SetLocalPosition({10, 0, 0});
    TransformTweens::LocalMove(obj, {10, -50, 0}, 0.5f)->SetEase(Ease::Linear);
    TransformTweens::Scale(obj, {1.5f, 1.5f, 1}, 0.5f);
    TransformTweens::Rotate(obj, {0, 0, 90}, 0.5f);
    Run(0.25f);
    EXPECT_NEAR(obj->LocalPosition().y, -25.0f, 0.01f);
    Run(0.3f);
    EXPECT_EQ(obj->LocalPosition(), (Vector3{10, -50, 0}));
    EXPECT_EQ(obj->LocalScale(), (Vector3{1.5f, 1.5f, 1}));
    EXPECT_FLOAT_EQ(obj->LocalRotation().z, 90.0f);
    EXPECT_FALSE(tweens.IsTweening(obj));
}

TEST_F(TransformTweensTest, WorldMoveUnderAScaledParent) {
    auto* parent = GameObject::Create("Root");
    parent->SetLocalScale({0.5f, 0.5f, 1});
    obj->SetParent(parent);
    TransformTweens::Move(obj, {4, 2, 0}, 0.2f);
    Run(0.3f);
    EXPECT_NEAR(obj->WorldPosition().x, 4.0f, 1e-4);
    EXPECT_NEAR(obj->LocalPosition().x, 8.0f, 1e-4);
}

TEST_F(TransformTweensTest, KillByObjectStopsItsTweens) {
    TransformTweens::LocalMoveY(obj, 100, 1.0f);
    Run(0.5f);
    EXPECT_EQ(tweens.Kill(obj), 1);
    const float y = obj->LocalPosition().y;
    Run(1.0f);
    EXPECT_FLOAT_EQ(obj->LocalPosition().y, y);
}

TEST_F(TransformTweensTest, ADestroyedObjectIsLeftAlone) {
    auto t = TransformTweens::LocalMove(obj, {0, 100, 0}, 1.0f);
    Run(0.1f);
    GameObject::Destroy(obj);
    eng.RunFrame();  // the destroy takes effect
    Run(1.0f);       // must not touch the freed object
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TransformTweensTest, PunchAndShakeEndWhereTheyBegan) {
    obj->SetLocalPosition({5, 5, 0});
    TransformTweens::PunchScale(obj, {0.5f, 0.5f, 0}, 0.4f, 4, 0.5f);
    float maxScale = 0;
    for (int i = 0; i < 30; ++i) {
        tweens.Update(1 / 60.0f, 1 / 60.0f);
        maxScale = std::max(maxScale, obj->LocalScale().x);
    }
    EXPECT_GT(maxScale, 1.2f);
    EXPECT_FLOAT_EQ(obj->LocalScale().x, 1.0f);
    TransformTweens::ShakePosition(obj, 0.5f, {20, 20, 0}, 20, 7);
    float maxOff = 0;
    for (int i = 0; i < 40; ++i) {
        tweens.Update(1 / 60.0f, 1 / 60.0f);
        maxOff = std::max(maxOff, std::abs(obj->LocalPosition().x - 5));
        ASSERT_LE(std::abs(obj->LocalPosition().x - 5), 20.0f);
    }
    EXPECT_GT(maxOff, 2.0f);
    EXPECT_EQ(obj->LocalPosition(), (Vector3{5, 5, 0}));
    for (float t : {0.0f, 1.0f}) EXPECT_FLOAT_EQ(TransformTweens::PunchCurve(t, 10, 1), 0.0f);
}
