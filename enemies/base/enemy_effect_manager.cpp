/*
 * Builds one pool per effect template and shows damage numbers from one of them. Start and
 * ShowDamageText both go through InitPools, so a hit that lands before Start still finds its pool.
 */
#include "enemies/base/enemy_effect_manager.h"

#include "enemies/damage/damage_text.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"

void EnemyEffectManager::Serialize(engine::Archive& ar) { ar("_effectPrefab", _effectPrefab); }

void EnemyEffectManager::Start() { InitPools(); }

void EnemyEffectManager::InitPools() {
    if (_poolsMade) return;
    _poolsMade = true;
    _objectPools.clear();
    for (const std::string& path : _effectPrefab) {
        const auto* prefab = engine::Resources::Load<engine::ObjectTemplate>(path);
        Nu::Pool* pool = prefab != nullptr ? Nu::Pool::GetObjectPool(prefab) : nullptr;
        if (pool == nullptr) engine::Log::Dev("EnemyEffectManager: no effect template '" + path + "'");
        // GetObjectPool may return a pool that is already filled, which must not be filled again.
        if (pool != nullptr && !pool->isInit()) pool->Init(_EFFECT_OBJ_NUM);
        // A missing template still takes a slot, so later indices hold: if template 0 fails to
        // load, the damage number remains at index 2.
        _objectPools.emplace_back(pool);
    }
}

void EnemyEffectManager::ShowDamageText(engine::Vector3 worldPosition, int damage) {
    InitPools();
    Nu::Pool* pool = kDamageTextIndex < static_cast<int>(_objectPools.size())
                         ? _objectPools[static_cast<size_t>(kDamageTextIndex)].Get()
                         : nullptr;
    if (pool == nullptr) {
        if (!_reportedNoDamageText) engine::Log::Dev("EnemyEffectManager: no damage-number pool");
        _reportedNoDamageText = true;
        return;
    }
    engine::GameObject* copy = pool->GetInstance();
    if (copy == nullptr) return;  // every number is still on screen
    if (auto* text = copy->GetComponent<DamageText>()) {
        text->Show(worldPosition, damage);
    } else {
        // A copy without DamageText cannot show a number, so it is switched off again.
        copy->SetActive(false);
    }
}
