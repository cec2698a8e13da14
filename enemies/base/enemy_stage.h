// What enemies use of their stage, gathered in one per-world service: the event
// hub, the episode id, the enemy master table, the player, the effect manager and
// the life bars. Each answer comes from the live StageManager when there is one;
// values set here stand in where the stage has none (an enemy outside a stage
// scene, or a test).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"

class GameEventDispatcher;
class IBattlePlayer;
class MstEnemyData;
class EnemyEffectManager;
class PlayerBattleAdapter;

class EnemyStage final : public engine::IWorldService {
public:
    EnemyStage();
    ~EnemyStage() override;

    // The service of the current world; null without a world.
    static EnemyStage* Current();
    static EnemyStage& Of(engine::World& world) { return world.Service<EnemyStage>(); }

    GameEventDispatcher* gameEvent() const;
    std::string episodeId() const;
    // Null when no data root holds the table.
    const MstEnemyData* enemyMaster() const;
    // The stage's player; null when there is none.
    IBattlePlayer* player() const;
    EnemyEffectManager* effectManager() const;
    // The stage's pooled life bar on attachTrg draining to ratio; nothing without a
    // stage or when none is free.
    void ShowEnemyLifeBar(engine::Transform* attachTrg, float ratio);

    // Stand-ins, used only where the stage has no value of its own. Not owned.
    void SetGameEvent(GameEventDispatcher* hub) { _gameEvent = hub; }
    void SetEpisodeId(std::string id) { _episodeId = std::move(id); }
    void SetEnemyMaster(const MstEnemyData* master) { _master = master; }
    void SetPlayer(IBattlePlayer* player) { _player = player; }

private:
    GameEventDispatcher* _gameEvent = nullptr;
    std::optional<std::string> _episodeId;
    const MstEnemyData* _master = nullptr;
    IBattlePlayer* _player = nullptr;
    mutable std::unique_ptr<PlayerBattleAdapter> _playerAdapter;
};
