// The tamanori pig: balances on a ball and, once Pom is within its view range,
// rolls left along the field toward Pom with its ball turning, falling where the
// ground ends. A hit, or falling below Pom's fall-out height, stops it for good
// until its loop part is placed again. The ball's size, and with it the pig's
// height on top, is set up at creation from the tuning and the ball mesh's bounds.
#pragma once

#include <string>

#include "enemies/field/roster_field_enemy.h"

namespace engine {
class CapsuleCollider2D;
class SkinnedMeshRenderer;
}  // namespace engine

class EnemyTamanoriPigParam {
public:
    struct MoveParam {
        float viewRange = 0.0f;
        float moveSpeed = 0.0f;
        void Serialize(engine::Archive& ar) {
            ar("viewRange", viewRange);
            ar("moveSpeed", moveSpeed);
        }
    };
    void Serialize(engine::Archive& ar) {
        ar("_ballScale", _ballScale);
        ar("_ballRotateSpeed", _ballRotateSpeed);
        ar("_moveParam", _moveParam);
    }
    float _ballScale = 1.0f;
    // Degrees of ball turn per world unit of move speed per second.
    float _ballRotateSpeed = 0.0f;
    MoveParam _moveParam;
};

class EnemyTamanoriPig : public RosterFieldEnemy {
public:
    EnemyTamanoriPig() : RosterFieldEnemy("EnemyTamanoriPig") {}
    void Serialize(engine::Archive& ar);

    void OnCreate() override;
    void Start() override;
    void Update() override;

    // The top of the capsule collider's world bounds.
    float headPosY() const override;

    bool isFoundPlayer() const { return _isFoundPlayer; }
    bool isMoving() const { return _isMoving; }
    const EnemyTamanoriPigParam::MoveParam& runtimeMoveParam() const { return _runtimeMoveParam; }
    const EnemyBase::FieldCollider& fieldCollider() const { return _fieldCollider; }
    engine::GameObject* ballRotateAxis() const { return _ballRotateAxis.Get(); }

protected:
    void OnReceiveDamage(bool down, DamageType damageType) override;
    void OnRelocate() override;

private:
    void SetupBall();

    std::string _paramPath;
    const EnemyTamanoriPigParam* _param = nullptr;
    engine::Ref<engine::GameObject> _pigAxis;
    engine::Ref<engine::GameObject> _ballScaleAxis;
    engine::Ref<engine::GameObject> _ballRotateAxis;
    engine::Ref<engine::CapsuleCollider2D> _collider;
    engine::Ref<engine::SkinnedMeshRenderer> _ballRenderer;
    bool _isOverrideParam = false;
    EnemyTamanoriPigParam::MoveParam _overrideMoveParam;
    EnemyTamanoriPigParam::MoveParam _runtimeMoveParam;
    bool _isFoundPlayer = false;
    bool _isMoving = false;
    EnemyBase::FieldCollider _fieldCollider;
};
