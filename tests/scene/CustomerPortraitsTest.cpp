// The customers' portraits: one per id plus the default, each a distinct face on a clear ground.
#include "scene/CustomerPortraits.h"

#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

TEST(CustomerPortraits, twelveDistinctFacesAndTheDefaultAreRegistered) {
    engine::Resources::clear();
    CustomerPortraits::registerAll();
    std::vector<std::string> names = CustomerPortraits::ids();
    ASSERT_GE(names.size(), 12u);
    names.push_back("default");
    // Compared with ==: a std::set's ordering, inlined at -O3, made GCC 12 warn of a memcmp of
    // impossible length (-Wstringop-overread) in Release builds.
    std::vector<std::vector<std::uint8_t>> pictures;
    for (const std::string& id : names) {
        auto face = engine::Resources::load<engine::Texture2D>("customers/" + id);
        ASSERT_TRUE(face) << id;
        EXPECT_EQ(face->width(), CustomerPortraits::SIZE);
        EXPECT_EQ(face->getPixel(0, face->height() - 1).a, 0.0f) << id << ": the corner is clear for the frame";
        EXPECT_EQ(face->getPixel(face->width() / 2, face->height() / 2).a, 1.0f) << id << ": the face is opaque";
        const std::uint8_t* bytes = face->byteData();
        std::vector<std::uint8_t> picture(bytes, bytes + face->width() * face->height() * 4);
        EXPECT_EQ(std::count(pictures.begin(), pictures.end(), picture), 0) << id << ": no two alike";
        pictures.push_back(std::move(picture));
        if (const char* dir = std::getenv("POURTIDE_PORTRAIT_DIR")) {
            std::string error;
            face->savePNG(std::string(dir) + "/" + id + ".png", error);
        }
    }
}

} // namespace
