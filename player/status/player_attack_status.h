// PlayerAttackStatus: the player's side of every contact test: the status the
// test judges by and the special attack in progress. Made for the form; the
// player's states rewrite it and return to the form's own status.
#pragma once

#include "common/player_type.h"
#include "player/status/player_status.h"

class PlayerAttackStatus {
public:
    enum class SpecialAttack : int { Default = 0, Tackle = 1, HeadButt = 2, ChanceAttack = 3 };

    explicit PlayerAttackStatus(PlayerType form);

    // The form's own status, no special attack.
    void ResetDefaultPlayerStatus();

    PlayerStatus playerStatus() const { return _playerStatus; }
    void set_playerStatus(PlayerStatus v) { _playerStatus = v; }
    SpecialAttack specialAttackStatus() const { return _specialAttackStatus; }
    void set_specialAttackStatus(SpecialAttack v) { _specialAttackStatus = v; }
    PlayerStatus defaultPlayerStatus() const { return _defaultPlayerStates; }
    // Written by the chance attack, read by nothing.
    float chanceAttackPowerRatio() const { return _chanceAttackPowerRatio; }
    void set_chanceAttackPowerRatio(float v) { _chanceAttackPowerRatio = v; }

    static PlayerStatus DefaultStatusOf(PlayerType form);

private:
    PlayerStatus _playerStatus = PlayerStatus::Normal;
    SpecialAttack _specialAttackStatus = SpecialAttack::Default;
    PlayerStatus _defaultPlayerStates = PlayerStatus::Normal;
    float _chanceAttackPowerRatio = 0.0f;
};
