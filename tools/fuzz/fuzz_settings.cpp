// Any settings file: it merges or is refused with one line, and leaves the earlier values alone
// when refused; every value reads back through each conversion without harm.
#include "FuzzFile.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFile input;
    engine::Log::setEnabled(false); // a bad value's warning per run would drown the fuzzer's own output
    engine::Settings settings;
    settings.set("kept", "before");
    const auto error = settings.loadFile(input.write(data, size));
    if (error) {
        FUZZ_EXPECT(error->find('\n') == std::string::npos);
        FUZZ_EXPECT(settings.getString("kept") == "before");
    }
    for (const char* key : {"kept", "a", "a.b", "window.width"}) {
        (void)settings.getInt(key);
        (void)settings.getFloat(key);
        (void)settings.getBool(key);
    }
    (void)settings.applyOverride(std::string_view(reinterpret_cast<const char*>(data), size).substr(0, 64));
    return 0;
}
