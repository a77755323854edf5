// Finding, making and hooking up singleton data assets.
#include "core/SingletonAsset.h"
#include "core/SingletonBehaviourAsset.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

class TestSettingsAsset : public SingletonAsset<TestSettingsAsset> {
public:
    // The default of 7 tells a freshly made asset from one a test has filled in.
    int value = 7;
};

class TestBehaviourAsset : public SingletonBehaviourAsset<TestBehaviourAsset> {
public:
    int awakes = 0, starts = 0, updates = 0;
    bool instanceInsideAwakeWasSelf = false;
    void BehaviourAwake() override {
        ++awakes;
        // Reads the singleton while its first read is still under way. The instance must therefore
        // be recorded before awake is called; otherwise this would start a second creation or
        // recurse.
        instanceInsideAwakeWasSelf = &Instance() == this;
    }
    void BehaviourStart() override { ++starts; }
    void BehaviourUpdate() override { ++updates; }
};

// Finds proxies by object name, which is the asset's class name. Entries in the scene's list are
// tested for null before use.
int proxyObjects() {
    int n = 0;
    for (const auto& o : engine::Application::instance().scene().objects())
        if (o && o->name() == "TestBehaviourAsset") ++n;
    return n;
}

TEST(SingletonAssetTest, WithoutAnAssetADefaultOneIsMadeAndNamedInOneError) {
    engine::Application app;
    // Capturing starts before the first Instance call, since that call logs the error. The second
    // call must return the same asset without logging again, which the count of one line checks.
    engine::LogCapture log;
    TestSettingsAsset& a = TestSettingsAsset::Instance();
    EXPECT_EQ(&a, &TestSettingsAsset::Instance());
    EXPECT_EQ(a.value, 7);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              "Could not find a TestSettingsAsset on the resources folder. It was created at runtime, therefore it "
              "will not be visible on the assets folder and it will not persist.");
}

TEST(SingletonAssetTest, WithTwoAssetsTheFirstIsUsedAndOneErrorSaysSo) {
    engine::Application app;
    auto first = std::make_shared<TestSettingsAsset>();
    // Makes the two assets differ in content as well as address. Having a choice of assets is
    // reported once, and the lookup still succeeds.
    first->value = 1;
    engine::Resources::add<TestSettingsAsset>("a/First", first);
    engine::Resources::add<TestSettingsAsset>("b/Second", std::make_shared<TestSettingsAsset>());
    engine::LogCapture log;
    EXPECT_EQ(&TestSettingsAsset::Instance(), first.get());
    EXPECT_EQ(log.count("Found multiple TestSettingsAssets on the resources folder."), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

// The cached instance must not outlive its application. The inner scope ends the first run before
// the second begins; a cache kept across runs would return the old default asset instead of the
// one registered here.
TEST(SingletonAssetTest, ANewRunOfTheApplicationFindsItsOwnAsset) {
    // Used for comparing addresses only and never read through, as the first run's asset may be
    // gone by then.
    TestSettingsAsset* previous = nullptr;
    {
        engine::Application app;
        previous = &TestSettingsAsset::Instance();
    }
    engine::Application app;
    auto registered = std::make_shared<TestSettingsAsset>();
    engine::Resources::add<TestSettingsAsset>("Settings", registered);
    EXPECT_EQ(&TestSettingsAsset::Instance(), registered.get());
    EXPECT_NE(&TestSettingsAsset::Instance(), previous);
}

TEST(SingletonBehaviourAssetTest, AwakeRunsInsideTheFirstReadAndOneProxyForwardsFrames) {
    engine::Application app;
    TestBehaviourAsset& a = TestBehaviourAsset::Instance();
    EXPECT_EQ(a.awakes, 1) << "awake has run by the time Instance returns";
    EXPECT_TRUE(a.instanceInsideAwakeWasSelf);
    EXPECT_EQ(&TestBehaviourAsset::Instance(), &a);
    EXPECT_EQ(proxyObjects(), 1);

    app.frame(1 / 60.0);
    // An empty scene replaces the current one between frames. The proxy has to survive this, or
    // the asset would stop receiving updates.
    app.loadScene([] {});
    app.frame(1 / 60.0);
    app.frame(1 / 60.0);
    EXPECT_EQ(proxyObjects(), 1) << "the proxy survives scene loads";
    EXPECT_EQ(a.starts, 1);
    // One frame before the load and two after it. Start stays at 1 because the surviving proxy
    // does not begin again with the new scene.
    EXPECT_EQ(a.updates, 3);
    EXPECT_EQ(a.awakes, 1);
}

// A proxy added by hand has no asset to forward to, so its hooks must check for that before
// calling through. The frame drives them once in this state.
TEST(BehaviourProxyTest, WithoutParentEveryHookDoesNothing) {
    engine::Application app;
    engine::GameObject::create("bare").addComponent<BehaviourProxy>();
    app.frame(1 / 60.0); // no crash is the point
    SUCCEED();
}

} // namespace
