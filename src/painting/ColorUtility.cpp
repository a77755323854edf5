/*
 * Converts each colour from sRGB through linear channels and XYZ to L*a*b*, where the
 * straight-line distance between the two is the difference.
 */
#include "painting/ColorUtility.h"

#include <cmath>

float ColorUtility::deltaEDifference(const engine::Color& color1, const engine::Color& color2) {
    return labDifference(rgbToCieLAB(color1), rgbToCieLAB(color2));
}

float ColorUtility::labDifference(const glm::vec3& lab1, const glm::vec3& lab2) {
    return std::sqrt(squareOfDiff(lab1.x, lab2.x) + squareOfDiff(lab1.y, lab2.y) + squareOfDiff(lab1.z, lab2.z));
}

glm::vec3 ColorUtility::rgbToCieLAB(const engine::Color& rgb) { return xyzToCieLAB(rgbToXyz(rgb)); }

glm::vec3 ColorUtility::rgbToXyz(const engine::Color& rgb) {
    const float r = rgbToXyzConvert(rgb.r);
    const float g = rgbToXyzConvert(rgb.g);
    const float b = rgbToXyzConvert(rgb.b);
    // White has 100 in each channel and gives about (95.05, 100, 108.9), matching the reference
    // white that xyzToCieLAB divides by.
    return {0.4124f * r + 0.3576f * g + 0.1805f * b,
            0.2126f * r + 0.7152f * g + 0.0722f * b,
            0.0193f * r + 0.1192f * g + 0.9505f * b};
}

float ColorUtility::rgbToXyzConvert(float value) {
    if (value > 0.04045f) return std::pow((value + 0.055f) / 1.055f, 2.4f) * 100.0f;
    return value / 12.92f * 100.0f;
}

glm::vec3 ColorUtility::xyzToCieLAB(const glm::vec3& xyz) {
    const float fx = xyzToCieLABConvert(xyz.x / refX);
    const float fy = xyzToCieLABConvert(xyz.y / refY);
    const float fz = xyzToCieLABConvert(xyz.z / refZ);
    // Equal fx, fy and fz cancel to a* = b* = 0, a neutral grey; fy = 1 gives L* = 100.
    return {116.0f * fy - 16.0f, 500.0f * (fx - fy), 200.0f * (fy - fz)};
}

float ColorUtility::xyzToCieLABConvert(float value) {
    // pow rather than cbrt: they round differently in the last bit, and a texel right at the
    // tolerance must score the same as it always has.
    if (value > 0.008856f) return std::pow(value, 1.0f / 3.0f);
    // The offset is 16/116, which brings black to L* = 0; at the threshold both branches give
    // about 0.2069, so there is no visible jump.
    return 7.787f * value + 0.13793103f;
}
