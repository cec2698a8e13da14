// Turns one frame of PlayerInput into the one action the player performs.
//
// The player builds it in Initialize with the stage's hair-line targets in reach
// and its abnormal status (both as the read-only views below); the run, dash-gate
// and balloon free-fall states call Evaluate(playerInput) once per frame and
// dispatch Jump / Kenobashi / KedamaShot / DashGate. The Macho run state writes
// SetCanKedamaShot every frame.
#pragma once

#include "stage/camera/i_camera_follow_target.h"

class PlayerInput;

// The hair-line targets the player touches, in registration order, as the
// evaluator reads them.
class IKenobashiTargetsInReach {
public:
    virtual ~IKenobashiTargetsInReach() = default;
    virtual int targetableCount() const = 0;
    // Valid when targetableCount() > 0.
    virtual KenobashiTargetType firstTargetableType() const = 0;
};

// Whether the player is under a zone's abnormal effect.
class IAbnormalEffectStatus {
public:
    virtual ~IAbnormalEffectStatus() = default;
    virtual bool receiveEffect() const = 0;
};

class PlayerActionEvaluator {
public:
    enum class ActionType : int { None = 0, Jump = 1, Kenobashi = 2, KedamaShot = 3, DashGate = 4 };

    // Either may be null: no targets in reach / no abnormal effect.
    PlayerActionEvaluator(const IKenobashiTargetsInReach* kenobashiTargetManager,
                          const IAbnormalEffectStatus* abnormalStatus);

    // First match: a jump press; nothing without an action press or lift (or with a
    // press alone under an abnormal effect); with a target in reach the press fires
    // the line (DashGate for a dash target) and a lift does nothing; with none the
    // lift shoots when allowed.
    ActionType Evaluate(const PlayerInput& input) const;

    bool canKedamaShot() const;
    void SetCanKedamaShot(bool can) { _canKeamdaShot = can; }

private:
    bool receivingAbnormalEffect() const { return _abnormalStatus != nullptr && _abnormalStatus->receiveEffect(); }

    const IKenobashiTargetsInReach* _kenobashiTargetManager;
    const IAbnormalEffectStatus* _abnormalStatus;
    bool _canKeamdaShot = true;
};
