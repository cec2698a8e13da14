// One strip of the far background: the scenery between its start and end points.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Archive;
class Camera;
}  // namespace engine

class BGFarLoopParts : public engine::Component {
public:
    void Serialize(engine::Archive& ar);

    float startPtX() const;
    float endPtX() const;
    // Moves the strip in x only so that its start point lies at posX.
    void SetStartPtX(float posX);
    // The strip lies wholly outside the camera's view, on either side.
    bool Deletable(const engine::Camera& camera) const;
    // Moves the strip by dx in x.
    void MoveX(float dx);

private:
    engine::Transform* StartPt() const;
    engine::Transform* EndPt() const;

    engine::Ref<engine::GameObject> _startPt;
    engine::Ref<engine::GameObject> _endPt;
};
