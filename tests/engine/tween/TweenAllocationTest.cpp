// A steady frame of many running tweens allocates nothing on the heap.
#include "engine/tween/Sequence.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

} // namespace

// Counts every allocation of this test program while g_counting is set.
void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Kept out of line: inlined after a `new`-expression, g++ 12 sees `free` on a pointer from
// `operator new` and warns of a mismatch that the replacement pair does not have.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;

TEST(TweenAllocation, ASteadyFrameOfAThousandTweensAllocatesNothing) {
    Application app;
    std::vector<Transform*> transforms;
    for (int i = 0; i < 100; ++i) transforms.push_back(&GameObject::create("Tweened").transform());
    std::vector<float> values(300);
    int updates = 0;
    for (int i = 0; i < 100; ++i) {
        Transform& t = *transforms[static_cast<std::size_t>(i)];
        tweenLocalMove(t, {1, 2, 3}, 0.5f).setLoops(-1, LoopType::Yoyo);
        tweenMove(t, {3, 2, 1}, 0.7f).setLoops(-1, LoopType::Restart).setEase(Ease::OutBack);
        tweenLocalRotate(t, {0, 270, 0}, 1.1f).setLoops(-1, LoopType::Yoyo);
        tweenRotate(t, glm::quat(glm::vec3(0.5f, 1.0f, 0.0f)), 0.9f).setLoops(-1);
        tweenScale(t, 2.0f, 0.3f).setLoops(-1, LoopType::Yoyo).setEase(Ease::OutElastic);
        tweenBlendableMoveBy(t, {0, 1, 0}, 0.4f).setLoops(-1, LoopType::Yoyo).setUpdate(UpdateType::Unscaled);
        tweenTo(t.gameObject(), [&, i] { return values[static_cast<std::size_t>(i)]; },
                [&, i](float v) { values[static_cast<std::size_t>(i)] = v; }, 1.0f, 0.6f)
            .setLoops(-1)
            .onUpdate([&] { ++updates; });
        tweenValue(t, 0, 100, 0.8f, [&values, i](int n) { values[static_cast<std::size_t>(100 + i)] = n; })
            .setLoops(-1, LoopType::Yoyo);
        Sequence s = makeSequence(t);
        s.append(tweenLocalMove(t, {0, 0, 1}, 0.2f).setRelative())
            .join(tweenValue(t, 0.0f, 1.0f, 0.3f, [&values, i](float v) { values[static_cast<std::size_t>(200 + i)] = v; }))
            .appendCallback([&] { ++updates; })
            .appendInterval(0.1f);
        s.setLoops(-1, LoopType::Yoyo);
    }
    for (int i = 0; i < 10; ++i) app.frame(1 / 60.0); // the first frames settle the pool
    ASSERT_EQ(TweenManager::instance().runningCount(), 900u); // and 200 more inside the sequences

    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 120; ++i) TweenManager::instance().step(1 / 60.0f, 1 / 60.0f);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_GT(updates, 100 * 120);
}
