/*
 * Adds a tween sequence to the simple target, started by the hit that first fits it: the model is
 * squashed to zero width, moved under the boss stage's attack point, widened again, and after a
 * wait deals its damage and jumps off. OnCreate notes the model's parent and local position before
 * anything moves it, and Relocate puts both back. Timings, distances and damage come from a
 * parameter asset that param() fetches when it is first needed.
 */
#include "actions/shot_target/shot_target_simple_for_boss.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "player/state/i_boss_battle_stage.h"

void ShotTargetSimpleForBossParam::Serialize(engine::Archive& ar) {
    ar("_damage", _damage);
    ar("_warpInScaleDuration", _warpInScaleDuration);
    ar("_wapOutWait", _wapOutWait);
    ar("_warpOutScaleDuration", _warpOutScaleDuration);
    ar("_attackWaitDuration", _attackWaitDuration);
    ar("_exitJumpTopY", _exitJumpTopY);
    ar("_exitJumpEndY", _exitJumpEndY);
    ar("_exitJumpDuration", _exitJumpDuration);
    ar("_exitJumpMoveX", _exitJumpMoveX);
}

void ShotTargetSimpleForBoss::Serialize(engine::Archive& ar) {
    ShotTargetSimple::Serialize(ar);
    ar("_forBossParam", _forBossParamPath);
    ar("_mdlRoot", _mdlRoot);
}

// The cached pointer is mutable so that this const getter can fill it on demand. A failed load
// leaves it null, so a later call tries and logs again. Without a path or an asset the caller gets
// the shared kNone, whose durations, distances and damage are all zero.
const ShotTargetSimpleForBossParam& ShotTargetSimpleForBoss::param() const {
    static const ShotTargetSimpleForBossParam kNone;
    if (_forBossParam == nullptr && !_forBossParamPath.empty()) {
        _forBossParam = engine::Resources::Load<ShotTargetSimpleForBossParam>(_forBossParamPath);
        if (_forBossParam == nullptr) engine::Log::Dev("ShotTargetSimpleForBoss: cannot load " + _forBossParamPath);
    }
    return _forBossParam != nullptr ? *_forBossParam : kNone;
}

void ShotTargetSimpleForBoss::OnCreate() {
    if (engine::GameObject* root = _mdlRoot.Get()) {
        engine::Transform* parent = root->transform().parent();
        // A model at the scene root has no parent; the empty reference stored then makes Relocate
        // detach the model again.
        _defaultParent = engine::Ref<engine::GameObject>(parent != nullptr ? &parent->gameObject() : nullptr);
        _defaultLocalPos = root->transform().localPosition();
    }
    ShotTargetSimple::OnCreate();
}

void ShotTargetSimpleForBoss::Start() { Relocate(); }

void ShotTargetSimpleForBoss::Relocate() {
    ShotTargetSimple::Relocate();
    engine::GameObject* root = _mdlRoot.Get();
    if (root == nullptr) return;
    engine::GameObject* parent = _defaultParent.Get();
    // The parent goes back first because the saved position is local to it; set the other way
    // round, the position would be measured from the attack point or from the scene.
    root->transform().SetParent(parent != nullptr ? &parent->transform() : nullptr, true);
    root->transform().SetLocalPosition(_defaultLocalPos);
}

void ShotTargetSimpleForBoss::OnHitBullet(OnHitEffectInfo& info) {
    // Read before the base call, which marks the target as fitted. A later hit then finds it false
    // and cannot start a second sequence on the same model.
    const bool wasBefore = !isFitAlready();
    ShotTargetSimple::OnHitBullet(info);
    engine::GameObject* root = _mdlRoot.Get();
    if (!wasBefore || root == nullptr) return;
    const ShotTargetSimpleForBossParam& p = param();
    engine::TweenManager& tweens = engine::TweenManager::Of(world());
    // The steps run one after another, so the model changes parent while its width is zero and the
    // move is not seen. With a shrink of 0.2, a wait of 0.5, a widening of 0.2 and an attack wait
    // of 0.3, AttachBoss runs at 0.7 and ExitJump at 1.2.
    engine::SequenceHandle seq = tweens.CreateSequence();
    seq.Append(tweens.ScaleX(root->transform(), 0.0f, p._warpInScaleDuration));
    seq.AppendInterval(p.warpOutWait());
    seq.AppendCallback([this] { AttachBoss(); });
    seq.Append(tweens.ScaleX(root->transform(), 1.0f, p._warpOutScaleDuration));
    seq.AppendInterval(p._attackWaitDuration);
    seq.AppendCallback([this] { ExitJump(); });
    seq.SetLink(root);
}

void ShotTargetSimpleForBoss::AttachBoss() {
    engine::GameObject* root = _mdlRoot.Get();
    IBossBattleStage* stage = IBossBattleStage::Current();
    engine::Transform* at = stage != nullptr ? stage->attackPos() : nullptr;
    // Without a model, a stage or an attack point the model stays where it is. The rest of the
    // sequence is not cancelled: the widening and ExitJump still follow.
    if (root == nullptr || at == nullptr) {
        engine::Log::Dev("ShotTargetSimpleForBoss: no boss to fly to");
        return;
    }
    root->transform().SetParent(at, true);
    root->transform().SetLocalPosition(engine::Vector3());
}

void ShotTargetSimpleForBoss::ExitJump() {
    const ShotTargetSimpleForBossParam& p = param();
    // The damage is reported before the model is looked up, so the boss is hit even when the model
    // is gone.
    if (IBossBattleStage* stage = IBossBattleStage::Current()) stage->OnReceiveShotFitAttack(p._damage);
    engine::GameObject* root = _mdlRoot.Get();
    if (root == nullptr) return;
    // With no parent, local and world position are the same, so the jump below can use world
    // coordinates. From x 4 with _exitJumpMoveX 3 and _exitJumpEndY -2 it ends at (7, -2, 0).
    root->transform().SetParent(nullptr, true);
    const engine::Vector3 from = root->transform().localPosition();
    engine::TweenManager::Of(world())
        .LocalJump(root->transform(), engine::Vector3(from.x + p._exitJumpMoveX, p._exitJumpEndY, 0.0f), p._exitJumpTopY,
                   1, p._exitJumpDuration)
        .SetLink(root);
}
