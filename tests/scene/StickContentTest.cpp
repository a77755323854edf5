// The eight sticks, told apart at a glance: every pair differs in its colours or its shape.
#include "scene/StickContent.h"
#include "support/GLTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Averages the red, green and blue of the pixels with equal weight and sets alpha to 1, so
// transparency plays no part. The texture must have at least one pixel, since the sum is divided
// by their number.
engine::Color meanColour(const engine::Texture2D& t) {
    engine::Color sum{0, 0, 0, 0};
    for (const engine::Color& c : t.getPixels()) sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
    const float n = static_cast<float>(t.width() * t.height());
    return {sum.r / n, sum.g / n, sum.b / n, 1};
}

using StickContent = GLTest;

TEST_F(StickContent, eightSticksEachWithItsOwnLookAndAllOnOneFoot) {
    const auto sticks = buildSticks();
    ASSERT_EQ(sticks.size(), 8u);
    struct Look { engine::Color colour; glm::vec3 size; };
    std::vector<Look> looks;
    for (const auto& stick : sticks) {
        // Stops before the mesh and material are used below.
        ASSERT_TRUE(stick->mesh && stick->material) << stick->name();
        const auto texture = std::dynamic_pointer_cast<engine::Texture2D>(stick->material->mainTexture());
        ASSERT_TRUE(texture) << stick->name();
        EXPECT_NEAR(stick->mesh->bounds().min().y, 0.0f, 1e-4f) << stick->name() << ": the foot is the stick's origin";
        looks.push_back({meanColour(*texture), stick->mesh->bounds().size()});
    }
    for (std::size_t i = 0; i < looks.size(); ++i)
        for (std::size_t j = i + 1; j < looks.size(); ++j) {
            const engine::Color a = looks[i].colour, b = looks[j].colour;
            const float colour = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            const glm::vec3 s = looks[i].size, t = looks[j].size;
            // Takes the larger relative difference in width or depth, measured against the bigger
            // of the two sticks. Widths of 1.0 and 0.6 give 0.4 and pass; 1.0 and 0.8 give 0.2 and
            // need a colour difference instead. Height is left out, so a pair that differs just in
            // length counts as alike.
            const float shape = std::max(std::abs(s.x - t.x) / std::max(s.x, t.x), std::abs(s.z - t.z) / std::max(s.z, t.z));
            EXPECT_TRUE(colour > 0.25f || shape > 0.3f) << sticks[i]->name() << " and " << sticks[j]->name() << " look alike";
        }
}

} // namespace
