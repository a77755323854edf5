/*
 * Turns the stage file into PaintableObject records and publishes them together with the
 * GameManager that lists them. readStage fills one record and reports broken rules to the reader,
 * which does not stop the reading; loadStages looks at the outcome once at the end and hands out
 * either the whole list or nothing. registerStages builds on that, so a bad file leaves no stage
 * registered.
 */
#include "scene/StageLoader.h"

#include "core/GameManager.h"
#include "scene/JsonFieldReader.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace {

// The scoring skips colours with alpha 0 and divides by the sum of the active weights.
bool hasActiveColour(const std::vector<ColorRatio>& colours) {
    // One entry must pass both tests: a transparent colour with weight 1 beside an opaque one with
    // weight 0 still leaves nothing to score.
    for (const ColorRatio& c : colours)
        if (c.color.a > 0.0f && c.weight > 0.0f) return true;
    return false;
}

// Builds one record and returns it even after a failure, so the result is usable only once the
// caller has found the reader ok. Defaults are built from fields read earlier, which fixes part of
// the order.
std::shared_ptr<PaintableObject> readStage(JsonFieldReader& in) {
    auto stage = std::make_shared<PaintableObject>();
    stage->setName(in.string("name"));
    stage->customerName = in.string("customerName");
    stage->customerPicture = engine::AssetRef<engine::Texture2D>(in.assetPath("customerPicture"));
    // The default greeting needs customerName, so that is read first.
    stage->customerGreeting = in.string("customerGreeting", fmt::format("Hi! It's {}.", stage->customerName), false);
    stage->isVIP = in.flag("isVIP", false, false);
    // Falls back to the stage's name and in turn feeds the default order below: a stage named
    // "Boat" without an objectName gets "Could you paint my Boat for me?".
    stage->objectName = in.string("objectName", stage->name(), false);
    stage->customerOrder = in.string("customerOrder", fmt::format("Could you paint my {} for me?", stage->objectName), false);
    stage->mesh = engine::AssetRef<engine::Mesh>(in.assetPath("mesh"));
    in.forEach("materials", [&](JsonFieldReader& m, std::size_t) {
        stage->materials.emplace_back(engine::AssetRef<engine::Material>(m.assetPath("mat")), m.color("defaultColor"));
    });
    stage->paintedMaterialNames = in.strings("paintedMaterialNames");
    stage->uvPositionTex = engine::AssetRef<engine::Texture2D>(in.assetPath("uvPositionTex"));
    in.forEach("targetColors", [&](JsonFieldReader& c, std::size_t) {
        ColorRatio ratio(c.color("color"), c.number("weight"));
        // A weight of 0 is allowed here; the check after the loop makes sure that not all colours
        // are like that.
        if (ratio.weight < 0.0f) c.fail("weight", fmt::format("expected a share of 0 or more, found {}", ratio.weight));
        // Compares with the earlier entries only, before this one is added; otherwise it would
        // match itself.
        for (std::size_t k = 0; k < stage->targetColors.size(); ++k)
            if (stage->targetColors[k].color == ratio.color)
                c.fail("color", fmt::format("expected a colour unlike the others, but it repeats targetColors[{}]", k));
        stage->targetColors.push_back(ratio);
    });
    // Skipped after an earlier error, since the colours may then be incomplete and this message
    // would mislead.
    if (in.ok() && !hasActiveColour(stage->targetColors))
        in.fail("targetColors", "expected at least one colour with alpha above 0 and a weight above 0, found none");
    const auto turns = in.integers("colorTurns");
    // Taken after targetColors is read, because the turns are indices into it. With three colours
    // 0 to 2 pass and 3 fails; an empty list of turns passes.
    const int colours = static_cast<int>(stage->targetColors.size());
    for (std::size_t k = 0; k < turns.size(); ++k)
        if (turns[k] < 0 || turns[k] >= colours)
            in.fail(fmt::format("colorTurns[{}]", k),
                    fmt::format("expected an index into targetColors (0 to {}), found {}", colours - 1, turns[k]));
    stage->colorTurns.assign(turns.begin(), turns.end());
    stage->position = in.vec3("position");
    stage->previewRotation = in.vec3("previewRotation");
    stage->dippingRotation = in.vec3("dippingRotation");
    stage->faceUpRotation = in.vec3("faceUpRotation");
    // Defaults to the y axis when the field is left out.
    stage->axisVector = in.vec3("axisVector", glm::vec3(0, 1, 0), false);
    // The wobble turns about the axis made unit length; a zero one has no direction.
    if (const glm::vec3 axis = stage->axisVector; !(glm::length(axis) > 0.0f))
        in.fail("axisVector", fmt::format("expected a direction (a length above 0), found [{}, {}, {}]", axis.x, axis.y, axis.z));
    stage->scale = in.number("scale", 1.0f, false);
    if (stage->scale <= 0.0f) in.fail("scale", fmt::format("expected a scale above 0, found {}", stage->scale));
    return stage;
}

} // namespace

std::optional<std::vector<std::shared_ptr<PaintableObject>>> loadStages(const std::filesystem::path& file,
                                                                        std::string& error) {
    JsonFieldReader in(file);
    std::vector<std::shared_ptr<PaintableObject>> stages;
    in.forEach("stages", [&](JsonFieldReader& s, std::size_t) { stages.push_back(readStage(s)); });
    if (in.ok() && stages.empty()) in.fail("stages", "expected at least one stage, found none");
    // The only place that decides success: errors from the stages and from the list itself all end
    // up here, and the records read so far are dropped.
    if (!in.ok()) {
        error = in.error();
        return std::nullopt;
    }
    return stages;
}

bool registerStages(const std::filesystem::path& file, std::string& error) {
    auto stages = loadStages(file, error);
    if (!stages) return false;
    // Runs before the list is moved into the manager below. The pointers are shared, so the
    // registered assets and the manager's entries are the same objects.
    for (const auto& stage : *stages) engine::Resources::add<PaintableObject>("stages/" + stage->name(), stage);
    auto manager = std::make_shared<GameManager>();
    manager->setName("GameManager");
    manager->setPaintableObjects(std::move(*stages));
    engine::Resources::add<GameManager>("GameManager", manager);
    return true;
}
