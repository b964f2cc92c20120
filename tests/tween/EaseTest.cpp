/*
 * Checks the engine's easing curves against formulas written out again here in double precision.
 * Reference gives the expected value for a curve and a time, with BounceOut shared by the three
 * bounce curves. The tests walk the enum by number from 0 to kEaseCount - 1, so they rely on its
 * values being contiguous. Further tests cover hand-worked values, the two ends, input outside 0
 * to 1 and the names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "tween/Ease.h"

using engine::tween::Ease;
using engine::tween::Evaluate;

namespace {
// Reference curves in the classic (t, b, c, d) form with b = 0, c = 1, d = 1, in double precision.
constexpr double kPi = 3.14159265358979323846;
// Four parabolas of equal steepness, each shifted so that its lowest point lies at u = 0. At t =
// 0.5 the second applies: u is about -0.04545, giving 0.015625 + 0.75 = 0.765625, the figure
// KnownValues expects.
double BounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        const double u = t - 1.5 / 2.75;
        return 7.5625 * u * u + .75;
    }
    if (t < 2.5 / 2.75) {
        const double u = t - 2.25 / 2.75;
        return 7.5625 * u * u + .9375;
    }
    const double u = t - 2.625 / 2.75;
    return 7.5625 * u * u + .984375;
}
// Expects t within 0 to 1; beyond that the circular forms would take the root of a negative
// number.
double Reference(Ease e, double t) {
    const double s = 1.70158;
    const double u = t - 1;  // the "t -= 1" of the classic forms
    const double h = t * 2;  // the "t *= 2" of the in-out forms
    // Over the second half h2 runs from -1 to 0, as u does over a whole out curve.
    const double h1 = h - 1, h2 = h - 2;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return -std::cos(t * (kPi / 2)) + 1;
        case Ease::OutSine:
            return std::sin(t * (kPi / 2));
        case Ease::InOutSine:
            return -0.5 * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            return h < 1 ? 0.5 * h * h : -0.5 * (h1 * (h1 - 2) - 1);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return u * u * u + 1;
        case Ease::InOutCubic:
            return h < 1 ? 0.5 * h * h * h : 0.5 * (h2 * h2 * h2 + 2);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return -(u * u * u * u - 1);
        case Ease::InOutQuart:
            return h < 1 ? 0.5 * h * h * h * h : -0.5 * (h2 * h2 * h2 * h2 - 2);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return u * u * u * u * u + 1;
        case Ease::InOutQuint:
            return h < 1 ? 0.5 * h * h * h * h * h : 0.5 * (h2 * h2 * h2 * h2 * h2 + 2);
        case Ease::InExpo:
            // The power alone gives 2^-10, about 0.001, at t = 0, so the start has to be set to 0
            // by hand.
            return t == 0 ? 0 : std::pow(2, 10 * u);
        case Ease::OutExpo:
            return t == 1 ? 1 : -std::pow(2, -10 * t) + 1;
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return h < 1 ? 0.5 * std::pow(2, 10 * h1) : 0.5 * (-std::pow(2, -10 * h1) + 2);
        case Ease::InCirc:
            return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc:
            return std::sqrt(1 - u * u);
        case Ease::InOutCirc:
            return h < 1 ? -0.5 * (std::sqrt(1 - h * h) - 1) : 0.5 * (std::sqrt(1 - h2 * h2) + 1);
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack:
            return u * u * ((s + 1) * u + s) + 1;
        case Ease::InOutBack: {
            // The in-out form halves the height, so a larger s keeps the overshoot near ten
            // percent.
            const double s2 = s * 1.525;
            return h < 1 ? 0.5 * (h * h * ((s2 + 1) * h - s2)) : 0.5 * (h2 * h2 * ((s2 + 1) * h2 + s2) + 2);
        }
        case Ease::InElastic: {
            if (t == 0 || t == 1) return t;
            // q is a quarter period, which puts the sine at -1 when u = 0, so the curve arrives at
            // 1 when t = 1.
            const double p = 0.3, q = p / 4;
            return -(std::pow(2, 10 * u) * std::sin((u - q) * (2 * kPi) / p));
        }
        case Ease::OutElastic: {
            if (t == 0 || t == 1) return t;
            const double p = 0.3, q = p / 4;
            return std::pow(2, -10 * t) * std::sin((t - q) * (2 * kPi) / p) + 1;
        }
        case Ease::InOutElastic: {
            if (t == 0 || t == 1) return t;
            // The period is half as long again as in the one-sided forms, 0.45 against 0.3,
            // measured on h - 1 instead of t.
            const double p = 0.3 * 1.5, q = p / 4;
            if (h < 1) return -0.5 * (std::pow(2, 10 * h1) * std::sin((h1 - q) * (2 * kPi) / p));
            return std::pow(2, -10 * h1) * std::sin((h1 - q) * (2 * kPi) / p) * 0.5 + 1;
        }
        case Ease::InBounce:
            // An in curve is its out curve turned about the centre: time and value are both
            // subtracted from 1.
            return 1 - BounceOut(1 - t);
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1 - BounceOut(1 - 2 * t)) * 0.5 : BounceOut(2 * t - 1) * 0.5 + 0.5;
    }
    // Reached by an Ease that has no case above. None of the curves here falls to -1, so a missing
    // formula shows up as a mismatch.
    return -1;
}
}  // namespace

TEST(Ease, EveryCurveMatchesTheStandardFormulaAcrossTheRange) {
    for (int i = 0; i < engine::tween::kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        // Steps of 0.025 land exactly on 0, 0.5 and 1, which exercises the end guards and the
        // switch between halves.
        for (int k = 0; k <= 40; ++k) {
            const double t = k / 40.0;
            // The tolerance leaves room for Evaluate working on a float while the reference uses
            // double.
            EXPECT_NEAR(Evaluate(e, static_cast<float>(t)), Reference(e, t), 2e-5)
                << engine::tween::EaseName(e) << " at " << t;
        }
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Points that can be worked out by hand, independent of Reference. OutElastic at 0.1 is 2^-1
    // times the sine of 30 degrees, plus 1, so 1.25; InCirc at 0.6 is 1 - 0.8 = 0.2.
    const Case cases[] = {
        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InCirc, 0.6f, 0.2f},         {Ease::OutElastic, 0.1f, 1.25f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5) << engine::tween::EaseName(c.ease) << " " << c.t;
}

TEST(Ease, EndsAreExactAndInputIsClamped) {
    for (int i = 0; i < engine::tween::kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6) << engine::tween::EaseName(e);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6) << engine::tween::EaseName(e);
        // Compares with the curve's own end value, so this checks the clamping apart from the end
        // values themselves.
        EXPECT_FLOAT_EQ(Evaluate(e, -3.0f), Evaluate(e, 0.0f));
        EXPECT_FLOAT_EQ(Evaluate(e, 7.0f), Evaluate(e, 1.0f));
    }
}

TEST(Ease, NamesRoundTrip) {
    for (int i = 0; i < engine::tween::kEaseCount; ++i) {
        const Ease e = static_cast<Ease>(i);
        // ASSERT stops the test here, because the next line dereferences the optional and must not
        // do so when it is empty.
        ASSERT_TRUE(engine::tween::EaseFromName(engine::tween::EaseName(e)).has_value());
        EXPECT_EQ(*engine::tween::EaseFromName(engine::tween::EaseName(e)), e);
    }
    // Unknown spellings must give an empty optional, not a default curve.
    EXPECT_FALSE(engine::tween::EaseFromName("outback").has_value());
    EXPECT_FALSE(engine::tween::EaseFromName("").has_value());
}
