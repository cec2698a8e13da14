// What a coin box reads of the player's attack status: whether its special attack
// is the tackle. The player implements it.
#pragma once

class IBoxAttackStatus {
public:
    virtual ~IBoxAttackStatus() = default;
    // The player's special attack status is Tackle.
    virtual bool isSpecialAttackTackle() const = 0;
};
