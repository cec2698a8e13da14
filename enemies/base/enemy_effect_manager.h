// The stage's pooled enemy feedback: one pool of 10 copies per effect template;
// template 2 is the damage number.
#pragma once

#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "foundation/pool/nu_pool.h"
#include "foundation/singleton_as_component.h"

namespace engine {
class Archive;
}

class EnemyEffectManager : public SingletonAsComponent<EnemyEffectManager> {
public:
    static constexpr const char* PREFAB_PATH = "Game/Prefab/Stage/EnemyEffectManager";
    static constexpr int _EFFECT_OBJ_NUM = 10;
    static constexpr int kDamageTextIndex = 2;

    void Start() override;
    void Serialize(engine::Archive& ar);

    // Makes the pools now when Start has not run yet.
    void InitPools();
    // A free damage number at the position; nothing when all are in use.
    void ShowDamageText(engine::Vector3 worldPosition, int damage);

    const std::vector<std::string>& effectPrefab() const { return _effectPrefab; }

private:
    std::vector<std::string> _effectPrefab;  // templates by resource path
    std::vector<engine::Ref<Nu::Pool>> _objectPools;
    bool _poolsMade = false;
    bool _reportedNoDamageText = false;
};
