/*
 * Separates the wanted colour from the shown one: the cave subscription and the light-effect
 * switch write _curColor, and Update blends towards it and pushes the result to the receiver.
 * _actualColor remembers what was last pushed, so an unchanged colour costs no property write.
 */
#include "stage/cave/bili_bili_cave.h"

#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "foundation/symbol.h"
#include "stage/cave/bili_bili_cave_info.h"
#include "stage/cave/recieve_projection_hole.h"
#include "stage/manager/stage_manager.h"

void BiliBiliCave::Serialize(engine::Archive& ar) {
    ar("_target", _target);
    ar("_receiveLightEffect", _receiveLightEffect);
}

BiliBiliCaveInfo* BiliBiliCave::CaveInfo() const {
    if (StageManager::IsAlive()) {
        if (BiliBiliCaveInfo* info = StageManager::Instance()->caveInfo()) return info;
    }
    return world().FindObjectOfType<BiliBiliCaveInfo>();
}

void BiliBiliCave::Apply(engine::Color c) {
    if (RecieveProjectionHole* t = _target.Get()) {
        t->SetColor(Symbol::ShaderProperty::_Color, c);
        t->ApplyBlock();
    }
}

void BiliBiliCave::Start() {
    BiliBiliCaveInfo* info = CaveInfo();
    const engine::Color dark = info != nullptr ? info->defaultCaveColor() : engine::Color::black();
    _curColor = _actualColor = dark;
    Apply(dark);
    if (info != nullptr) {
        _subscription = info->caveColor().Subscribe([this](const engine::Color& c) {
            // Cave colours arriving while the effect is off are dropped, which is why switching it
            // on reads the current value again.
            if (_receiveLightEffect) _curColor = c;
        });
    }
    _started = true;
}

void BiliBiliCave::Update() {
    engine::Color c = _curColor;
    if (_timer < _ColorChangeTime) {
        _timer += world().clock().deltaTime();
        // At _timer 0.25 the colour is a quarter of the way from _fromColor. The end point is
        // live, so a cave colour that changes during the blend is still followed.
        c = engine::Color::Lerp(_fromColor, _curColor, std::min(_timer, 1.0f));
    }
    if (c == _actualColor) return;
    _actualColor = c;
    Apply(c);
}

void BiliBiliCave::set_receiveLightEffect(bool on) {
    // A repeated request must not restart a running blend.
    if (on == _receiveLightEffect) return;
    _receiveLightEffect = on;
    _timer = 0.0f;
    _fromColor = _curColor;
    BiliBiliCaveInfo* info = CaveInfo();
    if (info == nullptr) return;
    _curColor = on ? info->caveColor().value() : info->defaultCaveColor();
}
