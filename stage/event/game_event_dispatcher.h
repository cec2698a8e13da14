// The stage's event hub: typed events raised by OnNext… and observed as on…,
// boolean reactive flags set by SetIn… and the pause flag set by SetPause.
// A raise delivers at once to the current subscribers in subscription order;
// nothing is stored for later subscribers and nothing is ever completed.
#pragma once

#include <string>

#include "engine/math/vector.h"
#include "engine/rx/observable.h"
#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "common/damage_event.h"
#include "stage/event/game_camera_hint_area_param.h"
#include "stage/event/i_enemy.h"
#include "stage/event/jumping_board_param.h"

// Forward declarations are enough here because the hub only passes pointers to these classes and
// does not look inside them.
class EventSwitchTreasureBox;
class BiliBiliLight;
class FuwaWindRoute;

// Each event is a private subject with two public sides: an observable for listeners and a raising
// method for senders. Listeners therefore cannot raise an event through the stream they get. To
// add an event, add all three parts. Because delivery happens inside the raising call, a sender's
// next statement runs after the observers have reacted.
class GameEventDispatcher {
public:
    template <class T>
    using Stream = engine::rx::Observable<T>;
    using Unit = engine::rx::Unit;

    // The values are spelled out, so inserting a new cause in the middle does not renumber the
    // others.
    enum class DownType : int { EnemyAttack = 0, Fire = 1, Naraku = 2, TimeUp = 3, Ike = 4 };
    enum class GoalFitFailureType : int { Hit = 0, Passing = 1 };
    // Travels by value through the goal-fit failure stream. A default one means a Hit with a
    // position of 0, so a sender with another case must set the type itself.
    struct GaolFitFailureEventData {
        GoalFitFailureType type = GoalFitFailureType::Hit;
        float autoJumpPosX = 0.0f;
    };

    GameEventDispatcher() = default;
    // Copying is forbidden: a second hub would split senders and observers, with events raised on
    // one not reaching the subscribers of the other. Pass the hub by pointer or reference.
    GameEventDispatcher(const GameEventDispatcher&) = delete;
    GameEventDispatcher& operator=(const GameEventDispatcher&) = delete;

    // ---- events
    Stream<Unit> onPlayerMoveStart() const { return _onPlayerMoveStart.AsObservable(); }
    // Carries the amount given to this one raise, not a running total; an observer that needs a
    // sum must keep it.
    Stream<int> onGetHappy() const { return _onGetHappy.AsObservable(); }
    Stream<int> onGetCoin() const { return _onGetCoin.AsObservable(); }
    // The lost amount is passed on with the sign the sender gave it; the hub neither negates nor
    // checks it.
    Stream<int> onLostCoin() const { return _onLostCoin.AsObservable(); }
    Stream<Unit> onGameOver() const { return _onGameOver.AsObservable(); }
    Stream<Unit> onMiddleFit() const { return _onMiddleFit.AsObservable(); }
    Stream<Unit> onReleaseMiddleFit() const { return _onReleaseMiddleFit.AsObservable(); }
    Stream<Unit> onFitGoal() const { return _onFitGoal.AsObservable(); }
    // The spelling differs from the subject and from OnNextFinishGoalFitSequence, but all three
    // belong to the same event.
    Stream<Unit> onFinishGoalFitsSquence() const { return _onFinishGoalFitSequence.AsObservable(); }
    Stream<Unit> onShowResult() const { return _onShowResult.AsObservable(); }
    Stream<DamageEvent> onDamage() const { return _onDamage.AsObservable(); }
    // Only the first down raised after the subscription is delivered; then the stream ends.
    Stream<DownType> onDownPlayer() const { return _onDownPlayer.AsObservable().First(); }
    Stream<Unit> onStartStageStartTransition() const { return _onStartStageStartTransition.AsObservable(); }
    // Delivers the raw pointer given by the sender. The hub neither owns the box nor keeps the
    // pointer after the raise, so an observer that stores it must watch the box's lifetime itself.
    Stream<EventSwitchTreasureBox*> onGetTreasure() const { return _onGetTreasure.AsObservable(); }
    Stream<engine::Vector3> onCamMoveToGoalFit() const { return _onCamMoveToGoalFit.AsObservable(); }
    Stream<engine::Vector3> onCamMoveToPostGoalFit() const { return _onCamMoveToPostGoalFit.AsObservable(); }
    // Enter and exit are separate streams, each with its own hint value. The hub does not pair
    // them or remember which area is active, so overlapping areas are for the observer to sort
    // out.
    Stream<GameCameraHintAreaParam> onEnterCamHintArea() const { return _onEnterCamHintArea.AsObservable(); }
    Stream<GameCameraHintAreaParam> onExitCamHintArea() const { return _onExitCamHintArea.AsObservable(); }
    Stream<Unit> onHitBanana() const { return _onHitBanana.AsObservable(); }
    Stream<Unit> onBreakField() const { return _onBreakField.AsObservable(); }
    Stream<Unit> onBarrier() const { return _onBarrier.AsObservable(); }
    // Carries a change in x, not a target position. The far background, for example, passes it
    // straight to its strips as a shift.
    Stream<float> onStreetWarp() const { return _onStreetWarp.AsObservable(); }
    Stream<const JumpingBoardParam*> onJumpingBoardJump() const { return _onJumpingBoardJump.AsObservable(); }
    Stream<Unit> onDischarge() const { return _onDischarge.AsObservable(); }
    Stream<Unit> onCancelDischarge() const { return _onCancelDischarge.AsObservable(); }
    // The on and off streams carry the light concerned, so an observer following several lights
    // can tell which one changed.
    Stream<BiliBiliLight*> onBiliBiliLight() const { return _onBiliBiliLight.AsObservable(); }
    Stream<BiliBiliLight*> offBiliBiliLight() const { return _offBiliBiliLight.AsObservable(); }
    Stream<FuwaWindRoute*> onEnterFuwaWindRoute() const { return _onEnterFuwaWind.AsObservable(); }
    // The element type is a string rather than a pointer to one, so observers receive an id and
    // not the picked-up object.
    Stream<std::string> onGetOmiyage() const { return _onGetOmiyage.AsObservable(); }
    Stream<Unit> onBossDamage() const { return _onBossDamage.AsObservable(); }
    Stream<Unit> onStartBossDown() const { return _onStartBossDown.AsObservable(); }
    Stream<Unit> onReadyBossFit() const { return _onReadyBossFit.AsObservable(); }
    Stream<Unit> onStartChanceTime() const { return _onStartChanceTime.AsObservable(); }
    Stream<Unit> onDownChanceTime() const { return _onDownChanceTime.AsObservable(); }
    Stream<Unit> onCompleteChanceAttack() const { return _onCompleteChanceAttack.AsObservable(); }
    Stream<Unit> onRecoverChanceTime() const { return _onRecoverChanceTime.AsObservable(); }
    // Repeats for every failure raised; onFirstGoalFitFailure is the view that ends after one.
    Stream<GaolFitFailureEventData> onGoalFitFailure() const { return _onGoalFitFailure.AsObservable(); }
    Stream<IEnemy*> onDownEnemy() const { return _onDownEnemy.AsObservable(); }
    Stream<Unit> onShowStartText() const { return _onShowStartText.AsObservable(); }
    Stream<Unit> onGoToMainGameCamera() const { return _onGoToMainGameCamera.AsObservable(); }

    // "First event only" views for observers that take one moment per run.
    Stream<Unit> onFirstGameOver() const { return onGameOver().First(); }
    // The limit belongs to each subscription, not to the hub: someone subscribing after the first
    // goal fit still receives the next one. If the hub outlives a run, observers must subscribe
    // again to get that run's first event.
    Stream<Unit> onFirstFitGoal() const { return onFitGoal().First(); }
    Stream<engine::Vector3> onFirstCamMoveToGoalFit() const { return onCamMoveToGoalFit().First(); }
    Stream<GaolFitFailureEventData> onFirstGoalFitFailure() const { return onGoalFitFailure().First(); }

    // ---- flags (hand their value to a new subscriber at once; pass on changes only)
    Stream<bool> inPond() const { return _inPond.AsObservable(); }
    // Unlike an event, this has a value from the start, so a new subscriber is called during
    // Subscribe. Whatever its handler uses must be ready before subscribing.
    Stream<bool> inMizutamari() const { return _inMizutamari.AsObservable(); }
    Stream<bool> inOnalaExplosionZone() const { return _inOnalaExplosionZone.AsObservable(); }
    Stream<bool> inTakibi() const { return _inTakibi.AsObservable(); }
    // Returns the property itself, not a stream, so a holder can read, observe and also set it. A
    // change made this way reaches the same subscribers as SetInJumpEnableArea.
    engine::rx::ReactiveProperty<bool>& inJumpEnableArea() { return _inJumpEnableArea; }
    // Gives the current value as well as the changes, but through a read-only interface; pausing
    // goes through SetPause.
    const engine::rx::IReadOnlyReactiveProperty<bool>& pause() const { return _pause; }

    // ---- raising
    void OnNextPlayerMoveStart() { _onPlayerMoveStart.OnNext(); }
    // The amount is forwarded unchecked, so zero or negative values reach the observers as they
    // are.
    void OnNextGetHappy(int amountOfHappy) { _onGetHappy.OnNext(amountOfHappy); }
    void OnNextGetCoin(int coinAmount) { _onGetCoin.OnNext(coinAmount); }
    void OnNextLostCoin(int coinAmount) { _onLostCoin.OnNext(coinAmount); }
    void OnNextGameOver() { _onGameOver.OnNext(); }
    void OnNextMiddleFit() { _onMiddleFit.OnNext(); }
    // The method name is spelled differently from the stream it feeds, onReleaseMiddleFit.
    void OnNextRleaseMiddleFit() { _onReleaseMiddleFit.OnNext(); }
    void OnNextFitGoal() { _onFitGoal.OnNext(); }
    void OnNextFinishGoalFitSequence() { _onFinishGoalFitSequence.OnNext(); }
    void OnNextShowResult() { _onShowResult.OnNext(); }
    // Builds the DamageEvent from its parts, so senders need not construct one. The user data may
    // be null, as in the tests, so observers must check it before use.
    void OnNextDamage(int damage, DamageEvent::Type type, engine::Object* userData) {
        _onDamage.OnNext(DamageEvent(damage, type, userData));
    }
    // Each raise goes into the subject, even a second down in the same run; limiting to one
    // happens per subscriber in onDownPlayer. With Fire then Naraku raised, an observer present
    // from the start sees only Fire.
    void OnNextDownPlayer(DownType type) { _onDownPlayer.OnNext(type); }
    void OnNextStartStageStartTransition() { _onStartStageStartTransition.OnNext(); }
    void OnNextGetTreasure(EventSwitchTreasureBox* box) { _onGetTreasure.OnNext(box); }
    void OnNextCamMoveToGoalFit(const engine::Vector3& pos) { _onCamMoveToGoalFit.OnNext(pos); }
    void OnNextCamMoveToPostGoalFit(const engine::Vector3& pos) { _onCamMoveToPostGoalFit.OnNext(pos); }
    void OnNextEnterCamHintArea(const GameCameraHintAreaParam& p) { _onEnterCamHintArea.OnNext(p); }
    void OnNextExitCamHintArea(const GameCameraHintAreaParam& p) { _onExitCamHintArea.OnNext(p); }
    // Raises onHitBanana like the other raising methods, though its name lacks the Next part.
    void OnHitBanana() { _onHitBanana.OnNext(); }
    void OnNextBreakField() { _onBreakField.OnNext(); }
    void OnNextBarrier() { _onBarrier.OnNext(); }
    void OnNextStreetWarp(float warpDeltaX) { _onStreetWarp.OnNext(warpDeltaX); }
    // Passes the pointer through without a null check. The asset must stay loaded for as long as
    // any observer keeps using it.
    void OnNextJumpingBoardJump(const JumpingBoardParam* param) { _onJumpingBoardJump.OnNext(param); }
    void OnNextDischarge() { _onDischarge.OnNext(); }
    void OnNextCancelDischarge() { _onCancelDischarge.OnNext(); }
    void OnNextOnBiliBiliLight(BiliBiliLight* light) { _onBiliBiliLight.OnNext(light); }
    void OnNextOffBiliBiliLight(BiliBiliLight* light) { _offBiliBiliLight.OnNext(light); }
    // Feeds onEnterFuwaWindRoute, whose name is longer than that of the subject and of this
    // method.
    void OnNextEnterFuwaWind(FuwaWindRoute* route) { _onEnterFuwaWind.OnNext(route); }
    void OnNextGetOmiyage(const std::string& omiyageID) { _onGetOmiyage.OnNext(omiyageID); }
    void OnNextBossDamage() { _onBossDamage.OnNext(); }
    void OnNextStartBossDown() { _onStartBossDown.OnNext(); }
    void OnNextReadyBossFit() { _onReadyBossFit.OnNext(); }
    void OnNextStartChanceTime() { _onStartChanceTime.OnNext(); }
    void OnNextDownChanceTime() { _onDownChanceTime.OnNext(); }
    void OnNextCompleteChanceAttack() { _onCompleteChanceAttack.OnNext(); }
    void OnNextRecoverChanceTime() { _onRecoverChanceTime.OnNext(); }
    // Takes the whole record, so type and jump position reach observers together in one delivery.
    void OnNextGoalFitFailure(const GaolFitFailureEventData& data) { _onGoalFitFailure.OnNext(data); }
    void OnNextDownEnemy(IEnemy* enemy) { _onDownEnemy.OnNext(enemy); }
    void OnNextShowStartText() { _onShowStartText.OnNext(); }
    void OnNextGoToMainGameCamera() { _onGoToMainGameCamera.OnNext(); }

    // Setting the value it already has notifies no one, so a caller may repeat it each frame. It
    // is a plain flag and not a counter: with two overlapping zones, leaving one clears it for
    // both.
    void SetInPond(bool v) { _inPond.SetValue(v); }
    void SetInMizutamari(bool v) { _inMizutamari.SetValue(v); }
    void SetInOnalaExplosionZone(bool v) { _inOnalaExplosionZone.SetValue(v); }
    void SetInTakibi(bool v) { _inTakibi.SetValue(v); }
    void SetInJumpEnableArea(bool v) { _inJumpEnableArea.SetValue(v); }
    // Pauses do not nest: after two calls with true, a single false resumes.
    void SetPause(bool v) { _pause.SetValue(v); }

private:
    // Subjects keep no past values. An observer that may be created after a raise must read the
    // state elsewhere, as nothing is replayed to it.
    engine::rx::Subject<Unit> _onPlayerMoveStart;
    engine::rx::Subject<int> _onGetHappy;
    engine::rx::Subject<int> _onGetCoin;
    engine::rx::Subject<int> _onLostCoin;
    engine::rx::Subject<Unit> _onGameOver;
    engine::rx::Subject<Unit> _onMiddleFit;
    engine::rx::Subject<Unit> _onReleaseMiddleFit;
    engine::rx::Subject<Unit> _onFitGoal;
    engine::rx::Subject<Unit> _onFinishGoalFitSequence;
    engine::rx::Subject<Unit> _onShowResult;
    engine::rx::Subject<DamageEvent> _onDamage;
    // Left unlimited on purpose of the late subscriber: the First operator sits in the accessor,
    // so each subscription gets its own first down.
    engine::rx::Subject<DownType> _onDownPlayer;
    engine::rx::Subject<Unit> _onStartStageStartTransition;
    engine::rx::Subject<EventSwitchTreasureBox*> _onGetTreasure;
    engine::rx::Subject<engine::Vector3> _onCamMoveToGoalFit;
    engine::rx::Subject<engine::Vector3> _onCamMoveToPostGoalFit;
    engine::rx::Subject<GameCameraHintAreaParam> _onEnterCamHintArea;
    engine::rx::Subject<GameCameraHintAreaParam> _onExitCamHintArea;
    // Starts false, and a new subscriber gets that false at once, before any zone has been
    // entered.
    engine::rx::ReactiveProperty<bool> _inPond{false};
    engine::rx::ReactiveProperty<bool> _inMizutamari{false};
    engine::rx::ReactiveProperty<bool> _inOnalaExplosionZone{false};
    engine::rx::ReactiveProperty<bool> _inTakibi{false};
    engine::rx::Subject<Unit> _onHitBanana;
    engine::rx::Subject<Unit> _onBreakField;
    engine::rx::Subject<Unit> _onBarrier;
    engine::rx::Subject<float> _onStreetWarp;
    engine::rx::Subject<const JumpingBoardParam*> _onJumpingBoardJump;
    // The one flag that starts true, so jumping counts as enabled until something turns it off.
    engine::rx::ReactiveProperty<bool> _inJumpEnableArea{true};
    engine::rx::Subject<Unit> _onDischarge;
    engine::rx::Subject<Unit> _onCancelDischarge;
    engine::rx::Subject<BiliBiliLight*> _onBiliBiliLight;
    engine::rx::Subject<BiliBiliLight*> _offBiliBiliLight;
    engine::rx::Subject<FuwaWindRoute*> _onEnterFuwaWind;
    engine::rx::Subject<std::string> _onGetOmiyage;
    engine::rx::Subject<Unit> _onBossDamage;
    engine::rx::Subject<Unit> _onStartBossDown;
    engine::rx::Subject<Unit> _onReadyBossFit;
    engine::rx::Subject<Unit> _onStartChanceTime;
    engine::rx::Subject<Unit> _onDownChanceTime;
    engine::rx::Subject<Unit> _onCompleteChanceAttack;
    engine::rx::Subject<Unit> _onRecoverChanceTime;
    engine::rx::Subject<GaolFitFailureEventData> _onGoalFitFailure;
    engine::rx::Subject<IEnemy*> _onDownEnemy;
    engine::rx::Subject<Unit> _onShowStartText;
    engine::rx::Subject<Unit> _onGoToMainGameCamera;
    // Starts unpaused; observers and readers of pause() share this single value.
    engine::rx::ReactiveProperty<bool> _pause{false};
};
