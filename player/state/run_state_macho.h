// RunStateMacho: the Macho run. A press of the action half held long enough on
// the ground starts a tackle that runs for the form's special-action distance;
// the release that ends a tackle press shoots nothing. The model's tackle event
// starts the tackle effects and sound; the end of the tackle stops them.
#pragma once

#include "engine/rx/reactive_property.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "player/state/run_state_base.h"

class PlayerInput;
class PomMachoEffectManager;

class RunStateMacho final : public RunStateBase {
public:
    class MachoActionStatus {
    public:
        enum class State : int { WaitInput = 0, WaitBoot = 1, Tackle = 2, TackleOff = 3, WaitRelease = 4 };

        void Setup(float tackleStartTime, float tackleDist, float tackleOffDist);
        void Update(const PlayerInput& input, float posX, bool isJumping, bool receiveAbnormalEffect);
        void Reset();

        bool canShotKedama() const { return _canShotKedama; }
        bool tackleActive() const { return _tackleActive.value(); }
        State state() const { return _state; }
        engine::rx::Observable<bool> onTackleActiveChanged() const { return _tackleActive.AsObservable(); }
        engine::rx::Observable<engine::rx::Unit> onTackleOff() const { return _onTackleOff.AsObservable(); }

    private:
        bool _canShotKedama = true;
        engine::rx::ReactiveProperty<bool> _tackleActive{false};
        engine::rx::Subject<engine::rx::Unit> _onTackleOff;
        float _tackleStartPosX = 0.0f;
        float _tackleStartTime = 0.0f;
        float _tackleDist = 0.0f;
        float _tackleOffDist = 0.0f;
        State _state = State::WaitInput;
    };

    RunStateMacho(Player& owner, PlayerActions& actions);

    void OnEntry() override;
    void OnExit() override;
    void OnUpdate() override;
    void OnLanding(engine::Collider2D* collider) override;

    const MachoActionStatus& machoActionStatus() const { return _machoActionStatus; }

private:
    void OnTackle();
    void OnTackleActiveChanged(bool active);
    void OnTackleOff();
    PomMachoEffectManager* machoEffectManager() const;

    MachoActionStatus _machoActionStatus;
    engine::rx::Subscription _onTackleEventDisposer;
    engine::rx::Subscription _onTackleActiveChangedDisposer;
    engine::rx::Subscription _onTackleOffDisposer;
};
