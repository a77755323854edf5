// Index of this file (sections marked "// ---- name"):
//   helpers      uniform ids, reading files, a file's declared name, compiling a stage, the library
//   library      search folders, finding and loading shader files, uniform names to ids
//   one shader   building its passes on first use, binding them, looking up uniforms

#include "engine/render/Shader.h"

#include "engine/core/AssetLibrary.h"
#include "engine/core/Log.h"
#include "engine/window/GraphicsDevice.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace engine {

// ---- helpers --------------------------------------------------------------------------------

namespace {

// The two directions of the name and id mapping: names[id] is the name that ids maps to id. Both
// grow together and nothing is removed, so an id stays valid for the whole run.
struct PropertyTable {
    struct Hash {
        using is_transparent = void;
        // Together with std::equal_to<>, the transparent hash lets find() take a string_view
        // without building a std::string for each lookup.
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> ids;
    std::vector<std::string> names;
};

PropertyTable& properties() {
    // Built on the first call, so ids can be requested even while other files' statics are being
    // initialised.
    static PropertyTable table;
    return table;
}

bool readFile(const std::string& path, std::string& text) {
    // Binary mode keeps line endings as they are in the file. When opening fails, the caller's
    // text is left untouched.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

// The shader name on a file's @shader line, without parsing the rest.
std::string declaredName(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto at = line.find("@shader");
        if (at == std::string::npos) continue;
        const auto open = line.find('"', at);
        // For the line @shader "A/B", open is 8 and close is 12, giving the 3 characters from 9. A
        // missing opening quote passes npos on to close, so one test covers both quotes.
        const auto close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close == std::string::npos) return {};
        return line.substr(open + 1, close - open - 1);
    }
    return {};
}

// Returns the stage's GL name, or 0 with the driver's log in error, prefixed by the stage that
// failed.
unsigned compileStage(GLenum type, const std::string& text, std::string& error) {
    const GLuint s = glCreateShader(type);
    const char* src = text.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        std::string log(static_cast<std::size_t>(std::max(len, 1)), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = (type == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Every *.shader file in the folders, each folder's in name order.
std::vector<std::string> shaderFilesIn(const std::vector<std::string>& folders) {
    std::vector<std::string> files;
    for (const auto& dir : folders) {
        std::error_code ec;
        std::vector<std::string> here;
        // With an error code instead of an exception, a folder that cannot be opened yields an
        // empty walk and the others are still searched.
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".shader") here.push_back(entry.path().string());
        // Directory order is unspecified; sorting makes the result repeatable, which matters when
        // two files declare the same name.
        std::sort(here.begin(), here.end());
        files.insert(files.end(), here.begin(), here.end());
    }
    return files;
}

// A shader's name is the one its file declares, not the file's name.
AssetLibrary<Shader>& library() {
    static AssetLibrary<Shader> lib(
        "shader",
        [](const std::vector<std::string>& folders, std::string_view name) {
            // The first match wins: folders in their search order, then files by path within each.
            for (const auto& path : shaderFilesIn(folders))
                if (declaredName(path) == name) return path;
            return std::string();
        },
        [](const std::string& path, std::string_view name) {
            std::string error;
            auto shader = Shader::loadFile(path, error);
            if (!shader) Log::errorf("shader \"{}\": {}", name, error);
            return shader;
        });
    return lib;
}

} // namespace

// ---- library ----------------------------------------------------------------------------

void Shader::addSearchPath(const std::string& directory) { library().addSearchPath(directory); }

std::vector<std::string> Shader::shaderFiles() { return shaderFilesIn(library().searchPaths()); }

std::shared_ptr<Shader> Shader::find(std::string_view name) { return library().find(name); }

std::shared_ptr<Shader> Shader::loadFile(const std::string& path, std::string& error) {
    std::string text;
    if (!readFile(path, text)) {
        error = path + ": cannot be read";
        return nullptr;
    }
    return fromSource(text, path, error);
}

// Only parses, so it needs no graphics context; GL compilation waits until a pass is first used or
// compile() is called.
std::shared_ptr<Shader> Shader::fromSource(std::string_view text, const std::string& label, std::string& error) {
    ShaderSource source;
    if (!ShaderSource::parse(text, label, source, error)) return nullptr;
    return std::make_shared<Shader>(std::move(source));
}

// Ids count up from 0 in the order names are first asked for: the first name gets 0, the next 1,
// and asking for the first again returns 0. Being small and dense, they can index each program's
// uniform table directly.
int Shader::propertyToID(std::string_view name) {
    auto& table = properties();
    if (auto it = table.ids.find(name); it != table.ids.end()) return it->second;
    const int id = static_cast<int>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

// Throws std::out_of_range for an id that propertyToID() has not handed out.
const std::string& Shader::propertyName(int id) { return properties().names.at(static_cast<std::size_t>(id)); }

// ---- one shader -------------------------------------------------------------------------

Shader::Shader(ShaderSource source) : source_(std::move(source)), programs_(source_.passes.size()) {}

Shader::~Shader() {
    // A program whose context is gone must not be deleted by number, as that number may now name
    // something else.
    for (auto& p : programs_)
        if (p.name && GraphicsDevice::owns(p.context)) glDeleteProgram(p.name);
}

int Shader::findPass(std::string_view passName) const {
    for (std::size_t i = 0; i < source_.passes.size(); ++i)
        if (source_.passes[i].name == passName) return static_cast<int>(i);
    return -1;
}

// Makes one pass's program once per context and remembers either outcome, so a broken shader is
// compiled and logged once rather than on every draw. The pass index must already be in range;
// use() and compile() see to that.
bool Shader::build(int pass) const {
    Program& p = programs_[static_cast<std::size_t>(pass)];
    if (p.name && GraphicsDevice::owns(p.context)) return true;
    if (p.failed && GraphicsDevice::owns(p.context)) return false;
    // Not recorded as a failure, so the pass is tried again once a context exists.
    if (!GraphicsDevice::available()) return false;
    // Drops the old program's name, error and uniform table together, because uniform locations
    // mean nothing in a newly linked program.
    p = Program{};
    p.context = GraphicsDevice::context();
    std::string error;
    const ShaderDialect dialect = GraphicsDevice::isES() ? ShaderDialect::ES300 : ShaderDialect::Desktop330;
    const unsigned vs = compileStage(GL_VERTEX_SHADER, source_.vertexStage(dialect), error);
    // Skipped when the vertex stage failed, so error still holds that stage's message.
    const unsigned fs =
        vs ? compileStage(GL_FRAGMENT_SHADER, source_.fragmentStage(static_cast<std::size_t>(pass), dialect), error) : 0;
    if (vs && fs) {
        const GLuint prog = glCreateProgram();
        glAttachShader(prog, vs);
        glAttachShader(prog, fs);
        glLinkProgram(prog);
        GLint ok = 0;
        glGetProgramiv(prog, GL_LINK_STATUS, &ok);
        if (ok) {
            // indexUniforms() queries the program through p.name, so the name has to be stored
            // first.
            p.name = prog;
            indexUniforms(p);
        } else {
            GLint len = 0;
            glGetProgramiv(prog, GL_INFO_LOG_LENGTH, &len);
            std::string log(static_cast<std::size_t>(std::max(len, 1)), '\0');
            glGetProgramInfoLog(prog, len, nullptr, log.data());
            error = "link: " + log;
            glDeleteProgram(prog);
        }
    }
    // Once linked, the program no longer needs the stage objects; GL keeps an attached one alive
    // until the program itself is deleted.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!p.name) {
        p.failed = true;
        p.error = source_.file + ", pass " + source_.passes[static_cast<std::size_t>(pass)].name + ": " + error;
        Log::errorf("shader \"{}\": {}", source_.name, p.error);
        return false;
    }
    return true;
}

// Builds the passes in order and stops at the first that fails, so error describes that one alone.
bool Shader::compile(std::string& error) const {
    for (int i = 0; i < passCount(); ++i) {
        if (build(i)) continue;
        error = programs_[static_cast<std::size_t>(i)].error;
        // build() writes no message when it gives up for lack of a context.
        if (error.empty()) error = "no graphics context";
        return false;
    }
    return true;
}

bool Shader::use(int pass) const {
    if (pass < 0 || pass >= passCount() || !build(pass)) return false;
    glUseProgram(programs_[static_cast<std::size_t>(pass)].name);
    return true;
}

// Fills the table that uniform() reads, asking the driver for names and locations once after
// linking instead of at every draw.
void Shader::indexUniforms(Program& p) {
    GLint count = 0;
    glGetProgramiv(p.name, GL_ACTIVE_UNIFORMS, &count);
    char name[128];
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        GLsizei len = 0;
        glGetActiveUniform(p.name, static_cast<GLuint>(i), sizeof(name), &len, &size, &type, name);
        const auto id = static_cast<std::size_t>(propertyToID(std::string_view(name, static_cast<std::size_t>(len))));
        // The table is as long as the highest id used: ids 2 and 9 give 10 entries, and the gaps
        // hold a default Uniform, the same answer uniform() gives for an id past the end.
        if (id >= p.byProperty.size()) p.byProperty.resize(id + 1);
        p.byProperty[id] = {glGetUniformLocation(p.name, name), type};
    }
}

// The pass is not range-checked, so call this after use() has accepted it; before the pass is
// built the table is empty and the result is a default Uniform. A negative id turns into a huge
// index and gets the default as well.
Shader::Uniform Shader::uniform(int pass, int propertyId) const {
    const Program& p = programs_[static_cast<std::size_t>(pass)];
    const auto id = static_cast<std::size_t>(propertyId);
    return id < p.byProperty.size() ? p.byProperty[id] : Uniform{};
}

} // namespace engine
