// Material: a shader name with property values and enabled keywords, recorded as
// state for the renderer that will draw it; renderers share materials or hold
// copies of their own (see renderer.h).
//
// JSON: {"name": "Body", "shader": "Toon/Lit", "keywords": ["_DITHER_OFF"],
//        "properties": {"floats": [{"name": "_DitherAlpha", "value": 1}], "colors": [...]}}
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/serialization.h"
#include "engine/render/material_property_block.h"

namespace engine {

class Shader;

class Material {
public:
    Material() = default;
    explicit Material(std::string name, std::string shaderName = {})
        : _name(std::move(name)), _shader(std::move(shaderName)) {}

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& shaderName() const { return _shader; }
    void SetShader(const Shader& shader);
    void SetShaderName(std::string name) { _shader = std::move(name); }

    void SetFloat(int id, float v) { _values.SetFloat(id, v); }
    void SetFloat(std::string_view name, float v) { _values.SetFloat(name, v); }
    void SetColor(int id, Color v) { _values.SetColor(id, v); }
    void SetColor(std::string_view name, Color v) { _values.SetColor(name, v); }
    void SetVector(int id, Vector4 v) { _values.SetVector(id, v); }
    void SetMatrix(int id, const Matrix4x4& v) { _values.SetMatrix(id, v); }
    float GetFloat(int id) const { return _values.GetFloat(id); }
    Color GetColor(int id) const { return _values.GetColor(id); }
    Vector4 GetVector(int id) const { return _values.GetVector(id); }
    Matrix4x4 GetMatrix(int id) const { return _values.GetMatrix(id); }
    bool HasProperty(int id) const;
    const MaterialPropertyBlock& values() const { return _values; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // Sorted by name.
    std::vector<std::string> shaderKeywords() const { return {_keywords.begin(), _keywords.end()}; }

    void Serialize(Archive& ar);

private:
    std::string _name;
    std::string _shader;
    MaterialPropertyBlock _values;
    std::set<std::string, std::less<>> _keywords;
};

}  // namespace engine
