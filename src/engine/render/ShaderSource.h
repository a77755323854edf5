#pragma once
// ShaderSource — the text of a shader file, split into its named passes.
//
// A shader file is GLSL in sections, each opened by a line starting with '@':
//
//   @shader "Hidden/FluidSim"     the name code finds the shader by (first line)
//   @common                        both stages of every pass (uniforms, helpers)
//   @vertex                        the vertex stage of every pass; without it a full-screen
//                                  triangle that passes `vUv` (0..1) to the fragment stage
//   @fragment                      prepended to the fragment stage of every pass
//   @pass SPLAT                    one pass: the fragment stage's own code, with main()
//
// The version line and precision statements are added here, so one file is both desktop GLSL
// 3.30 and GLSL ES 3.00 (phones, the browser). Fragment stages write `fragColor`.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ShaderDialect { Desktop330, ES300 };

struct ShaderSource {
    struct Section {
        std::string text;
        int line = 0; // first line of the text in the file
    };
    struct Pass {
        std::string name;
        Section fragment;
    };

    std::string name;
    std::string file; // for messages
    Section common;
    Section vertex;   // empty text: the built-in full-screen vertex stage
    Section fragment;
    std::vector<Pass> passes;

    // Splits `text`; on a malformed file returns false with `error` naming the file and line.
    static bool parse(std::string_view text, std::string file, ShaderSource& out, std::string& error);

    // The complete GLSL of one stage, ready to compile.
    std::string vertexStage(ShaderDialect dialect) const;
    std::string fragmentStage(std::size_t pass, ShaderDialect dialect) const;
};

} // namespace engine
