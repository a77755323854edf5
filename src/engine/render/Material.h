#pragma once
// Material — a shader with the values of its uniforms: floats, vectors, colours and textures.
//
//   auto m = std::make_shared<Material>(Shader::find("Pourtide/Lit"), "Mug");
//   m->setColor(Color{1, 0.5f, 0, 1});                   // the main colour, "_Color"
//   m->setMainTexture(dye);                              // the main texture, "_MainTex"
//   m->setFloat("dissipation", 0.98f);
//
// Values are kept by property id (Shader::propertyToID), so setting them on hot paths neither
// allocates nor hashes when the id is passed. A uniform the shader does not use is kept and
// ignored. `clone()` makes a per-object copy that can change without touching the shared one.
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Material : public Object {
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
    // A copy with the same shader and values, named "<name> (Instance)".
    std::shared_ptr<Material> clone() const;

    const std::shared_ptr<Shader>& shader() const { return shader_; }

    void setFloat(int id, float value);
    void setVector(int id, const glm::vec4& value);
    void setColor(int id, const Color& value) { setVector(id, {value.r, value.g, value.b, value.a}); }
    void setTexture(int id, std::shared_ptr<Texture> texture);
    void setFloat(std::string_view name, float value) { setFloat(Shader::propertyToID(name), value); }
    void setVector(std::string_view name, const glm::vec4& value) { setVector(Shader::propertyToID(name), value); }
    void setColor(std::string_view name, const Color& value) { setColor(Shader::propertyToID(name), value); }
    void setTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        setTexture(Shader::propertyToID(name), std::move(texture));
    }

    // Unset properties read as 0, (0, 0, 0, 0) and null.
    float getFloat(std::string_view name) const;
    glm::vec4 getVector(std::string_view name) const;
    Color getColor(std::string_view name) const;
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    bool hasProperty(std::string_view name) const;

    // The main texture ("_MainTex") and colour ("_Color", white until set).
    std::shared_ptr<Texture> mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<Texture> texture) { setTexture(kMainTex(), std::move(texture)); }
    Color color() const;
    void setColor(const Color& color) { setColor(kColor(), color); }

    // ---- device layer ----
    // Makes the pass current and uploads every value; false when the pass cannot be drawn.
    bool apply(int pass) const;

private:
    enum class Kind { Float, Vector, Texture };
    struct Property {
        int id;
        Kind kind;
        glm::vec4 value;
        std::shared_ptr<Texture> texture;
    };
    static int kMainTex();
    static int kColor();
    Property* findProperty(int id);
    const Property* findProperty(int id) const;
    Property& property(int id, Kind kind);

    std::shared_ptr<Shader> shader_;
    std::vector<Property> properties_;
};

} // namespace engine
