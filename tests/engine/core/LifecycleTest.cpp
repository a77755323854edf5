// The order of component hooks, activation rules, deferred destruction and scene loads.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by all recorders and alive between tests, so the order of calls across several objects
// can be checked in one list.
std::vector<std::string> g_calls;

// Appends its tag and the hook's name as each hook runs, so a test can compare a whole sequence,
// including which object came first.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "r") : tag_(std::move(tag)) {}

protected:
    void awake() override { g_calls.push_back(tag_ + ".awake"); }
    void onEnable() override { g_calls.push_back(tag_ + ".onEnable"); }
    void start() override { g_calls.push_back(tag_ + ".start"); }
    void update() override { g_calls.push_back(tag_ + ".update"); }
    void lateUpdate() override { g_calls.push_back(tag_ + ".lateUpdate"); }
    void onDisable() override { g_calls.push_back(tag_ + ".onDisable"); }
    void onDestroy() override { g_calls.push_back(tag_ + ".onDestroy"); }

private:
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // Drops whatever an earlier test left in the list, such as hooks run after its last check.
    void SetUp() override { g_calls.clear(); }
    // Returns the calls and empties the list, so each check sees only what happened since the one
    // before.
    std::vector<std::string> take() { return std::exchange(g_calls, {}); }
    Application app;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInTheEngineOrderAcrossFramesAndDestruction) {
    GameObject& go = GameObject::create("a");
    go.addComponent<Recorder>();
    // awake and onEnable run inside addComponent, while start waits for the next frame.
    EXPECT_EQ(take(), (Calls{"r.awake", "r.onEnable"}));
    app.frame(1 / 60.0);
    EXPECT_EQ(take(), (Calls{"r.start", "r.update", "r.lateUpdate"}));
    app.frame(1 / 60.0);
    EXPECT_EQ(take(), (Calls{"r.update", "r.lateUpdate"}));

    // A weak reference: it stays set after destroy() and goes empty only once the object is really
    // gone.
    Ref<GameObject> ref(go);
    GameObject::destroy(go);
    EXPECT_TRUE(take().empty()) << "destruction waits for the end of the frame";
    EXPECT_TRUE(ref);
    EXPECT_EQ(GameObject::find("a"), nullptr) << "lookups no longer see an object on its way out";
    app.frame(1 / 60.0);
    // An object marked for destruction still gets this frame's update and lateUpdate before it is
    // disabled and destroyed.
    EXPECT_EQ(take(), (Calls{"r.update", "r.lateUpdate", "r.onDisable", "r.onDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnFirstActivationOnly) {
    GameObject& go = GameObject::create("a");
    // Switched off before the component is added, so that addComponent cannot run awake at once.
    go.setActive(false);
    go.addComponent<Recorder>();
    app.frame(1 / 60.0);
    EXPECT_TRUE(take().empty()) << "nothing runs on an inactive object";

    go.setActive(true);
    EXPECT_EQ(take(), (Calls{"r.awake", "r.onEnable"}));
    go.setActive(false);
    go.setActive(true);
    EXPECT_EQ(take(), (Calls{"r.onDisable", "r.onEnable"})) << "awake runs once";
    app.frame(1 / 60.0);
    // start was still owed after two activations, and runs once, just before the first update.
    EXPECT_EQ(take(), (Calls{"r.start", "r.update", "r.lateUpdate"}));
}

TEST_F(LifecycleTest, InactiveParentKeepsChildrenInactive) {
    GameObject& parent = GameObject::create("parent");
    GameObject& child = GameObject::create("child", &parent.transform());
    parent.setActive(false);
    child.addComponent<Recorder>("child");
    // activeSelf is the object's own flag; activeInHierarchy also needs every ancestor active.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(GameObject::find("child"), nullptr) << "lookups see active objects only";
    // Swaps the cause: now the parent is active and the child's own flag keeps it asleep.
    child.setActive(false);
    parent.setActive(true);
    EXPECT_TRUE(take().empty()) << "a child inactive itself stays asleep";
    child.setActive(true);
    EXPECT_EQ(take(), (Calls{"child.awake", "child.onEnable"}));
    // Switching off the parent disables the child's components, though the child's own flag stays
    // set.
    parent.setActive(false);
    EXPECT_EQ(take(), (Calls{"child.onDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakensButNeitherEnablesNorStarts) {
    GameObject& go = GameObject::create("a");
    go.setActive(false);
    auto& r = go.addComponent<Recorder>();
    // Awake depends on the object being active, onEnable and start on the component being enabled
    // too, so only awake may run below.
    r.setEnabled(false);
    go.setActive(true);
    app.frame(1 / 60.0);
    EXPECT_EQ(take(), (Calls{"r.awake"}));
    r.setEnabled(true);
    app.frame(1 / 60.0);
    // start was held back while the component was disabled and still comes before its first
    // update.
    EXPECT_EQ(take(), (Calls{"r.onEnable", "r.start", "r.update", "r.lateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenFirst) {
    GameObject& parent = GameObject::create("parent");
    parent.addComponent<Recorder>("p");
    GameObject& child = GameObject::create("child", &parent.transform());
    child.addComponent<Recorder>("c");
    Ref<GameObject> childRef(child);
    take();
    GameObject::destroy(parent);
    // A frame of zero length still carries out pending destruction.
    app.frame(0.0);
    Calls calls = take();
    // The frame also runs start and update hooks first, which are not at issue here, so only the
    // last four calls are compared. Fewer than four would put the iterator before the beginning.
    Calls tail(calls.end() - 4, calls.end());
    EXPECT_EQ(tail, (Calls{"c.onDisable", "c.onDestroy", "p.onDisable", "p.onDestroy"}));
    EXPECT_FALSE(childRef) << "weak references see the child gone";
}

TEST_F(LifecycleTest, SceneLoadKeepsOnlyPersistentObjects) {
    GameObject& keep = GameObject::create("keep");
    GameObject::create("child", &keep.transform());
    GameObject::dontDestroyOnLoad(keep);
    GameObject::create("drop");
    bool built = false;
    // The builder runs inside loadScene, so the checks below need no frame in between.
    app.loadScene([&] {
        built = true;
        GameObject::create("fresh");
    });
    EXPECT_TRUE(built);
    EXPECT_NE(GameObject::find("keep"), nullptr);
    EXPECT_NE(GameObject::find("child"), nullptr) << "children follow their persistent root";
    EXPECT_EQ(GameObject::find("drop"), nullptr);
    EXPECT_NE(GameObject::find("fresh"), nullptr);
}

TEST_F(LifecycleTest, LookupByTagAndComponentsInChildren) {
    GameObject& root = GameObject::create("root");
    GameObject& a = GameObject::create("a", &root.transform());
    a.setTag("Tank");
    a.addComponent<Recorder>("x");
    EXPECT_EQ(GameObject::findWithTag("Tank"), &a);
    EXPECT_NE(root.getComponentInChildren<Recorder>(), nullptr);
    a.setActive(false);
    // The search skips inactive objects unless true is passed, as on the next line.
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root.getComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(GameObject::findWithTag("Tank"), nullptr);
}

TEST(TransformTest, WorldValuesFollowTheParentAndSetParentKeepsWorldPose) {
    Application app;
    GameObject& parent = GameObject::create("parent");
    parent.transform().setLocalPosition({1, 2, 3});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = GameObject::create("child");
    // Placed two units ahead of the parent along world z, to give the local offset checked at the
    // end.
    child.transform().setPosition({1, 2, 5});
    // With true, the local values are recomputed so that the world pose stays put.
    child.transform().setParent(&parent.transform(), true);
    const glm::vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 5, 1e-5);
    // Left-handed, y up: a quarter turn about y takes forward (z) to right (x).
    const glm::vec3 f = parent.transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    // The world offset is (0, 0, 2). Undoing the quarter turn takes +z to -x, and undoing the
    // scale of 2 halves it, which gives (-1, 0, 0).
    EXPECT_NEAR(child.transform().localPosition().x, -1, 1e-5) << "local = inverse(parent) × world";
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    // Includes angles above 180 degrees and a pitch of 80, near the pole where yaw and roll begin
    // to merge.
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 0, 45), glm::vec3(0, 270, 0), glm::vec3(80, 10, 300)}) {
        const glm::vec3 back = quatToEuler(eulerToQuat(e));
        const glm::quat a = eulerToQuat(e), b = eulerToQuat(back);
        // Different angle triples can describe one rotation, so rotations are compared and not
        // angles. q and -q are also the same rotation, so the dot product may be 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
    }
}

} // namespace

#include "engine/core/ObjectTemplate.h"

namespace {

TEST(ObjectTemplateTest, EachInstanceIsANewSubtreeUnderTheGivenParent) {
    engine::Application app;
    // A template is a callable that builds its subtree under the parent it is given and returns
    // the root.
    engine::ObjectTemplate checker = [](engine::Transform* parent) -> engine::GameObject& {
        engine::GameObject& go = engine::GameObject::create("Checker", parent);
        engine::GameObject::create("Mark", &go.transform());
        return go;
    };
    engine::GameObject& list = engine::GameObject::create("List");
    engine::GameObject& a = engine::instantiate(checker, &list.transform());
    engine::GameObject& b = engine::instantiate(checker, &list.transform());
    EXPECT_NE(&a, &b);
    // Only direct children count: each Mark sits one level down, under its own Checker.
    EXPECT_EQ(list.transform().childCount(), 2);
    EXPECT_NE(b.transform().find("Mark"), nullptr);
}

} // namespace
