/*
 * Keeps the aiming cursor's look and depth in step with what is being aimed at. Start records the
 * rest position that the later position methods build on, then forces the first look. Look and
 * depth are independent: SetType never moves the cursor, and the depth setters never change the
 * look, so a caller sets both.
 */
#include "player/aim/player_cursor.h"

#include "engine/anim/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/serialization.h"

void PlayerCursor::Serialize(engine::Archive& ar) {
    ar("_lockOnCursor", _lockOnCursor);
    ar("_anm", _anm);
    ar("_cursorForShotTarget", _cursorForShotTarget);
    ar("_anmForShotTarget", _anmForShotTarget);
}

void PlayerCursor::SetLooks(engine::GameObject* lockOnCursor, engine::GameObject* cursorForShotTarget) {
    _lockOnCursor = engine::Ref<engine::GameObject>(lockOnCursor);
    _cursorForShotTarget = engine::Ref<engine::GameObject>(cursorForShotTarget);
}

// Needs the looks and the local position in place beforehand, since both are read here once.
void PlayerCursor::Start() {
    // The animator of a look defaults to the look's own; animators keep their
    // state while their object is inactive.
    if (!_anm.Get() && _lockOnCursor.Get()) _anm = engine::Ref<engine::Animator>(_lockOnCursor->GetComponent<engine::Animator>());
    if (!_anmForShotTarget.Get() && _cursorForShotTarget.Get()) {
        _anmForShotTarget = engine::Ref<engine::Animator>(_cursorForShotTarget->GetComponent<engine::Animator>());
    }
    // A different look first, so that Default is really applied.
    _curType = Type::LockOnKenobashi;
    _defaultLocalPos = transform().localPosition();
    SetType(Type::Default);
}

// Default and LockOnShotTarget share one object and differ only in the trigger fired, so switching
// between them leaves the lock-on object off. Null looks or animators are skipped, yet the type is
// still recorded.
void PlayerCursor::SetType(Type type) {
    if (type == _curType) return;
    if (type == Type::LockOnKenobashi) {
        if (engine::GameObject* o = _cursorForShotTarget.Get()) o->SetActive(false);
        if (engine::GameObject* o = _lockOnCursor.Get()) o->SetActive(true);
        if (engine::Animator* a = _anm.Get()) a->Play("TargetCursorIdle", 0, 0.0f);
    } else {
        if (engine::GameObject* o = _cursorForShotTarget.Get()) o->SetActive(true);
        if (engine::Animator* a = _anmForShotTarget.Get()) {
            a->SetTrigger(type == Type::LockOnShotTarget ? "RockOn" : "Idle");
        }
        if (engine::GameObject* o = _lockOnCursor.Get()) o->SetActive(false);
    }
    _curType = type;
}

// Depth 8 gives world z 7.49. The value is not tracked afterwards, so a moving target needs a call
// for each change.
void PlayerCursor::SetCursorPosZFromShotPosZ(float shotPosZ) {
    engine::Vector3 p = transform().position();
    p.z = shotPosZ + _ShotTargetOfsZ;
    transform().SetPosition(p);
}

void PlayerCursor::SetDefaultCursorPosZ() { transform().SetLocalPosition(_defaultLocalPos); }

// Adds the offset without the parent's rotation or scale, so it matches the real rest point only
// while the parent has neither.
engine::Vector3 PlayerCursor::kedamaShotDefaultTrgPos() const {
    const engine::Transform* parent = transform().parent();
    const engine::Vector3 base = parent != nullptr ? parent->position() : engine::Vector3{};
    return base + _defaultLocalPos;
}

engine::Vector3 PlayerCursor::kedamaShotActualTrgPos() const { return transform().position(); }

void RegisterPlayerAimComponents(engine::ComponentRegistry& registry) {
    registry.Register<PlayerCursor>("PlayerCursor");
}
