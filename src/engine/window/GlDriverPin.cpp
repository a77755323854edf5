#include "engine/window/GlDriverPin.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string_view>
#endif

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
namespace {

// Mesa's drivers: "<name>_dri.so" in its dri folder, or one libgallium in newer releases.
bool isGlDriver(std::string_view path) {
    return path.ends_with("_dri.so") || path.find("/libgallium") != std::string_view::npos;
}

} // namespace

void pinLoadedGlDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && isGlDriver(info->dlpi_name))
                // RTLD_NOLOAD: only what is loaded already; RTLD_NODELETE outlives every dlclose.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}
#else
void pinLoadedGlDriver() {}
#endif

} // namespace engine
