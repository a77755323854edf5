// The stage's object from record to showcase: the loader's VIP rule and whitened materials, the
// preview's pulse, the sky, and the dip (roll, splash, paint, evaluation, pull-up, wobble).
#include "EvaluateFixture.h"

#include "economy/CoinEarned.h"
#include "engine/audio/SoundEventPlayer.h"
#include "engine/core/Time.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSettings.h"
#include "painting/GyroRotation.h"
#include "painting/PaintableObjectBehaviour.h"
#include "painting/PaintableObjectLoader.h"
#include "painting/PaintedMaterials.h"
#include "painting/PreviewObject.h"
#include "painting/SkyboxColorSetter.h"

#include <glm/gtc/quaternion.hpp>

namespace {

// Takes a stage's object from its record through loading, preview, roll, dip and pull-up, stepping
// frames and checking the scene at set times. The fixture wires up the loader, preview, coins,
// simulation and evaluator, and mug() fills the record that the loader reads. Loading has to come
// before the roll or the painting of a mug, as it puts mesh, materials and motion settings on the
// scene object. Painting then gives the object its own material copies with the dye, starts the
// evaluation and begins the pull-up, whose end is counted in backUp.
constexpr engine::Color CREAM{0.9f, 0.85f, 0.7f, 1.0f};
constexpr engine::Color NAVY{0.1f, 0.1f, 0.4f, 1.0f};

// A quaternion and its negative stand for the same rotation, hence the absolute value. For unit
// quaternions the limit allows about 1.6 degrees of difference.
bool sameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.9999f; }

// Holds one complete scene for the object and two counters fed by callbacks: evaluations rises
// when scoring starts, backUp when a pull-up completes.
struct DipTest : EvaluateFixture {
    PaintableObjectLoader* loader = nullptr;
    PaintableObjectBehaviour* dip = nullptr;
    GyroRotation* gyro = nullptr;
    PreviewObject* preview = nullptr;
    CoinEarned* coins = nullptr;
    // Shared assets: the record, the preview and the freshly loaded object refer to the same body
    // and trim, so a colour set on one of them shows wherever it is used.
    std::shared_ptr<engine::Material> body, trim, uvPanel;
    int evaluations = 0, backUp = 0;

    DipTest() {
        // Comes first because the simulation and the evaluator are used in the lines right after
        // it.
        makeTank();
        sim->gameObject().setTag("FluidSim");
        evaluator->_onEvaluate.bind([this] { ++evaluations; });
        body = std::make_shared<engine::Material>(nullptr, "MugBody_Paint");
        trim = std::make_shared<engine::Material>(nullptr, "MugTrim");
        uvPanel = std::make_shared<engine::Material>(nullptr, "UV panel");
        coins = &engine::GameObject::create("Coins").addComponent<CoinEarned>();

        auto& shown = engine::GameObject::create("Preview");
        shown.addComponent<engine::MeshFilter>();
        shown.addComponent<engine::MeshRenderer>();
        preview = &shown.addComponent<PreviewObject>();

        auto& object = engine::GameObject::create("PaintableObject");
        // The object stays inactive until the loader's fields are filled in, so that its
        // components come alive with their references in place.
        object.setActive(false);
        object.addComponent<engine::MeshFilter>();
        object.addComponent<engine::MeshRenderer>();
        gyro = &object.addComponent<GyroRotation>();
        dip = &object.addComponent<PaintableObjectBehaviour>();
        dip->_onDippingComplete.bind([this] { ++backUp; });
        loader = &object.addComponent<PaintableObjectLoader>();
        loader->_preview = preview;
        loader->_coinEarned = coins;
        loader->_uvPanelMaterial = uvPanel;
        object.setActive(true);
    }

    // A mug with a painted body and a trim, as the shipped records have them.
    PaintableObject& mug(int stageNumber = 0) {
        // Returns the record by reference, so a test can still change it before it is loaded;
        // changes made after loading need another load to take effect on the materials.
        PaintableObject& record = stage({{RED, 1}, {BLUE, 1}}, 8, [](int x, int) { return x < 4; }, {1.0f, 1.0f});
        record.mesh = engine::AssetRef<engine::Mesh>(std::make_shared<engine::Mesh>("mug"));
        record.materials = {MaterialColor(body, CREAM), MaterialColor(trim, NAVY)};
        // "Paint" occurs in "MugBody_Paint" but not in "MugTrim", so the body alone counts as
        // painted.
        record.paintedMaterialNames = {"Paint"};
        record.previewRotation = {20.0f, 30.0f, 0.0f};
        record.dippingRotation = {180.0f, 0.0f, 0.0f};
        record.position = {0.0f, 2.0f, 0.0f};
        record.faceUpRotation = {-40.0f, 0.0f, 0.0f};
        record.axisVector = {0.0f, 1.0f, 0.0f};
        record.scale = 1.25f;
        manager().stageNumber = stageNumber;
        return record;
    }
    engine::MeshRenderer& objectRenderer() { return *loader->getComponent<engine::MeshRenderer>(); }
    // Rounds to whole frames at 60 a second: 0.15 s is 9 frames and 1.25 s is 75.
    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }
};

} // namespace

TEST_F(DipTest, EveryFifthStageIsVipInTheRecordAndTheCoinReward) {
    PaintableObject& record = mug();
    for (int stage = 0; stage < 15; ++stage) {
        manager().stageNumber = stage;
        // The same record is loaded each time, so the flag has to be cleared as well as set: stage
        // 5 must undo what stage 4 left behind. Counting from zero, 4, 9 and 14 are the fifth,
        // tenth and fifteenth stages.
        loader->setupPaintableInScene();
        const bool vip = stage == 4 || stage == 9 || stage == 14;
        EXPECT_EQ(record.isVIP, vip) << stage;
        EXPECT_EQ(coins->isVip, vip) << stage;
    }
}

TEST_F(DipTest, LoadingTheSameRecordTwiceLeavesTheSameScene) {
    PaintableObject& record = mug();
    for (int load = 0; load < 2; ++load) {
        loader->setupPaintableInScene();
        // The load writes to the record itself, so the second pass starts from white and no longer
        // from cream. The result must be the same either way.
        EXPECT_EQ(record.materials[0].defaultColor, engine::Color::white()) << "the record's painted entry is whitened";
        EXPECT_EQ(record.materials[1].defaultColor, NAVY);
        EXPECT_EQ(body->color(), engine::Color::white());
        EXPECT_EQ(trim->color(), NAVY);
        // On the second pass the object arrives with its own painted copies, and loading must put
        // the shared assets back.
        EXPECT_EQ(objectRenderer().sharedMaterials(), (std::vector<std::shared_ptr<engine::Material>>{body, trim}));
        EXPECT_EQ(loader->getComponent<engine::MeshFilter>()->mesh(), record.mesh.get());
        EXPECT_EQ(loader->transform().position(), PaintableObjectLoader::START_POSITION);
        EXPECT_EQ(loader->transform().localScale(), glm::vec3(1.25f));
        EXPECT_TRUE(sameRotation(preview->transform().rotation(), engine::eulerToQuat(record.previewRotation)));
        ASSERT_EQ(preview->paintedMaterials().size(), 1u);
        EXPECT_EQ(preview->paintedMaterials()[0].defaultColor, engine::Color::white());
        EXPECT_EQ(uvPanel->mainTexture(), record.uvPositionTex.get());
        // A dip in between leaves its own copies on the object, holding the dye.
        dip->paintMaterials();
        // Holding the pointer by value keeps the old copy alive after the reload replaces it, so
        // its texture can still be checked.
        auto painted = objectRenderer().sharedMaterials()[0];
        EXPECT_NE(painted, body);
        EXPECT_EQ(painted->mainTexture(), sim->capturedRenderTexture());
        loader->setupPaintableInScene();
        EXPECT_EQ(painted->mainTexture(), nullptr) << "the old copy lets go of the dye";
        EXPECT_EQ(body->mainTexture(), nullptr) << "the shared asset never took it";
    }
}

TEST_F(DipTest, PaintedNamesMatchAsCaseSensitiveSubstringsOnce) {
    const std::vector<std::string> names = {"Paint", "Body"};
    EXPECT_TRUE(isPaintedMaterial("MugBody_Paint", names));   // two hits, one answer
    EXPECT_TRUE(isPaintedMaterial("Painted", names));
    EXPECT_TRUE(isPaintedMaterial("xPaint", names));
    EXPECT_FALSE(isPaintedMaterial("MugPAINT", names));
    EXPECT_FALSE(isPaintedMaterial("Mug", {}));
    PaintableObject& record = mug();
    record.paintedMaterialNames = names;
    loader->setupPaintableInScene();
    // Both names match the body, yet it may be listed only once.
    EXPECT_EQ(preview->paintedMaterials().size(), 1u);
}

TEST_F(DipTest, PreviewPulsesThePaintedPartsToPinkAndClearColoredEndsIt) {
    mug();
    loader->setupPaintableInScene();
    // t = pingpong(time × 2.5, 1.5): at 0.2 s t = 0.5; from 0.4 s to 0.8 s it rests on pink.
    const double start = engine::Time::time();
    while (engine::Time::time() - start < 0.2 - 1e-9) frames();
    // The wave runs on the engine's total time, not on time since loading. A ping-pong of length
    // 1.5 repeats every 3 units, hence the remainder by 3.
    const float t = static_cast<float>(std::fmod(engine::Time::time() * 2.5, 3.0));
    // Folds the second half back and cuts the top at 1, which makes the rest on pink. With t = 0.5
    // the green channel is 1 - 0.6 · 0.5 = 0.7.
    const float wave = std::clamp(t <= 1.5f ? t : 3.0f - t, 0.0f, 1.0f);
    EXPECT_NEAR(body->color().g, 1.0f + (0.4f - 1.0f) * wave, 1e-4f);
    EXPECT_EQ(trim->color(), NAVY) << "unpainted parts do not pulse";
    preview->gameObject().setActive(false);
    // The clearing must work on a preview that is already switched off and gets no more updates.
    preview->clearColored();
    EXPECT_EQ(body->color(), engine::Color::white());
}

TEST_F(DipTest, WithOneSkyCandidateTheSkyAlwaysTakesIt) {
    auto sky = std::make_shared<engine::Material>(nullptr, "Sky");
    engine::RenderSettings::setSkybox(sky);
    auto& setter = engine::GameObject::create("Sky").addComponent<SkyboxColorSetter>();
    // A candidate is a pair: its first colour goes to _Color2 and its second to _Color1.
    setter._colorCandiates = {{CREAM, NAVY}};
    for (int i = 0; i < 5; ++i) {
        setter.setSkyboxColor();
        EXPECT_EQ(sky->getColor("_Color2"), CREAM);
        EXPECT_EQ(sky->getColor("_Color1"), NAVY);
    }
    // The skybox is a global setting, and this one must not stay behind for the tests that follow.
    engine::RenderSettings::setSkybox(nullptr);
}

TEST_F(DipTest, RollSplashPaintEvaluateAndPullUpInTheirTimes) {
    PaintableObject& record = mug();
    loader->setupPaintableInScene();
    // Play counts are global too, and splashes from earlier tests would spoil them.
    engine::SoundEventPlayer::clearHistory();
    dip->rollUpsideDown();
    seconds(1.0f);
    EXPECT_TRUE(sameRotation(dip->transform().rotation(), engine::eulerToQuat(record.dippingRotation)));
    // The roll is finished at 1 s but the splash is not yet heard; it falls between 1 s and 1.15
    // s.
    EXPECT_EQ(engine::SoundEventPlayer::playCount("Splash"), 0);
    seconds(0.15f);
    EXPECT_EQ(engine::SoundEventPlayer::playCount("Splash"), 1);

    dip->transform().setPosition({0.0f, 0.0f, 0.0f}); // the scene lowers it into the tank
    dip->paintMaterials();
    const auto& painted = objectRenderer().sharedMaterials();
    // Painting must work on copies, because a dye texture put on the shared assets would stay on
    // them after this stage.
    EXPECT_TRUE(objectRenderer().isOwnCopy(0) && objectRenderer().isOwnCopy(1));
    EXPECT_EQ(painted[0]->mainTexture(), sim->capturedRenderTexture());
    EXPECT_EQ(painted[0]->color(), engine::Color::white());
    EXPECT_EQ(painted[1]->mainTexture(), nullptr) << "an unpainted part keeps its texture";
    EXPECT_EQ(painted[1]->color(), NAVY);
    EXPECT_EQ(evaluations, 1) << "the evaluation starts at the moment of painting";

    seconds(2.7f);
    // At 2.7 s the pull-up is still running and at 2.8 s it has completed, which pins its end,
    // wait included, to a tenth of a second.
    EXPECT_EQ(backUp, 0);
    seconds(0.1f);
    EXPECT_EQ(backUp, 1);
    EXPECT_NEAR(glm::distance(dip->transform().position(), record.position), 0.0f, 1e-4f);
    // Then the wobble swings about the object's own axis.
    const glm::quat faceUp = engine::eulerToQuat(record.faceUpRotation);
    seconds(1.0f);
    EXPECT_FALSE(sameRotation(dip->transform().localRotation(), faceUp));
    // Removing the face-up rotation from the left leaves the swing in the object's own frame,
    // where its axis can be compared with axisVector.
    const glm::quat swing = glm::inverse(faceUp) * dip->transform().localRotation();
    // The absolute value accepts a swing to either side, since the axis flips sign with the
    // direction.
    EXPECT_NEAR(std::abs(glm::axis(swing).y), 1.0f, 1e-3f);
}

TEST_F(DipTest, PullBackUpDuringAPullUpStartsAfreshAndCompletesOnce) {
    PaintableObject& record = mug();
    loader->setupPaintableInScene();
    dip->paintMaterials();
    seconds(1.25f); // halfway up
    const glm::vec3 abandonedAt = dip->transform().position();
    // Has to cancel the pull-up begun by paintMaterials. Two running at once would fight over the
    // position and report completion twice.
    dip->pullBackUp();
    seconds(0.5f);
    EXPECT_EQ(dip->transform().position(), abandonedAt) << "a fresh 0.75 s wait from where it was";
    seconds(2.1f);
    // It is now 2.6 s after the restart but 3.85 s after the painting. The first pull-up would
    // have finished long ago, so a count of 0 proves it was dropped.
    EXPECT_EQ(backUp, 0);
    seconds(0.2f);
    EXPECT_EQ(backUp, 1);
    seconds(3.0f);
    EXPECT_EQ(backUp, 1);
    EXPECT_NEAR(glm::distance(dip->transform().position(), record.position), 0.0f, 1e-4f);
}

TEST_F(DipTest, WithoutPaintedNamesNothingIsPaintedButScoringAndThePullUpRun) {
    PaintableObject& record = mug();
    // Cleared before loading, because loading decides from these names which materials to whiten;
    // the body therefore keeps its cream.
    record.paintedMaterialNames.clear();
    loader->setupPaintableInScene();
    dip->paintMaterials();
    EXPECT_EQ(objectRenderer().sharedMaterials()[0]->mainTexture(), nullptr);
    EXPECT_EQ(objectRenderer().sharedMaterials()[0]->color(), CREAM);
    EXPECT_EQ(evaluations, 1);
    // The same 2.8 s as a painted dip: the pull-up doesn't depend on anything having been painted.
    seconds(2.8f);
    EXPECT_EQ(backUp, 1);
}

TEST_F(DipTest, StartRotationWhileWobblingRestartsFromTheCurrentRotation) {
    // The wobble is tested alone here, with no record loaded, so the axis is set by hand.
    gyro->axisVector = {0.0f, 0.0f, 1.0f};
    gyro->startRotation();
    seconds(0.5f);
    const glm::quat now = gyro->transform().localRotation();
    gyro->startRotation(); // t = 0: sin 0 = 0, so the new start is where it is
    frames();
    const glm::quat swing = glm::inverse(now) * gyro->transform().localRotation();
    // One frame after the restart the swing is sin(1/60) times the full angle. If the old phase of
    // 0.5 s had carried on, the swing would be far larger.
    EXPECT_NEAR(glm::degrees(glm::angle(swing)), std::sin(1.0f / 60.0f) * GyroRotation::WOBBLE_DEGREES, 0.05f);
    gyro->resetRotation();
    // Read after the reset, so the check says only that the rotation then holds still, not which
    // pose the reset leaves.
    const glm::quat stopped = gyro->transform().localRotation();
    seconds(0.5f);
    EXPECT_TRUE(sameRotation(gyro->transform().localRotation(), stopped));
}
