/*
 * Loads the shared offset once at creation and adds its X to the base chain centre on each query.
 * An empty path or a failed load leaves `_param` null, which counts as an offset of 0.
 */
#include "actions/shot_target/st_state_base_impossible_with_param.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"

void ST_StateBase_ImpossibleWithParam::Serialize(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_param", _paramPath);
}

void ST_StateBase_ImpossibleWithParam::OnCreate() {
    ST_StateBase::OnCreate();
    if (_paramPath.empty()) return;
    _param = engine::Resources::Load<StateImpossibleOffsetParam>(_paramPath);
    if (_param == nullptr) engine::Log::Dev("ST_StateBase_ImpossibleWithParam: no offset parameter '" + _paramPath + "'");
}

engine::Vector3 ST_StateBase_ImpossibleWithParam::playerChainCenter() const {
    return ST_StateBase::playerChainCenter() + engine::Vector3{_param != nullptr ? _param->offsetX() : 0.0f, 0.0f, 0.0f};
}
