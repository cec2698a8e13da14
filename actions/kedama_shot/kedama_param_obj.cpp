/*
 * Reads or writes the shot's tuning by field name; KedamaBulletManager loads it by resource path.
 */
#include "actions/kedama_shot/kedama_param_obj.h"

#include "engine/assets/curve_field.h"
#include "engine/core/serialization.h"

void KedamaParamObj::Serialize(engine::Archive& ar) {
    ar("_speed", _speed);
    ar("_bulletEdPosDist", _bulletEdPosDist);
    ar("_scaleCurve", _scaleCurve);
    ar("_topYOfs", _topYOfs);
}
