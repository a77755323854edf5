// Any stages file: it loads or is refused with one line naming the file; what loads keeps the
// invariants the game plays by.
#include "FuzzFile.h"
#include "scene/StageLoader.h"

#include <cmath>

namespace {

// Checked on the text, independently of the loader's own path test.
bool staysInside(const std::string& path) {
    return !path.starts_with('/') && ("/" + path + "/").find("/../") == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFile input;
    const std::string path = input.write(data, size);
    std::string error;
    const auto stages = loadStages(path, error);
    if (!stages) {
        FUZZ_EXPECT(error.starts_with(path + ": "));
        FUZZ_EXPECT(error.find('\n') == std::string::npos);
        return 0;
    }
    FUZZ_EXPECT(!stages->empty());
    for (const auto& stage : *stages) {
        bool active = false;
        for (const ColorRatio& c : stage->targetColors) {
            FUZZ_EXPECT(std::isfinite(c.weight) && c.weight >= 0.0f);
            active = active || (c.color.a > 0.0f && c.weight > 0.0f);
        }
        FUZZ_EXPECT(active);
        for (int turn : stage->colorTurns)
            FUZZ_EXPECT(turn >= 0 && turn < static_cast<int>(stage->targetColors.size()));
        FUZZ_EXPECT(std::isfinite(stage->scale) && stage->scale > 0.0f);
        for (float v : {stage->position.x, stage->position.y, stage->position.z, stage->dippingRotation.x,
                        stage->axisVector.y})
            FUZZ_EXPECT(std::isfinite(v));
        FUZZ_EXPECT(staysInside(stage->mesh.name()) && staysInside(stage->uvPositionTex.name()) &&
                    staysInside(stage->customerPicture.name()));
        for (const MaterialColor& m : stage->materials) FUZZ_EXPECT(staysInside(m.mat.name()));
    }
    return 0;
}
