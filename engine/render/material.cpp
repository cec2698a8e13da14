/*
 * Keeps a material's keyword set free of empty names and passes the whole material through an
 * Archive in either direction. Property lookups and storage are left to the property block, under
 * integer ids.
 */
#include "engine/render/material.h"

#include "engine/render/shader.h"

namespace engine {

void Material::SetShader(const Shader& shader) { _shader = shader.name(); }

bool Material::HasProperty(int id) const {
    return _values.HasFloat(id) || _values.HasColor(id) || _values.HasVector(id) || _values.HasMatrix(id);
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!keyword.empty()) _keywords.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = _keywords.find(keyword);
    if (it != _keywords.end()) _keywords.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return _keywords.find(keyword) != _keywords.end(); }

void Material::Serialize(Archive& ar) {
    ar("name", _name);
    ar("shader", _shader);
    // On writing this list is the data; on reading the set is rebuilt from it through
    // EnableKeyword, which collapses duplicates.
    std::vector<std::string> keywords = shaderKeywords();
    ar("keywords", keywords);
    if (ar.isReading()) {
        _keywords.clear();
        for (const std::string& k : keywords) EnableKeyword(k);
    }
    ar("properties", _values);
}

}  // namespace engine
