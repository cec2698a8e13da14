// An object that can leave its loop part (a ride, a moving target): it tells
// whether it is far enough out of the camera's view for its part to be hidden.
#pragma once

namespace engine {
class Camera;
}

class IMovableObject {
public:
    virtual ~IMovableObject() = default;
    virtual bool Deletable(const engine::Camera* camera) const = 0;
};
