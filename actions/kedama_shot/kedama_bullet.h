// KedamaBullet: one pooled fluff ball. Fired from the shot point toward the
// cursor, it flies along Z at the tuned speed, rises in an arc up to the cursor's
// depth and ends a set distance beyond the cursor. A hit hides the model and plays
// a burst; the copy deactivates itself (back to the pool) once the burst is over,
// or at once when it reaches its end point.
#pragma once

#include <vector>

#include "engine/anim/animation_curve.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

namespace engine {
class Archive;
class ParticleSystem;
}  // namespace engine

class KedamaParamObj;
class KedamaBulletManager;
class KedamaCollisionBase;
class PomColorSetter_ParticleSys;

class KedamaBullet : public engine::Component {
public:
    void Fire(const engine::Vector3& shotPoint, const engine::Vector3& cursorPos, const KedamaParamObj& param,
              KedamaBulletManager* manager);
    // Ends the flight with the success or the failure burst.
    void OnHit(bool playFitSuccessEffect);
    void OnHitShotTarget() { OnHit(true); }
    // "SE_POM_Repelled" at the bullet, then the obstacle's burst.
    void OnHitKedamaCollision(const KedamaCollisionBase& obstacle);

    // The hit circle: radius, and the world centre (position + rotated offset).
    float radius() const { return _circleRadius; }
    engine::Vector3 center() const;
    bool isHitEnable() const { return _isHitEnable; }
    void SetHitEnable(bool v) { _isHitEnable = v; }
    bool isBusy() const { return _isBusy; }
    float spdY() const { return _spdY; }
    float curMoveDistZ() const { return _curMoveDistZ; }
    engine::Vector3 targetPos() const { return _targetPos; }

    void Update() override;
    void Serialize(engine::Archive& ar);

private:
    bool _isHitEnable = false;
    bool _colorSetup = false;
    bool _isBusy = false;
    bool _checkHitEffectFinish = false;
    float _speed = 0.0f;
    float _totalDistanceZ = 0.0f;
    float _curMoveDistZ = 0.0f;
    float _cursorDistanceZ = 0.0f;
    float _topYOfs = 0.0f;
    float _prevYOfs = 0.0f;
    float _spdY = 0.0f;
    engine::Vector3 _shotPoint;
    engine::Vector3 _targetPos;
    engine::Vector3 _prevPos;
    // The hit circle, set on the object.
    float _circleRadius = 0.1f;
    engine::Vector3 _circleCenterOfs;
    engine::AnimationCurve _scaleCurve;
    KedamaBulletManager* _bulletManager = nullptr;  // the manager on the player's object
    engine::Ref<engine::GameObject> _modelRoot;
    engine::Ref<engine::ParticleSystem> _hitBulletEffect;
    engine::Ref<engine::ParticleSystem> _hitFailureEffect;
    engine::Ref<engine::ParticleSystem> _lineEffect;
    engine::Ref<engine::ParticleSystem> _playingHitEffect;
    engine::Ref<engine::GameObject> _kedamaLineRot;
    std::vector<engine::Ref<PomColorSetter_ParticleSys>> _colorSetters;
};
