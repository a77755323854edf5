// Any animator controller file: it is read or refused with one line naming it; one that is read
// plays on a small UI tree through every parameter, long and short frames, without harm.
#include "FuzzFile.h"
#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::setEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto controller = engine::AnimatorController::parse(text, "fuzz.json", error);
    if (!controller) {
        FUZZ_EXPECT(error.rfind("fuzz.json", 0) == 0);
        FUZZ_EXPECT(error.find('\n') == std::string::npos);
        return 0;
    }
    engine::Application app;
    auto& root = engine::RectTransform::create("Root");
    auto& child = engine::RectTransform::create("A", &root);
    child.gameObject().addComponent<engine::Image>();
    engine::RectTransform::create("B", &child);
    auto& animator = root.gameObject().addComponent<engine::Animator>(controller);
    animator.setEventReceiver("m", [&] { animator.setTrigger(engine::Animator::stringToHash("t")); });
    int step = 0;
    for (const auto& p : controller->parameters) {
        animator.setInteger(p.id, step);
        animator.setFloat(p.id, 0.5f * static_cast<float>(step));
        animator.setBool(p.id, step % 2 == 0);
        animator.setTrigger(p.id);
        app.frame(step % 3 == 0 ? 2.5 : 1.0 / 60.0);
        ++step;
    }
    for (int i = 0; i < 8; ++i) app.frame(i % 4 == 0 ? 0.75 : 1.0 / 60.0);
    return 0;
}
