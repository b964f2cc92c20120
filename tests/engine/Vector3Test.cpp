// The vector steps the moving objects use: a step towards a target that never overshoots it.
#include <gtest/gtest.h>

#include "engine/Vector3.h"

using engine::Vector3;

TEST(Vector3, MoveTowardsStepsAtMostTheStepAndStopsOnTheTarget) {
    struct Case {
        Vector3 from, to;
        float step;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 4.0f, {4, 0, 0}},      // a step short of the target
        {{0, 0, 0}, {0, -3, 4}, 10.0f, {0, -3, 4}},    // within reach: on the target
        {{0, 0, 0}, {0, -3, 4}, 5.0f, {0, -3, 4}},     // exactly one step away
        {{1, 2, 3}, {1, 2, 3}, 0.0f, {1, 2, 3}},       // already there
        {{0, 0, 0}, {0, 30, 40}, 25.0f, {0, 15, 20}},  // along the line
    };
    for (const Case& c : cases) {
        const Vector3 got = Vector3::MoveTowards(c.from, c.to, c.step);
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
        EXPECT_FLOAT_EQ(got.z, c.expected.z);
    }
}

TEST(Vector3, NormalizedAndDistance) {
    EXPECT_EQ(Vector3(0, 0, 0).Normalized(), Vector3());
    const Vector3 n = Vector3(0, 3, -4).Normalized();
    EXPECT_FLOAT_EQ(n.y, 0.6f);
    EXPECT_FLOAT_EQ(n.z, -0.8f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {4, 5, 1}), 5.0f);
}
