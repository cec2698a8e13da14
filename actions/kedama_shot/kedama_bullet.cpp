/*
 * Moves one bullet from its shot point to its end point and closes the flight in one of two ways.
 * Fire sets up the flight and raises the busy and hit flags, Update then advances the bullet, and
 * arrival or OnHit lowers both flags. Arrival deactivates the object at once and reports to the
 * manager, while a hit leaves it active until Update finds the chosen burst finished. The hit
 * tests run in KedamaBulletManager, which drops a bullet from its list once its hits are disabled.
 */
#include "actions/kedama_shot/kedama_bullet.h"

#include <cmath>

#include "actions/kedama_shot/kedama_bullet_manager.h"
#include "actions/kedama_shot/kedama_collision_base.h"
#include "actions/kedama_shot/kedama_param_obj.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "foundation/sound/sound_player.h"
#include "player/color/pom_color_setter_particle_sys.h"
#include "stage/manager/stage_manager.h"

namespace {

void SetScale(const engine::Ref<engine::GameObject>& model, float s) {
    if (engine::GameObject* m = model.Get()) m->transform().SetLocalScale({s, s, s});
}

// Turns the object so that its local X axis lies along dir.
void PointAlong(const engine::Ref<engine::GameObject>& rot, const engine::Vector3& dir) {
    if (engine::GameObject* r = rot.Get()) {
        r->transform().SetRotation(engine::Quaternion::FromToRotation(engine::Vector3{1.0f, 0.0f, 0.0f}, dir));
    }
}

}  // namespace

void KedamaBullet::Serialize(engine::Archive& ar) {
    ar("_circleRadius", _circleRadius);
    ar("_circleCenterOfs", _circleCenterOfs);
    ar("_modelRoot", _modelRoot);
    ar("_hitBulletEffect", _hitBulletEffect);
    ar("_hitFailureEffect", _hitFailureEffect);
    ar("_lineEffect", _lineEffect);
    ar("_kedamaLineRot", _kedamaLineRot);
    ar("_colorSetters", _colorSetters);
}

// The offset turns with the object but is not scaled by it.
engine::Vector3 KedamaBullet::center() const {
    const engine::Transform& t = transform();
    return t.position() + t.rotation() * _circleCenterOfs;
}

void KedamaBullet::Fire(const engine::Vector3& shotPoint, const engine::Vector3& cursorPos,
                        const KedamaParamObj& param, KedamaBulletManager* manager) {
    transform().SetPosition(shotPoint);
    _shotPoint = shotPoint;
    _speed = param.speed();
    _bulletManager = manager;
    _topYOfs = param.topYOfs();

    const engine::Vector3 toCursor = cursorPos - shotPoint;
    const float length = toCursor.magnitude();
    // A cursor on the shot point has length 0; the zero direction avoids the division and leaves
    // the end on the shot point.
    const engine::Vector3 dir = length > 0.0f ? toCursor / length : engine::Vector3{};
    _targetPos = cursorPos + dir * param.bulletEdPosDist();

    _totalDistanceZ = std::fabs(_targetPos.z - shotPoint.z);
    _cursorDistanceZ = std::fabs(cursorPos.z - shotPoint.z);
    _curMoveDistZ = 0.0f;
    _prevYOfs = 0.0f;
    _spdY = 0.0f;  // a reused copy must not keep its last flight's vertical speed
    _isHitEnable = true;

    _scaleCurve = param.scaleCurve();
    SetScale(_modelRoot, _scaleCurve.Evaluate(0.0f));
    _isBusy = true;
    _checkHitEffectFinish = false;

    // Once per copy, because a pooled copy can be fired again and again.
    if (!_colorSetup) {
        _colorSetup = true;
        for (const auto& ref : _colorSetters) {
            if (PomColorSetter_ParticleSys* s = ref.Get()) s->SetColor();
        }
    }
    if (engine::ParticleSystem* line = _lineEffect.Get()) line->Play();
    if (engine::GameObject* model = _modelRoot.Get()) model->SetActive(true);
    PointAlong(_kedamaLineRot, _targetPos - shotPoint);
    _prevPos = transform().position();
}

void KedamaBullet::Update() {
    if (StageManager::IsAlive() && StageManager::Instance()->pause()) return;
    const float dt = world().clock().deltaTime();
    if (dt <= 0.0f) return;  // time stands: nothing moves, and the vertical speed needs a step

    if (_checkHitEffectFinish) {
        const engine::ParticleSystem* fx = _playingHitEffect.Get();
        // A missing effect counts as finished, so a copy without a burst still deactivates and
        // becomes free.
        if (fx == nullptr || !fx->IsAlive()) {
            _checkHitEffectFinish = false;
            gameObject().SetActive(false);
            return;
        }
    }
    if (!_isBusy) return;

    // Progress counts Z distance alone, so a slanted shot covers more ground per second than
    // _speed. At speed 24, a step of 0.05 s and a total of 15 add 1.2 / 15 = 0.08 to t.
    _curMoveDistZ += _speed * dt;
    const bool arrived = _curMoveDistZ >= _totalDistanceZ;
    // Arrival gives 1 without dividing, which also covers a total distance of 0.
    const float t = arrived ? 1.0f : _curMoveDistZ / _totalDistanceZ;
    SetScale(_modelRoot, _scaleCurve.Evaluate(t));

    const engine::Vector3 base = _shotPoint + (_targetPos - _shotPoint) * t;
    // A cursor at the shot depth counts as already passed.
    const float r = _cursorDistanceZ > 0.0f ? _curMoveDistZ / _cursorDistanceZ : 2.0f;
    // Up to the cursor's depth the height is a parabola: 0 at r = 0, 0.75 of _topYOfs at r = 0.25,
    // the full value at 0.5 and 0 again at 1. Beyond it the last step's vertical speed is kept, so
    // the bullet goes on falling in a straight line.
    const float y = r <= 1.0f ? 4.0f * _topYOfs * r * (1.0f - r) : _prevYOfs + _spdY * dt;
    _spdY = (y - _prevYOfs) / dt;
    _prevYOfs = y;

    const engine::Vector3 pos = base + engine::Vector3{0.0f, y, 0.0f};
    transform().SetPosition(pos);
    PointAlong(_kedamaLineRot, pos - _prevPos);
    _prevPos = pos;

    if (arrived) {
        _isHitEnable = false;
        _isBusy = false;
        gameObject().SetActive(false);
        if (_bulletManager != nullptr) _bulletManager->OnFitFailure();
    }
}

void KedamaBullet::OnHit(bool playFitSuccessEffect) {
    _isHitEnable = false;
    _isBusy = false;
    _checkHitEffectFinish = true;
    // Kept so that Update polls the burst that was started.
    _playingHitEffect = playFitSuccessEffect ? _hitBulletEffect : _hitFailureEffect;
    if (engine::ParticleSystem* fx = _playingHitEffect.Get()) fx->Play();
    if (engine::ParticleSystem* line = _lineEffect.Get()) line->Stop();
    if (engine::GameObject* model = _modelRoot.Get()) model->SetActive(false);
}

void KedamaBullet::OnHitKedamaCollision(const KedamaCollisionBase& obstacle) {
    SoundPlayer::PlayAt("SE_POM_Repelled", transform().position());
    OnHit(obstacle.playFitSuccessEffect());
}
