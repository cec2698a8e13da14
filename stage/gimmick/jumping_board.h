// A springboard: while the player's body is on it touch jumps are refused; when
// the player's feet pass its jump point the hub launches the player once with the
// board's parameters (and its Animator, when it has one, gets the trigger "Launch").
// Only the player's body leaving restores touch jumps.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "stage/event/jumping_board_param.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Archive;
}

class JumpingBoard : public engine::Component, public engine::IPhysicsCallbacks2D, public IRelocatable {
public:
    void Relocate() override { _checkJumpStart = false; }
    bool checkJumpStart() const { return _checkJumpStart; }
    const JumpingBoardParam* param() const { return _param; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void Serialize(engine::Archive& ar);

private:
    bool _checkJumpStart = false;
    std::string _paramPath;
    const JumpingBoardParam* _param = nullptr;
    engine::Ref<engine::GameObject> _jumpPoint;
};
