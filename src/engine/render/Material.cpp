/*
 * Keeps a shader's property values by id and uploads them when a pass is drawn. Setters go through
 * property(), which finds or adds an entry, while getters translate a name to an id and fall back
 * to a default when nothing was set. Values stay on the CPU until apply() makes the pass's program
 * current and walks the list, so a change takes effect at the next apply().
 */
#include "engine/render/Material.h"

#include "engine/render/Texture2D.h"

#include <epoxy/gl.h>

namespace engine {

int Material::kMainTex() {
    static const int id = Shader::propertyToID("_MainTex");
    return id;
}

int Material::kColor() {
    static const int id = Shader::propertyToID("_Color");
    return id;
}

Material::Material(std::shared_ptr<Shader> shader, std::string name) : Object(std::move(name)), shader_(std::move(shader)) {
    properties_.reserve(16);
    setColor(Color::white());
}

std::shared_ptr<Material> Material::clone() const {
    // The constructor's white colour is overwritten by the copied list. The copy has its own
    // values but shares the shader and the textures.
    auto copy = std::make_shared<Material>(shader_, name() + " (Instance)");
    copy->properties_ = properties_;
    return copy;
}

Material::Property* Material::findProperty(int id) {
    for (auto& p : properties_)
        if (p.id == id) return &p;
    return nullptr;
}

const Material::Property* Material::findProperty(int id) const {
    for (const auto& p : properties_)
        if (p.id == id) return &p;
    return nullptr;
}

// Returns the entry for an id, adding a zeroed one if needed. The kind follows the latest setter,
// so an id can change from float to texture. The reference is good only until another property is
// added, since the vector may then move its entries.
Material::Property& Material::property(int id, Kind kind) {
    Property* p = findProperty(id);
    if (!p) {
        properties_.push_back({id, kind, glm::vec4(0.0f), nullptr});
        p = &properties_.back();
    }
    p->kind = kind;
    return *p;
}

void Material::setFloat(int id, float value) { property(id, Kind::Float).value = glm::vec4(value, 0.0f, 0.0f, 0.0f); }

void Material::setVector(int id, const glm::vec4& value) { property(id, Kind::Vector).value = value; }

void Material::setTexture(int id, std::shared_ptr<Texture> texture) { property(id, Kind::Texture).texture = std::move(texture); }

float Material::getFloat(std::string_view name) const {
    const Property* p = findProperty(Shader::propertyToID(name));
    // A missing property reads as 0, the same as one set to 0; hasProperty() tells them apart.
    return p ? p->value.x : 0.0f;
}

glm::vec4 Material::getVector(std::string_view name) const {
    const Property* p = findProperty(Shader::propertyToID(name));
    return p ? p->value : glm::vec4(0.0f);
}

Color Material::getColor(std::string_view name) const {
    const glm::vec4 v = getVector(name);
    return {v.x, v.y, v.z, v.w};
}

std::shared_ptr<Texture> Material::getTexture(std::string_view name) const {
    const Property* p = findProperty(Shader::propertyToID(name));
    return p ? p->texture : nullptr;
}

bool Material::hasProperty(std::string_view name) const { return findProperty(Shader::propertyToID(name)) != nullptr; }

Color Material::color() const {
    const Property* p = findProperty(kColor());
    // Missing means white here, whereas getColor() gives all zeros, alpha included.
    return p ? Color{p->value.x, p->value.y, p->value.z, p->value.w} : Color::white();
}

bool Material::apply(int pass) const {
    // The program must be current first, because glUniform calls write to the program in use.
    if (!shader_ || !shader_->use(pass)) return false;
    int unit = 0;
    for (const auto& p : properties_) {
        const Shader::Uniform u = shader_->uniform(pass, p.id);
        // Properties this pass has no uniform for are skipped, so one material can serve passes
        // that use different ones.
        if (u.location < 0) continue;
        if (p.kind == Kind::Texture) {
            if (u.type != GL_SAMPLER_2D) continue;
            // The unit is selected before binding, so the texture lands on the unit the sampler is
            // then told to read.
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            // An unset texture, or one that cannot be bound, samples as black rather than whatever
            // the unit held before.
            if (!p.texture || !p.texture->bindForSampling()) Texture2D::blackTexture()->bindForSampling();
            glUniform1i(u.location, unit);
            // Units are counted only for textures in use: if the second of three has no uniform,
            // the others get units 0 and 1.
            ++unit;
            continue;
        }
        // A value is uploaded with as many components as the uniform has.
        const glm::vec4& v = p.value;
        switch (u.type) {
        case GL_FLOAT: glUniform1f(u.location, v.x); break;
        case GL_FLOAT_VEC2: glUniform2f(u.location, v.x, v.y); break;
        case GL_FLOAT_VEC3: glUniform3f(u.location, v.x, v.y, v.z); break;
        case GL_FLOAT_VEC4: glUniform4f(u.location, v.x, v.y, v.z, v.w); break;
        // The cast drops the fraction, so 2.7 uploads as 2.
        case GL_INT: glUniform1i(u.location, static_cast<int>(v.x)); break;
        default: break;
        }
    }
    // Leaves unit 0 selected, so later texture binds do not depend on how many textures this
    // material used.
    glActiveTexture(GL_TEXTURE0);
    return true;
}

} // namespace engine
