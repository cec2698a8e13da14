// PlayerAimSources: the stage services the aiming and the player's actions read.
// Unset entries are resolved for the player: the fit-target subsystem's
// registries and the bullet manager on the player's object through the resolver
// that subsystem registers, the combo and the cursor from the player.
#pragma once

class FitComboManager;
class IKedamaAimObstacles;
class IKedamaShooter;
class IKenobashiAimTargets;
class IShotAimTargets;
class Player;
class PlayerCursor;

struct PlayerAimSources {
    IShotAimTargets* shotTargets = nullptr;
    IKenobashiAimTargets* lineTargets = nullptr;
    IKedamaAimObstacles* obstacles = nullptr;
    IKedamaShooter* bullets = nullptr;
    FitComboManager* fitCombo = nullptr;
    PlayerCursor* cursor = nullptr;

    // Fills the fit-target subsystem's entries left unset.
    class IResolver {
    public:
        virtual ~IResolver() = default;
        virtual void Resolve(const Player& player, PlayerAimSources& sources) const = 0;
    };
    // Registered once at start-up; none leaves those entries unset. Not owned.
    static void SetResolver(const IResolver* resolver);

    // `overrides` with every unset entry looked up for `player`.
    static PlayerAimSources Resolve(const Player& player, const PlayerAimSources& overrides);
};
