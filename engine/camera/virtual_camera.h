// A virtual camera: a candidate view for the CameraBrain. The active one with
// the highest priority is live (ties: the most recently activated). It sits at
// its follow target plus an offset (or at its own transform without one) and
// aims at its look-at target (or keeps its own rotation without one).
#pragma once

#include <cstdint>

#include "engine/camera/camera_state.h"
#include "engine/core/object.h"

namespace engine {

class Archive;

class VirtualCamera : public Component {
public:
    static constexpr int kDefaultPriority = 10;

    int priority() const { return _priority; }
    void SetPriority(int p) { _priority = p; }
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float deg) { _fieldOfView = deg; }

    GameObject* follow() const { return _follow.Get(); }
    void SetFollow(GameObject* target) { _follow = Ref<GameObject>(target); }
    Vector3 followOffset() const { return _followOffset; }
    void SetFollowOffset(Vector3 offset) { _followOffset = offset; }
    GameObject* lookAt() const { return _lookAt.Get(); }
    void SetLookAt(GameObject* target) { _lookAt = Ref<GameObject>(target); }

    // Increases with every activation across all virtual cameras.
    std::uint64_t activationSerial() const { return _activationSerial; }

    // Places this object at the follow point, aims it and returns the resulting state.
    CameraState UpdateCameraState();
    // The state from the current transform, without moving it.
    CameraState state() const;

    void OnEnable() override;
    // Priority, lens, targets and offset (camera_serialization.cpp).
    void Serialize(Archive& ar);

private:
    static inline std::uint64_t _NextActivation = 1;

    int _priority = kDefaultPriority;
    float _fieldOfView = 60.0f;
    Ref<GameObject> _follow;
    Vector3 _followOffset;
    Ref<GameObject> _lookAt;
    std::uint64_t _activationSerial = 0;
};

}  // namespace engine
