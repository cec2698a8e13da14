/*
 * Answers enemies' questions about their stage by looking it up again on each call, so no stage
 * pointer is kept. The event hub prefers the live stage's own, whereas an episode id, master table
 * or player set on this service wins over the stage's. Lookups that find nothing give null or an
 * empty string.
 */
#include "enemies/base/enemy_stage.h"

#include "data/root/larder_data_base.h"
#include "enemies/base/enemy_effect_manager.h"
#include "enemies/base/enemy_life_bar.h"
#include "enemies/damage/player_battle_adapter.h"
#include "player/player.h"
#include "stage/manager/stage_manager.h"

namespace {

StageManager* LiveStage() { return StageManager::IsAlive() ? StageManager::Instance() : nullptr; }

}  // namespace

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// PlayerBattleAdapter, which the header only declares.
EnemyStage::EnemyStage() = default;
EnemyStage::~EnemyStage() = default;

EnemyStage* EnemyStage::Current() {
    engine::World* w = engine::World::Current();
    return w != nullptr ? &Of(*w) : nullptr;
}

GameEventDispatcher* EnemyStage::gameEvent() const {
    if (StageManager* s = LiveStage(); s != nullptr && s->gameEvent() != nullptr) return s->gameEvent();
    return _gameEvent;
}

std::string EnemyStage::episodeId() const {
    if (_episodeId) return *_episodeId;
    if (StageManager* s = LiveStage()) return s->episodeSymbol();
    return {};
}

const MstEnemyData* EnemyStage::enemyMaster() const {
    if (_master != nullptr) return _master;
    StageManager* s = LiveStage();
    // The cast gives null both for a null dbSys and for one that is no IDataBase, so one check
    // covers both.
    auto* db = s != nullptr ? dynamic_cast<IDataBase*>(s->dbSys()) : nullptr;
    if (db == nullptr || db->enemyModel() == nullptr) return nullptr;
    return db->enemyModel()->enemyData();
}

IBattlePlayer* EnemyStage::player() const {
    if (_player != nullptr) return _player;
    StageManager* s = LiveStage();
    engine::GameObject* o = s != nullptr ? s->playerObject() : nullptr;
    if (o == nullptr) return nullptr;
    if (auto* own = o->GetComponent<IBattlePlayer>()) return own;
    Player* p = o->GetComponent<Player>();
    if (p == nullptr) return nullptr;
    // The adapter is reused while the Player stays the same. A different Player replaces it and
    // destroys the old one, so callers should ask again rather than keep the pointer.
    if (_playerAdapter == nullptr || _playerAdapter->player() != p) _playerAdapter = std::make_unique<PlayerBattleAdapter>(p);
    return _playerAdapter.get();
}

EnemyEffectManager* EnemyStage::effectManager() const {
    StageManager* s = LiveStage();
    engine::GameObject* o = s != nullptr ? s->enemyEffectManagerObject() : nullptr;
    if (EnemyEffectManager* m = o != nullptr ? o->GetComponent<EnemyEffectManager>() : nullptr) return m;
    return EnemyEffectManager::IsAlive() ? EnemyEffectManager::Instance() : nullptr;
}

void EnemyStage::ShowEnemyLifeBar(engine::Transform* attachTrg, float ratio) {
    EnemyLifeBar::ShowPooled(attachTrg, ratio);
}
