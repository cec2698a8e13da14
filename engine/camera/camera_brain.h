// Drives the Camera on its object from the live VirtualCamera, once per frame
// after every LateUpdate (FramePhase::AfterLateUpdate). A change of the live
// camera starts a blend from the pose shown at that moment to the new camera;
// the first live camera and a blend time of 0 cut. Blends run on scaled time
// unless ignoreTimeScale is set.
#pragma once

#include <string>
#include <vector>

#include "engine/camera/camera_blend.h"
#include "engine/camera/camera_state.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/object.h"

namespace engine {

class Archive;
class Camera;

class CameraBrain : public Component {
public:
    static constexpr const char* kAnyCamera = "*";

    struct CustomBlend {
        std::string from;  // virtual camera object name or "*"
        std::string to;
        CameraBlendDefinition blend;
    };

    const CameraBlendDefinition& defaultBlend() const { return _defaultBlend; }
    void SetDefaultBlend(CameraBlendDefinition def) { _defaultBlend = std::move(def); }
    // Looked up by exact pair, then (any -> to), then (from -> any), else the default.
    void AddCustomBlend(std::string from, std::string to, CameraBlendDefinition def);
    const CameraBlendDefinition& BlendFor(const std::string& from, const std::string& to) const;

    bool ignoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool on) { _ignoreTimeScale = on; }

    bool isBlending() const { return _blending; }
    float blendElapsed() const { return _blendElapsed; }
    float blendDuration() const { return _blending ? _blend.time : 0.0f; }
    VirtualCamera* activeVirtualCamera() const { return _live.Get(); }
    // The state last written to the camera.
    const CameraState& output() const { return _output; }
    bool hasOutput() const { return _hasOutput; }

    // The live candidate now: active and enabled, highest priority, latest activation.
    VirtualCamera* FindLiveCamera() const;
    // One brain step: what the frame hook runs.
    void ManualUpdate();

    void OnEnable() override;
    void OnDisable() override;
    // Default and custom blends, time-scale flag (camera_serialization.cpp).
    void Serialize(Archive& ar);

private:
    void Apply(const CameraState& s);

    CameraBlendDefinition _defaultBlend;
    std::vector<CustomBlend> _customBlends;
    bool _ignoreTimeScale = false;

    Ref<VirtualCamera> _live;
    bool _hasLive = false;
    CameraState _output;
    bool _hasOutput = false;

    bool _blending = false;
    CameraState _blendFrom;
    CameraBlendDefinition _blend;
    float _blendElapsed = 0.0f;

    int _hookId = 0;
};

}  // namespace engine
