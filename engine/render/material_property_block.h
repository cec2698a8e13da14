// MaterialPropertyBlock: per-renderer overrides of material properties (floats,
// colours, vectors, matrices by property id). A renderer keeps a copy of the block
// given to SetPropertyBlock; the drawing code reads the renderer's block on top of
// its materials. Material uses the same storage for its own values.
#pragma once

#include <map>

#include "engine/core/serialization.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector.h"

namespace engine {

class MaterialPropertyBlock {
public:
    void SetFloat(int id, float value) { _floats[id] = value; }
    void SetColor(int id, Color value) { _colors[id] = value; }
    void SetVector(int id, Vector4 value) { _vectors[id] = value; }
    void SetMatrix(int id, const Matrix4x4& value) { _matrices[id] = value; }
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color value);
    void SetVector(std::string_view name, Vector4 value);
    void SetMatrix(std::string_view name, const Matrix4x4& value);

    bool HasFloat(int id) const { return _floats.count(id) != 0; }
    bool HasColor(int id) const { return _colors.count(id) != 0; }
    bool HasVector(int id) const { return _vectors.count(id) != 0; }
    bool HasMatrix(int id) const { return _matrices.count(id) != 0; }
    // The value, or zero / clear / identity when it is not set.
    float GetFloat(int id) const;
    Color GetColor(int id) const;
    Vector4 GetVector(int id) const;
    Matrix4x4 GetMatrix(int id) const;

    bool isEmpty() const { return _floats.empty() && _colors.empty() && _vectors.empty() && _matrices.empty(); }
    void Clear();
    // Copies every value of `other` over this one.
    void Merge(const MaterialPropertyBlock& other);

    // Floats, colours and vectors by property name (matrices are per-frame values and
    // are not written): {"floats": [{"name", "value"}], "colors": [...], "vectors": [...]}.
    void Serialize(Archive& ar);

    const std::map<int, float>& floats() const { return _floats; }
    const std::map<int, Color>& colors() const { return _colors; }
    const std::map<int, Vector4>& vectors() const { return _vectors; }
    const std::map<int, Matrix4x4>& matrices() const { return _matrices; }

private:
    std::map<int, float> _floats;
    std::map<int, Color> _colors;
    std::map<int, Vector4> _vectors;
    std::map<int, Matrix4x4> _matrices;
};

}  // namespace engine
