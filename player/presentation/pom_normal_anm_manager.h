// PomNormalAnmManager: writes the character model's animator parameters to the
// body animator and, when the model has one, to the face animator. It keeps the
// current state id, cross-fades the four surface-state rates, drives the weight
// of the kedama-shot layer and reports the end of the down animation.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "engine/rx/unit.h"

namespace engine {
class Animator;
class Archive;
}  // namespace engine

// Callers use the named operations, which go through the low-level writers to keep both animators
// in step. A state id written straight through SetInteger would bypass _curStateId, so ids must go
// through SetStateID.
class PomNormalAnmManager : public engine::Component {
public:
    // The numbers are written as they are to the StateID parameter, so they must stay equal to the
    // values the animator's transitions test. Reordering or renumbering them changes which
    // animation plays.
    enum class AnimStateId : int {
        Idle = 0, Run = 1, JumpOn = 2, JumpOff = 3, OnalaJumpOn = 4, OnalaJumpOff = 5, LineShot = 6,
        LineSwing = 7, LineJumpOn = 8, LineJumpOff = 9, BallShotOn = 10, BallShotOff = 11, Tackle = 12,
        HeadbuttOn = 13, HeadbuttDrop = 14, DownAir = 15, DownLand = 16, BiliOn = 17, Jump = 18, PolePull = 19,
        PoleDanceOn = 20, WallDown = 21, FuwaFuwaOn = 22, FuwaFuwaOff = 23, ChanceAttack = 24,
    };
    // Written to the JumpType parameter by JumpOnCore, so these numbers are also shared with the
    // animator.
    enum class JumpType : int { Normal = 0, Onala = 1, Swing = 2, Stomp = 3 };
    // Chooses which of the four blend rates rises to 1 in SetAnimBlendingRate; the number itself
    // is not sent to the animator.
    enum class PomState : int { Normal = 0, Takibi = 1, Mizutamari = 2, BiliCharge = 3 };

    // Seconds for a full cross-fade between two surface states.
    static constexpr float _BlendTime = 0.3f;

    // A linear fade of one float from its current value to a target.
    class LinearFade {
    public:
        // Jumps to a value and cancels a running fade; nothing is published or written to an
        // animator.
        void Set(float v) { _value = v; _from = v; _to = v; _running = false; }
        // Replaces a fade in progress and continues from its current value.
        void Start(float to, float duration);
        void Step(float dt);
        float value() const { return _value; }
        bool isRunning() const { return _running; }

    private:
        float _value = 0.0f, _from = 0.0f, _to = 0.0f, _duration = 0.0f, _time = 0.0f;
        bool _running = false;
    };

    // The weight of layer 1 (the kedama shot) on the body and face animators.
    class KedamaShotLayerWeightController {
    public:
        // A shot goes from None to ShotOn, then to CheckKedamaShotOff when the closing animation
        // state is entered, and back to None once that clip has played through.
        enum class State : int { None = 0, ShotOn = 1, CheckKedamaShotOff = 2 };
        KedamaShotLayerWeightController(engine::Animator* bodyAnimator, float onTime, float offTime);
        // Copying is disabled because the animator callback captures this, and a copy would share
        // no part in that subscription.
        KedamaShotLayerWeightController(const KedamaShotLayerWeightController&) = delete;
        KedamaShotLayerWeightController& operator=(const KedamaShotLayerWeightController&) = delete;

        void OnKedamaShot();
        void Step(float dt);
        // Covers the final fade-out too, which runs after the state has already returned to None.
        bool isBusy() const { return _state != State::None || _weightAnm.isRunning(); }
        State state() const { return _state; }
        // The manager subscribes to this property to pass the weight on to its animators.
        const engine::rx::ReactiveProperty<float>& weight() const { return _weight; }

    private:
        void BlendTo(float target, float duration);

        LinearFade _weightAnm;
        float _blendDurationOn;
        float _blendDurationOff;
        engine::rx::ReactiveProperty<float> _weight{0.0f};
        // The source of the closing state's progress. With no body animator the closing wait never
        // completes.
        engine::Ref<engine::Animator> _bodyAnimator;
        // Keeps the state-enter subscription, which sets _state through the captured this.
        engine::rx::Subscription _eventDisposer;
        State _state = State::None;
    };

    PomNormalAnmManager();
    ~PomNormalAnmManager() override;

    void OnCreate() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

    // Low-level writes: the body animator, then the face animator when present.
    void SetInteger(std::int32_t paramHash, int value);
    void SetTrigger(std::int32_t triggerId);
    void SetBool(std::int32_t paramHash, bool value);
    void SetFloat(std::int32_t paramHash, float value);
    void SetLayerWeight(int layerIdx, float weight);
    void PlayAnmState(std::int32_t stateHash, float normalizedTime);
    // Takes a normalized time, where 1.0 is the end of the clip.
    void SetAnmT(float t);
    void SetRunAnmSpd(float anmSpd);
    void SetStateID(AnimStateId id);
    int GetInteger(std::int32_t paramHash);
    // Switches the body animator only; the face animator is unaffected.
    void SetEnable(bool enable);

    // Named operations.
    void Stop() { SetStateID(AnimStateId::Idle); }
    // This and PoseNiouChange only set a trigger and leave the state id as it was.
    void PoseNiou();
    void PoseNiouChange();
    void Run() { SetStateID(AnimStateId::Run); }
    void Tackle();
    void EndTackle() { SetStateID(AnimStateId::Run); }
    void Damage();
    void JumpOnCore(JumpType jumpType);
    void JumpOn() { JumpOnCore(JumpType::Normal); }
    void OnalaJumpOn() { JumpOnCore(JumpType::Onala); }
    void LineJumpOn() { JumpOnCore(JumpType::Swing); }
    void Stomp() { JumpOnCore(JumpType::Stomp); }
    // Landing during a tackle returns to the Tackle id instead of Run, so the tackle animation can
    // go on.
    void Landing(bool activeTackle) { SetStateID(activeTackle ? AnimStateId::Tackle : AnimStateId::Run); }
    void WallUp();
    void WallDown();
    void BallShotOn();
    // False before OnCreate has built the controller.
    bool isBusyKedamaShot() const { return _kedamaShotLayerWeight && _kedamaShotLayerWeight->isBusy(); }
    void LineShot() { SetStateID(AnimStateId::LineShot); }
    void LineSwing();
    void DownOnAir() { SetStateID(AnimStateId::DownAir); }
    // Must be called for onDownComplete to fire; DownOnAir alone doesn't arm the check.
    void DownLand();
    void StartIkeDown();
    void PanicOn();
    void PolePull();
    void PoleDance();
    void StartHeadbutt() { SetStateID(AnimStateId::HeadbuttOn); }
    void StartHeadbuttDrop() { SetStateID(AnimStateId::HeadbuttDrop); }
    // Uses a bool parameter that stays on until DashGateOff, and leaves the state id unchanged.
    void DashGateOn();
    void DashGateOff();
    void StartFitCrash();
    void StartChanceAttackIdle();
    // Changes the phase only, so StartChanceAttackIdle has to come first to set the ChanceAttack
    // id.
    void StartChanceAttackCharge();
    void StartChanceAttack();
    void StartChanceAttackLand();
    void EndChanceAttack();
    void StartDisCharge() { SetStateID(AnimStateId::BiliOn); }
    void EndDisCharge() { SetStateID(AnimStateId::Run); }
    void StartFuwaFuwa();
    // Moves to the separate FuwaFuwaOff id instead of straight back to Run.
    void EndFuwaFuwa() { SetStateID(AnimStateId::FuwaFuwaOff); }
    void SetFuwaStamina(float stamina);
    void SetAnimBlendingRate(PomState state);

    // Fires once for a DownLand call, when dead2 has played to its end on the body animator.
    engine::rx::Observable<engine::rx::Unit> onDownComplete() const { return _onDownComplete.AsObservable(); }
    AnimStateId curStateId() const { return _curStateId; }
    engine::Animator* bodyAnm() const { return _bodyAnm.Get(); }
    engine::Animator* faceAnm() const { return _faceAnm.Get(); }
    // Null until OnCreate; the manager keeps ownership, so the pointer must not outlive it.
    const KedamaShotLayerWeightController* kedamaShotLayerWeight() const { return _kedamaShotLayerWeight.get(); }

private:
    template <class F>
    void ForEachAnimator(F&& f);
    void WriteRates();

    engine::Ref<engine::Animator> _bodyAnm;
    engine::Ref<engine::Animator> _faceAnm;
    // The last id given to SetStateID, which can be ahead of what the animators are showing until
    // they take the transition.
    AnimStateId _curStateId = AnimStateId::Idle;
    // Started as a group with one duration; Update relies on this and tests only _normalRate.
    LinearFade _normalRate, _takibiRate, _mizutamariRate, _biliRate;
    std::unique_ptr<KedamaShotLayerWeightController> _kedamaShotLayerWeight;
    engine::rx::Subject<engine::rx::Unit> _onDownComplete;
    // Set by DownLand and cleared just before the notice, so one landing gives one notice.
    bool _checkDownComplete = false;
    engine::rx::DisposeBag _disposers;
};
