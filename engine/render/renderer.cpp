#include "engine/render/renderer.h"

namespace engine {

Material* Renderer::material() { return _materials.empty() ? nullptr : &_materials.front(); }
const Material* Renderer::material() const { return _materials.empty() ? nullptr : &_materials.front(); }

Matrix4x4 Renderer::localToWorldMatrix() const {
    Matrix4x4 m = Matrix4x4::identity();
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale()) * m;
    }
    return m;
}

float Renderer::EffectiveFloat(int id) const {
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
    ar("_materials", _materials);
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
