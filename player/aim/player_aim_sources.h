// PlayerAimSources: the stage services the aiming and the player's actions read.
// Unset entries are resolved from the stage (the shot-target and hair-line
// registries of the stage manager, the scene's kedama obstacle registry, the
// bullet manager and the cursor on the player's object).
#pragma once

class FitComboManager;
class KedamaBulletManager;
class KedamaCollisionManager;
class KenobashiTargetManager;
class Player;
class PlayerCursor;
class ShotTargetManager;

struct PlayerAimSources {
    ShotTargetManager* shotTargets = nullptr;
    KenobashiTargetManager* lineTargets = nullptr;
    KedamaCollisionManager* obstacles = nullptr;
    KedamaBulletManager* bullets = nullptr;
    FitComboManager* fitCombo = nullptr;
    PlayerCursor* cursor = nullptr;

    // `overrides` with every unset entry looked up for `player`.
    static PlayerAimSources Resolve(const Player& player, const PlayerAimSources& overrides);
};
