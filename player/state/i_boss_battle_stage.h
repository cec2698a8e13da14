// What the player's boss-fit and chance-time states use of the boss stage: the
// boss's markers and the chance-attack gauge and cut-in. The boss stage's manager
// registers itself while it exists.
#pragma once

#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"

class IBossBattleStage {
public:
    virtual ~IBossBattleStage() = default;

    // False while no boss has registered.
    virtual bool hasBoss() const = 0;
    // Where the chance attack lands.
    virtual engine::Vector3 chanceTimeStompPos() const = 0;
    // The finishing jump: its start x, its top y and its end point.
    virtual float autoJumpStartPosX() const = 0;
    virtual float autoJumpTopY() const = 0;
    virtual engine::Vector3 autoJumpEndPos() const = 0;

    // Where shot-target attacks fly to (the chance-time point during the chance
    // time); null without a boss.
    virtual engine::Transform* attackPos() const = 0;
    // A shot-target attack reaches the boss.
    virtual void OnReceiveShotFitAttack(int damage) = 0;
    // The effect of a shot-target attack hitting the boss, at a world position.
    virtual void ShowShotFitAttackEffect(engine::Vector3 worldPosition) = 0;

    // Starts the tapping phase of the chance-attack gauge.
    virtual void StartCharge() = 0;
    // The gauge's attack power ratio at its current charge.
    virtual float powerRatio() const = 0;
    // Fires when the chance-attack cut-in has finished.
    virtual engine::rx::Observable<engine::rx::Unit> onCompleteCutin() const = 0;

    // The registered stage; null on other stages and once its component is gone.
    static IBossBattleStage* Current() { return _owner.Get() != nullptr ? _current : nullptr; }
    // `owner` is the component that is the stage (it unregisters when destroyed).
    static void Register(IBossBattleStage* stage, engine::Component* owner) {
        _current = stage;
        _owner = engine::Ref<engine::Component>(owner);
    }
    static void Unregister(IBossBattleStage* stage) {
        if (_current != stage) return;
        _current = nullptr;
        _owner.Reset();
    }

private:
    static inline IBossBattleStage* _current = nullptr;
    static inline engine::Ref<engine::Component> _owner;
};
