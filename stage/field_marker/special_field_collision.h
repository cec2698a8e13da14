// A piece of field (tagged "SpecialFieldCollision") that the player or an enemy
// breaks with the right move. Whole it is solid field; broken, its body stops
// simulating and its direct children hide, until its loop part is placed again.
#pragma once

#include "engine/core/object.h"
#include "engine/physics/rigidbody_2d.h"
#include "stage/field/i_relocatable.h"

namespace engine {
class Archive;
}

class SpecialFieldCollision : public engine::Component, public IRelocatable {
public:
    static constexpr const char* TAG = "SpecialFieldCollision";

    // Flags of the moves that break a piece.
    enum class ActionType : int { None = 0, Headbutt = 1, Tackle = 2, Bomb = 4, All = -1 };

    void OnCreate() override;
    void Serialize(engine::Archive& ar);

    // False for None or when broken; else the piece's flags hold every bit of actionType.
    bool CheckBreakable(ActionType actionType) const;
    virtual void Break();
    void SetBroken(bool broken);
    // Whole again when its loop part is placed.
    void Relocate() override;

    bool broken() const { return _broken; }
    ActionType breakableActionType() const { return _breakableActionType; }
    void SetBreakableActionType(ActionType type) { _breakableActionType = type; }

private:
    ActionType _breakableActionType = ActionType::None;
    engine::Ref<engine::Rigidbody2D> _rigidBodyCache;
    bool _broken = false;
};

constexpr SpecialFieldCollision::ActionType operator|(SpecialFieldCollision::ActionType a,
                                                      SpecialFieldCollision::ActionType b) {
    return static_cast<SpecialFieldCollision::ActionType>(static_cast<int>(a) | static_cast<int>(b));
}
