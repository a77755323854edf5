// Owned subscriptions and bags of them: ended when the owner lets go.
#include "engine/reactive/OwnedSubscription.h"
#include "engine/reactive/Subject.h"
#include "engine/reactive/SubscriptionBag.h"

#include <gtest/gtest.h>

#include <utility>

using namespace engine;

namespace {

// Each counter stops at 1 because its subscription is alive for one value only: first sees 1,
// second sees 2, and neither sees 3 or 4. Assigning a new subscription ends the held one, just as
// leaving the scope or calling reset does.
TEST(OwnedSubscriptionTest, EndsWhenDestroyedResetOrReplaced) {
    Subject<int> subject;
    int first = 0, second = 0;
    {
        OwnedSubscription owned = subject.subscribe([&](int) { ++first; });
        subject.onNext(1);
        owned = subject.subscribe([&](int) { ++second; }); // the first one ends here
        subject.onNext(2);
        EXPECT_TRUE(owned.active());
    }
    subject.onNext(3); // the second ended with its owner
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    OwnedSubscription owned = subject.subscribe([&](int) { ++first; });
    owned.reset();
    subject.onNext(4);
    EXPECT_FALSE(owned.active());
    EXPECT_EQ(first, 1);
}

TEST(OwnedSubscriptionTest, AMoveHandsTheSubscriptionOverWithoutEndingIt) {
    Subject<int> subject;
    int seen = 0;
    OwnedSubscription from = subject.subscribe([&](int) { ++seen; });
    OwnedSubscription to = std::move(from);
    subject.onNext(1);
    // The moved-from owner is left empty, so its destruction later cannot end the subscription
    // that the other one now holds.
    EXPECT_FALSE(from.active());
    EXPECT_TRUE(to.active());
    EXPECT_EQ(seen, 1);
}

TEST(SubscriptionBagTest, EndsEveryOneWhenClearedOrDestroyedAndDropsEndedOnes) {
    Subject<int> subject;
    int seen = 0;
    {
        // Both subscriptions raise the same counter, so one value adds 2.
        SubscriptionBag bag{subject.subscribe([&](int) { ++seen; }), subject.subscribe([&](int) { ++seen; })};
        subject.onNext(1);
        EXPECT_EQ(seen, 2);
        // Clearing ends the subscriptions but leaves the bag usable for new ones.
        bag.clear();
        subject.onNext(2);
        EXPECT_EQ(seen, 2);

        Subscription ended = subject.subscribe([&](int) {});
        bag.add(ended);
        // Disposed through the outside handle after the bag has taken it; the bag must notice and
        // not count it, which leaves a size of 1.
        ended.dispose();
        bag.add(subject.subscribe([&](int) { ++seen; }));
        EXPECT_EQ(bag.size(), 1u);
    }
    // The subscription still in the bag would have raised seen to 3 if the bag had not ended it
    // when destroyed.
    subject.onNext(3);
    EXPECT_EQ(seen, 2);
}

} // namespace
