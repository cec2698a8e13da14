/*
 * Runs two independent timers: one for how long the lamp counts as on, one for the glow's colour
 * blend. A discharge from the event hub reaches OnDischarge, which sets the power and announces
 * the lamp through the same hub; the cave state then reads lightPower until Update announces the
 * lamp as off. The glow is only visual and has no effect on that power.
 */
#include "stage/cave/bili_bili_light.h"

#include <cmath>

#include "common/i_player_collision.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/renderer.h"
#include "foundation/symbol.h"
#include "stage/cave/bili_bili_light_param.h"
#include "stage/coin/stage_object_services.h"
#include "stage/event/game_event_dispatcher.h"

void BiliBiliLight::Serialize(engine::Archive& ar) {
    ar("_intencity", _intencity);
    ar("_renderer", _renderer);
    ar("_param", _paramPath);
    ar("_graphParam", _graphParamPath);
    ar("_dischargeEffect", _dischargeEffect);
}

void BiliBiliLight::Start() {
    if (!_paramPath.empty()) _param = engine::Resources::Load<BiliBiliLightParam>(_paramPath);
    if (!_graphParamPath.empty()) _graphParam = engine::Resources::Load<BiliBiliLightGrapParam>(_graphParamPath);
    if (_param == nullptr) engine::Log::Dev("BiliBiliLight '" + name() + "': no lamp parameters; it never lights");
    // Without a hub here the lamp has no subscription, and discharges reach it only through a
    // direct call to OnDischarge.
    if (GameEventDispatcher* hub = StageObjectServices::gameEvent()) {
        _subscriptions.Add(hub->onDischarge().Subscribe([this](engine::rx::Unit) { OnDischarge(); }));
    }
    _ldrColor = _graphParam != nullptr ? _graphParam->offColor() : engine::Color::black();
}

void BiliBiliLight::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsPlayerBodyCollision(&other)) _playerCollider = engine::Ref<engine::Collider2D>(&other);
}

void BiliBiliLight::OnTriggerExit2D(engine::Collider2D& other) {
    // Only the remembered collider clears the reference, so another body leaving the trigger does
    // not make the lamp forget the player.
    if (_playerCollider.Get() == &other) _playerCollider = {};
}

void BiliBiliLight::OnDischarge() {
    if (_playerCollider.Get() == nullptr || _param == nullptr) return;
    // A discharge while already on restarts the sustain time and the power curve.
    _timer = 0.0f;
    // Set before the announcement below, so a listener that reads lightPower at once sees the
    // starting value.
    _lightPower = _param->CalcLightPower(0.0f);
    _state = State::On;
    engine::Trace::Write("gimmick", name() + " on");
    SetLightOnOff(true);
    if (GameEventDispatcher* hub = StageObjectServices::gameEvent()) hub->OnNextOnBiliBiliLight(this);
}

void BiliBiliLight::Update() {
    const float dt = world().clock().deltaTime();
    if (_state == State::On && _param != nullptr) {
        _timer += dt;
        // Normalised on time: 1 s of a 4 s sustain gives 0.25 on the power curve. The 2.0 is
        // simply above 1, so a sustain of zero switches the lamp off on its next update without a
        // division.
        const float t = _param->sustainTime() > 0.0f ? _timer / _param->sustainTime() : 2.0f;
        if (t > 1.0f) {
            _lightPower = 0.0f;
            _state = State::Off;
            engine::Trace::Write("gimmick", name() + " off");
            SetLightOnOff(false);
            if (GameEventDispatcher* hub = StageObjectServices::gameEvent()) hub->OnNextOffBiliBiliLight(this);
        } else {
            _lightPower = _param->CalcLightPower(t);
        }
    }
    // Kept outside the state test because the blend to the off colour runs after the lamp has gone
    // off.
    if (_colorBlending) {
        _colorElapsed += dt;
        const float t = _colorDuration > 0.0f ? std::min(_colorElapsed / _colorDuration, 1.0f) : 1.0f;
        _ldrColor = engine::Color::Lerp(_colorFrom, _colorTo, t);
        if (t >= 1.0f) _colorBlending = false;
    }
    SetColor(_ldrColor);
}

void BiliBiliLight::SetLightOnOff(bool on) {
    // Starts from the colour now shown, so a switch in the middle of a blend continues without a
    // jump.
    _colorFrom = _ldrColor;
    // Without glow parameters both ends are equal and the duration is zero, so the blend ends on
    // the next update with the colour unchanged.
    _colorTo = _graphParam == nullptr ? _ldrColor : on ? _graphParam->onColor() : _graphParam->offColor();
    _colorDuration = _graphParam != nullptr ? _graphParam->colorAnmDuration() : 0.0f;
    _colorElapsed = 0.0f;
    _colorBlending = true;
    if (engine::ParticleSystem* fx = _dischargeEffect.Get()) {
        if (on) {
            fx->Play();
        } else {
            fx->Stop();
        }
    }
}

void BiliBiliLight::SetColor(engine::Color c) {
    // The intensity is an exponent of two: 0 leaves the colour as it is and 3 multiplies it by 8.
    // Alpha is not scaled, and _ldrColor keeps the unscaled colour for the next blend.
    const float k = std::pow(2.0f, _intencity);
    _matProperty.SetColor(Symbol::ShaderProperty::_EmissionColor, engine::Color{c.r * k, c.g * k, c.b * k, c.a});
    if (engine::Renderer* r = _renderer.Get()) r->SetPropertyBlock(_matProperty);
}

void BiliBiliLight::OnDestroy() { _subscriptions.Clear(); }
