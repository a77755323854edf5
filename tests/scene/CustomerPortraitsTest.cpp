// The customers' portraits: one per id plus the default, each a distinct face on a clear ground.
#include "scene/CustomerPortraits.h"

#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

TEST(CustomerPortraits, twelveDistinctFacesAndTheDefaultAreRegistered) {
    engine::Resources::clear();
    CustomerPortraits::registerAll();
    std::vector<std::string> names = CustomerPortraits::ids();
    ASSERT_GE(names.size(), 12u);
    names.push_back("default");
    std::set<std::vector<std::uint8_t>> pictures;
    for (const std::string& id : names) {
        auto face = engine::Resources::load<engine::Texture2D>("customers/" + id);
        ASSERT_TRUE(face) << id;
        EXPECT_EQ(face->width(), CustomerPortraits::SIZE);
        EXPECT_EQ(face->getPixel(0, face->height() - 1).a, 0.0f) << id << ": the corner is clear for the frame";
        EXPECT_EQ(face->getPixel(face->width() / 2, face->height() / 2).a, 1.0f) << id << ": the face is opaque";
        const std::uint8_t* bytes = face->byteData();
        pictures.emplace(bytes, bytes + face->width() * face->height() * 4);
        if (const char* dir = std::getenv("POURTIDE_PORTRAIT_DIR")) {
            std::string error;
            face->savePNG(std::string(dir) + "/" + id + ".png", error);
        }
    }
    EXPECT_EQ(pictures.size(), names.size()) << "no two alike";
}

} // namespace
