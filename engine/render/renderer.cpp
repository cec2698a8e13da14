/*
 * Implements the state behind drawable components: which materials they hold, what overrides
 * apply, and how they are read and written. Reading sends each material through SharedMaterial, so
 * renderers with equal data point to one object until materials() splits one off with copies.
 * _ownMaterials records which of the two cases holds, and each path that replaces the list must
 * set it. Subclasses serialize the base fields first and then add their own.
 */
#include "engine/render/renderer.h"

#include <map>

namespace engine {

namespace {

// One material per distinct material data read, shared by every renderer that
// reads it; entries whose last holder has gone are dropped as the table grows.
std::shared_ptr<Material> SharedMaterial(const Material& read) {
    // Weak pointers let a material die with its last renderer; the table alone never keeps one
    // alive.
    static std::map<std::string, std::weak_ptr<Material>, std::less<>> table;
    Json j;
    SerializationContext ctx;
    Archive writer = Archive::Writer(j, ctx);
    Material copy = read;
    copy.Serialize(writer);
    // The JSON text is the identity of a material. Keywords and properties come from sorted
    // containers, so the order in which they were set doesn't alter the key.
    std::string key = j.dump();
    if (auto it = table.find(key); it != table.end()) {
        if (std::shared_ptr<Material> live = it->second.lock()) return live;
    }
    if (table.size() >= 256) std::erase_if(table, [](const auto& e) { return e.second.expired(); });
    auto made = std::make_shared<Material>(read);
    // Assignment also replaces an expired entry that still sits under this key, where a plain
    // insert would leave the dead one.
    table[std::move(key)] = made;
    return made;
}

}  // namespace

Material* Renderer::material() {
    if (_materials.empty()) return nullptr;
    // Goes through materials(), so asking for the first material gives the renderer copies of all
    // of them. The const overload copies nothing.
    return materials().front();
}

const Material* Renderer::material() const { return _materials.empty() ? nullptr : _materials.front().get(); }

std::vector<Material*> Renderer::materials() {
    if (!_ownMaterials) {
        for (std::shared_ptr<Material>& m : _materials) m = std::make_shared<Material>(*m);
        _ownMaterials = true;
    }
    std::vector<Material*> out;
    out.reserve(_materials.size());
    for (const std::shared_ptr<Material>& m : _materials) out.push_back(m.get());
    return out;
}

void Renderer::SetMaterials(std::vector<Material> materials) {
    _materials.clear();
    for (Material& m : materials) _materials.push_back(std::make_shared<Material>(std::move(m)));
    _ownMaterials = true;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    // materials() and Serialize dereference every slot, so nulls are removed here. Later materials
    // move up: {A, null, B} becomes {A, B}.
    std::erase(materials, nullptr);
    _materials = std::move(materials);
    _ownMaterials = false;
}

Matrix4x4 Renderer::localToWorldMatrix() const {
    Matrix4x4 m = Matrix4x4::identity();
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        // Each ancestor is multiplied in on the left, giving parent * child, so a point passes
        // through the child's transform first.
        m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * m;
    }
    return m;
}

float Renderer::EffectiveFloat(int id) const {
    // Presence decides, not the value: an override of 0 still hides the material's value.
    if (_propertyBlock.HasFloat(id)) return _propertyBlock.GetFloat(id);
    const Material* m = material();
    return m != nullptr ? m->GetFloat(id) : 0.0f;
}

Color Renderer::EffectiveColor(int id) const {
    if (_propertyBlock.HasColor(id)) return _propertyBlock.GetColor(id);
    const Material* m = material();
    return m != nullptr ? m->GetColor(id) : Color::clear();
}

void Renderer::Serialize(Archive& ar) {
    ar("_sortingLayerName", _sortingLayerName);
    ar("_sortingOrder", _sortingOrder);
    ar("_castShadows", _castShadows);
    ar("_receiveShadows", _receiveShadows);
    std::vector<Material> data;
    if (ar.isReading()) {
        ar("_materials", data);
        _materials.clear();
        for (const Material& m : data) _materials.push_back(SharedMaterial(m));
        _ownMaterials = false;
    } else {
        for (const std::shared_ptr<Material>& m : _materials) data.push_back(*m);
        ar("_materials", data);
    }
}

void MeshRenderer::Serialize(Archive& ar) {
    Renderer::Serialize(ar);
    ar("_mesh", _mesh);
}

namespace {

struct BoundsRecord {
    Vector3 center;
    Vector3 extents;
    void Serialize(Archive& ar) {
        ar("center", center);
        ar("extents", extents);
    }
};

}  // namespace

void SkinnedMeshRenderer::Serialize(Archive& ar) {
    Renderer::Serialize(ar);
    ar("_mesh", _mesh);
    ar("_rootBone", _rootBone);
    ar("_updateWhenOffscreen", _updateWhenOffscreen);
    BoundsRecord bounds{_localBounds.center, _localBounds.extents};
    ar("_localBounds", bounds);
    if (!ar.isReading()) return;
    // One negative component rejects the whole record, centre included, so extents (1, -0.5, 1)
    // change nothing. Zero is allowed, for a flat box.
    if (bounds.extents.x < 0.0f || bounds.extents.y < 0.0f || bounds.extents.z < 0.0f) {
        ar.context().PushField("_localBounds");
        ar.context().Error("extents must be 0 or more; kept the old bounds");
        ar.context().PopField();
        return;
    }
    _localBounds = Bounds::FromCenterExtents(bounds.center, bounds.extents);
}

void SpriteRenderer::Serialize(Archive& ar) {
    Renderer::Serialize(ar);
    ar("_sprite", _sprite);
    ar("_color", _color);
    ar("_flipX", _flipX);
    ar("_flipY", _flipY);
}

}  // namespace engine
