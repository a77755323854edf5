// Any bytes: JsonFile parses them or says why in one line naming the source; a parsed tree is
// no deeper than the limit, so writing it back cannot exhaust the stack.
#include "FuzzFile.h"
#include "engine/platform/JsonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::JsonFile file = engine::JsonFile::parse(text, "fuzz.json", {.maxBytes = 64 * 1024, .maxDepth = 16});
    if (file.ok()) {
        FUZZ_EXPECT(file.error().empty());
        (void)file.root().dump();
    } else {
        FUZZ_EXPECT(file.error().starts_with("fuzz.json: "));
        FUZZ_EXPECT(file.error().find('\n') == std::string::npos);
        FUZZ_EXPECT(file.root().is_null());
    }
    return 0;
}
