// PomNormalAnmEventListner: turns the animation events of the model's clips and
// the body animator's state notifications into event streams for the facade.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/rx/subject.h"
#include "engine/rx/subscription.h"
#include "engine/rx/unit.h"

namespace engine {
class Animator;
class Archive;
struct AnimatorStateNotice;
}  // namespace engine

// Subscribers use the Stream getters, while the clip events and animator notices feed the private
// subjects behind them. The listener sends nothing until OnCreate has made the subscriptions and
// bindings.
class PomNormalAnmEventListner : public engine::Component {
public:
    using Unit = engine::rx::Unit;
    // Getters hand out observables, so subscribers can listen but the subjects that send the
    // values stay private.
    template <class T>
    using Stream = engine::rx::Observable<T>;

    void OnCreate() override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar);

    // Animation events (called by name from the clips).
    void AnmEventShot() { _onShot.OnNext(); }
    // The clip event's float argument travels unchanged to the subscribers of onTrunOff.
    void line_jump_off_turn(float turnSec) { _onTurnOff.OnNext(turnSec); }
    // The event named run_dash_start comes out as onTackle; the dash gate has its own stream,
    // onCompleteDashOn.
    void run_dash_start() { _onTackle.OnNext(); }
    void onStart_headbutt_drop() { _onStartHeadbuttDrop.OnNext(); }
    void playWalkSE() { _onPlayWalkSE.OnNext(); }
    // Goes to the stage's event hub instead of a subject here, so this class has no matching
    // stream.
    void ShowStartText();
    void goToGameCamera() { _onGoToGameCamera.OnNext(); }

    Stream<Unit> onShot() const { return _onShot.AsObservable(); }
    Stream<float> onTrunOff() const { return _onTurnOff.AsObservable(); }
    Stream<Unit> onCompleteWallUp() const { return _onCompleteWallUp.AsObservable(); }
    // Fires when the base layer leaves the Ground2 state.
    Stream<Unit> onCompletePoleDance() const { return _onCompletePoleDance.AsObservable(); }
    Stream<Unit> onCompleteGroundOff() const { return _onCompleteGroundOff.AsObservable(); }
    Stream<Unit> onTackle() const { return _onTackle.AsObservable(); }
    Stream<Unit> onStartHeadbuttDrop() const { return _onStartHeadbuttDrop.AsObservable(); }
    // Sent from OnStay once the dash_on clip has played through, without waiting for the state to
    // be left.
    Stream<Unit> onCompleteDashOn() const { return _onCompleteDashOn.AsObservable(); }
    Stream<Unit> onPlayWalkSE() const { return _onPlayWalkSE.AsObservable(); }
    // Fires when the base layer leaves the RunStart state.
    Stream<Unit> onCompleteGameStart() const { return _onCompleteGameStart.AsObservable(); }
    Stream<Unit> onCompleteBattleChargeOn() const { return _onCompleteBattleChargeOn.AsObservable(); }
    Stream<Unit> onCompleteBattleAttackOn() const { return _onCompleteBattleAttackOn.AsObservable(); }
    // Fires on entry to dead2, at the start of that animation. Its end is reported separately by
    // PomNormalAnmManager::onDownComplete.
    Stream<Unit> onStartDead2() const { return _onStartDead2.AsObservable(); }
    Stream<Unit> onGoToGameCamera() const { return _onGoToGameCamera.AsObservable(); }
    Stream<Unit> onCompleteFitCrash() const { return _onCompleteFitCrash.AsObservable(); }

    // After OnCreate this also covers an animator found on the same object; it is null if neither
    // source gave one.
    engine::Animator* animator() const { return _animator.Get(); }

private:
    void OnEnter(const engine::AnimatorStateNotice& n);
    void OnStay(const engine::AnimatorStateNotice& n);
    void OnExit(const engine::AnimatorStateNotice& n);

    engine::Ref<engine::Animator> _animator;
    // True from entry into dash_on until its completion is sent. If the state is left early the
    // flag stays set, but OnStay also compares the state hash, so nothing fires until dash_on
    // plays again.
    bool _checkDashOnComplete = false;
    engine::rx::Subject<Unit> _onShot;
    engine::rx::Subject<float> _onTurnOff;
    engine::rx::Subject<Unit> _onCompleteWallUp;
    engine::rx::Subject<Unit> _onCompletePoleDance;
    engine::rx::Subject<Unit> _onCompleteGroundOff;
    engine::rx::Subject<Unit> _onTackle;
    engine::rx::Subject<Unit> _onStartHeadbuttDrop;
    engine::rx::Subject<Unit> _onCompleteDashOn;
    engine::rx::Subject<Unit> _onPlayWalkSE;
    engine::rx::Subject<Unit> _onCompleteGameStart;
    engine::rx::Subject<Unit> _onCompleteBattleChargeOn;
    engine::rx::Subject<Unit> _onCompleteBattleAttackOn;
    engine::rx::Subject<Unit> _onStartDead2;
    engine::rx::Subject<Unit> _onGoToGameCamera;
    engine::rx::Subject<Unit> _onCompleteFitCrash;
    // Holds the three animator subscriptions. Their callbacks capture this, so OnDestroy clears
    // them.
    engine::rx::DisposeBag _disposers;
};
