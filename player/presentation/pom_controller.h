// PomController: the component on the root of the character model. It turns the
// logic's requests into animator writes (through PomNormalAnmManager), the model's
// yaw and tilt, positional and looping sounds, mesh visibility, the fart effects
// and the dash model, and re-publishes the model's animation notifications as the
// streams the player's states wait on. It holds no game rule.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "player/aim/aim_contracts.h"
#include "engine/audio/sound_handle.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "engine/tween/tween.h"
#include "player/player_state_params.h"
#include "common/player_type.h"
#include "player/presentation/i_pom_controller.h"
#include "player/presentation/pom_normal_anm_event_listner.h"
#include "player/presentation/pom_normal_anm_manager.h"

namespace engine {
class Archive;
class ObjectTemplate;
}  // namespace engine
namespace Nu {
class Pool;
}
class PomNormalAnmEventListner;
class PomDashController;
class PomOnalaExplosionEffect;
class PomControllerCommonResLoader;

// Code holding an IPomController reaches only the overrides; the further operations below them
// need the concrete type. The request methods with inline bodies keep no state here and pass
// straight on to the animation manager.
class PomController : public engine::Component, public IPomController {
public:
    using Param = PomControllerParam;
    enum class DownType : int { Normal = 0, Fire = 1, Water = 2 };
    // The values number the two slots of _loopSEHandle from zero, so a third looping sound needs
    // that array widened as well.
    enum class LoopSE : int { Takibi = 0, Dash = 1 };
    static constexpr int _ONARA_INSTANCE_NUM = 2;

    // The tilt of the rotation pivot: a spherical blend toward a target.
    class RotAnm {
    public:
        void Set(engine::Quaternion rot);
        void Move(float moveTime);
        void Update(engine::Quaternion target, float dt);
        // Reading the tilt does not advance it. Time enters through Update alone, which takes the
        // frame's dt and the current target, so the target may change while a blend is under way.
        engine::Quaternion curRot() const { return _rotCur; }

    private:
        float _time = 0.0f;
        float _moveTime = 0.0f;
        engine::Quaternion _rotAtStart;
        engine::Quaternion _rotCur;
    };

    PomController();
    // Declared here without a body because _commonResLoader is a unique_ptr to a type that is only
    // forward-declared in this header. Destroying it needs the complete type, so the body has to
    // stay in a source file that includes the loader's header.
    ~PomController() override;

    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar);

    // ---- set-up and start of a stage
    void SetParam(PlayerType playerType, const Param& param);
    void SetHetariMdl(engine::GameObject* hetariMdl);
    void SetFireDeadMdl(engine::GameObject* fireDeadMdl);
    void SetDashPom(PomDashController* dashPomController);
    // Like the other inline forwarders, this asks _anm() first and drops the request when it
    // returns null. The caller is not told, so a pose asked for before a manager exists is lost,
    // not queued.
    void PoseNiou() { if (PomNormalAnmManager* m = _anm()) m->PoseNiou(); }
    void PoseNiouChange() { if (PomNormalAnmManager* m = _anm()) m->PoseNiouChange(); }
    engine::GameObject* InstantiateButtonChangeFX(const engine::ObjectTemplate* buttonChangeFXPrefab);
    void Stop();

    // ---- IPomController
    void Run(bool forceRotSet) override;
    void Tackle() override { if (PomNormalAnmManager* m = _anm()) m->Tackle(); }
    void Damage() override;
    void JumpOn() override;
    void Stomp() override;
    void OnalaJumpOn() override;
    void LineSwingJumpOn() override;
    void JumpOff(bool activeTackle) override;
    void BallShotOn() override;
    void LineShot(IKenobashiAimTarget* kenobashiTarget, float lineMoveSpeed) override;
    void LineSwing() override;
    void WallUp() override { if (PomNormalAnmManager* m = _anm()) m->WallUp(); }
    void WallDown() override { if (PomNormalAnmManager* m = _anm()) m->WallDown(); }
    void PanicOn() override { if (PomNormalAnmManager* m = _anm()) m->PanicOn(); }
    void PolePull() override;
    void PoleDance() override;
    // The value reaches SetAnmT unchanged; nothing is clamped at this level.
    void SetSwingT(float t) override { if (PomNormalAnmManager* m = _anm()) m->SetAnmT(t); }
    void SetVisible(bool isVisible) override;
    void SetRunAnmSpd(float spd) override { if (PomNormalAnmManager* m = _anm()) m->SetRunAnmSpd(spd); }
    void StartHeadbutt() override { if (PomNormalAnmManager* m = _anm()) m->StartHeadbutt(); }
    void StartHeadbuttDrop() override { if (PomNormalAnmManager* m = _anm()) m->StartHeadbuttDrop(); }
    void DashGateOn() override;
    void DashGateOff() override;
    engine::rx::Observable<Unit> onShotEvent() const override;
    engine::rx::Observable<Unit> onCompleteWallUp() const override;
    engine::rx::Observable<Unit> onCompletePoleDance() const override;
    engine::rx::Observable<Unit> onTackle() const override;
    engine::rx::Observable<Unit> onStartHeadbuttDrop() const override;
    engine::Transform* ahogeAttachTrg() const override;
    IKenobashiLine* kenobashiLine() const override { return _kenobashiLine.Get(); }

    // ---- further operations
    void EndTackle() { if (PomNormalAnmManager* m = _anm()) m->EndTackle(); }
    void TurnJump(float turnSec);
    void OnalaExplosionJumpOn();
    void ClearLineShotTarget(bool forceRotReset);
    // The tuft shows exactly while the hair line's strand does not.
    void SyncAhogeMesh();
    void StartGuruGuruPoleLaunch();
    void StartRotZAnm(bool toIdentity);
    void SetArmPos(engine::Vector3 leftArmPos, engine::Vector3 rightArmPos);
    engine::Vector3 leftArmPos() const;
    engine::Vector3 rightArmPos() const;
    void DownOn(DownType downType);
    // The kind of fall is given once, to DownOn. Landing carries no type, so it has to follow the
    // DownOn it belongs to.
    void DownLand() { if (PomNormalAnmManager* m = _anm()) m->DownLand(); }
    void StartFitCrash() { if (PomNormalAnmManager* m = _anm()) m->StartFitCrash(); }
    void StartChanceAttackIdle() { if (PomNormalAnmManager* m = _anm()) m->StartChanceAttackIdle(); }
    void StartChanceAttackCharge() { if (PomNormalAnmManager* m = _anm()) m->StartChanceAttackCharge(); }
    void StartChanceAttack() { if (PomNormalAnmManager* m = _anm()) m->StartChanceAttack(); }
    void StartChanceAttackLand() { if (PomNormalAnmManager* m = _anm()) m->StartChanceAttackLand(); }
    void EndChanceAttack() { if (PomNormalAnmManager* m = _anm()) m->EndChanceAttack(); }
    void StartTakibiFire();
    void RecoverTakibiFire();
    void StartMizutamari();
    void RecoverMizutamari();
    // This charge is only a switch of the blending rate, not a state with its own start and end
    // calls on the manager. EndBiliCharge sets the Normal rate outright instead of restoring an
    // earlier one, so the pair does not nest.
    void StartBiliCharge() { if (PomNormalAnmManager* m = _anm()) m->SetAnimBlendingRate(PomNormalAnmManager::PomState::BiliCharge); }
    void EndBiliCharge() { if (PomNormalAnmManager* m = _anm()) m->SetAnimBlendingRate(PomNormalAnmManager::PomState::Normal); }
    void StartDisCharge();
    void EndDisCharge() { if (PomNormalAnmManager* m = _anm()) m->EndDisCharge(); }
    void StartFuwaFuwa() { if (PomNormalAnmManager* m = _anm()) m->StartFuwaFuwa(); }
    void EndFuwaFuwa() { if (PomNormalAnmManager* m = _anm()) m->EndFuwaFuwa(); }
    void SetFuwaStamina(float stamina) { if (PomNormalAnmManager* m = _anm()) m->SetFuwaStamina(stamina); }
    // Passes force as false, so a blink goes in as an ordinary visibility request.
    void SetBlinkVisible(bool isVisible) { RefreshVisible(isVisible, false); }
    void SetVisibleForce(bool visible);

    // ---- streams and properties
    engine::rx::Observable<Unit> onCompleteGameStart() const;
    engine::rx::Observable<Unit> onCompleteBattleChargeOn() const;
    engine::rx::Observable<Unit> onCompleteBattleAttackOn() const;
    engine::rx::Observable<Unit> onCompleteFitCrash() const;
    engine::rx::Observable<Unit> onStartDead2() const;
    // The one stream whose subject belongs to this class. Callers get the observable side, which
    // keeps OnNext in the controller's hands.
    engine::rx::Observable<Unit> onCompleteDown() const { return _onCompleteDown.AsObservable(); }
    // The stored running yaw, not the angle the model has at this moment; during a turn the two
    // differ.
    float moveRotDeg() const { return _moveRotDeg; }
    bool isLanding() const { return _isLanding; }
    // A plain store: it starts no animation and no sound.
    void set_isLanding(bool v) { _isLanding = v; }
    bool actualVisible() const { return _actualVisible; }
    bool masterVisible() const { return _masterVisible; }
    // The reference follows later changes of the symbol and dies with the controller, so copy the
    // string to keep a value.
    const std::string& curWalkSESymbol() const { return _curWalkSESymbol; }
    const std::string& jumpSESymbol() const { return _jumpSESymbol; }
    const std::string& landSESymbol() const { return _landSESymbol; }
    // Unlike the forwarders, this leaves the null check to the caller.
    PomNormalAnmManager* anmManager() const { return _anmManager.Get(); }
    PomNormalAnmEventListner* eventListner() const { return _pomNormalAnmEventListner.Get(); }
    engine::Transform* mdlRoot() const;
    const PomControllerCommonResLoader* commonResLoader() const { return _commonResLoader.get(); }

private:
    // Const, yet it returns a mutable manager, so const getters can go through it too.
    PomNormalAnmManager* _anm() const;
    void ToRunRotDeg(float turnSec);
    void TryRotToRun();
    void SetRunRotAtOnce();
    void TurnToFront();
    void TweenYaw(float yDeg, float seconds);
    void RefreshVisible(bool v, bool force);
    void PlaySE(std::string_view id) const;
    void TryPlayLoopSE(LoopSE type, const char* symbol);
    // A loop is stopped by its LoopSE slot, not by the symbol it was started with.
    void TryStopLoopSE(LoopSE type);
    void OnCommonResLoaded();
    void ShowObject(const engine::Ref<engine::GameObject>& o) const;

    engine::Ref<engine::GameObject> _mdlRoot;
    float _stopRotDeg = -45.0f;
    float _moveRotDeg = -70.0f;
    // -290 is the same heading as 70, the mirror of -70, but the number sets the path.
    // Interpolating the plain value from -70 to -290 sweeps 220 degrees through -180, while -70 to
    // 70 would sweep 140 degrees through 0. Normalising the angle would therefore turn the model
    // the other way round.
    float _moveRotDegLeft = -290.0f;
    // Turn times are durations, not speeds: a 220 degree sweep in 0.1 s runs at 2200 degrees per
    // second, and the 0.16 s below gives 1375.
    float _rotChangeSec = 0.1f;
    float _rotChangeSecKenobashi = 0.16f;
    engine::Ref<PomNormalAnmManager> _anmManager;
    engine::Ref<PomNormalAnmEventListner> _pomNormalAnmEventListner;
    engine::Ref<engine::GameObject> _rotCenter;
    std::vector<engine::Ref<engine::GameObject>> _bodyMeshRoots;
    std::vector<engine::Ref<engine::GameObject>> _normalFaceMeshRoots;
    std::vector<engine::Ref<engine::GameObject>> _changeFaceMeshRoots;
    bool _visibleChangeFaceMeshRoot = false;
    engine::Ref<engine::GameObject> _ahoge;
    std::vector<engine::Ref<engine::GameObject>> _ahogeMesh;
    bool _showFront = false;
    // A plain pointer, not a Ref or unique_ptr: destroying the controller does not release the
    // pool by itself.
    Nu::Pool* _onaraEffectPool = nullptr;
    engine::Ref<PomOnalaExplosionEffect> _explotionOnalaEffect;
    // Starts equal to _curWalkSESymbol and is kept apart from it, so replacing the current symbol
    // does not lose the default.
    std::string _defaultWalkSESymbol = "SE_POM_CMN_Walk";
    std::string _curWalkSESymbol = "SE_POM_CMN_Walk";
    std::string _jumpSESymbol = "SE_POM_CMN_Jump";
    std::string _landSESymbol = "SE_POM_Land";
    // Agrees with _rotZDegTrg below: a roll of 0 degrees is the identity rotation. Change the two
    // together.
    bool _rotZTargetIsIdentity = true;
    float _rotZDegTrg = 0.0f;
    RotAnm _rotAnm;
    engine::Ref<IKenobashiAimTarget> _kenobashiTarget;
    engine::Ref<IKenobashiLine> _kenobashiLine;
    float _lineMoveSpeed = 0.0f;
    bool _actualVisible = true;
    bool _masterVisible = true;
    engine::Ref<PomDashController> _pomDashController;
    engine::Ref<engine::GameObject> _hetariMdl;
    engine::Ref<engine::GameObject> _fireDeadMdl;
    engine::Ref<engine::GameObject> _leftArm;
    engine::Ref<engine::GameObject> _rightArm;
    engine::Vector3 _leftArmPos;
    engine::Vector3 _rightArmPos;
    bool _armPosDirty = false;
    engine::Ref<engine::GameObject> _buttonChangeFxAttachTrg;
    engine::rx::Subject<Unit> _onCompleteDown;
    Param _param;
    bool _isLanding = false;
    std::array<engine::SoundHandle, 2> _loopSEHandle{};

    // One handle for the yaw, since two turns running at once would both write the same angle.
    engine::TweenHandle _yawTween;
    // The loader's constructor can register its own address with the resource manager, so the
    // object must not move; holding it through a pointer keeps that address fixed.
    std::unique_ptr<PomControllerCommonResLoader> _commonResLoader;
    bool _commonResApplied = false;
    // Starts at -1, outside the range of a real time, so that idle can be told from zero.
    float _takibiDeadTimer = -1.0f;
    // Members are destroyed in reverse order, so as the last one this bag goes first, while the
    // subject, the loader and the references that callbacks may use still exist. Keep it at the
    // end.
    engine::rx::DisposeBag _disposers;
};
