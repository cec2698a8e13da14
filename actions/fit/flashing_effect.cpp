/*
 * Flips an object's active state on a timer until a toggle count runs out. Flash reads the count
 * from the parameters, so SetParam must come first; the phase times are read afresh in each
 * Update.
 */
#include "actions/fit/flashing_effect.h"

#include "engine/core/serialization.h"
#include "engine/core/world.h"

void FlashingEffect::Param::Serialize(engine::Archive& ar) {
    ar("_isFlashing", _isFlashing);
    ar("_toggleQty", _toggleQty);
    ar("_visibleTime", _visibleTime);
    ar("_invisibleTime", _invisibleTime);
}

void FlashingEffect::Serialize(engine::Archive& ar) {
    ar("_param", _param);
    ar("_flashingObject", _flashingObject);
    ar("_canOutSeting", _canOutSeting);
}

void FlashingEffect::Start() {
    // Runs only after Flash; a Flash before the first frame keeps it running.
    if (!_flashRequested) SetEnabled(false);
}

void FlashingEffect::SetParam(const Param& param) {
    if (_canOutSeting) _param = param;
}

void FlashingEffect::Flash(bool initVisible, engine::GameObject* object) {
    // A null object keeps the target already set.
    if (_canOutSeting && object != nullptr) _flashingObject = engine::Ref<engine::GameObject>(object);
    _remainToggleQty = _param.toggleQty();
    SetVisible(initVisible);
    _flashRequested = true;
    SetEnabled(true);
}

void FlashingEffect::SetVisible(bool visible) {
    _isVisible = visible;
    if (engine::GameObject* o = _flashingObject.Get()) o->SetActive(visible);
    // Each phase is timed from its own start; any overshoot is dropped.
    _elapsedTime = 0.0f;
}

void FlashingEffect::Update() {
    if (_remainToggleQty <= 0) SetEnabled(false);
    _elapsedTime += world().clock().deltaTime();
    // The limit must be exceeded: at 0.05 s with frames of 0.02 s, the flip comes on the third
    // frame, at 0.06 s.
    if ((_isVisible && _elapsedTime > _param.visibleTime()) || (!_isVisible && _elapsedTime > _param.invisibleTime())) {
        SetVisible(!_isVisible);
        --_remainToggleQty;
    }
}

void FlashingEffect::Stop() {
    if (_remainToggleQty > 0 && _remainToggleQty % 2 == 1) {
        SetVisible(!_isVisible);
        _remainToggleQty = 0;
    }
}
