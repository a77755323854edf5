/*
 * Cuts a shader file into sections in one walk over its lines, then joins them again into the
 * complete source of one stage. parse() has to succeed first: it fills the sections and records
 * the file line each one starts on. The two stage builders put the version prelude first and a
 * #line directive before each section taken from the file, so compiler messages point at lines of
 * that file. Both test whether the vertex section is empty, which keeps the built-in stage's vUv
 * output and the fragment stage's input declared together.
 */
#include "engine/render/ShaderSource.h"

#include <fmt/format.h>

namespace engine {
namespace {

// Vertex ids 0, 1 and 2 alone give the clip-space corners (-1,-1), (3,-1) and (-1,3), so the draw
// needs no vertex attributes.
constexpr std::string_view kFullScreenVertex = R"(out vec2 vUv;
void main() {
    // One triangle covering the screen: (0,0), (2,0), (0,2) in uv.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// GLSL wants #version ahead of all other code, so this text must come first in a stage. ES
// fragment shaders have no default float precision and would not compile without the precision
// lines.
std::string prelude(ShaderDialect dialect, bool fragment) {
    std::string s = dialect == ShaderDialect::ES300 ? "#version 300 es\n" : "#version 330 core\n";
    if (dialect == ShaderDialect::ES300) s += "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
    if (fragment) s += "layout(location = 0) out vec4 fragColor;\n";
    return s;
}

void appendSection(std::string& out, const ShaderSource::Section& section) {
    if (section.text.empty()) return;
    out += fmt::format("#line {}\n", section.line);
    out += section.text;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

} // namespace

bool ShaderSource::parse(std::string_view text, std::string file, ShaderSource& out, std::string& error) {
    out = ShaderSource{};
    out.file = std::move(file);
    Section* current = nullptr;
    int lineNo = 0;
    std::size_t pos = 0;
    // `<=` gives the text after the last newline its own turn, even when it is empty: "a\n" is
    // read as "a" and "". The turn that ends at text.size() leaves pos one past it, which stops
    // the loop.
    while (pos <= text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        ++lineNo;
        pos = end + 1;
        const std::string_view t = trim(line);
        if (!t.empty() && t.front() == '@') {
            const std::size_t space = t.find_first_of(" \t");
            const std::string_view directive = t.substr(0, space);
            const std::string_view arg = space == std::string_view::npos ? std::string_view{} : trim(t.substr(space));
            auto fail = [&](std::string_view why) {
                error = fmt::format("{}:{}: {}", out.file, lineNo, why);
                return false;
            };
            if (directive == "@shader") {
                if (arg.size() < 3 || arg.front() != '"' || arg.back() != '"') return fail("expected @shader \"Name\"");
                out.name = std::string(arg.substr(1, arg.size() - 2));
                current = nullptr;
            } else if (directive == "@common" || directive == "@vertex" || directive == "@fragment") {
                Section& s = directive == "@common" ? out.common : directive == "@vertex" ? out.vertex : out.fragment;
                if (!s.text.empty()) return fail(fmt::format("{} appears twice", directive));
                current = &s;
            } else if (directive == "@pass") {
                if (arg.empty()) return fail("expected @pass NAME");
                for (const auto& p : out.passes)
                    if (p.name == arg) return fail(fmt::format("pass {} appears twice", arg));
                // Adding a pass may move the earlier ones in memory, so `current` is taken afresh
                // from the new last element.
                out.passes.push_back({std::string(arg), {}});
                current = &out.passes.back().fragment;
            } else {
                return fail(fmt::format("unknown directive {}", directive));
            }
            if (current) current->line = lineNo + 1;
            continue;
        }
        if (current) {
            // Lines go in untrimmed and blank ones are kept, so line counts stay equal to the
            // file's.
            current->text.append(line);
            current->text += '\n';
        } else if (!t.empty() && t.substr(0, 2) != "//") {
            error = fmt::format("{}:{}: code outside a section", out.file, lineNo);
            return false;
        }
    }
    if (out.name.empty()) {
        error = out.file + ": no @shader \"Name\" line";
        return false;
    }
    if (out.passes.empty()) {
        error = out.file + ": no @pass";
        return false;
    }
    return true;
}

std::string ShaderSource::vertexStage(ShaderDialect dialect) const {
    std::string s = prelude(dialect, false);
    appendSection(s, common);
    if (vertex.text.empty()) s += kFullScreenVertex;
    else appendSection(s, vertex);
    return s;
}

std::string ShaderSource::fragmentStage(std::size_t pass, ShaderDialect dialect) const {
    std::string s = prelude(dialect, true);
    if (vertex.text.empty()) s += "in vec2 vUv;\n";
    appendSection(s, common);
    appendSection(s, fragment);
    // A pass index past the end adds no code.
    if (pass < passes.size()) appendSection(s, passes[pass].fragment);
    return s;
}

} // namespace engine
