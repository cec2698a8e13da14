/*
 * Each frame picks the live virtual camera, starts or advances a blend when needed, and writes the
 * resulting state to the Camera. ManualUpdate does this in order, and the last state written is
 * kept in _output as the starting point for the next blend. OnEnable and OnDisable tie that step
 * to the world's frame phase.
 */
#include "engine/camera/camera_brain.h"

#include "engine/camera/camera.h"
#include "engine/core/world.h"

namespace engine {

void CameraBrain::AddCustomBlend(std::string from, std::string to, CameraBlendDefinition def) {
    _customBlends.push_back({std::move(from), std::move(to), std::move(def)});
}

// The result refers to a stored entry, so adding a blend can invalidate it; ManualUpdate copies it
// into _blend.
const CameraBlendDefinition& CameraBrain::BlendFor(const std::string& from,
                                                   const std::string& to) const {
    for (const auto& b : _customBlends)
        if (b.from == from && b.to == to) return b.blend;
    for (const auto& b : _customBlends)
        if (b.from == kAnyCamera && b.to == to) return b.blend;
    for (const auto& b : _customBlends)
        if (b.from == from && b.to == kAnyCamera) return b.blend;
    return _defaultBlend;
}

VirtualCamera* CameraBrain::FindLiveCamera() const {
    VirtualCamera* best = nullptr;
    world().ForEachObjectOfType<VirtualCamera>([&best](VirtualCamera& v) {
        if (!v.isActiveAndEnabled()) return;
        if (best == nullptr || v.priority() > best->priority() ||
            (v.priority() == best->priority() && v.activationSerial() > best->activationSerial())) {
            best = &v;
        }
    });
    return best;
}

void CameraBrain::ManualUpdate() {
    const Clock& clock = world().clock();
    float dt = _ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime();
    VirtualCamera* live = FindLiveCamera();
    VirtualCamera* previous = _live.Get();

    // The second test catches a live camera that is gone with no successor: both pointers are then
    // null and the first test sees no change.
    bool changed = live != previous || (_hasLive && previous == nullptr);
    if (changed) {
        std::string fromName = previous != nullptr ? previous->name() : std::string(kAnyCamera);
        _live = Ref<VirtualCamera>(live);
        _hasLive = live != nullptr;
        _blending = false;
        if (live != nullptr && _hasOutput) {
            const CameraBlendDefinition& def = BlendFor(fromName, live->name());
            if (def.time > 0.0f) {
                _blending = true;
                _blend = def;
                // _output may itself be halfway through a blend, so an interrupted blend goes on
                // from the pose on screen without a jump.
                _blendFrom = _output;
                _blendElapsed = 0.0f;
            }
        }
    } else if (_blending) {
        // Time is added only on frames without a change, so the first frame of a blend has weight
        // 0.
        _blendElapsed += dt;
        if (_blendElapsed >= _blend.time) _blending = false;
    }
    if (live == nullptr) return;  // nothing live: the camera stays where it is

    CameraState target = live->UpdateCameraState();
    Apply(_blending ? CameraState::Lerp(_blendFrom, target, _blend.Weight(_blendElapsed)) : target);
}

void CameraBrain::Apply(const CameraState& s) {
    _output = s;
    _hasOutput = true;
    if (Camera* cam = GetComponent<Camera>()) {
        cam->transform().SetPositionAndRotation(s.position, s.rotation);
        cam->SetFieldOfView(s.fieldOfView);
    }
}

void CameraBrain::OnEnable() {
    // The hook holds a Ref instead of this, so it does nothing if the brain no longer exists when
    // it runs.
    Ref<CameraBrain> self(this);
    _hookId = world().AddPhaseHook(FramePhase::AfterLateUpdate, [self] {
        if (CameraBrain* b = self.Get(); b != nullptr && b->isActiveAndEnabled()) b->ManualUpdate();
    });
}

void CameraBrain::OnDisable() {
    if (_hookId != 0) world().RemovePhaseHook(_hookId);
    _hookId = 0;
}

}  // namespace engine
