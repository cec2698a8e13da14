/*
 * Completes a set of aim services for one player, taking the caller's entries first, then the
 * registered resolver's, then the player's own cursor and combo.
 */
#include "player/aim/player_aim_sources.h"

#include "player/aim/player_cursor.h"
#include "player/player.h"

namespace {
// Shared by all players and not owned, so the resolver must outlive the calls to Resolve.
const PlayerAimSources::IResolver* g_resolver = nullptr;
}

void PlayerAimSources::SetResolver(const IResolver* resolver) { g_resolver = resolver; }

PlayerAimSources PlayerAimSources::Resolve(const Player& player, const PlayerAimSources& overrides) {
    PlayerAimSources s = overrides;
    if (g_resolver != nullptr) g_resolver->Resolve(player, s);
    // Passing true includes inactive objects; the aim step hides the cursor by deactivating it,
    // and it must still be found to be shown again.
    if (s.cursor == nullptr) s.cursor = player.gameObject().GetComponentInChildren<PlayerCursor>(true);
    if (s.fitCombo == nullptr) s.fitCombo = player.fitComboManager();
    return s;
}
