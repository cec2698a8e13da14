// ST_StateBase_MoveLapWithParam: a lap between two X offsets of the state's own
// position, read from a StateMoveLapParam (speed 5, offsets -5 and 5 without
// one). A positive first offset starts rightwards. The models are mirrored at
// each turn.
#pragma once

#include <string>

#include "actions/shot_target/st_state_base.h"

class StateMoveLapParam;

class ST_StateBase_MoveLapWithParam : public ST_StateBase {
public:
    void OnCreate() override;
    void Relocate() override;
    bool Move() override;

    bool moveDir() const { return _moveDir; }
    float turnRightPosX() const { return _turnRightPosX; }
    float turnLeftPosX() const { return _turnLeftPosX; }

    void Serialize(engine::Archive& ar);

private:
    void SetUp();
    float speed() const;
    float firstOffset() const;
    float turnOffset() const;

    std::string _paramPath;
    const StateMoveLapParam* _param = nullptr;
    engine::Ref<engine::GameObject> _beforeModel;
    engine::Ref<engine::GameObject> _successModel;
    bool _moveDir = true;
    float _turnRightPosX = 0.0f;
    float _turnLeftPosX = 0.0f;
    float _moveValue = 0.0f;
};
