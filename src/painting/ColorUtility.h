#pragma once
// ColorUtility — the perceptual colour difference the score is built on: CIE76 ΔE*ab between two
// sRGB colours, through CIE XYZ (D65 white) and CIE L*a*b*.
//
//   float d = ColorUtility::deltaEDifference(dyeTexel, goalColor);   // 0 = same colour
//
// Everything is single precision with the customary rounded constants (a four-decimal sRGB
// matrix, 0.008856 and 7.787 for the CIE's 216/24389 and 24389/3132), so a score is the same on
// every device. Nothing is clamped: channels outside 0..1 convert as the formulas say. Alpha is
// never read. Every function works on values only and allocates nothing, as the evaluation calls
// this thousands of times a frame.
#include "engine/core/Color.h"

#include <glm/vec3.hpp>

class ColorUtility {
public:
    // D65 reference white on the 0..100 scale.
    static constexpr float refX = 95.047f;
    static constexpr float refY = 100.0f;
    static constexpr float refZ = 108.883f;

    // ΔE*ab (CIE76): the Euclidean distance of the two colours in L*a*b*; ≥ 0.
    static float deltaEDifference(const engine::Color& color1, const engine::Color& color2);
    // ΔE*ab of two colours already in L*a*b*: what deltaEDifference returns for their sources.
    static float labDifference(const glm::vec3& lab1, const glm::vec3& lab2);
    static float squareOfDiff(float val1, float val2) { return (val1 - val2) * (val1 - val2); }

    // (L*, a*, b*): L* 0..100 for colours in range, a* and b* signed.
    static glm::vec3 rgbToCieLAB(const engine::Color& rgb);
    // (X, Y, Z) on the 0..100 scale.
    static glm::vec3 rgbToXyz(const engine::Color& rgb);
    // One sRGB-encoded channel, linearised and scaled to 0..100.
    static float rgbToXyzConvert(float value);
    static glm::vec3 xyzToCieLAB(const glm::vec3& xyz);
    // The CIE f(t) of one tristimulus value divided by its reference white.
    static float xyzToCieLABConvert(float value);
};
