/*
 * Rolls an enemy along the field and turns the ball under it. Creation loads the tuning, picks the
 * move values and sizes the ball; each Update then either waits for Pom to come into view or
 * advances the field collider and copies its position to the body and transform. Two flags carry
 * the phase: neither set means waiting, both set means rolling, and found without moving means
 * stopped until OnRelocate clears them.
 */
#include "enemies/field/enemy_tamanori_pig.h"

#include <cmath>

#include "enemies/damage/i_battle_player.h"
#include "enemies/field/field_capsule.h"
#include "engine/assets/resources.h"
#include "engine/core/serialization.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/renderer.h"
#include "player/pom_default_param_obj.h"
#include "stage/manager/stage_manager.h"

void EnemyTamanoriPig::Serialize(engine::Archive& ar) {
    RosterFieldEnemy::Serialize(ar);
    ar("_param", _paramPath);
    ar("_pigAxis", _pigAxis);
    ar("_ballScaleAxis", _ballScaleAxis);
    ar("_ballRotateAxis", _ballRotateAxis);
    ar("_collider", _collider);
    ar("_ballRenderer", _ballRenderer);
    ar("_isOverrideParam", _isOverrideParam);
    ar("_overrideMoveParam", _overrideMoveParam);
}

void EnemyTamanoriPig::OnCreate() {
    _param = LoadParam<EnemyTamanoriPigParam>(_paramPath);
    SetupBasicBehavior();
    // The override replaces both move values but not the ball's scale or turn speed, which still
    // come from _param. With no override and no tuning, both move values stay 0.
    if (_isOverrideParam) {
        _runtimeMoveParam = _overrideMoveParam;
    } else if (_param != nullptr) {
        _runtimeMoveParam = _param->_moveParam;
    }
    SetupBall();
    if (engine::CapsuleCollider2D* c = _collider.Get()) _fieldCollider.SetLocalCapsule(FieldCapsuleOf(*c));
}

void EnemyTamanoriPig::SetupBall() {
    const float scale = _param != nullptr ? _param->_ballScale : 1.0f;
    if (engine::GameObject* ball = _ballScaleAxis.Get()) {
        const engine::Vector3 s = ball->transform().localScale();
        ball->transform().SetLocalScale({scale, scale, s.z});
    }
    engine::GameObject* pig = _pigAxis.Get();
    const engine::SkinnedMeshRenderer* mesh = _ballRenderer.Get();
    if (pig != nullptr && mesh != nullptr) {
        const engine::Vector3 p = pig->transform().localPosition();
        // The height is set outright, not added, so a repeated call gives the same result. A mesh
        // 2 units high at scale 1.5 puts the pig at local y 2 * 0.5 = 1; at scale 1 it sits at 0.
        pig->transform().SetLocalPosition({p.x, mesh->localBounds().size().y * (scale - 1.0f), p.z});
    }
}

void EnemyTamanoriPig::Start() { _basicBehavior.Start(); }

float EnemyTamanoriPig::headPosY() const {
    const engine::CapsuleCollider2D* c = _collider.Get();
    if (c == nullptr || !c->inWorld()) return RosterFieldEnemy::headPosY();
    return c->bounds().max.y;
}

void EnemyTamanoriPig::Update() {
    StageManager* stage = Stage();
    if (stage == nullptr) return;
    if (!_isMoving) {
        if (_isFoundPlayer) return;  // stopped for good
        if (_runtimeMoveParam.viewRange >= std::fabs(stage->playerPosition().x - transform().position().x)) {
            _isFoundPlayer = true;
            _isMoving = true;
            _basicBehavior.PlayState("Move");
        }
        return;
    }
    const float dt = frameTime();
    _fieldCollider.Update(dt, _runtimeMoveParam.moveSpeed * stage->playerSpecialMoveSpdRatio(), false);
    const engine::Vector2 at = _fieldCollider.position();
    if (engine::Rigidbody2D* body = rigidbody()) body->SetPosition(at);
    transform().SetPosition({at.x, at.y, transform().position().z});
    const IBattlePlayer* player = _basicBehavior.player();
    const PomDefaultParamObj* tuning = player != nullptr ? player->defaultParam() : nullptr;
    if (tuning == nullptr) tuning = engine::Resources::Load<PomDefaultParamObj>(PomDefaultParamObj::ASSET_PATH);
    // Only _isMoving is cleared; with _isFoundPlayer still set, the next Update returns before the
    // view check.
    if (tuning != nullptr && at.y < tuning->narakuY()) _isMoving = false;
    // The ball turns at the full move speed, whatever slows the pig's travel.
    if (engine::GameObject* ball = _ballRotateAxis.Get()) {
        const float rotate = _param != nullptr ? _param->_ballRotateSpeed : 0.0f;
        engine::Vector3 e = ball->transform().localRotation().eulerAngles();
        // A turn speed of 30 and a move speed of 2 over 0.1 s take 6 degrees off z.
        e.z -= rotate * _runtimeMoveParam.moveSpeed * dt;
        ball->transform().SetLocalRotation(engine::Quaternion::Euler(e));
    }
}

void EnemyTamanoriPig::OnReceiveDamage(bool down, DamageType damageType) {
    _basicBehavior.OnReceiveDamage(down, damageType);
    _isMoving = false;
}

void EnemyTamanoriPig::OnRelocate() {
    _basicBehavior.OnRelocate();
    const engine::Vector3 p = transform().position();
    // The field collider keeps its own position, which Update copies onto the transform; without
    // the teleport the next roll would carry on from where the last one ended.
    _fieldCollider.Teleport({p.x, p.y}, {-1.0f, 0.0f});
    _isFoundPlayer = false;
    _isMoving = false;
}
