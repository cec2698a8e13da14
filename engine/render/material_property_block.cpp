/*
 * Stores property values in four separate maps keyed by id, so one id can hold a float and a
 * colour at once. The setters that take names turn them into ids through Shader, which also
 * remembers each name. Serialization depends on that memory: NameOf turns ids into names on the
 * way out, and IdOf turns them back on the way in.
 */
#include "engine/render/material_property_block.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/shader.h"

namespace engine {
namespace {

// A property written by name; an id whose name was never seen is written "#<id>".
template <class V>
struct NamedValue {
    std::string name;
    V value{};
    void Serialize(Archive& ar) {
        ar("name", name);
        ar("value", value);
    }
};

// Id 12345 without a recorded name becomes "#12345", which IdOf parses back to 12345, so the value
// survives a round trip.
std::string NameOf(int id) {
    std::string n = Shader::PropertyName(id);
    return n.empty() ? "#" + std::to_string(id) : n;
}

bool IdOf(const std::string& name, int& id) {
    if (name.empty()) return false;
    if (name[0] == '#') {
        char* end = nullptr;
        long long v = std::strtoll(name.c_str() + 1, &end, 10);
        // The first test refuses "#" with no digits, the second refuses trailing text such as
        // "#12x". "#-7" passes and gives -7, as ids may be negative.
        if (end == name.c_str() + 1 || *end != '\0') return false;
        id = static_cast<int>(v);
        return true;
    }
    id = Shader::PropertyToID(name);
    return true;
}

template <class V>
void SerializeMap(Archive& ar, const char* field, std::map<int, V>& values) {
    std::vector<NamedValue<V>> list;
    if (!ar.isReading()) {
        for (const auto& [id, v] : values) list.push_back({NameOf(id), v});
        ar(field, list);
        return;
    }
    ar(field, list);
    // Entries are laid over the map without clearing it: ids missing from the list keep their
    // values, and the later of two entries with one id wins.
    for (const auto& e : list) {
        int id = 0;
        if (!IdOf(e.name, id)) {
            ar.context().PushField(field);
            ar.context().Error("a property without a usable name");
            ar.context().PopField();
            continue;
        }
        values[id] = e.value;
    }
}

}  // namespace

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
void MaterialPropertyBlock::SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
void MaterialPropertyBlock::SetVector(std::string_view name, Vector4 value) {
    SetVector(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetMatrix(std::string_view name, const Matrix4x4& value) {
    SetMatrix(Shader::PropertyToID(name), value);
}

float MaterialPropertyBlock::GetFloat(int id) const {
    // Using find rather than indexing keeps a lookup from adding an entry, which would turn
    // HasFloat true and isEmpty false.
    auto it = _floats.find(id);
    return it == _floats.end() ? 0.0f : it->second;
}

Color MaterialPropertyBlock::GetColor(int id) const {
    auto it = _colors.find(id);
    return it == _colors.end() ? Color::clear() : it->second;
}

Vector4 MaterialPropertyBlock::GetVector(int id) const {
    auto it = _vectors.find(id);
    return it == _vectors.end() ? Vector4() : it->second;
}

Matrix4x4 MaterialPropertyBlock::GetMatrix(int id) const {
    auto it = _matrices.find(id);
    return it == _matrices.end() ? Matrix4x4::identity() : it->second;
}

void MaterialPropertyBlock::Clear() {
    _floats.clear();
    _colors.clear();
    _vectors.clear();
    _matrices.clear();
}

void MaterialPropertyBlock::Merge(const MaterialPropertyBlock& other) {
    for (const auto& [id, v] : other._floats) _floats[id] = v;
    for (const auto& [id, v] : other._colors) _colors[id] = v;
    for (const auto& [id, v] : other._vectors) _vectors[id] = v;
    for (const auto& [id, v] : other._matrices) _matrices[id] = v;
}

void MaterialPropertyBlock::Serialize(Archive& ar) {
    SerializeMap(ar, "floats", _floats);
    SerializeMap(ar, "colors", _colors);
    SerializeMap(ar, "vectors", _vectors);
}

}  // namespace engine
