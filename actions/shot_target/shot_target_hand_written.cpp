/*
 * Holds the steps that a concrete shot target strings together over its life. Parts and placement
 * are taken first, StartCommon then finds the player and listens for its down, and ResetCommon
 * puts the target back to its unfitted state. FitCommon is the one-way step out of that state:
 * _beforeFit links the two, set by the reset and cleared by the first fit. FollowPlayerSpeed
 * leaves its result in _speedRatio, which keeps its last value whenever the player gives no usable
 * speed.
 */
#include "actions/shot_target/shot_target_hand_written.h"

#include <cmath>

#include "actions/shot_target/volume_aabb.h"
#include "foundation/nu/world_circle.h"
#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "player/player.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/manager/stage_manager.h"

ShotTargetHandWritten::~ShotTargetHandWritten() = default;

void ShotTargetHandWritten::SerializeCommon(engine::Archive& ar) {
    SerializeBase(ar);
    ar("_beforeFitObj", _beforeFitObj);
    ar("_afterFitObj", _afterFitObj);
    ar("_fitTextPos", _fitTextPos);
    ar("_fitParticlePos", _fitParticlePos);
    ar("_score", _score);
}

void ShotTargetHandWritten::TakeOwnParts() {
    _worldCircle = engine::Ref<WorldCircle>(GetComponent<WorldCircle>());
    _aabb = engine::Ref<VolumeAABB>(GetComponent<VolumeAABB>());
    // Emptied first, so taking the parts again does not list an animator twice.
    _animators.clear();
    for (engine::Animator* a : gameObject().GetComponentsInChildren<engine::Animator>(true)) {
        _animators.emplace_back(a);
    }
}

void ShotTargetHandWritten::NoteMissingParam(const std::string& path) const {
    engine::Log::Dev(gameObject().name() + ": no tuning '" + path + "'; the target stays still");
}

Player* ShotTargetHandWritten::player() const { return dynamic_cast<Player*>(_player.Get()); }

void ShotTargetHandWritten::KeepPlacement(const engine::Transform* placement) {
    // A local position, so a reset returns the target relative to its parent, wherever the parent
    // stands by then.
    _localPos = (placement != nullptr ? *placement : transform()).localPosition();
}

void ShotTargetHandWritten::StartCommon() {
    if (StageManager::IsAlive()) {
        StageManager* stage = StageManager::Instance();
        if (engine::GameObject* o = stage->playerObject()) {
            _player = engine::Ref<engine::Component>(o->GetComponent<Player>());
        }
        if (GameEventDispatcher* hub = stage->gameEvent()) {
            _downSubscription =
                hub->onDownPlayer().Subscribe([this](GameEventDispatcher::DownType) { _playerAlive = false; });
        }
    }
    // Set even when no player was found; FollowPlayerSpeed tests the pointer separately.
    _playerAlive = true;
}

void ShotTargetHandWritten::RefreshCircle() {
    ReadBulletVolume(_worldCircle.Get(), _aabb.Get());
}

void ShotTargetHandWritten::ResetCommon(bool readBox) {
    _isHitEnable = true;
    _isTargetable = true;
    transform().SetLocalPosition(_localPos);
    // The refresh may overwrite the box, so it is saved here and put back when the caller wants to
    // keep it. The position is restored before the refresh, which therefore reads at the
    // placement.
    const Nu::Math::AABB box = _worldViewVolume;
    RefreshCircle();
    if (!readBox) _worldViewVolume = box;
    Show(_beforeFitObj, true);
    Show(_afterFitObj, false);
    _beforeFit = true;
}

float ShotTargetHandWritten::DefaultSpdX() const {
    const Player* p = player();
    return p != nullptr ? p->defaultSpdX() : 0.0f;
}

bool ShotTargetHandWritten::FollowPlayerSpeed(bool positiveOnly) {
    const Player* p = player();
    if (!_playerAlive || p == nullptr || p->isBusyKenobashi()) return false;
    const float def = p->defaultSpdX();
    // Written as !(def > 0) so that NaN is refused along with zero and negatives before the
    // division below. A velocity of 6 at a default of 4 gives a ratio of 1.5.
    if (!(def > 0.0f) || !std::isfinite(def)) return false;
    const float ratio = p->moveVelocity().x / def;
    if (!std::isfinite(ratio) || (positiveOnly && !(ratio > 0.0f))) return false;
    _speedRatio = ratio;
    return true;
}

void ShotTargetHandWritten::SetAnimatorSpeed(float speed) {
    for (const auto& ref : _animators) {
        // A negative speed becomes 0, so a backward run never reaches the animators.
        if (engine::Animator* a = ref.Get()) a->SetSpeed(std::max(speed, 0.0f));
    }
}

bool ShotTargetHandWritten::FitCommon(OnHitEffectInfo& info, engine::Transform* textAnchor,
                                      engine::Transform* burstAnchor) {
    // Cleared before the test, so a repeated hit does not hand back the caller's old anchors.
    info = OnHitEffectInfo{};
    if (!_beforeFit) return false;
    _isTargetable = false;
    _beforeFit = false;
    Show(_beforeFitObj, false);
    Show(_afterFitObj, true);
    info.fitTextPos = textAnchor;
    info.fitEffectPos = burstAnchor;
    return true;
}

bool ShotTargetHandWritten::OffView(const engine::Camera* camera, engine::Vector3 p, float hi) {
    if (camera == nullptr) return false;
    const float x = camera->WorldToViewportPoint(p).x;
    // Height is ignored: with hi at 1.2, x = 1.1 is still in view and x = 1.25 is off.
    return x < -0.2f || x > hi;
}
