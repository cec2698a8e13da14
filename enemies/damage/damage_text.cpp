/*
 * Places and writes a damage number, then switches its object off once the animation, or a plain
 * timer where no controller exists, has run out.
 */
#include "enemies/damage/damage_text.h"

#include "engine/anim/animator.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"

void DamageText::Serialize(engine::Archive& ar) {
    ar("_animator", _animator);
    ar("_textMesh", _textMesh);
    ar("_showTime", _showTime);
}

void DamageText::Show(engine::Vector3 worldPosition, int damage) {
    transform().SetPosition(worldPosition);
    _text = std::to_string(damage);
    if (engine::ui::Text* t = _textMesh.Get()) t->SetText(_text);
    if (engine::Animator* a = _animator.Get()) {
        a->Play(kShowState, 0, 0.0f);
        // The zero-time step makes the animator evaluate the restarted state now, before Update
        // reads its normalizedTime.
        a->Update(0.0f);
    }
    _elapsed = 0.0f;
    _shown = true;
}

void DamageText::Update() {
    if (!_shown) return;
    engine::Animator* a = _animator.Get();
    bool done = false;
    if (a != nullptr && a->hasController()) {
        done = a->GetCurrentStateInfo(0).normalizedTime >= 1.0f;
    } else {
        _elapsed += world().clock().deltaTime();
        done = _elapsed >= _showTime;
    }
    if (done) {
        _shown = false;
        // Show does not switch the object back on; whoever reuses it must do so.
        gameObject().SetActive(false);
    }
}
