// Any fluid settings file: it registers values within their ranges or is refused with one line
// naming the file, registering nothing.
#include "FuzzFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "fluid/FluidConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so every run rewrites one in-memory file instead of opening a new descriptor.
    static FuzzFile input;
    engine::Log::setEnabled(false);
    // The registry is shared between runs; a config left from an earlier input would break the
    // counts checked below.
    engine::Resources::clear();
    const std::string path = input.write(data, size);
    std::string error;
    const bool registered = registerFluidConfig(path, error);
    // Fetched before the branch because both outcomes are checked against it: none after a
    // refusal, exactly one after success.
    const auto configs = engine::Resources::loadAll<FluidConfig>();
    if (!registered) {
        FUZZ_EXPECT(error.starts_with(path + ": "));
        FUZZ_EXPECT(error.find('\n') == std::string::npos);
        FUZZ_EXPECT(configs.empty());
        return 0;
    }
    FUZZ_EXPECT(configs.size() == 1);
    const FluidConfig& c = *configs.front();
    FUZZ_EXPECT(c.simResolution >= 8 && c.simResolution <= 4096);
    FUZZ_EXPECT(c.dyeResolution >= 8 && c.dyeResolution <= 4096);
    FUZZ_EXPECT(c.pressureItertaion >= 0 && c.pressureItertaion <= 50);
    FUZZ_EXPECT(c.vorticity >= 0 && c.vorticity <= 50);
    // NaN fails both comparisons, so this rejects it along with values such as 1.5.
    for (float f : {c.densityDissipation, c.velocityDissipation, c.pressureDissipation, c.splatRadius})
        FUZZ_EXPECT(f >= 0.0f && f <= 1.0f);
    return 0;
}
