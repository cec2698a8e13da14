// PomBiliDischargeAttackCollision (Biribiri model): the 2D body holding the
// discharge's attack colliders. It takes part in contacts only while simulated,
// which is off from creation until the run state switches it on.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {
class Archive;
}  // namespace engine

class PomBiliDischargeAttackCollision : public engine::Component {
public:
    void Serialize(engine::Archive& ar);
    void OnCreate() override;

    void SetColEnable(bool enable);
    bool isColEnable() const;
    engine::Rigidbody2D* collision() const { return _collision.Get(); }

private:
    engine::Ref<engine::Rigidbody2D> _collision;
};
