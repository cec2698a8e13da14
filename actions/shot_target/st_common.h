// ST_Common: the configurable shot target. A keyed state machine of state
// components decides, state by state, where a kedama fits it, where one is
// stopped, where it can be aimed at and whether the player's approach changes
// it; this component reads the active state's boxes into the shot-target fields
// and turns what happens (the player's approach, a fit, a stopped kedama, chain
// rules, controllers' orders) into state changes. It belongs to a loop part.
#pragma once

#include <string>

#include "actions/shot_target/shot_target_base.h"
#include "engine/core/object.h"
#include "foundation/nu/nu_math.h"
#include "stage/field/i_movable_object.h"
#include "stage/field/i_relocatable.h"

class ST_StateMachine_Common;
class ST_StateBase;
class VolumeAABB;
class DelegateKedamaCollider;

class ST_Common : public ShotTargetBase, public IRelocatable, public IMovableObject {
public:
    enum class FitState : int {
        Impossible = 0,
        Before = 1,
        Success = 2,
        Failure = 3,
        SuccessForBoss = 4,
        Away = 5,
    };

    static constexpr const char* FAILURE_COLLISION_NAME = "FailureCollision";
    static constexpr const char* PLAYER_CHAIN_COLLISION_NAME = "PlayerChainCollision";

    // Wake: adds the cursor box (when unset), the failure box and the chain box.
    void OnCreate() override;
    // Takes the player, starts over and asks for the sound bank.
    void Start() override;
    // The player's approach, the active state's move, then the chain rules.
    void Update() override;

    void OnHitBullet(OnHitEffectInfo& info) override;
    bool isFitAlready() const override;
    // The fit score of the active state (the one a bullet hits).
    int happyAmount() const override;

    // The machine starts over in its lowest state, then every box is re-read.
    void Relocate() override;
    // The active state's viewport point lies beyond -0.2..1.2 on x or y; true
    // without a state, false without a camera.
    bool Deletable(const engine::Camera* camera) const override;

    // A kedama was stopped by the failure box.
    void OnHitFailure();
    FitState activeStateKey() const;
    ST_StateBase* activeState() const;
    // Changes state as any change that is not a relocation does.
    void SetStateForce(FitState state);
    // Keeps the failure box on whatever the active state says.
    void SetFitFailureForceEnable(bool flag);
    // Re-reads the active state's boxes; unforced, a part that is off keeps its
    // last values. Nothing without an active state.
    void UpdateCollider(bool force = false);

    const std::string& soundBank() const { return _soundBank; }
    ST_StateMachine_Common* stateMachine() const;
    void SetStateMachine(ST_StateMachine_Common* machine);
    const Nu::Math::AABB& playerChainAABB() const { return _playerChainAABB; }
    DelegateKedamaCollider* fitFailureCollider() const;
    bool isFitFailureForceEnable() const { return _isFitFailureForceEnable; }

    void Serialize(engine::Archive& ar);

private:
    // The shared player's world box; false without a player that has one.
    static bool PlayerWorldBox(Nu::Math::AABB& out);
    engine::GameObject* AddChild(const char* name);

    engine::Ref<ST_StateMachine_Common> _stStateMachine;
    std::string _soundBank = "None";
    bool _isFitFailureForceEnable = false;
    engine::Ref<VolumeAABB> _fitCursorVolumeAABB;
    // The stage's player, shared by every configurable target.
    static inline engine::Ref<engine::GameObject> _player;
    engine::Ref<VolumeAABB> _playerChainVolumeAABB;
    Nu::Math::AABB _playerChainAABB;
    engine::Ref<DelegateKedamaCollider> _fitFailureCollider;
};
