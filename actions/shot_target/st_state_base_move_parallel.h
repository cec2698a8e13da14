// ST_StateBase_MoveParallel: a state that runs one unit ahead of Pom between two
// X offsets of its start, approaching from behind and leaving ahead along
// quadratics outside them.
#pragma once

#include "actions/shot_target/st_state_base.h"

class ST_StateBase_MoveParallel : public ST_StateBase {
public:
    ST_StateBase_MoveParallel();
    void Relocate() override;
    // True on every call with a player; false without one.
    bool Move() override;

    // How far Pom has run inside the range (by the player X last stored by any
    // parallel state's move); 0 outside it.
    float paralleledLength() const;
    float parallelLength() const { return _endLocalX - _beginLocalX; }
    const engine::Vector3& beginWorldPosition() const { return _beginWorldPosition; }
    const engine::Vector3& endWorldPosition() const { return _endWorldPosition; }
    static float sharedPlayerX() { return _playerX; }

    void Serialize(engine::Archive& ar);

protected:
    void SerializeParallel(engine::Archive& ar);

    float _beginLocalX = 0.0f;
    float _endLocalX = 0.0f;
    engine::Color _parallelRangeGizmoColor;
    engine::Vector3 _beginWorldPosition;
    engine::Vector3 _endWorldPosition;
    float _beginPlayerX = 0.0f;
    float _endPlayerX = 0.0f;

    static inline float _offsetX = 1.0f;
    static inline float _playerX = 0.0f;
};
