#pragma once
// pinLoadedGlDriver — keeps the GL driver's shared objects mapped until the process ends, in
// builds with AddressSanitizer (a no-op elsewhere).
//
// Mesa unloads its driver when the last display closes, and keeps a few allocations of its own
// for the process's life. The leak check at exit then sees stacks into a module that is gone
// and cannot name it, so the suppression of Mesa's report (tests/sanitize/lsan.supp) could not
// match it. Pinned, the frames name the driver. Call it once a context exists.
namespace engine {

void pinLoadedGlDriver();

} // namespace engine
