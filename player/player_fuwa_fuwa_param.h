// PlayerFuwaFuwaParam: the Fuwa form's floating ("Game/Param/PlayerFuwaFuwaParam").
// The floating distance itself is the button's specialActionRate.
#pragma once

#include "engine/core/serialization.h"

// Holds the tuning values as plain floats and one flag, which the getters return unchanged and
// unclamped. Serialize() hands each field to the archive under a string key; until it or other
// code sets them, the fields hold zero and false.
class PlayerFuwaFuwaParam {
public:
    static constexpr const char* ASSET_PATH = "Game/Param/PlayerFuwaFuwaParam";
    float fukuramiStartDistX() const { return _fukuramiStartDistX; }
    float fuwaMoveSpdXScale() const { return _fuwaMoveSpdXScale; }
    float timeToFuwaMoveSpdX() const { return _timeToFuwaMoveSpdX; }
    float timeToDefualtMoveSpdX() const { return _timeToDefualtMoveSpdX; }
    // The getter and its field spell the word differently, so a text search for one misses the
    // other.
    float fuwaGraivityScale() const { return _fuwaGuravityScale; }
    float fuwaUpSpdLimit() const { return _fuwaUpSpdLimit; }
    float fuwaPanicStartDistXOfs() const { return _fuwaPanicStartDistXOfs; }
    float fuwaPanicAnmBlendTime() const { return _fuwaPanicAnmBlendTime; }
    bool canRideFuwaWindAlways() const { return _canRideFuwaWindAlways; }
    void Serialize(engine::Archive& ar) {
        // These strings are the archive's keys, separate from the C++ names: renaming a field need
        // not touch them, while changing a key stops it matching data stored under the old one.
        ar("_fukuramiStartDistX", _fukuramiStartDistX);
        ar("_fuwaMoveSpdXScale", _fuwaMoveSpdXScale);
        ar("_timeToFuwaMoveSpdX", _timeToFuwaMoveSpdX);
        ar("_timeToDefualtMoveSpdX", _timeToDefualtMoveSpdX);
        ar("_fuwaGuravityScale", _fuwaGuravityScale);
        ar("_fuwaUpSpdLimit", _fuwaUpSpdLimit);
        ar("_fuwaPanicStartDistXOfs", _fuwaPanicStartDistXOfs);
        ar("_fuwaPanicAnmBlendTime", _fuwaPanicAnmBlendTime);
        ar("_canRideFuwaWindAlways", _canRideFuwaWindAlways);
    }

    float _fukuramiStartDistX = 0.0f;
    float _fuwaMoveSpdXScale = 0.0f;
    float _timeToFuwaMoveSpdX = 0.0f;
    float _timeToDefualtMoveSpdX = 0.0f;
    float _fuwaGuravityScale = 0.0f;
    float _fuwaUpSpdLimit = 0.0f;
    float _fuwaPanicStartDistXOfs = 0.0f;
    float _fuwaPanicAnmBlendTime = 0.0f;
    bool _canRideFuwaWindAlways = false;
};
