// ΔE*ab with the game's rounded single-precision constants: the fixed points of the formulas,
// their branch edges, and agreement with an independent double-precision CIE76.
#include "painting/ColorUtility.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

using engine::Color;

namespace {

// CIE76 from first principles in double precision: the sRGB primaries and D65 white point of
// IEC 61966-2-1 (as chromaticities), the matrix derived from them, and the CIE's exact
// ε = 216/24389 and κ = 24389/27.
class ReferenceCie76 {
public:
    // Derives the RGB to XYZ matrix. white_ has to be set first, because the scale factors are
    // solved from it.
    ReferenceCie76() {
        const std::array<std::array<double, 2>, 3> primaries{{{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}}};
        const double wx = 0.3127, wy = 0.3290;
        // Chromaticity (x, y) becomes XYZ with Y = 1 by dividing by y: about 0.9505, 1 and 1.0891
        // for this white.
        white_ = {wx / wy, 1.0, (1.0 - wx - wy) / wy};
        // Columns = each primary's XYZ at Y = 1, then scaled so R = G = B = 1 lands on the white.
        std::array<std::array<double, 3>, 3> p{};
        for (int c = 0; c < 3; ++c) {
            const double x = primaries[c][0], y = primaries[c][1];
            p[0][c] = x / y;
            p[1][c] = 1.0;
            p[2][c] = (1.0 - x - y) / y;
        }
        // s holds the amount of each primary for which p · s equals the white point; multiplying
        // each column by its own factor gives the final matrix.
        const std::array<double, 3> s = solve(p, white_);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) m_[r][c] = p[r][c] * s[c];
    }

    // Plain Euclidean distance in L*a*b*, which is what CIE76 defines.
    double deltaE(const Color& a, const Color& b) const {
        const auto la = lab(a), lb = lab(b);
        return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                         (la[2] - lb[2]) * (la[2] - lb[2]));
    }

private:
    // Undoes the sRGB transfer curve. The edge itself and negative input take the linear branch,
    // so pow gets no negative base.
    static double linear(double v) { return v > 0.04045 ? std::pow((v + 0.055) / 1.055, 2.4) : v / 12.92; }
    // The two branches meet at ε, where κ · ε = 8: the linear side gives (8 + 16) / 116 = 6/29,
    // the cube root of 216/24389.
    static double f(double t) {
        const double epsilon = 216.0 / 24389.0, kappa = 24389.0 / 27.0;
        return t > epsilon ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
    }
    // Alpha is not read. Dividing by the white point turns white into (1, 1, 1), which gives L =
    // 100 and a = b = 0 apart from rounding.
    std::array<double, 3> lab(const Color& c) const {
        const std::array<double, 3> rgb{linear(c.r), linear(c.g), linear(c.b)};
        std::array<double, 3> xyz{};
        for (int r = 0; r < 3; ++r) xyz[r] = m_[r][0] * rgb[0] + m_[r][1] * rgb[1] + m_[r][2] * rgb[2];
        const double fx = f(xyz[0] / white_[0]), fy = f(xyz[1] / white_[1]), fz = f(xyz[2] / white_[2]);
        return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
    }
    // Cramer's rule for a 3 × 3 system.
    static std::array<double, 3> solve(const std::array<std::array<double, 3>, 3>& a, const std::array<double, 3>& b) {
        auto det = [](const std::array<std::array<double, 3>, 3>& m) {
            return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                   m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        };
        // The determinant must not be zero. It isn't for these primaries, as their chromaticities
        // don't lie on one line.
        const double d = det(a);
        std::array<double, 3> x{};
        for (int c = 0; c < 3; ++c) {
            // A fresh copy for each unknown, because column c is overwritten with b and the other
            // columns must stay intact.
            auto ac = a;
            for (int r = 0; r < 3; ++r) ac[r][c] = b[r];
            x[c] = det(ac) / d;
        }
        return x;
    }

    std::array<double, 3> white_{};
    // Rows are X, Y, Z and columns R, G, B, both for linear light.
    std::array<std::array<double, 3>, 3> m_{};
};

} // namespace

TEST(ColorUtility, identicalColoursAndColoursDifferingInAlphaOnlyAreZeroApart) {
    const Color c{0.3f, 0.6f, 0.1f, 1.0f};
    EXPECT_EQ(ColorUtility::deltaEDifference(c, c), 0.0f);
    // Exact zero can be asked for because both colours go through the same arithmetic, and alpha
    // takes no part in it.
    EXPECT_EQ(ColorUtility::deltaEDifference(c, c.withAlpha(0.0f)), 0.0f);
}

TEST(ColorUtility, whiteIsLightness100WithASmallTintFromTheRoundedMatrix) {
    const glm::vec3 white = ColorUtility::rgbToCieLAB(Color::white());
    EXPECT_NEAR(white.x, 100.0f, 1e-3f);
    EXPECT_LT(std::abs(white.y), 0.02f);
    EXPECT_LT(std::abs(white.z), 0.02f);
    // At least one of a and b must be off zero. This pins the rounded constants: a more exact
    // matrix might pass the limits above and still change the game's scores.
    EXPECT_TRUE(white.y != 0.0f || white.z != 0.0f);
    // Black has lightness 0, so nearly the whole distance is the lightness of white.
    EXPECT_NEAR(ColorUtility::deltaEDifference(Color::black(), Color::white()), 100.0f, 0.01f);
}

TEST(ColorUtility, primariesAreFarBeyondAnyScoringTolerance) {
    EXPECT_GT(ColorUtility::deltaEDifference({1, 0, 0}, {0, 1, 0}), 150.0f);
    EXPECT_GT(ColorUtility::deltaEDifference({1, 0, 0}, {0, 0, 1}), 150.0f);
}

TEST(ColorUtility, branchEdgesTakeTheLinearSideAndNothingIsClamped) {
    // Exactly at the threshold the comparison is not yet true, so the linear formula applies. The
    // expected value is the same float expression, scaled by 100, so a change to a constant or a
    // switch to double can fail the exact match.
    EXPECT_EQ(ColorUtility::rgbToXyzConvert(0.04045f), 0.04045f / 12.92f * 100.0f);
    EXPECT_EQ(ColorUtility::xyzToCieLABConvert(0.008856f), 7.787f * 0.008856f + 0.13793103f);
    // Just above the edges the power branches take over.
    EXPECT_EQ(ColorUtility::rgbToXyzConvert(0.0405f), std::pow((0.0405f + 0.055f) / 1.055f, 2.4f) * 100.0f);
    EXPECT_EQ(ColorUtility::xyzToCieLABConvert(0.009f), std::pow(0.009f, 1.0f / 3.0f));

    // A negative channel stays on the linear branch and comes out at about -3.87. The power branch
    // would raise a negative base to 2.4 and give NaN.
    EXPECT_EQ(ColorUtility::rgbToXyzConvert(-0.5f), -0.5f / 12.92f * 100.0f);
    EXPECT_LT(ColorUtility::rgbToXyz({-0.5f, 0.0f, 0.0f}).x, 0.0f);
    // Channels above 1 go past 100 in the same way, as nothing cuts them off.
    EXPECT_GT(ColorUtility::rgbToXyz({1.5f, 1.5f, 1.5f}).y, 100.0f);
}

TEST(ColorUtility, agreesWithADoublePrecisionCie76FromThePublishedConstants) {
    const ReferenceCie76 reference;
    // The fixed seed repeats the same colours from run to run, so a failure can be reproduced.
    std::mt19937 rng(12);
    std::uniform_real_distribution<float> channel(0.0f, 1.0f);
    double worst = 0.0, worstNearTolerance = 0.0;
    for (int n = 0; n < 5000; ++n) {
        const Color a{channel(rng), channel(rng), channel(rng)}, b{channel(rng), channel(rng), channel(rng)};
        const double expected = reference.deltaE(a, b);
        const double error = std::abs(ColorUtility::deltaEDifference(a, b) - expected);
        worst = std::max(worst, error);
        // Tracks the pairs whose reference distance lies between 35 and 55 separately, since an
        // error near the tolerance could change a score.
        if (std::abs(expected - 45.0) < 10.0) worstNearTolerance = std::max(worstNearTolerance, error);
    }
    // The two figures go into the test report even when the test passes; only the overall worst is
    // checked.
    RecordProperty("worst_difference", std::to_string(worst));
    RecordProperty("worst_difference_near_45", std::to_string(worstNearTolerance));
    // The rounded constants put the game's value at most about 0.03 off (0.02 near the tolerance).
    EXPECT_LT(worst, 0.05);
}
