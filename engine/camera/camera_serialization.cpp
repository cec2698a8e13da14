// Serialized fields of the camera components.
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/serialization.h"

namespace engine {
namespace {

// A curve key as the curve's own JSON form writes it.
struct KeyField {
    Keyframe key;
    void Serialize(Archive& ar) {
        ar("time", key.time);
        ar("value", key.value);
        ar("inTangent", key.inTangent);
        ar("outTangent", key.outTangent);
    }
};

// {"time": 2, "curve": [{"time", "value", "inTangent", "outTangent"}, ...]}
struct BlendField {
    // Not owned. It must be set before Serialize, which reads and writes the definition through it
    // without a null check.
    CameraBlendDefinition* def = nullptr;
    void Serialize(Archive& ar) {
        ar("time", def->time);
        std::vector<KeyField> keys;
        for (const Keyframe& k : def->curve.keys()) keys.push_back({k});
        ar("curve", keys);
        if (ar.isReading()) {
            std::vector<Keyframe> read;
            for (const KeyField& k : keys) read.push_back(k.key);
            // An empty key list leaves the existing curve in place instead of replacing it with
            // one that has no keys.
            if (!read.empty()) def->curve = AnimationCurve(std::move(read));
        }
    }
};

struct CustomBlendField {
    CameraBrain::CustomBlend blend;
    void Serialize(Archive& ar) {
        ar("from", blend.from);
        ar("to", blend.to);
        // Points into this object's own blend, so a read fills the copy that CameraBrain then
        // moves into its list.
        BlendField b{&blend.blend};
        ar("blend", b);
    }
};

}  // namespace

void Camera::Serialize(Archive& ar) {
    ar("_fieldOfView", _fieldOfView);
    // The key differs from the member's name, as with _farClipPlane; changing a key would stop it
    // matching data already saved.
    ar("_nearClipPlane", _near);
    ar("_farClipPlane", _far);
    ar("_orthographic", _orthographic);
    ar("_orthographicSize", _orthographicSize);
    // The rectangle travels as a Vector4 with z as width and w as height, and is copied back only
    // when reading.
    Vector4 rect{_rect.x, _rect.y, _rect.width, _rect.height};
    ar("_rect", rect);  // [x, y, width, height], normalised
    if (ar.isReading()) _rect = Rect(rect.x, rect.y, rect.z, rect.w);
    ar("_depth", _depth);
    ar("_clearFlags", _clearFlags);
    ar("_backgroundColor", _backgroundColor);
    ar("_cullingMask", _cullingMask);
    ar("_hasTargetTexture", _hasTargetTexture);
    ar("_allowHDR", _allowHDR);
    ar("_allowMSAA", _allowMSAA);
    ar("_useOcclusionCulling", _useOcclusionCulling);
}

// The activation serial is left out, since OnEnable assigns a new one.
void VirtualCamera::Serialize(Archive& ar) {
    ar("_priority", _priority);
    ar("_fieldOfView", _fieldOfView);
    ar("_follow", _follow);
    ar("_followOffset", _followOffset);
    ar("_lookAt", _lookAt);
}

void CameraBrain::Serialize(Archive& ar) {
    // Wraps the member itself, so a read lands in _defaultBlend with no copying back, unlike the
    // custom blends below.
    BlendField def{&_defaultBlend};
    ar("_defaultBlend", def);
    std::vector<CustomBlendField> custom;
    for (const CustomBlend& b : _customBlends) custom.push_back({b});
    ar("_customBlends", custom);
    if (ar.isReading()) {
        // The old entries were copied into custom before the archive call, so the list is emptied
        // first and rebuilt in the order of custom.
        _customBlends.clear();
        for (CustomBlendField& b : custom) _customBlends.push_back(std::move(b.blend));
    }
    ar("_ignoreTimeScale", _ignoreTimeScale);
}

}  // namespace engine
