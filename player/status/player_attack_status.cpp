/*
 * Keeps the form's own status, fixed at construction, beside the current one that states
 * overwrite, so a reset needs no knowledge of the form.
 */
#include "player/status/player_attack_status.h"

PlayerAttackStatus::PlayerAttackStatus(PlayerType form) : _defaultPlayerStates(DefaultStatusOf(form)) {
    ResetDefaultPlayerStatus();
}

void PlayerAttackStatus::ResetDefaultPlayerStatus() {
    _playerStatus = _defaultPlayerStates;
    _specialAttackStatus = SpecialAttack::Default;
}

PlayerStatus PlayerAttackStatus::DefaultStatusOf(PlayerType form) {
    switch (form) {
        case PlayerType::Goumou:
            return PlayerStatus::Goumou;
        case PlayerType::Biribiri:
            return PlayerStatus::BiliBili;
        case PlayerType::Macho:
            return PlayerStatus::Macho;
        // Forms without a contact status of their own are judged as Normal.
        default:
            return PlayerStatus::Normal;
    }
}
