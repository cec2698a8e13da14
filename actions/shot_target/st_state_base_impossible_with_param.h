// ST_StateBase_ImpossibleWithParam: a state whose chain box is shifted along X by
// a shared StateImpossibleOffsetParam.
#pragma once

#include <string>

#include "actions/shot_target/st_state_base.h"
#include "engine/core/serialization.h"

class StateImpossibleOffsetParam {
public:
    float offsetX() const { return _offsetX; }
    void Serialize(engine::Archive& ar) { ar("_offsetX", _offsetX); }
    float _offsetX = 0.0f;
};

class ST_StateBase_ImpossibleWithParam : public ST_StateBase {
public:
    void OnCreate() override;
    engine::Vector3 playerChainCenter() const override;

    void Serialize(engine::Archive& ar);

private:
    std::string _paramPath;
    const StateImpossibleOffsetParam* _param = nullptr;
};
