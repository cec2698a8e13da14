// KenobashiTargetManager: the stage's registry of the hair-line targets whose
// trigger holds the player's body, in order of registration. Built empty by the
// stage manager; the targets register and unregister themselves.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/object.h"
#include "player/aim/aim_contracts.h"

class KenobashiTargetBase;

class KenobashiTargetManager final : public IKenobashiAimTargets {
public:
    // The stage manager's registry; null when no stage manager holds one.
    static KenobashiTargetManager* Current();

    // Room for `count` targets held at once, so registering them allocates nothing.
    void Reserve(std::size_t count) { _targetables.reserve(count); }
    // Appends the target; false (nothing changes) for null or one already held.
    bool Register(KenobashiTargetBase* target);
    // False when the target is not held.
    bool Unregister(KenobashiTargetBase* target);

    // Registration order; an entry whose target was destroyed reads null.
    const std::vector<engine::Ref<KenobashiTargetBase>>& targetables() const { return _targetables; }
    // The earliest live entry, or null.
    KenobashiTargetBase* firstTargetable() const;
    IKenobashiAimTarget* firstAimTarget() const override;

    // ---- IKenobashiTargetsInReach (live entries only)
    int targetableCount() const override;
    KenobashiTargetType firstTargetableType() const override;

private:
    std::vector<engine::Ref<KenobashiTargetBase>> _targetables;
};
