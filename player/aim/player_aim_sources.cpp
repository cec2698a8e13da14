#include "player/aim/player_aim_sources.h"

#include "actions/hair_line/kenobashi_target_manager.h"
#include "actions/kedama_shot/kedama_bullet_manager.h"
#include "actions/kedama_shot/kedama_collision_manager.h"
#include "actions/shot_target/shot_target_manager.h"
#include "player/aim/player_cursor.h"
#include "player/player.h"

PlayerAimSources PlayerAimSources::Resolve(const Player& player, const PlayerAimSources& overrides) {
    PlayerAimSources s = overrides;
    if (s.shotTargets == nullptr) s.shotTargets = ShotTargetManager::Current();
    if (s.lineTargets == nullptr) s.lineTargets = KenobashiTargetManager::Current();
    if (s.obstacles == nullptr) s.obstacles = KedamaCollisionManager::Instance();
    if (s.bullets == nullptr) s.bullets = player.GetComponent<KedamaBulletManager>();
    if (s.cursor == nullptr) s.cursor = player.gameObject().GetComponentInChildren<PlayerCursor>(true);
    if (s.fitCombo == nullptr) s.fitCombo = player.fitComboManager();
    return s;
}
