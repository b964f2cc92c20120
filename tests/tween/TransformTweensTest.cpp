/*
 * Steps tweens on a GameObject's transform by hand, in slices of 1/60 s, and checks the position,
 * scale and rotation they leave. The tween manager is one shared instance, so the fixture empties
 * it before and after each test to keep a leftover tween from reaching the next one. Engine frames
 * are run only where a destroyed object has to be really removed. The last test plays LocalMoveY
 * beside a tween built from a getter and a setter and compares the two after each step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "tween/TransformTweens.h"

using namespace engine;
using namespace engine::tween;

namespace {
struct TransformTweensTest : ::testing::Test {
    // Declared before obj, so the engine exists when the object is created; the destructor body
    // kills the tweens while the engine is still there.
    Engine eng{Clock::Fixed()};
    GameObject* obj = GameObject::Create("Block");
    TweenManager& tweens = TweenManager::Instance();
    TransformTweensTest() { tweens.KillAll(); }
    ~TransformTweensTest() override { tweens.KillAll(); }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.25 s gives 15.5, cut to 15. A plain cast
        // could lose a frame when the product falls just under a whole number.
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
    // 15 of the 30 frames, so the linear move stands halfway between 0 and -50.
    Run(0.25f);
    EXPECT_NEAR(obj->LocalPosition().y, -25.0f, 0.01f);
    // 18 more frames make 0.55 s, past the 0.5 s of all three tweens; the ends must then be met
    // exactly, not nearly.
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
    // The target is in world space: 4 under a parent scaled by 0.5 is 8 in local units.
    TransformTweens::Move(obj, {4, 2, 0}, 0.2f);
    Run(0.3f);
    EXPECT_NEAR(obj->WorldPosition().x, 4.0f, 1e-4);
    EXPECT_NEAR(obj->LocalPosition().x, 8.0f, 1e-4);
}

TEST_F(TransformTweensTest, KillByObjectStopsItsTweens) {
    TransformTweens::LocalMoveY(obj, 100, 1.0f);
    Run(0.5f);
    EXPECT_EQ(tweens.Kill(obj), 1);
    // Kill without completing leaves y where it was, so another second of updates must not change
    // it.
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
    // 30 frames are 0.5 s and cover the 0.4 s punch. The peak is gathered on the way, because the
    // final scale of 1 would also be right if nothing had moved.
    for (int i = 0; i < 30; ++i) {
        tweens.Update(1 / 60.0f, 1 / 60.0f);
        maxScale = std::max(maxScale, obj->LocalScale().x);
    }
    EXPECT_GT(maxScale, 1.2f);
    EXPECT_FLOAT_EQ(obj->LocalScale().x, 1.0f);
    TransformTweens::ShakePosition(obj, 0.5f, {20, 20, 0}, 20, 7);
    float maxOff = 0;
    // 40 frames outlast the 0.5 s shake. The offset from the starting x of 5 may not exceed the
    // strength of 20 in any frame.
    for (int i = 0; i < 40; ++i) {
        tweens.Update(1 / 60.0f, 1 / 60.0f);
        maxOff = std::max(maxOff, std::abs(obj->LocalPosition().x - 5));
        ASSERT_LE(std::abs(obj->LocalPosition().x - 5), 20.0f);
    }
    EXPECT_GT(maxOff, 2.0f);
    EXPECT_EQ(obj->LocalPosition(), (Vector3{5, 5, 0}));
    // The curve is zero at both ends, so a punch adds nothing at its start or finish.
    for (float t : {0.0f, 1.0f}) EXPECT_FLOAT_EQ(TransformTweens::PunchCurve(t, 10, 1), 0.0f);
}

// LocalMoveY gives, frame by frame, the very values of a value tween through a getter and a setter of
// the local y (what it was made of before it had a type of its own): eases, delays, every kind of loop,
// a kill, a jump to the end, a restart, and the object destroyed half way.
TEST_F(TransformTweensTest, LocalMoveYStepsLikeAValueTweenOfTheLocalY) {
    // Builds the tween to compare with. The closures hold a Ref instead of a bare pointer, so
    // after the object is gone the getter gives 0 and the setter does nothing.
    auto byValues = [this](GameObject* o, float y, float duration) {
        Ref<GameObject> ref(o);
        TweenPtr t = tweens.To<float>(
            [ref] {
                GameObject* g = ref.Get();
                return g ? g->LocalPosition().y : 0.0f;
            },
            [ref](const float& v) {
                if (GameObject* g = ref.Get(); g && !g->IsDestroyed()) {
                    // The whole position is read and written back with only y replaced, which
                    // keeps x and z.
                    Vector3 p = g->LocalPosition();
                    p.y = v;
                    g->SetLocalPosition(p);
                }
            },
            y, duration);
        t->SetTarget(o);
        return t;
    };
    const struct {
        const char* name;
        Ease ease;
        float delay;
        int loops;
        LoopType loopType;
        int killAt, completeAt, restartAt, destroyAt;  // frames, -1: never
    } cases[] = {
        {"out sine", Ease::OutSine, 0, 1, LoopType::Restart, -1, -1, -1, -1},
        {"delayed out bounce", Ease::OutBounce, 0.1f, 1, LoopType::Restart, -1, -1, -1, -1},
        {"restart loops", Ease::Linear, 0, 3, LoopType::Restart, -1, -1, -1, -1},
        {"yoyo loops", Ease::InOutQuad, 0, 4, LoopType::Yoyo, -1, -1, -1, -1},
        {"incremental loops", Ease::OutQuad, 0.05f, 3, LoopType::Incremental, -1, -1, -1, -1},
        {"endless, killed", Ease::Linear, 0, -1, LoopType::Yoyo, 50, -1, -1, -1},
        {"completed early", Ease::OutQuad, 0, 2, LoopType::Incremental, -1, 9, -1, -1},
        {"restarted", Ease::InOutQuad, 0.02f, 1, LoopType::Restart, -1, -1, 12, -1},
        {"object destroyed", Ease::Linear, 0, 1, LoopType::Restart, -1, -1, -1, 10},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        GameObject* a = GameObject::Create("A");
        GameObject* b = GameObject::Create("B");
        // x and z are not zero, so a tween that wiped them would fail the comparison of whole
        // vectors.
        a->SetLocalPosition({1, 7.5f, 2});
        b->SetLocalPosition({1, 7.5f, 2});
        TweenPtr mine = TransformTweens::LocalMoveY(a, -12.25f, 0.3f);
        TweenPtr ref = byValues(b, -12.25f, 0.3f);
        for (const TweenPtr& t : {mine, ref})
            t->SetEase(k.ease).SetDelay(k.delay).SetLoops(k.loops, k.loopType);
        // 90 frames are 1.5 s, enough for the longest finite case, four yoyo loops of 0.3 s.
        // Kills, completions, restarts and destroys come before the frame's update, so killAt 50
        // means that 50 updates have already run.
        for (int frame = 0; frame < 90; ++frame) {
            if (frame == k.killAt)
                for (const TweenPtr& t : {mine, ref}) t->Kill();
            if (frame == k.completeAt)
                for (const TweenPtr& t : {mine, ref}) t->Complete();
            if (frame == k.restartAt)
                for (const TweenPtr& t : {mine, ref}) t->Restart();
            if (frame == k.destroyAt) {
                GameObject::Destroy(a);
                GameObject::Destroy(b);
                eng.RunFrame();
                // Cleared pointers skip the position check and the cleanup below; the tween states
                // are still compared for the remaining frames.
                a = b = nullptr;
            }
            tweens.Update(1 / 60.0f, 1 / 60.0f);
            if (a) {
                // Exact equality on purpose: a tolerance would hide a difference in the arithmetic
                // or in the frame a step falls on.
                ASSERT_EQ(a->LocalPosition(), b->LocalPosition()) << "frame " << frame;
            }
            ASSERT_EQ(mine->IsActive(), ref->IsActive()) << "frame " << frame;
            ASSERT_EQ(mine->IsComplete(), ref->IsComplete()) << "frame " << frame;
        }
        tweens.KillAll();
        if (a) {
            GameObject::Destroy(a);
            GameObject::Destroy(b);
            eng.RunFrame();
        }
    }
}
