// Renderer: what a drawing pass needs to know about one drawable object, kept as
// plain state (nothing is drawn here): enabled (the component's flag), sorting layer
// and order, shadow flags, its materials and one property block of per-renderer
// overrides that sits on top of them.
//
// Materials are shared: renderers read from equal material data (one template's
// copies, the same scene material) hold one material, and a change to a shared
// material shows on all of them. `materials()` gives the renderer copies of its
// own instead, made on the first request; from then on it draws its copies.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"

namespace engine {

class Renderer : public Component {
public:
    static constexpr const char* kDefaultSortingLayer = "Default";

    const std::string& sortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name) { _sortingLayerName = std::move(name); }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool castShadows() const { return _castShadows; }
    void SetCastShadows(bool on) { _castShadows = on; }
    bool receiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool on) { _receiveShadows = on; }

    // The renderer's own copy of its first material (made on request), or null
    // without materials.
    Material* material();
    // The first material as drawn: the own copy once made, else the shared one.
    const Material* material() const;
    // The renderer's own copies, made from the shared materials on the first call.
    std::vector<Material*> materials();
    std::size_t materialCount() const { return _materials.size(); }
    // The materials as drawn, shared or own.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
    // Whether `materials()` has given this renderer copies of its own.
    bool hasOwnMaterials() const { return _ownMaterials; }
    // Materials of this renderer's own.
    void SetMaterials(std::vector<Material> materials);
    // Materials shared with whoever else holds them.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The renderer keeps a copy; an empty block removes the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _propertyBlock = block; }
    // Fills `block` with the renderer's overrides (cleared when there are none).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = _propertyBlock; }
    bool HasPropertyBlock() const { return !_propertyBlock.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return _propertyBlock; }

    // Object-to-world matrix of the renderer's transform (parents included).
    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return Matrix4x4::Inverse(localToWorldMatrix()); }

    // A float's value as drawn: the property block's override, else the first
    // material's value (0 when neither has it). The same for colours.
    float EffectiveFloat(int id) const;
    Color EffectiveColor(int id) const;

    void Serialize(Archive& ar);

private:
    std::string _sortingLayerName = kDefaultSortingLayer;
    int _sortingOrder = 0;
    bool _castShadows = true;
    bool _receiveShadows = true;
    std::vector<std::shared_ptr<Material>> _materials;
    bool _ownMaterials = false;
    MaterialPropertyBlock _propertyBlock;  // runtime overrides, not serialized
};

// A static mesh, by the resource path of its mesh asset.
class MeshRenderer : public Renderer {
public:
    const std::string& mesh() const { return _mesh; }
    void SetMesh(std::string path) { _mesh = std::move(path); }

    void Serialize(Archive& ar);

private:
    std::string _mesh;
};

// A mesh deformed by a bone hierarchy under rootBone. Its local bounds (the
// mesh-space box, scene data) are kept as set; nothing recomputes them.
class SkinnedMeshRenderer : public Renderer {
public:
    const std::string& mesh() const { return _mesh; }
    void SetMesh(std::string path) { _mesh = std::move(path); }
    GameObject* rootBone() const { return _rootBone.Get(); }
    void SetRootBone(GameObject* bone) { _rootBone = Ref<GameObject>(bone); }
    bool updateWhenOffscreen() const { return _updateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool on) { _updateWhenOffscreen = on; }
    const Bounds& localBounds() const { return _localBounds; }
    void SetLocalBounds(const Bounds& bounds) { _localBounds = bounds; }

    // "_localBounds" is {"center": [x, y, z], "extents": [x, y, z]} (half sizes).
    void Serialize(Archive& ar);

private:
    std::string _mesh;
    Ref<GameObject> _rootBone;
    bool _updateWhenOffscreen = false;
    Bounds _localBounds;
};

// A sprite, by the resource path of its image, tinted and optionally mirrored.
class SpriteRenderer : public Renderer {
public:
    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string path) { _sprite = std::move(path); }
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    bool flipX() const { return _flipX; }
    void SetFlipX(bool on) { _flipX = on; }
    bool flipY() const { return _flipY; }
    void SetFlipY(bool on) { _flipY = on; }

    void Serialize(Archive& ar);

private:
    std::string _sprite;
    Color _color = Color::white();
    bool _flipX = false;
    bool _flipY = false;
};

}  // namespace engine
