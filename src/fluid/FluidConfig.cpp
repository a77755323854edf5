/*
 * Loads a JSON settings file into the FluidConfig asset that the solver reads. registerFluidConfig
 * opens the file, requires an object at the root, rejects unknown keys, then fills a fresh config
 * through readField and readSolver. These two return true both for a value taken and for a field
 * left out, and false with `error` filled in otherwise. The config is registered only after the
 * last field has passed, so a half-read one is never published.
 */
#include "fluid/FluidConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/JsonFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <type_traits>

namespace {

using Json = nlohmann::json;

// Reads one optional field into `out`, checking its type and range.
template <typename T>
bool readField(const Json& doc, const char* field, T lo, T hi, T& out, const std::string& path, std::string& error) {
    const auto it = doc.find(field);
    // An absent field counts as success and leaves `out` alone, which is how the default set by
    // FluidConfig survives.
    if (it == doc.end()) return true;
    const bool integral = std::is_integral_v<T>;
    // An integer field refuses a number written with a fraction, so 512.0 fails where 512 passes;
    // a float field takes either form.
    const bool typeOk = integral ? it->is_number_integer() : it->is_number();
    // Checked as a double, so an integer too large for T cannot wrap into the range.
    const double value = typeOk ? it->get<double>() : 0.0;
    // Both bounds are allowed values: with 8 to 4096, 8 and 4096 pass and 4097 fails.
    if (!typeOk || value < static_cast<double>(lo) || value > static_cast<double>(hi)) {
        error = fmt::format("{}: \"{}\" must be {} from {} to {}", path, field, integral ? "an integer" : "a number", lo, hi);
        return false;
    }
    out = static_cast<T>(value);
    return true;
}

bool readSolver(const Json& doc, PressureSolver& out, const std::string& path, std::string& error) {
    const auto it = doc.find("pressureSolver");
    if (it == doc.end()) return true;
    // The match is exact and case-sensitive, so "Jacobi" is refused like any other unknown word.
    if (it->is_string() && *it == "jacobi") out = PressureSolver::JACOBI;
    else if (it->is_string() && *it == "multigrid") out = PressureSolver::MULTIGRID;
    else {
        error = fmt::format("{}: \"pressureSolver\" must be \"jacobi\" or \"multigrid\"", path);
        return false;
    }
    return true;
}

} // namespace

bool registerFluidConfig(const std::string& path, std::string& error) {
    engine::JsonFile file = engine::JsonFile::read(path);
    if (file.failure() == engine::JsonFile::Failure::Missing) {
        // The game plays on the defaults, as with no asset at all; the asset is registered so
        // that this is the one line said about it.
        engine::Log::errorf("{}: not found; the fluid runs on its default settings", path);
        engine::Resources::add<FluidConfig>("FluidConfig", std::make_shared<FluidConfig>());
        return true;
    }
    // A file that exists but could not be read or parsed ends here as a failure, unlike a missing
    // one.
    if (!file.ok()) {
        error = file.error();
        return false;
    }
    const Json& doc = file.root();
    if (!doc.is_object()) {
        error = path + ": must be a JSON object of fluid settings";
        return false;
    }
    static const char* const known[] = {"simResolution", "dyeResolution", "densityDissipation", "velocityDissipation",
                                        "pressureDissipation", "pressureItertaion", "vorticity", "splatRadius",
                                        "pressureSolver", "multigridCycles", "multigridSmoothing"};
    // Unknown keys must be caught here because readField takes an absent field as normal: a
    // misspelt "splatRadios" would otherwise leave the default in force without a word.
    for (const auto& [key, value] : doc.items()) {
        bool found = false;
        for (const char* k : known) found = found || key == k;
        if (!found) {
            error = fmt::format("{}: unknown field {}", path, engine::quotedForMessage(key));
            return false;
        }
    }
    auto config = std::make_shared<FluidConfig>();
    // The chain stops at the first failure, so `error` describes that field alone. The type of the
    // bounds has to match the field's, since both deduce T: 0.0f for a float, 0 for an int.
    const bool ok = readField(doc, "simResolution", 8, 4096, config->simResolution, path, error) &&
                    readField(doc, "dyeResolution", 8, 4096, config->dyeResolution, path, error) &&
                    readField(doc, "densityDissipation", 0.0f, 1.0f, config->densityDissipation, path, error) &&
                    readField(doc, "velocityDissipation", 0.0f, 1.0f, config->velocityDissipation, path, error) &&
                    readField(doc, "pressureDissipation", 0.0f, 1.0f, config->pressureDissipation, path, error) &&
                    readField(doc, "pressureItertaion", 0, 50, config->pressureItertaion, path, error) &&
                    readField(doc, "vorticity", 0, 50, config->vorticity, path, error) &&
                    readField(doc, "splatRadius", 0.0f, 1.0f, config->splatRadius, path, error) &&
                    readSolver(doc, config->pressureSolver, path, error) &&
                    readField(doc, "multigridCycles", 1, 8, config->multigridCycles, path, error) &&
                    readField(doc, "multigridSmoothing", 1, 8, config->multigridSmoothing, path, error);
    if (!ok) return false;
    engine::Resources::add<FluidConfig>("FluidConfig", std::move(config));
    return true;
}
