#pragma once
// Shader — a shader file's named passes, compiled for the current GL context.
//
//   Shader::addSearchPath(assetsDir + "/shaders");      // once, at start-up
//   auto shader = Shader::find("Hidden/FluidSim");      // null (and a log line) when missing
//   int splat = shader->findPass("SPLAT");              // -1 when the pass is missing
//
// Shaders are found by the name on their file's `@shader` line (see ShaderSource.h for the file
// format), loaded once and shared. Each pass is compiled on first use, as GLSL 3.30 or, on an
// OpenGL ES context, GLSL ES 3.00; a pass that fails to compile logs its error once and draws
// nothing. Uniforms are set through a Material.
#include "engine/render/ShaderSource.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Shader {
public:
    // ---- the library of shader files ----
    // Directories searched (in order added) for *.shader files.
    static void addSearchPath(const std::string& directory);
    // The shader of that name, or null with an error logged.
    static std::shared_ptr<Shader> find(std::string_view name);
    // Every *.shader file in the search paths (tests validate them all).
    static std::vector<std::string> shaderFiles();
    static std::shared_ptr<Shader> loadFile(const std::string& path, std::string& error);
    static std::shared_ptr<Shader> fromSource(std::string_view text, const std::string& label, std::string& error);

    // A small integer for a uniform name, the same for every shader. Setting uniforms by id
    // skips the name lookup on hot paths.
    static int propertyToID(std::string_view name);
    static const std::string& propertyName(int id);

    const std::string& name() const { return source_.name; }
    int passCount() const { return static_cast<int>(source_.passes.size()); }
    int findPass(std::string_view passName) const;
    const std::string& passName(int pass) const { return source_.passes.at(static_cast<std::size_t>(pass)).name; }
    const ShaderSource& source() const { return source_; }

    // Compiles every pass now; false with the first error (tests, start-up checks).
    bool compile(std::string& error) const;

    // ---- device layer ----
    // Makes the pass's program current; false when it does not compile.
    bool use(int pass) const;
    // A uniform of a pass: its location (-1 when the pass does not use it) and GL type.
    struct Uniform {
        int location = -1;
        unsigned type = 0;
    };
    Uniform uniform(int pass, int propertyId) const;

    explicit Shader(ShaderSource source);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

private:
    struct Program {
        unsigned name = 0;
        unsigned context = 0;
        bool failed = false;
        std::string error;
        std::vector<Uniform> byProperty; // indexed by property id
    };
    bool build(int pass) const;
    static void indexUniforms(Program& p);

    ShaderSource source_;
    mutable std::vector<Program> programs_;
};

} // namespace engine
