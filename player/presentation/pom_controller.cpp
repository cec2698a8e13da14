/*
 * Presents the character model: gameplay calls become animator requests, sounds, turns and mesh
 * visibility, and animation events come back as streams and follow-up actions. OnCreate makes the
 * subscriptions that link the two directions; Update then advances the tilt and the burn timer,
 * and LateUpdate places the arms. Two flags tie the methods together: _masterVisible gates what
 * RefreshVisible may show, and _showFront records that a line shot turned the model to the front,
 * so that a later action can turn it back. The animation manager, dash controller and hair line
 * may each be absent, and calls to them are then skipped.
 */
#include "player/presentation/pom_controller.h"

#include <cmath>

#include "engine/assets/object_template.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "player/aim/aim_contracts.h"
#include "foundation/pool/nu_pool.h"
#include "foundation/sound/sound_player.h"
#include "player/presentation/pom_anm_comp_event.h"
#include "player/presentation/pom_controller_common_res_loader.h"
#include "player/presentation/pom_dash_controller.h"
#include "player/presentation/pom_normal_anm_event_listner.h"
#include "player/presentation/pom_onala_effect.h"
#include "stage/manager/stage_manager.h"

namespace {

void SetActiveAll(const std::vector<engine::Ref<engine::GameObject>>& objs, bool active) {
    for (const auto& r : objs) {
        if (engine::GameObject* o = r.Get()) o->SetActive(active);
    }
}

}  // namespace

// ---------------------------------------------------------------- RotAnm

void PomController::RotAnm::Set(engine::Quaternion rot) {
    _rotAtStart = rot;
    _rotCur = rot;
    // With both times at 0, Update skips the easing and takes its target at once, unless a Move
    // follows.
    _time = 0.0f;
    _moveTime = 0.0f;
}

void PomController::RotAnm::Move(float moveTime) {
    _time = 0.0f;
    _moveTime = moveTime;
    // The ease starts from the rotation shown now, so a change of target halfway through a turn
    // does not jump.
    _rotAtStart = _rotCur;
}

void PomController::RotAnm::Update(engine::Quaternion target, float dt) {
    if (_time < _moveTime) {
        _time += dt;
        // With a _moveTime of 0.5 and a dt of 0.2 the fractions are 0.4 and 0.8, then 1.2 is held
        // at 1. The branch needs _time below _moveTime, so the divisor is above 0.
        _rotCur = engine::Quaternion::Slerp(_rotAtStart, target, std::min(_time / _moveTime, 1.0f));
    } else {
        _rotCur = target;
    }
}

// ---------------------------------------------------------------- lifecycle

PomController::PomController() = default;
// Defined here, where the resource loader held by _commonResLoader is a complete type, as deleting
// it through unique_ptr requires.
PomController::~PomController() = default;

void PomController::Serialize(engine::Archive& ar) {
    // The quoted names are the keys of the stored data, so renaming a member must not change its
    // string unless the data changes too.
    ar("_mdlRoot", _mdlRoot);
    ar("_stopRotDeg", _stopRotDeg);
    ar("_moveRotDeg", _moveRotDeg);
    ar("_moveRotDegLeft", _moveRotDegLeft);
    ar("_rotChangeSec", _rotChangeSec);
    ar("_rotChangeSecKenobashi", _rotChangeSecKenobashi);
    ar("_anmManager", _anmManager);
    ar("_pomNormalAnmEventListner", _pomNormalAnmEventListner);
    ar("_rotCenter", _rotCenter);
    ar("_bodyMeshRoots", _bodyMeshRoots);
    ar("_normalFaceMeshRoots", _normalFaceMeshRoots);
    ar("_changeFaceMeshRoots", _changeFaceMeshRoots);
    ar("_ahoge", _ahoge);
    ar("_ahogeMesh", _ahogeMesh);
    ar("_kenobashiLine", _kenobashiLine);
    ar("_leftArm", _leftArm);
    ar("_rightArm", _rightArm);
    ar("_buttonChangeFxAttachTrg", _buttonChangeFxAttachTrg);
}

PomNormalAnmManager* PomController::_anm() const { return _anmManager.Get(); }

void PomController::OnCreate() {
    // A reference set by the data is kept; the children are searched only when it is empty.
    if (!_anmManager) _anmManager = engine::Ref<PomNormalAnmManager>(gameObject().GetComponentInChildren<PomNormalAnmManager>(true));
    if (!_pomNormalAnmEventListner) {
        _pomNormalAnmEventListner =
            engine::Ref<PomNormalAnmEventListner>(gameObject().GetComponentInChildren<PomNormalAnmEventListner>(true));
    }
    _showFront = false;
    for (auto& h : _loopSEHandle) h.Reset();

    if (PomNormalAnmEventListner* l = _pomNormalAnmEventListner.Get()) {
        _disposers.Add(l->onTrunOff().Subscribe([this](float turnSec) { ToRunRotDeg(turnSec); }));
        // LineShot stores only the target and the speed. The line itself starts when the animation
        // reports the shot, so both fields must be set by then.
        _disposers.Add(l->onShot().Subscribe([this](Unit) {
            if (IKenobashiLine* line = _kenobashiLine.Get()) line->Begin(ahogeAttachTrg(), _kenobashiTarget.Get(), _lineMoveSpeed);
        }));
        // The body stays visible through the dash-on animation and is hidden only now, when the
        // dash controller takes over. DashGateOff reverses this.
        _disposers.Add(l->onCompleteDashOn().Subscribe([this](Unit) {
            if (PomDashController* d = _pomDashController.Get()) d->On();
            _masterVisible = false;
            RefreshVisible(false, false);
        }));
        _disposers.Add(l->onCompleteGroundOff().Subscribe([this](Unit) { SetRunRotAtOnce(); }));
        _disposers.Add(l->onPlayWalkSE().Subscribe([this](Unit) {
            PomNormalAnmManager* m = _anm();
            // Steps are heard only when Pom is landed, not hidden by a caller and not in a ball
            // shot. The symbol is read at each step, so a change of ground applies from the next
            // one.
            if (_isLanding && _masterVisible && (m == nullptr || !m->isBusyKedamaShot())) PlaySE(_curWalkSESymbol);
        }));
        _disposers.Add(l->onGoToGameCamera().Subscribe([](Unit) {
            if (!StageManager::IsAlive()) return;
            if (GameEventDispatcher* hub = StageManager::Instance()->gameEvent()) hub->OnNextGoToMainGameCamera();
        }));
    }

    StageResourceManager* res = StageManager::IsAlive() ? StageManager::Instance()->resManager() : nullptr;
    _commonResLoader = std::make_unique<PomControllerCommonResLoader>(res);
    _disposers.Add(_commonResLoader->onLoaded().Subscribe([this](Unit) { OnCommonResLoaded(); }));

    if (PomNormalAnmManager* m = _anm()) {
        // The body gives way to the down model here, but the down is not reported yet:
        // onCompleteDown follows when that model's own animation ends.
        _disposers.Add(m->onDownComplete().Subscribe([this](Unit) {
            _masterVisible = false;
            RefreshVisible(false, false);
            ShowObject(_hetariMdl);
        }));
    }

    // Starting from false makes the refresh below count as a change, so the meshes are really
    // switched on and the right face is chosen.
    _actualVisible = false;
    _masterVisible = true;
    RefreshVisible(true, false);
}

void PomController::OnDestroy() {
    _disposers.Clear();
    for (auto& h : _loopSEHandle) {
        if (h.isAlive()) h.Stop(0.0f);
    }
    // The tween runs in the world's tween manager, so it has to be ended here or it could go on
    // turning the model without its controller.
    _yawTween.Kill();
}

void PomController::OnCommonResLoaded() {
    // A second notice would otherwise instantiate another explosion effect.
    if (_commonResApplied) return;
    _commonResApplied = true;
    if (const engine::ObjectTemplate* onara = _commonResLoader->onaraEffectPrefab()) {
        _onaraEffectPool = Nu::Pool::GetObjectPool(onara);
        // The pool is looked up by template and may already have been set up, so Init runs only
        // when it has not.
        if (_onaraEffectPool != nullptr && !_onaraEffectPool->isInit()) _onaraEffectPool->Init(_ONARA_INSTANCE_NUM);
    }
    if (const engine::ObjectTemplate* exp = _commonResLoader->onaraExpEffectPrefab()) {
        if (engine::GameObject* o = engine::Instantiate(*exp)) {
            _explotionOnalaEffect = engine::Ref<PomOnalaExplosionEffect>(o->GetComponent<PomOnalaExplosionEffect>());
        }
    }
}

void PomController::Update() {
    if (_commonResLoader) _commonResLoader->Poll();
    const float dt = world().clock().deltaTime();
    const engine::Quaternion target = _rotZTargetIsIdentity ? engine::Quaternion::identity()
                                                            : engine::Quaternion::Euler(0.0f, 0.0f, _rotZDegTrg);
    _rotAnm.Update(target, dt);
    if (engine::GameObject* pivot = _rotCenter.Get()) {
        // Only the Z angle of the eased rotation is used, which keeps the pivot's X and Y at 0.
        pivot->transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, _rotAnm.curRot().eulerAngles().z));
    }
    SyncAhogeMesh();
    // Above 0 means that a fire down is running; DownOn starts the timer.
    if (_takibiDeadTimer > 0.0f) {
        _takibiDeadTimer -= dt;
        if (_takibiDeadTimer <= 0.0f) {
            // Back to rest before the notice, and nothing writes the timer after it, so a
            // subscriber may start another fire down from inside onCompleteDown.
            _takibiDeadTimer = -1.0f;
            _masterVisible = false;
            RefreshVisible(false, false);
            ShowObject(_fireDeadMdl);
            _onCompleteDown.OnNext();
        }
    }
}

void PomController::SyncAhogeMesh() {
    // The tuft is shown exactly when the hair line is not; without a line it always shows.
    if (!_actualVisible || _ahogeMesh.empty()) return;
    const IKenobashiLine* line = _kenobashiLine.Get();
    const bool lineVisible = line != nullptr && line->isVisible();
    engine::GameObject* first = _ahogeMesh.front().Get();
    // The first mesh stands for the whole list, so its entries must be switched together. Equal
    // values mean that tuft and line are both shown or both hidden, and only then is there
    // something to change.
    if (first != nullptr && first->activeSelf() == lineVisible) SetActiveAll(_ahogeMesh, !lineVisible);
}

void PomController::LateUpdate() {
    // Again after the frame's animation events, which send the line.
    SyncAhogeMesh();
    // A position given to SetArmPos is applied once, in the LateUpdate that follows, and the flag
    // is then cleared.
    if (!_armPosDirty) return;
    auto place = [](engine::GameObject* arm, engine::Vector3 pos) {
        if (arm == nullptr) return;
        arm->transform().SetPosition(pos);
        engine::Transform* parent = arm->transform().parent();
        const engine::Vector3 dir = (parent != nullptr ? parent->position() : pos) - pos;
        const engine::Vector3 axis = engine::Vector3::Cross(dir, engine::Vector3::forward());
        // LookRotation points the arm from its place towards its parent. The quarter turn runs
        // about the axis perpendicular to that direction and to world forward, so it stays in the
        // plane of those two.
        arm->transform().SetRotation(engine::Quaternion::AngleAxis(-90.0f, axis) * engine::Quaternion::LookRotation(dir));
    };
    place(_leftArm.Get(), _leftArmPos);
    place(_rightArm.Get(), _rightArmPos);
    _armPosDirty = false;
}

// ---------------------------------------------------------------- set-up

void PomController::SetParam(PlayerType playerType, const Param& param) {
    _param = param;
    std::string walk = "SE_POM_CMN_Walk";
    _jumpSESymbol = "SE_POM_CMN_Jump";
    _landSESymbol = "SE_POM_Land";
    // Macho replaces all three sounds; Dash, Slow and Goumou replace only the walk, and the
    // remaining forms keep the common set.
    switch (playerType) {
        case PlayerType::Macho:
            walk = "SE_POM_MACHO_Walk";
            _jumpSESymbol = "SE_POM_MACHO_Jump";
            _landSESymbol = "SE_POM_MACHO_Land";
            break;
        case PlayerType::Dash: walk = "SE_POM_Dash_Walk"; break;
        case PlayerType::Slow: walk = "SE_POM_Slow_Walk"; break;
        case PlayerType::Goumou: walk = "SE_POM_GOMO_Walk"; break;
        default: break;
    }
    // Kept apart from the current symbol so that RecoverMizutamari can restore the form's own walk
    // after the puddle sound.
    _defaultWalkSESymbol = walk;
    _curWalkSESymbol = walk;
}

void PomController::ShowObject(const engine::Ref<engine::GameObject>& o) const {
    if (engine::GameObject* g = o.Get()) g->SetActive(true);
}

void PomController::SetHetariMdl(engine::GameObject* hetariMdl) {
    _hetariMdl = engine::Ref<engine::GameObject>(hetariMdl);
    if (hetariMdl == nullptr) return;
    if (PomAnmCompEvent* comp = hetariMdl->GetComponentInChildren<PomAnmCompEvent>(true)) {
        // The last link of a down that ends through the manager's onDownComplete: that notice
        // shows this model, and the end of its animation reports the down as complete.
        _disposers.Add(comp->onComplete().Subscribe([this](Unit) { _onCompleteDown.OnNext(); }));
    }
    hetariMdl->SetActive(false);
}

void PomController::SetFireDeadMdl(engine::GameObject* fireDeadMdl) {
    _fireDeadMdl = engine::Ref<engine::GameObject>(fireDeadMdl);
    if (fireDeadMdl != nullptr) fireDeadMdl->SetActive(false);
}

void PomController::SetDashPom(PomDashController* dashPomController) {
    _pomDashController = engine::Ref<PomDashController>(dashPomController);
}

engine::GameObject* PomController::InstantiateButtonChangeFX(const engine::ObjectTemplate* buttonChangeFXPrefab) {
    if (buttonChangeFXPrefab == nullptr) return nullptr;
    // Without an attach point the effect hangs from this object. No reference is kept here, so the
    // caller has to look after the returned instance.
    engine::GameObject* attach = _buttonChangeFxAttachTrg.Get();
    return engine::Instantiate(*buttonChangeFXPrefab, attach != nullptr ? &attach->transform() : &transform(), false);
}

void PomController::Stop() {
    TweenYaw(_stopRotDeg, _rotChangeSec);
    if (PomNormalAnmManager* m = _anm()) m->Stop();
}

// ---------------------------------------------------------------- yaw

engine::Transform* PomController::mdlRoot() const {
    engine::GameObject* r = _mdlRoot.Get();
    return r != nullptr ? &r->transform() : nullptr;
}

void PomController::TweenYaw(float yDeg, float seconds) {
    engine::Transform* root = mdlRoot();
    if (root == nullptr) return;
    // Only one yaw tween may run at a time, or two of them would write the same rotation in one
    // frame.
    _yawTween.Kill();
    _yawTween = engine::TweenManager::Of(world()).LocalRotate(*root, engine::Vector3(0.0f, yDeg, 0.0f), seconds);
}

void PomController::ToRunRotDeg(float turnSec) { TweenYaw(_moveRotDeg, turnSec); }

void PomController::TryRotToRun() {
    // Acts only after a line shot has turned the model to the front; otherwise a yaw tween already
    // under way is left alone.
    if (!_showFront) return;
    ToRunRotDeg(_rotChangeSec);
    _showFront = false;
}

void PomController::SetRunRotAtOnce() {
    // A tween still running would overwrite the yaw set on the next line.
    _yawTween.Kill();
    if (engine::Transform* root = mdlRoot()) root->SetLocalRotation(engine::Quaternion::Euler(0.0f, _moveRotDeg, 0.0f));
}

void PomController::TurnToFront() { TweenYaw(0.0f, _rotChangeSec); }

// ---------------------------------------------------------------- run, jump, land, shoot

void PomController::Run(bool forceRotSet) {
    // StartGuruGuruPoleLaunch forces the yaw so that the model leaves the pole already facing its
    // run direction.
    if (forceRotSet) {
        SetRunRotAtOnce();
    } else {
        ToRunRotDeg(_rotChangeSec);
    }
    if (PomNormalAnmManager* m = _anm()) m->Run();
}

void PomController::Damage() {
    if (PomNormalAnmManager* m = _anm()) m->Damage();
    TryRotToRun();
}

void PomController::JumpOn() {
    PlaySE(_jumpSESymbol);
    if (PomNormalAnmManager* m = _anm()) m->JumpOn();
    TryRotToRun();
    if (PomDashController* d = _pomDashController.Get()) d->SetJumping(true);
}

void PomController::TurnJump(float turnSec) {
    JumpOn();
    // Must follow JumpOn, whose TryRotToRun may start a tween to the right-hand run yaw; this one
    // replaces it. In the reverse order the turn to the left could be lost.
    TweenYaw(_moveRotDegLeft, turnSec);
}

void PomController::Stomp() {
    if (PomNormalAnmManager* m = _anm()) m->Stomp();
    TryRotToRun();
}

void PomController::OnalaJumpOn() {
    // The pool exists only once the common resources have arrived. Before that, or when the pool
    // has no instance to give, the jump still gets its sound and animation.
    if (_onaraEffectPool != nullptr) {
        if (engine::GameObject* o = _onaraEffectPool->GetInstance()) {
            if (auto* fx = o->GetComponent<PomOnalaEffect>()) fx->Play(&transform());
        }
    }
    PlaySE("SE_POM_CMN_Onala");
    if (PomNormalAnmManager* m = _anm()) m->OnalaJumpOn();
}

void PomController::OnalaExplosionJumpOn() {
    // A single explosion instance, made when the common resources load, serves every such jump.
    if (PomOnalaExplosionEffect* fx = _explotionOnalaEffect.Get()) fx->Play(&transform());
    PlaySE("SE_POM_FartBomb");
    if (PomNormalAnmManager* m = _anm()) m->OnalaJumpOn();
}

void PomController::JumpOff(bool activeTackle) {
    PlaySE(_landSESymbol);
    if (PomNormalAnmManager* m = _anm()) m->Landing(activeTackle);
    // A tackle landing turns to the run yaw in 0.1 s whatever _showFront says, where TryRotToRun
    // would act only after a line shot.
    if (activeTackle) ToRunRotDeg(0.1f);
    if (PomDashController* d = _pomDashController.Get()) d->SetJumping(false);
}

void PomController::BallShotOn() {
    if (PomNormalAnmManager* m = _anm()) m->BallShotOn();
    if (PomDashController* d = _pomDashController.Get()) d->BallShotOn();
    PlaySE("SE_POM_CMN_KedamaShot");
    TryRotToRun();
}

// ---------------------------------------------------------------- hair line and poles

void PomController::LineShot(IKenobashiAimTarget* kenobashiTarget, float lineMoveSpeed) {
    _kenobashiTarget = engine::Ref<IKenobashiAimTarget>(kenobashiTarget);
    // Without a target the angle is worked out towards Pom's own position.
    const engine::Vector3 attachPos = kenobashiTarget != nullptr ? kenobashiTarget->attachPos() : transform().position();
    if (PomNormalAnmManager* m = _anm()) m->LineShot();
    _lineMoveSpeed = lineMoveSpeed;
    StartRotZAnm(false);
    const engine::Vector3 from = _ahoge.Get() != nullptr ? _ahoge.Get()->transform().position() : transform().position();
    const engine::Vector3 d = attachPos - from;
    // atan2 measures from the +X axis and the result is in radians, so it is converted to degrees,
    // and 90 is taken off because the untilted model points up. A target straight above, d = (0,
    // 5), gives 90 - 90 = 0; one up and to the right, d = (5, 5), gives 45 - 90 = -45.
    _rotZDegTrg = std::atan2(d.y, d.x) * 57.29578f - 90.0f;
    // A second shot while already facing front does not restart the turn.
    if (!_showFront) {
        TurnToFront();
        _showFront = true;
    }
}

void PomController::LineSwing() {
    StartRotZAnm(true);
    if (PomNormalAnmManager* m = _anm()) m->LineSwing();
    if (IKenobashiLine* line = _kenobashiLine.Get()) line->StartSwing();
    PlaySE("SE_GMK_Hook_Swing");
}

void PomController::LineSwingJumpOn() {
    // Passing false lets the tilt ease back from where it is, while the pole moves pass true and
    // snap upright.
    ClearLineShotTarget(false);
    PlaySE("SE_GMK_Hook_Jump");
    if (PomNormalAnmManager* m = _anm()) m->LineJumpOn();
    if (IKenobashiLine* line = _kenobashiLine.Get()) line->StartSwingJump();
}

void PomController::ClearLineShotTarget(bool forceRotReset) {
    // With the reset, the ease started below runs from identity to identity and nothing is seen to
    // move. The stored _kenobashiTarget is left as it is until the next LineShot.
    if (forceRotReset) _rotAnm.Set(engine::Quaternion::identity());
    StartRotZAnm(true);
}

void PomController::StartGuruGuruPoleLaunch() {
    ClearLineShotTarget(true);
    Run(true);
}

void PomController::PolePull() {
    if (PomNormalAnmManager* m = _anm()) m->PolePull();
    PlaySE("SE_GMK_Pole_Move");
}

void PomController::PoleDance() {
    ClearLineShotTarget(true);
    if (PomNormalAnmManager* m = _anm()) m->PoleDance();
    if (IKenobashiLine* line = _kenobashiLine.Get()) line->StartAshibaJump();
    PlaySE("SE_GMK_Pole_GetOff");
}

void PomController::StartRotZAnm(bool toIdentity) {
    _rotAnm.Move(_rotChangeSecKenobashi);
    _rotZTargetIsIdentity = toIdentity;
}

// ---------------------------------------------------------------- dash gate and arms

void PomController::DashGateOn() {
    TryPlayLoopSE(LoopSE::Dash, "SE_GMK_Dash_Roll");
    if (PomNormalAnmManager* m = _anm()) m->DashGateOn();
}

void PomController::DashGateOff() {
    // Undoes the hiding done at the end of the dash-on animation. If the gate is left before that
    // event, the meshes are already shown and RefreshVisible returns without touching them.
    _masterVisible = true;
    RefreshVisible(true, false);
    TryStopLoopSE(LoopSE::Dash);
    if (PomNormalAnmManager* m = _anm()) m->DashGateOff();
    if (PomDashController* d = _pomDashController.Get()) d->Off();
}

void PomController::SetArmPos(engine::Vector3 leftArmPos, engine::Vector3 rightArmPos) {
    _leftArmPos = leftArmPos;
    _rightArmPos = rightArmPos;
    _armPosDirty = true;
}

engine::Vector3 PomController::leftArmPos() const {
    // Gives the arm's position as it stands now, so a SetArmPos of this frame shows here only
    // after LateUpdate. Without an arm object the result is zero.
    engine::GameObject* a = _leftArm.Get();
    return a != nullptr ? a->transform().position() : engine::Vector3::zero();
}

engine::Vector3 PomController::rightArmPos() const {
    engine::GameObject* a = _rightArm.Get();
    return a != nullptr ? a->transform().position() : engine::Vector3::zero();
}

// ---------------------------------------------------------------- downs and abnormal states

void PomController::DownOn(DownType downType) {
    TryRotToRun();
    PomNormalAnmManager* m = _anm();
    switch (downType) {
        case DownType::Water:
            if (m != nullptr) m->StartIkeDown();
            PlaySE("VO_GMK_Pond_BUKUBUKU");
            break;
        // A fire down does not wait for the manager's onDownComplete: the timer set here makes
        // Update swap in the burnt model and report the end.
        case DownType::Fire:
            if (m != nullptr) m->SetAnimBlendingRate(PomNormalAnmManager::PomState::Takibi);
            // A duration of 0 would leave the timer at rest and Update would never report the
            // down. Raised to 1e-6, it ends on the next Update with a positive time step.
            _takibiDeadTimer = std::max(_param.takibiDeadAnmDuration(), 1e-6f);
            break;
        default:
            if (m != nullptr) m->DownOnAir();
            PlaySE("SE_POM_LifeZero");
            break;
    }
}

void PomController::StartTakibiFire() {
    PlaySE("SE_GMK_Fire_Hit");
    TryPlayLoopSE(LoopSE::Takibi, "SE_GMK_Fire_Firing");
    // Set before the refresh, which picks the face list by this flag. The refresh is forced
    // because Pom is usually visible already, and an unforced one would return before swapping the
    // faces.
    _visibleChangeFaceMeshRoot = true;
    _masterVisible = true;
    RefreshVisible(true, true);
    // While burning the model faces yaw 0 at once, so a running tween must not pull it away;
    // RecoverTakibiFire eases it back to the run yaw.
    _yawTween.Kill();
    if (engine::Transform* root = mdlRoot()) root->SetLocalRotation(engine::Quaternion::identity());
    if (PomNormalAnmManager* m = _anm()) m->SetAnimBlendingRate(PomNormalAnmManager::PomState::Takibi);
}

void PomController::RecoverTakibiFire() {
    _visibleChangeFaceMeshRoot = false;
    _masterVisible = true;
    RefreshVisible(true, true);
    TryStopLoopSE(LoopSE::Takibi);
    PlaySE("SE_GMK_Fire_Vanish");
    if (PomNormalAnmManager* m = _anm()) m->SetAnimBlendingRate(PomNormalAnmManager::PomState::Normal);
    ToRunRotDeg(_rotChangeSec);
}

void PomController::StartMizutamari() {
    _curWalkSESymbol = "SE_GMK_Water_Move";
    if (PomNormalAnmManager* m = _anm()) m->SetAnimBlendingRate(PomNormalAnmManager::PomState::Mizutamari);
}

void PomController::RecoverMizutamari() {
    _curWalkSESymbol = _defaultWalkSESymbol;
    if (PomNormalAnmManager* m = _anm()) m->SetAnimBlendingRate(PomNormalAnmManager::PomState::Normal);
}

void PomController::StartDisCharge() {
    if (PomNormalAnmManager* m = _anm()) {
        // Ends a Takibi or Mizutamari blend before the discharge starts.
        m->SetAnimBlendingRate(PomNormalAnmManager::PomState::Normal);
        m->StartDisCharge();
    }
}

// ---------------------------------------------------------------- visibility

void PomController::SetVisible(bool isVisible) {
    _masterVisible = isVisible;
    RefreshVisible(isVisible, false);
}

void PomController::SetVisibleForce(bool visible) {
    _masterVisible = visible;
    // Unlike SetVisible, this writes the mesh states even when the value has not changed.
    RefreshVisible(visible, true);
}

void PomController::RefreshVisible(bool v, bool force) {
    const bool effective = _masterVisible && v;
    // Recording the opposite of the wanted value keeps the comparison below from returning early.
    if (force) _actualVisible = !effective;
    if (effective == _actualVisible) return;
    _actualVisible = effective;
    // The meshes follow the effective value: a blink cannot show a Pom the callers hid.
    SetActiveAll(_bodyMeshRoots, effective);
    // While Pom is visible exactly one of the two face lists is switched on, and while hidden
    // neither is.
    SetActiveAll(_changeFaceMeshRoots, _visibleChangeFaceMeshRoot && effective);
    SetActiveAll(_normalFaceMeshRoots, effective && !_visibleChangeFaceMeshRoot);
}

// ---------------------------------------------------------------- sounds

void PomController::PlaySE(std::string_view id) const { SoundPlayer::PlayAt(id, transform().position()); }

void PomController::TryPlayLoopSE(LoopSE type, const char* symbol) {
    engine::SoundHandle& h = _loopSEHandle[static_cast<std::size_t>(type)];
    // A loop still playing is kept, so repeated calls neither stack nor restart it. Each LoopSE
    // value has its own handle, so the dash and fire loops can run side by side.
    if (h.isAlive()) return;
    h = SoundPlayer::Play(symbol, transform());
}

void PomController::TryStopLoopSE(LoopSE type) {
    const engine::SoundHandle& h = _loopSEHandle[static_cast<std::size_t>(type)];
    if (h.isAlive()) h.Stop();
}

// ---------------------------------------------------------------- streams

namespace {
// Calls the given stream getter on the listener, or returns a default observable when there is
// none, so subscribers need no null check.
template <class F>
engine::rx::Observable<engine::rx::Unit> FromListener(const engine::Ref<PomNormalAnmEventListner>& l, F f) {
    if (PomNormalAnmEventListner* p = l.Get()) return (p->*f)();
    return engine::rx::Observable<engine::rx::Unit>();
}
}  // namespace

// This stream and those below look the listener up at the moment of the call. When the data does
// not set it, OnCreate finds it, so ask for a stream only after OnCreate.
engine::rx::Observable<IPomController::Unit> PomController::onShotEvent() const {
    return FromListener(_pomNormalAnmEventListner, &PomNormalAnmEventListner::onShot);
}
engine::rx::Observable<IPomController::Unit> PomController::onCompleteWallUp() const {
    return FromListener(_pomNormalAnmEventListner, &PomNormalAnmEventListner::onCompleteWallUp);
}
engine::rx::Observable<IPomController::Unit> PomController::onCompletePoleDance() const {
    return FromListener(_pomNormalAnmEventListner, &PomNormalAnmEventListner::onCompletePoleDance);
}
engine::rx::Observable<IPomController::Unit> PomController::onTackle() const {
    return FromListener(_pomNormalAnmEventListner, &PomNormalAnmEventListner::onTackle);
}
engine::rx::Observable<IPomController::Unit> PomController::onStartHeadbuttDrop() const {
    return FromListener(_pomNormalAnmEventListner, &PomNormalAnmEventListner::onStartHeadbuttDrop);
}
engine::rx::Observable<IPomController::Unit> PomController::onCompleteGameStart() const {
    return FromListener(_pomNormalAnmEventListner, &PomNormalAnmEventListner::onCompleteGameStart);
}
engine::rx::Observable<IPomController::Unit> PomController::onCompleteBattleChargeOn() const {
    return FromListener(_pomNormalAnmEventListner, &PomNormalAnmEventListner::onCompleteBattleChargeOn);
}
engine::rx::Observable<IPomController::Unit> PomController::onCompleteBattleAttackOn() const {
    return FromListener(_pomNormalAnmEventListner, &PomNormalAnmEventListner::onCompleteBattleAttackOn);
}
engine::rx::Observable<IPomController::Unit> PomController::onCompleteFitCrash() const {
    return FromListener(_pomNormalAnmEventListner, &PomNormalAnmEventListner::onCompleteFitCrash);
}
engine::rx::Observable<IPomController::Unit> PomController::onStartDead2() const {
    return FromListener(_pomNormalAnmEventListner, &PomNormalAnmEventListner::onStartDead2);
}

engine::Transform* PomController::ahogeAttachTrg() const {
    engine::GameObject* a = _ahoge.Get();
    // The shot handler passes this to the hair line as its starting point; it is null when no tuft
    // object is set.
    return a != nullptr ? &a->transform() : nullptr;
}
